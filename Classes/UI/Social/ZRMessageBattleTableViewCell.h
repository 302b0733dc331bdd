#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class Node;
class Sprite;
}
class ZRButton;
class ZRShadowLabel;

// One row of the battle log, 230 high: the attacker's name and honour, the troops he sent,
// the gold and elixir he took, how long ago, whether the base held, the destruction, the
// stars he won, the honour change, and the replay and revenge buttons. The mail window
// fills every part from one log entry; a new row shows placeholders.
class ZRMessageBattleTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kRowWidth = 810;
    static constexpr float kRowHeight = 230;
    static constexpr int kButtonTouchPriority = -131;
    // The revenge button's place when no replay button shows.
    static constexpr float kLoneRevengeX = 671.49f;
    static constexpr float kButtonY = 34.5f;

    // Null when a part cannot be made.
    static ZRMessageBattleTableViewCell* create();
    bool init() override;

    // Three stars, the first `stars` of them lit.
    void createStarWithPercentage(int stars);
    // Appends one troop icon; kinds outside 1 to 10 show the kind-1 picture.
    void createSoilder(int kind, int count);
    void updateSoildersPosition();
    void removeAllSoiler();
    // True shows the held title, false the lost one.
    void setFinal(bool held);
    static void setNumberAtlasScore(eng::LabelAtlas* label, const std::string& text);
    // The honour icon and digits again after the name, and the loot after its caption.
    void placeHonour();
    void placeLoot();
    // Shows the change on the plus or minus digits.
    void setHonourChange(int change);

    ZRShadowLabel* getNameLabel() const { return name_; }
    eng::Sprite* getHonourIcon() const { return honourIcon_; }
    eng::LabelAtlas* getHonourLabel() const { return honour_; }
    eng::Node* getTroopRow() const { return troopRow_; }
    eng::Sprite* getGoldIcon() const { return goldIcon_; }
    eng::LabelAtlas* getGoldLabel() const { return gold_; }
    eng::Sprite* getElixirIcon() const { return elixirIcon_; }
    eng::LabelAtlas* getElixirLabel() const { return elixir_; }
    ZRShadowLabel* getAgeLabel() const { return age_; }
    eng::Sprite* getTitle() const { return title_; }
    bool isShownHeld() const { return held_; }
    eng::LabelAtlas* getDestructionLabel() const { return destruction_; }
    eng::Node* getStarRow() const { return starRow_; }
    ZRButton* getReplayButton() const { return replay_; }
    ZRButton* getRevengeButton() const { return revenge_; }
    eng::LabelAtlas* getHonourChangeLabel() const { return honourChange_; }

private:
    ZRMessageBattleTableViewCell() = default;

    bool buildLeftParts();
    bool buildRightParts();
    ZRButton* makeButton(const char* frame, const char* text, float x);

    bool held_ = false;
    // Children.
    ZRShadowLabel* name_ = nullptr;
    eng::Sprite* honourIcon_ = nullptr;
    eng::LabelAtlas* honour_ = nullptr;
    eng::Node* troopRow_ = nullptr;
    ZRShadowLabel* lootCaption_ = nullptr;
    eng::Sprite* goldIcon_ = nullptr;
    eng::LabelAtlas* gold_ = nullptr;
    eng::Sprite* elixirIcon_ = nullptr;
    eng::LabelAtlas* elixir_ = nullptr;
    ZRShadowLabel* age_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::LabelAtlas* destruction_ = nullptr;
    eng::Node* starRow_ = nullptr;
    ZRButton* replay_ = nullptr;
    ZRButton* revenge_ = nullptr;
    eng::LabelAtlas* honourChange_ = nullptr;
};
