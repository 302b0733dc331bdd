#pragma once

#include <string>

#include "engine/sprites/Sprite.h"

class ZRShadowLabel;

// One card of the prize draw: a card picture standing on the box's origin, the prize's
// picture or rune icon on it, its name and count under it, and the question mark and flash
// of the draw's looks. The box itself has no picture of its own.
class ZRLotteryBox : public eng::Sprite {
public:
    static constexpr int RuneIconTag = 996;

    static ZRLotteryBox* create();

    bool init() override;

    // The prize's bag item id; points into the prize list the battle record keeps.
    const char* getPrizeId() const { return prizeId_; }
    void setPrizeId(const char* id) { prizeId_ = id; }

    // The prize picture shows that sprite frame, centred on the card.
    void setPic(const std::string& frame);
    // The rune icon of that bag item on the card, replacing an earlier one; none when the
    // item has no icon.
    void setRunePic(const std::string& itemId);

    // The card's looks: face up; face up with the turning flash; face down; moving; face down
    // with the pulsing question mark.
    void setStateNormal();
    void setStateFlash();
    void setStateUnKnown();
    void setStateAnim();
    void setStateWenHao();

    eng::Sprite* getCard() const { return card_; }
    eng::Sprite* getPicture() const { return picture_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    ZRShadowLabel* getCountLabel() const { return countLabel_; }
    eng::Sprite* getQuestionMark() const { return questionMark_; }
    eng::Sprite* getFlash() const { return flash_; }
    eng::Node* getRuneIcon() const;

private:
    ZRLotteryBox() = default;

    void setCardFrame(const char* frame);
    // Name, count, picture and rune icon shown or hidden together.
    void setPrizeVisible(bool visible);
    eng::Point cardMiddle() const;

    const char* prizeId_ = "";
    eng::Sprite* card_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    ZRShadowLabel* countLabel_ = nullptr;
    eng::Sprite* questionMark_ = nullptr;
    eng::Sprite* flash_ = nullptr;
};
