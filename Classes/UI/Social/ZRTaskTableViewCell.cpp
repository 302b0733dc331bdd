/*
 * Lays out one mission row and switches it between claimed, claimable and unfinished. init builds
 * all nodes once, with empty texts and placeholder digits. The owning window then fills the
 * labels, calls resetReward and finally one of the show methods, and does so again whenever the
 * cell is reused. A tap on the claim button goes through getReward to the owner, with the mission
 * id carried in the button's tag.
 */
#include "UI/Social/ZRTaskTableViewCell.h"

#include <cstdio>

#include "Data/ZRNumberAtlas.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Social/ZRTaskLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// Both arrays follow the order gold, ex, gem, which is also the order of the amounts in
// resetReward.
const char* const RewardIcons[3] = {"icon_money_b.png", "icon_water_b.png", "icon_gem_b.png"};
const char* const RewardAtlases[3] = {"number/number_5.png", "number/number_7.png", "number/number_8.png"};
constexpr float RewardScale = 0.7f;
// Unscaled points between an icon and its digits.
constexpr float DigitGap = 15;

} // namespace

ZRTaskTableViewCell* ZRTaskTableViewCell::create()
{
    auto* cell = new ZRTaskTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRTaskTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    // An empty sprite with the size of the whole cell. It draws nothing itself and serves as the
    // parent and coordinate frame for the other parts.
    eng::Sprite* background = eng::Sprite::create();
    background->setAnchorPoint(eng::Point(0, 0));
    background->setPosition(eng::Point(0, 0));
    background->setContentSize(eng::Size(kWidth * s, kHeight * s));
    addChild(background);
    // The separator is optional; without it the row is still complete.
    if (ZRCarving* separator = ZRCarving::createWithCount(50)) {
        separator->ignoreAnchorPointForPosition(false);
        separator->setAnchorPoint(eng::Point(0.5f, 0.5f));
        separator->setPosition(eng::Point(kWidth * 0.04f * s, 0));
        background->addChild(separator);
    }
    buildTexts(background);
    buildProgress(background);
    // Takes no background because the reward nodes are added to the cell itself. The background
    // sits at the cell's origin, so both use the same coordinates.
    buildRewards();
    buildClaim(background);
    return true;
}

void ZRTaskTableViewCell::buildTexts(eng::Node* background)
{
    const float s = interfaceScale();
    titleLabel_ = ZRShadowLabel::create("", "Arial-BoldMT", 24 * 1.4f * s);
    titleLabel_->setAnchorPoint(eng::Point(0, 0));
    titleLabel_->setPosition(eng::Point(kWidth * 0.05f * s, kHeight * 0.63f * s));
    titleLabel_->setColor(eng::Color3B(140, 0, 0));
    titleLabel_->setShadowOpacity(150);
    background->addChild(titleLabel_);

    descriptionLabel_ = ZRShadowLabel::create("", "Arial", 24 * 1.1f * s, eng::Size(500 * s, 70 * s),
                                              eng::TextAlignment::Left, eng::VerticalTextAlignment::Top);
    descriptionLabel_->setAnchorPoint(eng::Point(0, 0));
    const eng::Point title = titleLabel_->getLabel()->getPosition();
    // The title is still empty here; once filled it is one line high, and the description
    // goes under that line rather than under the empty label's zero height.
    const float titleHeight = titleLabel_->getLabel()->getLineHeight();
    // Half a line is taken off, then a fixed 55. With a scale of 1, a title at y 100 and a line
    // height of 40, the description's bottom edge is at 25.
    descriptionLabel_->setPosition(eng::Point(title.x, title.y - titleHeight / 2 - 55 * s));
    descriptionLabel_->setColor(eng::Color3B(91, 57, 0));
    descriptionLabel_->setShadowOpacity(100);
    background->addChild(descriptionLabel_);
}

void ZRTaskTableViewCell::buildProgress(eng::Node* background)
{
    const float s = interfaceScale();
    // Shared by the frame and the green bar, which have the same anchor, so the bar lies exactly
    // over its frame.
    const eng::Point at(kWidth * 0.05f * s, kHeight * 0.15f * s);
    barFrame_ = ScreenParts::frameSprite("building_value_default.png");
    barFrame_->setAnchorPoint(eng::Point(0, 0));
    barFrame_->setPosition(at);
    background->addChild(barFrame_);
    progressBar_ = eng::ProgressTimer::create(ScreenParts::frameSprite("building_value_green.png"));
    progressBar_->setType(eng::ProgressTimer::Type::Bar);
    progressBar_->setAnchorPoint(eng::Point(0, 0));
    progressBar_->setPosition(at);
    // The midpoint at the left together with a change rate of (1, 0) makes the bar grow from left
    // to right at full height.
    progressBar_->setMidpoint(eng::Point(0, 0));
    progressBar_->setBarChangeRate(eng::Point(1, 0));
    background->addChild(progressBar_);

    progressLabel_ = ZRShadowLabel::create("", "Arial", 24 * s);
    progressLabel_->setAnchorPoint(eng::Point(0, 0));
    // Starts 10 scaled units past the frame's right edge: a frame 200 wide puts the text 210 to
    // the right of the bar's start at scale 1.
    progressLabel_->setPosition(eng::Point(at.x + barFrame_->getContentSize().width + 10 * s, at.y - 8 * s));
    progressLabel_->setColor(eng::Color3B(91, 57, 0));
    progressLabel_->setShadowOpacity(100);
    background->addChild(progressLabel_);
}

