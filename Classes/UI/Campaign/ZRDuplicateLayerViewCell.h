#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Array;
class Dictionary;
class LabelAtlas;
class LabelBMFont;
class Scale9Sprite;
class Sprite;
}
class ZRButton;
class ZRLabelTTFTimer;
class ZRShadowLabel;

// One level of the campaign list: its name, the gold and elixir still to take, the items it
// may drop, three stars, the countdown to its automatic reset with the gem price of a reset
// now, and the attack and reset buttons; a level that is not open shows a lock. The cell
// keeps no game state: the list fills it from the level's record and hears the presses as
// (kind, row), 0 attack and 1 reset.
class ZRDuplicateLayerViewCell : public eng::TableViewCell {
public:
    using Callback = void (eng::Object::*)(int kind, int row);
    static constexpr int kRewardPictureTag = 2110;
    static constexpr int kRewardCaptionTag = 2220;

    template <typename T>
    static Callback callback(void (T::*function)(int, int))
    {
        return static_cast<Callback>(function);
    }

    static ZRDuplicateLayerViewCell* create(const eng::Size& size, eng::Object* owner, Callback callback);
    ~ZRDuplicateLayerViewCell() override;

    bool initZRDuplicateLayerViewCell(const eng::Size& size);
    // Fills the cell for a list row; the reward ids (the level's "Article", may be null) are
    // looked up in the bag configuration.
    void resetCellData(eng::Dictionary* level, int row, const eng::Array* rewardIds, const eng::Dictionary* bag);
    // The loot digits and the reset widgets again, after the level's record changed.
    void resetItem(eng::Dictionary* level);
    void canAttack(bool open);
    void createStar(int stars);
    void setAtlasScore(eng::LabelAtlas* atlas, const char* text);
    void attackBtnClicked(eng::Object* sender = nullptr, unsigned event = 0);
    void resetBtnClicked(eng::Object* sender = nullptr, unsigned event = 0);

    int getRow() const { return row_; }
    // The number of reward slots the last fill drew.
    int getRewardCount() const { return rewardCount_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    eng::LabelAtlas* getGoldDigits() const { return goldDigits_; }
    eng::LabelAtlas* getElixirDigits() const { return elixirDigits_; }
    eng::Node* getRightBlock() const { return rightBlock_; }
    eng::Sprite* getStarHolder() const { return starHolder_; }
    ZRShadowLabel* getResetTimeLabel() const { return resetTimeLabel_; }
    ZRLabelTTFTimer* getCountdown() const { return countdown_; }
    eng::Sprite* getLockIcon() const { return lockIcon_; }
    eng::Scale9Sprite* getOpenHighlight() const { return openHighlight_; }
    eng::Scale9Sprite* getRightPanel() const { return rightPanel_; }
    eng::Scale9Sprite* getClosedBackground() const { return closedBackground_; }
    eng::Sprite* getGemIcon() const { return gemIcon_; }
    eng::LabelBMFont* getPriceLabel() const { return priceLabel_; }
    eng::LabelBMFont* getResetDoneLabel() const { return resetDoneLabel_; }
    ZRButton* getResetButton() const { return resetButton_; }
    ZRButton* getAttackButton() const { return attackButton_; }

private:
    ZRDuplicateLayerViewCell() = default;

    void buildBackgrounds();
    void buildLeftSide();
    void buildRightBlock();
    void buildButtons();
    void hideResetWidgets();
    void showResetDone();
    void showResetPrice(const eng::Dictionary* level);
    void showLoot(const eng::Dictionary* level);
    void clearRewards();
    void addReward(int index, const char* itemId, const eng::Dictionary* bag);

    eng::Object* owner_ = nullptr;
    Callback callback_ = nullptr;
    eng::Size size_;
    int row_ = 0;
    int rewardCount_ = 0;
    // Where the next reward slot of the fill under way starts.
    float nextRewardX_ = 0;
    // Children.
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::LabelAtlas* goldDigits_ = nullptr;
    eng::LabelAtlas* elixirDigits_ = nullptr;
    eng::Node* rightBlock_ = nullptr;
    eng::Sprite* starHolder_ = nullptr;
    ZRShadowLabel* resetTimeLabel_ = nullptr;
    ZRLabelTTFTimer* countdown_ = nullptr;
    eng::Sprite* lockIcon_ = nullptr;
    eng::Scale9Sprite* openHighlight_ = nullptr;
    eng::Scale9Sprite* rightPanel_ = nullptr;
    eng::Scale9Sprite* closedBackground_ = nullptr;
    eng::Sprite* gemIcon_ = nullptr;
    eng::LabelBMFont* priceLabel_ = nullptr;
    eng::LabelBMFont* resetDoneLabel_ = nullptr;
    ZRButton* resetButton_ = nullptr;
    ZRButton* attackButton_ = nullptr;
};
