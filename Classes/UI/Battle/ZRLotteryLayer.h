#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class Array;
class Node;
class Sprite;
}

class ZRLotteryBox;

// The prize draw after a three-star campaign or clan-war battle: the prizes of the battle
// record as five cards face up, then face down and shuffled; the player taps one, the server
// names the prize won, and that card is turned at the tapped place while the others show
// greyed. The draw closes itself 3 s later.
//
// Touch priority -130, swallowing every touch: added over the end screen, it is asked before
// the screen and its buttons, so nothing beneath it is reached while it is shown.
class ZRLotteryLayer : public eng::Layer {
public:
    static constexpr int TouchPriority = -130;
    static constexpr int PrizeCount = 5;

    static ZRLotteryLayer* create();
    ~ZRLotteryLayer() override;

    bool init() override;
    bool touchBegan(eng::Touch* touch) override;

    void setAllBoxUnknown();
    // Fifteen random moves and a final one to a slot of its own for every card; taps are
    // taken once the last card has landed.
    void playBoxsAnimation();
    void setStateAnim(eng::Node* box);
    void setStateUnKnown(eng::Node* box);
    void setStateWenHao(eng::Node* box);
    void setCanLottery();
    void closeButtonClicked();
    void openJiangDataResult(json_t& reply);

    // The cards still in play, in prize-list order.
    eng::Array* getBoxes() const { return boxes_.get(); }
    ZRLotteryBox* getTappedBox() const { return tappedBox_; }
    bool canLottery() const { return canDraw_; }
    eng::Sprite* getPanel() const { return panel_; }

private:
    ZRLotteryLayer() = default;

    void addBoxes(const json_t* prizes);
    void showPrize(ZRLotteryBox* box, const char* itemId, int count);
    ZRLotteryBox* boxAt(const eng::Point& panelPoint) const;
    void sendDraw();
    void revealWonCard(const char* wonId);

    eng::RetainPtr<eng::Array> boxes_;
    ZRLotteryBox* tappedBox_ = nullptr;
    bool canDraw_ = false;
    eng::Sprite* panel_ = nullptr;
    // The draw's sheet is held while the draw lives.
    bool sheetLoaded_ = false;
};