// Creates all three icon and digit pairs up front with "0" as a placeholder. They get no position
// here; resetReward places the ones it shows.
void ZRTaskTableViewCell::buildRewards()
{
    for (int kind = 0; kind < 3; ++kind) {
        rewardIcons_[kind] = ScreenParts::frameSprite(RewardIcons[kind]);
        rewardIcons_[kind]->setAnchorPoint(eng::Point(0, 0));
        rewardIcons_[kind]->setScale(RewardScale);
        addChild(rewardIcons_[kind]);
        rewardDigits_[kind] = ScreenParts::digitAtlas(RewardAtlases[kind], "0");
        rewardDigits_[kind]->setAnchorPoint(eng::Point(0, 0));
        rewardDigits_[kind]->setScale(RewardScale);
        addChild(rewardDigits_[kind]);
    }
}

void ZRTaskTableViewCell::buildClaim(eng::Node* background)
{
    const eng::Size& size = background->getContentSize();
    // The claim button and the state plate share this point. Neither is hidden here, so one of the
    // show methods has to run before the row is displayed.
    const eng::Point at(size.width * 0.83f, size.height * 0.24f);
    claimButton_ = ZRButton::createWithImage("btn_box2_green.png");
    // The show methods use claimButton_ without a check, so a plain button stands in when the
    // image yields none.
    if (!claimButton_)
        claimButton_ = ZRButton::create();
    claimButton_->setPosition(at);
    claimButton_->add24BMFontLabel("领取奖励", 1);
    claimButton_->setOnClickListener(this, eng::controlSelector(&ZRTaskTableViewCell::getReward));
    background->addChild(claimButton_);

    const eng::Size plate = ScreenParts::frameSize("bg_task_btn.png");
    statePlate_ = ScreenParts::slicedFrame("bg_task_btn.png", eng::Rect(28, 30, 28, 30));
    // Only the width is stretched: a 100 x 40 frame becomes 220 x 40.
    statePlate_->setPreferredSize(eng::Size(plate.width * 2.2f, plate.height));
    statePlate_->setPosition(at);
    background->addChild(statePlate_, -1);
    stateLabel_ = ScreenParts::smallLabel("未完成");
    stateLabel_->setPosition(eng::Point(statePlate_->getContentSize().width / 2,
                                        statePlate_->getContentSize().height / 2));
    statePlate_->addChild(stateLabel_);
}

// Stacks the rewards that exist from baseY upward, without gaps. For gold 100, ex 0 and gem 5,
// gold stands at baseY and the gem one step higher, since the hidden ex does not advance the
// counter.
void ZRTaskTableViewCell::resetReward(int gold, int ex, int gem)
{
    const float s = interfaceScale();
    const float baseX = kWidth * 0.75f * s;
    const float baseY = kHeight * 0.46f * s;
    const float step = kWidth * 0.05f * s;
    const int amounts[3] = {gold, ex, gem};
    int shown = 0;
    for (int kind = 0; kind < 3; ++kind) {
        eng::Sprite* icon = rewardIcons_[kind];
        eng::LabelAtlas* digits = rewardDigits_[kind];
        const bool visible = amounts[kind] >= 1;
        // Set for both outcomes, because a reused cell may still show a reward from its former
        // row.
        icon->setVisible(visible);
        digits->setVisible(visible);
        if (!visible)
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d", amounts[kind]);
        setAtlasText(digits, text);
        // The gem icon stands 2 further right to line up with the round icons above it.
        const eng::Point iconAt(baseX + (kind == 2 ? 2 * s : 0), baseY + shown * step);
        icon->setPosition(iconAt);
        // The icon is drawn smaller than its content size, so the scale has to be applied: an icon
        // 60 wide covers 42, and the digits start 57 to the right of its left edge.
        digits->setPosition(eng::Point(iconAt.x + icon->getContentSize().width * icon->getScale() + DigitGap,
                                       iconAt.y + kHeight * 0.023f * s));
        ++shown;
    }
}

// Digits pass through converToZRNumberAtlas before they reach the atlas, so amounts should be set
// through this method and not on the label directly. A null atlas is ignored.
void ZRTaskTableViewCell::setAtlasText(eng::LabelAtlas* atlas, const std::string& text)
{
    if (atlas)
        atlas->setString(converToZRNumberAtlas(text));
}

// The window needs the button itself, as it disables it and reads the mission id from its tag.
// Nothing happens without an owner.
void ZRTaskTableViewCell::getReward(eng::Object* sender, unsigned /*event*/)
{
    auto* button = dynamic_cast<ZRButton*>(sender);
    if (owner_ && button)
        owner_->getReward(button);
}

// Counterpart of showClaimable: plate and button swap visibility here, so the two are never shown
// together.
void ZRTaskTableViewCell::showPlate(const char* text)
{
    stateLabel_->setString(text);
    stateLabel_->setVisible(true);
    statePlate_->setVisible(true);
    claimButton_->setVisible(false);
}

void ZRTaskTableViewCell::showClaimed()
{
    showPlate("已领取");
}

void ZRTaskTableViewCell::showUnfinished()
{
    showPlate("未完成");
}

void ZRTaskTableViewCell::showClaimable(int missionId)
{
    stateLabel_->setVisible(false);
    statePlate_->setVisible(false);
    claimButton_->setVisible(true);
    // A former claim in this cell may have left the button disabled, and the cell may now stand
    // for another mission.
    claimButton_->setEnabled(true);
    // Replaces the id of the former row, so that a tap claims the mission now shown.
    claimButton_->setTag(missionId);
}
