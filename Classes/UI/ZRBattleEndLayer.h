#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Dictionary;
class Object;
}

class ZRButton;

// The screen shown when a battle is over, in its first plain form: a title, the stars, the
// destroy percentage and the loot of the battle record, and one button that takes the player
// home through the battle scene's controller.
class ZRBattleEndLayer : public eng::Layer {
public:
    static constexpr const char* Title = "战斗结束";
    static constexpr const char* HomeButtonText = "回到营地";
    static constexpr const char* ButtonFont = "fonts/font_24_building_soldier.fnt";

    // Autoreleased; the dictionary carries nothing yet.
    static ZRBattleEndLayer* create(eng::Dictionary* info);

    bool init() override;

    // The line under the title, from the battle record: "★2 38% 金币 120 圣水 30".
    static std::string summaryText();
    // Asks the controller of the battle on show to go home; nothing off a battle.
    void goHome();

    ZRButton* getHomeButton() const { return homeButton_; }

private:
    ZRBattleEndLayer() = default;
    void onHomePressed(eng::Object* sender, unsigned event);

    ZRButton* homeButton_ = nullptr;
};
