#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}
class ZRButton;
class ZRShadowLabel;
class ZRTaskLayer;

// One mission row of the missions window, 807 by 200: title, the joined description, a
// progress bar with "%d / %d", the reward stacked in a column (gold, water, gems) and at the
// right either the claim button or a plate telling "未完成" or "已领取". The window fills
// every shown value on each use of the row and receives the claim taps.
class ZRTaskTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kWidth = 807;
    static constexpr float kHeight = 200;

    static ZRTaskTableViewCell* create();
    bool init() override;

    // Not retained; null leaves the claim button without effect.
    void setOwner(ZRTaskLayer* owner) { owner_ = owner; }
    ZRTaskLayer* getOwner() const { return owner_; }

    // Shows the amounts above 0 one step above the other, from the lowest place up.
    void resetReward(int gold, int ex, int gem);
    // The text the digit atlases can draw.
    void setAtlasText(eng::LabelAtlas* atlas, const std::string& text);
    // The claim button's action: hands the button to the owner.
    void getReward(eng::Object* sender, unsigned event);

    // The right-hand side by the mission's state; a claimable row's button carries the id.
    void showClaimed();
    void showUnfinished();
    void showClaimable(int missionId);

    ZRShadowLabel* getTitleLabel() const { return titleLabel_; }
    ZRShadowLabel* getDescriptionLabel() const { return descriptionLabel_; }
    ZRShadowLabel* getProgressLabel() const { return progressLabel_; }
    eng::ProgressTimer* getProgressBar() const { return progressBar_; }
    ZRButton* getClaimButton() const { return claimButton_; }
    eng::Scale9Sprite* getStatePlate() const { return statePlate_; }
    eng::LabelBMFont* getStateLabel() const { return stateLabel_; }
    // 0 gold, 1 water, 2 gems.
    eng::Sprite* getRewardIcon(int kind) const { return rewardIcons_[kind]; }
    eng::LabelAtlas* getRewardDigits(int kind) const { return rewardDigits_[kind]; }

private:
    ZRTaskTableViewCell() = default;

    void buildTexts(eng::Node* background);
    void buildProgress(eng::Node* background);
    void buildRewards();
    void buildClaim(eng::Node* background);
    void showPlate(const char* text);

    ZRTaskLayer* owner_ = nullptr;
    // Children.
    ZRShadowLabel* titleLabel_ = nullptr;
    ZRShadowLabel* descriptionLabel_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::ProgressTimer* progressBar_ = nullptr;
    ZRShadowLabel* progressLabel_ = nullptr;
    eng::Sprite* rewardIcons_[3] = {};
    eng::LabelAtlas* rewardDigits_[3] = {};
    ZRButton* claimButton_ = nullptr;
    eng::Scale9Sprite* statePlate_ = nullptr;
    eng::LabelBMFont* stateLabel_ = nullptr;
};
