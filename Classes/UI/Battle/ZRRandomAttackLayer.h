#pragma once

#include "engine/scene/Layer.h"

class ZRButton;
namespace eng {
class LabelAtlas;
}

// The attack menu's page of a raid on a randomly chosen player: the attack button, the gold a
// search costs at the town hall's present level (read when the page is built) and a line of
// description. The button starts the search through the navigation hub.
class ZRRandomAttackLayer : public eng::Layer {
public:
    static constexpr int ButtonTouchPriority = -131;

    static ZRRandomAttackLayer* create(const eng::Size& size);

    bool initWithSize(const eng::Size& size);

    // The attack button's action.
    void roundAttackBtnClicked(eng::Object* sender, unsigned event);

    ZRButton* getAttackButton() const { return attackButton_; }
    eng::LabelAtlas* getPriceLabel() const { return priceLabel_; }

private:
    ZRRandomAttackLayer() = default;

    void addCostRow(float top);

    ZRButton* attackButton_ = nullptr;
    eng::LabelAtlas* priceLabel_ = nullptr;
};
