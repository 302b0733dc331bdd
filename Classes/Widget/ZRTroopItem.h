#pragma once

#include <string>

#include "Data/ZRTypes.h"
#include "Widget/ZRLongTouchButton.h"
#include "engine/controls/Control.h"

namespace eng {
class LabelAtlas;
}
class ZRButton;
class ZRSoldierStar;

// The button of one troop kind in the barracks' training panel and the laboratory's research
// panel: the kind's portrait, a small info button, the player's level of the kind as stars and
// a price (elixir to train one unit, or the cost of researching the next level). Holding it
// repeats like every long-touch button. An unavailable item shows its portrait grey and a
// press only pulses it: no click, no count, no callback.
//
// Owners tag the item (and its info button) with the kind and keep themselves as user data.
class ZRTroopItem : public ZRLongTouchButton {
public:
    enum Mode { MODE_TRAINING = 0, MODE_RESEARCH = 1 };

    // Null (logged) when the kind's portrait is missing.
    static ZRTroopItem* createWithSolider(ZR_ROLE_TYPE kind, int mode);

    // An available item repeats as its base does; an unavailable one only pulses.
    void apply() override;
    // Reads the player's level of the kind and the kind's configuration; false only when the
    // portrait is missing.
    virtual bool initWithSolider(ZR_ROLE_TYPE kind, int mode);

    // A fresh portrait, grey when false, and the valid flag set to the same value.
    void setAvailable(bool available);
    bool getAvailable() const { return available_; }
    // A grey portrait; the available and valid flags stay as they are.
    void setGray();
    void setStarCount(int count);
    void setInfoBtnSelector(eng::Object* target, eng::ControlSelector selector);

    const std::string& getPictureName() const { return pictureName_; }
    // Each null where its picture or font is missing; the price label also in research mode
    // at the top level, where the item says "最高等级" instead.
    ZRButton* getInfoBtn() const { return infoBtn_; }
    ZRSoldierStar* getStars() const { return stars_; }
    eng::LabelAtlas* getPriceLabel() const { return priceLabel_; }
    // Research mode: the laboratory level the next research needs (at the top level, that of
    // the top level); -1 in training mode.
    int getRequiredLabLevel() const { return requiredLabLevel_; }

private:
    ZRTroopItem() = default;

    void addInfoButton();
    void addStars(int level);
    void addPrice(int price, bool crystal);
    void addTopLevelNote();
    // The portrait as background, grey or not; false (logged) when the frame is missing.
    bool showPortrait(bool gray);

    std::string pictureName_;
    ZRButton* infoBtn_ = nullptr;            // child
    ZRSoldierStar* stars_ = nullptr;         // child
    eng::LabelAtlas* priceLabel_ = nullptr;  // child
    bool available_ = true;
    int32_t requiredLabLevel_ = -1;
};
