/*
 * Builds and runs the overlay of a battle: opponent and loot, clock, resource bars, destruction
 * meter, unit bar and the buttons that end the fight or look for another opponent. The parts are
 * built once in init, many of them hidden or transparent, and are revealed as the battle goes on.
 * Entering the stage registers the notification handlers and, outside a campaign, starts the
 * clock; leaving it stops all of that again. Data arrives as posted objects whose type is checked
 * before use, while button presses go out as notifications. One counter and one started flag carry
 * the clock from scouting into the fight.
 */
#include "UI/Battle/BattleUILayer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRBattleUnitBar.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRUIProgressBar.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Progress.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const ClockFont = "fonts/font_24_building_soldier.fnt";
const char* const PercentFont = "fonts/font_32_building_soldier.fnt";
const char* const NameFont = "Arial-BoldMT";
const char* const MercenaryTitle = "购买雇佣兵";
const char* const TutorialRefusal = "现在还不是结束战斗的时候，我们一定要誓死消灭敌军势力！";
const char* const EndQuestion = "现在结束战斗，已投放的兵力将不可回收，是否结束战斗？";
const char* const ZeroSeconds = "0S";
// This step still counts as tutorial, so 100 is the first step outside it.
constexpr int LastTutorialStep = 99;
// The red flash runs on the ticks that show 9 down to 1, as 0 is handled by a branch of its own.
constexpr int RedClockFrom = 9;
constexpr float FadeDuration = 0.3f;
constexpr float TintDuration = 0.5f;
constexpr float GemStepDelay = 0.03f;
// A gap of 10 or less is closed in one jump. This also keeps the chain finite: a fifth of a gap
// below 5 is 0 in integer division, and the number would stop moving before its target.
constexpr int GemLastJump = 10;
constexpr int GemChainTag = 5151;
constexpr unsigned FirstAtlasGlyph = ',';
// Glyph size before the interface scale. digits() multiplies and then drops the fraction, so at a
// scale of 1.25 a glyph is 17 by 27.
constexpr float DigitWidth = 14;
constexpr float DigitHeight = 22;
constexpr int TechnologyLines = 4;
constexpr int IconsPerRow = 5;
const eng::Color3B White{255, 255, 255};
const eng::Color3B Red{255, 0, 0};
const eng::Color3B HonourLoseColour{255, 155, 155};
const eng::Color3B MercenaryTitleColour{255, 204, 81};
const eng::Color3B ResearchLevelColour{255, 232, 123};

// The tags the overlay follows while on stage, with their handlers.
struct Observation {
    const char* tag;
    void (BattleUILayer::*handler)(eng::Object*);
};

float scale()
{
    return interfaceScale();
}

eng::Point scaled(float x, float y)
{
    return eng::Point(x * scale(), y * scale());
}

eng::Sprite* sprite(const char* frame)
{
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    if (!picture)
        eng::logError("BattleUILayer: missing picture \"%s\"", frame);
    return picture;
}

// The text is converted to the atlas's own characters before the label is made. Whoever changes
// the label later must convert the new text too, as showGems, showLootLeft and showNextCost do.
eng::LabelAtlas* digits(const std::string& text, const char* atlas)
{
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(converToZRNumberAtlas(text), atlas, static_cast<unsigned>(DigitWidth * scale()),
                                static_cast<unsigned>(DigitHeight * scale()), FirstAtlasGlyph);
    if (!label)
        eng::logError("BattleUILayer: missing digits \"%s\"", atlas);
    return label;
}

eng::LabelBMFont* bitmapLabel(const std::string& text, const char* font)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
    if (!label)
        eng::logError("BattleUILayer: missing font \"%s\"", font);
    return label;
}

// A child placed by its anchor; null children are skipped, so a missing picture leaves a gap.
void place(eng::Node* parent, eng::Node* child, const eng::Point& anchor, const eng::Point& position)
{
    if (!child)
        return;
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    parent->addChild(child);
}

void fadeIn(eng::Node* node)
{
    if (node)
        node->runAction(eng::FadeIn::create(FadeDuration));
}

// The cast yields null both for a null node and for a node without an opacity, so either is passed
// over.
void setTransparent(eng::Node* node)
{
    if (auto* coloured = dynamic_cast<eng::ColorNode*>(node))
        coloured->setOpacity(0);
}

// Reads the number a notification carries. A null or differently typed object gives false and
// leaves the value untouched, so handlers ignore such a post.
bool postedInteger(const eng::Object* object, int& value)
{
    const auto* integer = dynamic_cast<const eng::Integer*>(object);
    if (!integer)
        return false;
    value = integer->value();
    return true;
}

ZRBattleUnitDataSource& record()
{
    return *ZRBattleUnitDataSource::getInstance();
}

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

bool tutorialRuns()
{
    return store().getGuideStep() <= LastTutorialStep;
}

// The mercenary column steps closer together on narrower screens.
float mercenaryStepFactor()
{
    // A ratio of 0.75 gives the full step, 0.65 gives 0.85 and 0.56 gives 0.75.
    const double ratio = VisibleArea::getAspectRatio();
    if (ratio > 0.7)
        return 1.0f;
    if (ratio > 0.6)
        return 0.85f;
    return 0.75f;
}

// The visible height over the device frame's.
float visibleScale()
{
    const eng::Director* director = eng::Director::getInstance();
    const float frameHeight = director->getFrameSize().height;
    // A visible height of 640 on a frame of 1280 gives 0.5; a frame height of 0 gives 1 instead of
    // a division by zero.
    return frameHeight > 0 ? director->getVisibleSize().height / frameHeight : 1.0f;
}

} // namespace

BattleUILayer* BattleUILayer::create()
{
    auto* layer = new BattleUILayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

eng::Node* BattleUILayer::createDisplay()
{
    return create();
}

BattleUILayer::~BattleUILayer()
{
    // The observers go first, so no notification can reach the layer while its children are being
    // removed.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    removeAllChildrenWithCleanup(true);
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    if (guide && guide->getParent() == this)
        guide->detach();
}

// Only a failing base class makes this fail. A missing picture or font is logged and leaves its
// member null, which is why later methods test most parts before using them.
bool BattleUILayer::init()
{
    if (!eng::Layer::init())
        return false;
    addOpponent();
    addClock();
    addCountdownImages();
    addResources();
    addDestroyPanel();
    addUnitBar();
    addNextButton();
    return true;
}

void BattleUILayer::addOpponent()
{
    // Both campaign kinds share one name frame; a missing nickname is shown as empty text.
    const bool campaignKind = record().getIsFuben() || record().getisGroupFubenBattle();
    place(this, sprite(campaignKind ? "frame_name_fuben.png" : "frame_name.png"), eng::Point(0, 1),
          VisibleArea::leftTop() + scaled(15, 0));
    const std::string name = record().getEnemyNickName() ? record().getEnemyNickName()->text() : std::string();
    eng::logInfo("usernickname:%s", name.c_str());
    // The shadow is a black copy of the name, one unit further right and down. It is added first
    // so that the white text is drawn over it.
    eng::LabelTTF* shadow = eng::LabelTTF::create(name, NameFont, 19 * scale());
    eng::LabelTTF* label = eng::LabelTTF::create(name, NameFont, 19 * scale());
    if (shadow && label) {
        shadow->setColor(eng::Color3B{0, 0, 0});
        place(this, shadow, eng::Point(0, 0.5f), VisibleArea::leftTop() + scaled(49, -51));
        label->setColor(White);
        place(this, label, eng::Point(0, 0.5f), VisibleArea::leftTop() + scaled(48, -50));
    }
    // The icons must come first: they set shift_, by which the loot and honour block moves down to
    // make room for them.
    addOpponentIcons();
    addLootAndHonour(shift_);
}

// Collects rune icons and then technology icons into one list, so both kinds fill the same grid
// without gaps. Nothing is added to the layer until the list is complete, because the row count
// decides the shift.
void BattleUILayer::addOpponentIcons()
{
    std::vector<eng::Node*> icons;
    if (eng::Array* runes = ZRResourcesManager::getOtherInstance()->getRuneIds()) {
        for (std::size_t i = 0; i < runes->count(); ++i) {
            const auto* id = dynamic_cast<const eng::String*>(runes->objectAtIndex(i));
            if (ZRRuneSprite* rune = id ? ZRRuneSprite::create(id->text()) : nullptr) {
                rune->setScale(0.38f);
                icons.push_back(rune);
            }
        }
    }
    for (int line = 0; line < TechnologyLines; ++line) {
        const int level = record().getTechnologyLevelByType(static_cast<MAIN_TECHNOLOGY>(line));
        if (level <= 0)
            continue;
        const std::string frame = "buff_research_b" + std::to_string(line + 1) + ".png";
        eng::Sprite* icon = sprite(frame.c_str());
        if (!icon)
            continue;
        if (ZRShadowLabel* levelLabel = ZRShadowLabel::create(std::to_string(level), NameFont, 16 * scale())) {
            levelLabel->setColor(ResearchLevelColour);
            levelLabel->setShadowOpacity(50);
            // The anchor is the label's lower right corner, put on the icon's own lower right
            // corner; the position is in the icon's coordinates because the label is its child.
            levelLabel->setAnchorPoint(eng::Point(1, 0));
            levelLabel->setPosition(eng::Point(icon->getContentSize().width, 0));
            icon->addChild(levelLabel);
        }
        icons.push_back(icon);
    }
    // Without icons shift_ keeps the value it had, and the loot block is not moved for them.
    if (icons.empty())
        return;
    // Five icons still fit one row and move the block by 60; a sixth opens a second row and makes
    // it 90.
    shift_ = icons.size() > IconsPerRow ? 90 : 60;
    const float iconStep = 40;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Icon 6 lands in column 1 of row 1, at x = 15 + 44 = 59 and y = -85 - 45 = -130 before
        // scaling.
        const float column = static_cast<float>(i % IconsPerRow);
        const float row = static_cast<float>(i / IconsPerRow);
        place(this, icons[i], eng::Point(0, 0.5f), VisibleArea::leftTop() + scaled(15 + column * (iconStep + 4), -85 - row * 45));
    }
}

// Lays out the block at fixed distances below the upper left corner, each increased by the shift:
// with 60, the gold row lies at -200 and the first honour row at -260.
void BattleUILayer::addLootAndHonour(float shift)
{
    lootGroup_ = eng::Node::create();
    addChild(lootGroup_);
    const eng::Point top = VisibleArea::leftTop();
    if (record().getShouldStealResource()) {
        place(lootGroup_, sprite("war_title2.png"), eng::Point(0, 0.5f), top + scaled(15, -(108 + shift)));
        eng::Sprite* coin = sprite("icon_money_b.png");
        eng::Sprite* drop = sprite("icon_water_b.png");
        for (eng::Sprite* icon : {coin, drop})
            if (icon)
                icon->setScale(0.5f);
        place(lootGroup_, coin, eng::Point(0.5f, 0.5f), top + scaled(28, -(140 + shift)));
        place(lootGroup_, drop, eng::Point(0.5f, 0.5f), top + scaled(28, -(170 + shift)));
    }
    // The amounts are made whatever the battle kind and hang on the layer, not on lootGroup_.
    // showByBattleKind can therefore show or hide them apart from the title and icons.
    goldLeftLabel_ = digits(std::to_string(record().getMaxRobGold()), "number/number_3.png");
    elixirLeftLabel_ = digits(std::to_string(record().getMaxRobElixir()), "number/number_2.png");
    place(this, goldLeftLabel_, eng::Point(0, 0.5f), top + scaled(41, -(140 + shift)));
    place(this, elixirLeftLabel_, eng::Point(0, 0.5f), top + scaled(41, -(170 + shift)));

    honourGroup_ = eng::Node::create();
    addChild(honourGroup_);
    place(honourGroup_, sprite("war_title3.png"), eng::Point(0, 0.5f), top + scaled(15, -(200 + shift)));
    // These two distances must match those of the win and lose labels below, so that each icon
    // stands beside its number.
    for (float below : {232.0f, 264.0f}) {
        eng::Sprite* honour = sprite("icon_honor_b.png");
        if (honour)
            honour->setScale(0.5f);
        place(honourGroup_, honour, eng::Point(0.5f, 0.5f), top + scaled(28, -(below + shift)));
    }
    honourWinLabel_ = digits("+" + std::to_string(record().getMaxGetHonor()), "number/number_1.png");
    honourLoseLabel_ = digits(std::to_string(record().getMaxLoseHonor()), "number/number_1.png");
    if (honourLoseLabel_)
        honourLoseLabel_->setColor(HonourLoseColour);
    place(honourGroup_, honourWinLabel_, eng::Point(0, 0.5f), top + scaled(41, -(232 + shift)));
    place(honourGroup_, honourLoseLabel_, eng::Point(0, 0.5f), top + scaled(41, -(264 + shift)));
}

// The parts are placed relative to clockGroup_, which sits just below the top centre, so moving
// the group moves the clock and the end button together.
void BattleUILayer::addClock()
{
    clockGroup_ = eng::Node::create();
    clockGroup_->setPosition(VisibleArea::top() + scaled(0, -30));
    addChild(clockGroup_);
    clockTitle_ = sprite("war_title1.png");
    place(clockGroup_, clockTitle_, eng::Point(1, 0.5f), scaled(-35, 0));
    clockLabel_ = bitmapLabel(timeConvert(ScoutingSeconds, 2), ClockFont);
    place(clockGroup_, clockLabel_, eng::Point(1, 0.5f), scaled(-32, -35));
    endButton_ = ZRButton::createWithImage("btn_end.png");
    if (!endButton_)
        return;
    endButton_->setTouchPriority(ButtonTouchPriority);
    endButton_->setOnClickListener(this, eng::controlSelector(&BattleUILayer::endBattleButtonClicked));
    // In a campaign showByBattleKind hides the clock and its title, so the button takes the
    // middle; otherwise it stands to their right.
    if (record().getIsFuben())
        place(clockGroup_, endButton_, eng::Point(0.5f, 0.5f), scaled(0, -12));
    else
        place(clockGroup_, endButton_, eng::Point(0, 0.5f), scaled(35, -12));
}

// Prepares the big 3, 2 and 1 that countDownLoop shows in the last seconds. They wait invisible at
// double size, and the picture for n is stored at index n - 1.
void BattleUILayer::addCountdownImages()
{
    for (int n = 1; n <= 3; ++n) {
        const std::string frame = "battle_reciprocal_" + std::to_string(n) + ".png";
        eng::Sprite* image = sprite(frame.c_str());
        if (!image)
            continue;
        image->setScale(2);
        image->setVisible(false);
        place(this, image, eng::Point(0.5f, 0.5f), VisibleArea::center());
        countdownImages_[n - 1] = image;
    }
}

// Stacks the gold bar, the elixir bar and the gem frame downwards from the upper right corner.
// Each bar placed lowers y by its height, so a missing one leaves no hole and the next part moves
// up.
void BattleUILayer::addResources()
{
    const eng::Point corner = VisibleArea::rightTop() + scaled(-15, 0);
    float y = corner.y;
    goldBar_ = ZRUIProgressBar::createWithSpriteFrameName("icon_golds.png", "frame_resources_gold.png",
                                                         "frame_resources.png", "number/number_3.png",
                                                         "number/number_1.png");
    elixirBar_ = ZRUIProgressBar::createWithSpriteFrameName("icon_waters.png", "frame_resources_water.png",
                                                           "frame_resources.png", "number/number_2.png",
                                                           "number/number_1.png");
    const int values[] = {static_cast<int>(store().getCurrentGold()), static_cast<int>(store().getCurrentEnergy())};
    const int maxima[] = {static_cast<int>(store().getMaxGoldStorage()), static_cast<int>(store().getMaxEnergyStorage())};
    ZRUIProgressBar* bars[] = {goldBar_, elixirBar_};
    for (int i = 0; i < 2; ++i) {
        ZRUIProgressBar* bar = bars[i];
        if (!bar)
            continue;
        bar->setCurrentLabelOffset(scaled(0, -10));
        bar->setMaxLabelOffset(scaled(70, 62));
        // The maximum is set before the current value, so the bar already has its range when the
        // amount arrives.
        bar->setMaxValue(maxima[i]);
        bar->setCurrentValue(values[i]);
        place(this, bar, eng::Point(1, 1), eng::Point(corner.x, y));
        y -= bar->getContentSize().height;
    }
    // Without this frame there is neither a gem number nor a mercenary panel, since both take
    // their position from it.
    gemFrame_ = sprite("frame_gem.png");
    if (!gemFrame_)
        return;
    place(this, gemFrame_, eng::Point(1, 1), eng::Point(corner.x, y));
    // Shown number and target start equal, so no counting chain runs until an update brings a
    // different amount.
    gemShown_ = static_cast<int>(store().getCurrentDiamond());
    gemTarget_ = gemShown_;
    gemLabel_ = digits(std::to_string(gemShown_), "number/number_1.png");
    place(gemFrame_, gemLabel_, eng::Point(0, 0.5f), scaled(53, 32));
    if (record().getMercenaryArray() && !tutorialRuns())
        addMercenaryPanel(gemFrame_->getPosition());
}

// Builds the column of mercenary offers below the gem frame, all of it hidden until
// sentFirstSoldier. The caller must have checked that the record holds an offer array, because the
// array is read here without a test.
void BattleUILayer::addMercenaryPanel(const eng::Point& gemFrameAnchor)
{
    const float visible = visibleScale();
    mercenaryBackground_ = sprite("bg_hire.png");
    if (!mercenaryBackground_)
        return;
    mercenaryBackground_->setScale(visible);
    mercenaryBackground_->setVisible(false);
    place(this, mercenaryBackground_, eng::Point(1, 1), gemFrameAnchor + scaled(15, -85));
    // The content size leaves out the node's own scale, so the size on screen has to be worked out
    // here.
    const eng::Size panel(mercenaryBackground_->getContentSize().width * visible,
                          mercenaryBackground_->getContentSize().height * visible);
    // The background is anchored at its upper right corner; half a panel width to the left of that
    // is the middle of its top edge, from which title and buttons are measured.
    const eng::Point panelTop = mercenaryBackground_->getPosition() + eng::Point(-panel.width / 2, 0);
    mercenaryTitle_ = eng::LabelTTF::create(MercenaryTitle, NameFont, 19 * scale());
    if (mercenaryTitle_) {
        mercenaryTitle_->setColor(MercenaryTitleColour);
        mercenaryTitle_->setScale(visible);
        mercenaryTitle_->setVisible(false);
        place(this, mercenaryTitle_, eng::Point(0.5f, 0.5f), panelTop + eng::Point(0, -0.07f * panel.height));
    }
    const float factor = mercenaryStepFactor();
    float y = panelTop.y - 0.16f * panel.height * factor;
    eng::Array* offers = record().getMercenaryArray();
    for (std::size_t i = 0; i < offers->count(); ++i) {
        auto* button = dynamic_cast<ZRMercenaryButton*>(offers->objectAtIndex(i));
        if (!button)
            continue;
        // The tag follows the position in the offer array, so an entry that is not a button leaves
        // its tag unused. sentFirstSoldier finds the buttons by these tags.
        button->setTag(FirstMercenaryTag + static_cast<int>(i));
        button->setTouchPriority(ButtonTouchPriority);
        button->setVisible(false);
        button->setScale(visible);
        place(this, button, eng::Point(0.5f, 1), eng::Point(panelTop.x, y));
        // With a layout height of 100, both scales at 1 and a factor of 0.85, the next button
        // starts (100 + 16) * 0.85 = 98.6 lower. The factor shrinks button height and gap alike.
        y -= (button->getLayoutHeight() * visible + 16 * scale()) * factor;
    }
}

// Builds the destruction meter fully transparent. waitTimeUp fades in everything but the filled
// stars, which wait until updateDestroyPercent finds them earned.
void BattleUILayer::addDestroyPanel()
{
    const eng::Point corner = VisibleArea::leftBottom();
    const eng::Point middle = corner + scaled(80, 80);
    destroyBackground_ = sprite("bg_damage.png");
    place(this, destroyBackground_, eng::Point(0.5f, 0.5f), middle);
    // The timer needs this sprite as its picture, so without it there is no progress ring and
    // later updates change only the text.
    if (eng::Sprite* loading = sprite("bg_damage_loading.png")) {
        destroyProgress_ = eng::ProgressTimer::create(loading);
        destroyProgress_->setType(eng::ProgressTimer::Type::Radial);
        destroyProgress_->setReverseDirection(true);
        destroyProgress_->setPercentage(0);
        place(this, destroyProgress_, eng::Point(0.5f, 0.5f), middle);
    }
    destroyLabel_ = bitmapLabel("0%", PercentFont);
    place(this, destroyLabel_, eng::Point(0.5f, 0.5f), middle);
    destroyCaption_ = sprite("battle_wz_cuihui.png");
    place(this, destroyCaption_, eng::Point(0.5f, 0.5f), middle + scaled(0, -55));
    // Measured from the meter's centre, the outer stars stand 36 to either side and the middle one
    // 13 higher than they do.
    const eng::Point stars[] = {scaled(44, 128), scaled(80, 141), scaled(116, 128)};
    for (int i = 0; i < 3; ++i) {
        emptyStars_[i] = sprite("bg_damage_star_disable.png");
        place(this, emptyStars_[i], eng::Point(0.5f, 0.5f), corner + stars[i]);
        // The filled star shares the spot of the empty one and is added after it, so it covers it
        // once visible. It starts at double size and shrinks to normal as it appears.
        filledStars_[i] = sprite("bg_damage_star.png");
        if (filledStars_[i])
            filledStars_[i]->setScale(2);
        place(this, filledStars_[i], eng::Point(0.5f, 0.5f), corner + stars[i]);
    }
    for (eng::Node* part : {static_cast<eng::Node*>(destroyBackground_), static_cast<eng::Node*>(destroyCaption_),
                            static_cast<eng::Node*>(destroyLabel_), static_cast<eng::Node*>(destroyProgress_)})
        setTransparent(part);
    // For a filled star, opacity 0 is also the mark by which updateDestroyPercent knows it has not
    // been shown yet.
    for (int i = 0; i < 3; ++i) {
        setTransparent(emptyStars_[i]);
        setTransparent(filledStars_[i]);
    }
}

void BattleUILayer::addUnitBar()
{
    unitBar_ = ZRBattleUnitBar::create();
    place(this, unitBar_, eng::Point(0, 0), VisibleArea::leftBottom() + scaled(152, 8));
}

// The button and its price are shown only when another opponent is on offer. Without the button
// picture the price group is not built either, and showNextCost then returns at its first test.
void BattleUILayer::addNextButton()
{
    nextButton_ = ZRButton::createWithImage("button_next.png");
    if (!nextButton_)
        return;
    nextButton_->setTouchPriority(ButtonTouchPriority);
    nextButton_->setOnClickListener(this, eng::controlSelector(&BattleUILayer::nextPlayerButtonClicked));
    const bool offered = record().getNeedNextPlayer();
    nextButton_->setVisible(offered);
    place(this, nextButton_, eng::Point(1, 0), VisibleArea::rightBottom() + scaled(-14, 10));

    nextCostGroup_ = eng::Node::create();
    nextCostGroup_->setVisible(offered);
    // The group is centred under the button, whose width counts with its own scale: a width of 160
    // at an interface scale of 1 puts it 18 + 80 = 98 left of the edge.
    const float buttonWidth = nextButton_->getContentSize().width * nextButton_->getScale();
    nextCostGroup_->setPosition(VisibleArea::rightBottom() + eng::Point(-(18 * scale() + buttonWidth / 2), 50 * scale()));
    addChild(nextCostGroup_);
    nextCostCoin_ = sprite("icon_money_b.png");
    if (nextCostCoin_) {
        nextCostCoin_->setScale(0.5f);
        // The coin gets no position yet, because it depends on the width of the price;
        // showNextCost sets it.
        nextCostGroup_->addChild(nextCostCoin_);
    }
    nextCostLabel_ = digits("0", "number/number_3.png");
    place(nextCostGroup_, nextCostLabel_, eng::Point(0, 0.5f), eng::Point(0, 0));
}

// Runs on every entry to the stage and pairs with onExit, which removes the observers registered
// here. A recorded touch blocker is taken away first, so the overlay can be used, and the unit bar
// is filled before notifications can ask for changes to it.
void BattleUILayer::onEnter()
{
    eng::Layer::onEnter();
    ZROverLayer::removeRecordedOverLayer();
    reloadUnitBar();
    registerObservers();
    showByBattleKind();
    checkGuide();
    showNextCost();
}

void BattleUILayer::registerObservers()
{
    // The tags are matched by their text, so each must stay spelt exactly as its sender spells it,
    // odd spellings included.
    static const Observation observations[] = {
        {NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY, &BattleUILayer::setTableUnitDataSource},
        {NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE, &BattleUILayer::updateSelectedUnit},
        {"NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE", &BattleUILayer::updateCurrentGold},
        {"NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE", &BattleUILayer::updateCurrentElixir},
        {NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE, &BattleUILayer::updateRobGold},
        {NOTIFICATION_TAG_BATTLE_ROB_ELIXIR_UPDATE, &BattleUILayer::updateRobElixir},
        {"NOTIFICATION_TAG_BATTLE_START", &BattleUILayer::onBattleStart},
        {NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE, &BattleUILayer::updateDestroyPercent},
        {"NOTIFICATION_TAG_BATTLE_UI_VISABLE_UPDATE", &BattleUILayer::changeVisable},
        {"NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER", &BattleUILayer::sentFirstSoldier},
        {NOTIFICATION_TAG_BATTLE_UNIT_ARRAY_UPDATE, &BattleUILayer::updateDataSource},
        {"NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE", &BattleUILayer::onDiamondUpdate},
        {NOTIFICATION_TAG_BATTLE_SELECT_UNIT, &BattleUILayer::selectItem},
        {NOTIFICATION_TAG_NAVI_ATTACK_USER_REFUSED, &BattleUILayer::nextPlayerRefused},
    };
    // The cast turns a handler of this class into the general selector type; it fits only methods
    // that take a single eng::Object*.
    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    for (const Observation& observation : observations)
        notifications.addObserver(this, static_cast<eng::ObjectSelector>(observation.handler), observation.tag);
}

// A campaign shows loot but no honour. A clan battle shows loot only if it is a group campaign,
// and never honour. In any other battle both depend on whether resources may be stolen.
void BattleUILayer::showByBattleKind()
{
    const bool campaign = record().getIsFuben();
    const bool clanWar = record().getisGroupBattle();
    const bool lootShown = campaign || (clanWar ? record().getisGroupFubenBattle() : record().getShouldStealResource());
    const bool honourShown = !campaign && !clanWar && record().getShouldStealResource();
    for (eng::Node* label : {static_cast<eng::Node*>(goldLeftLabel_), static_cast<eng::Node*>(elixirLeftLabel_)})
        if (label)
            label->setVisible(lootShown);
    honourGroup_->setVisible(honourShown);
    // A campaign leaves before startClock, so countDownLoop is not scheduled and no scouting time
    // can run out.
    if (campaign) {
        if (clockTitle_)
            clockTitle_->setVisible(false);
        if (clockLabel_)
            clockLabel_->setVisible(false);
        return;
    }
    startClock();
}

// Shows the current second at once and then counts it off, because the first scheduled tick comes
// one interval later: if clock_ is 30, the label reads 30 now and the first tick shows 29.
void BattleUILayer::startClock()
{
    schedule(eng::selector(&BattleUILayer::countDownLoop), ClockInterval);
    if (clockLabel_)
        clockLabel_->setString(timeConvert(clock_, 2));
    --clock_;
}

void BattleUILayer::showNextCost()
{
    if (!nextCostLabel_)
        return;
    nextCostLabel_->setString(converToZRNumberAtlas(std::to_string(store().getAttackGlod())));
    if (!nextCostCoin_)
        return;
    // The coin follows the label's left edge, so the price must be set before this is worked out.
    // The anchor term is 0 for the anchor given in addNextButton and keeps the sum right for
    // another one.
    const eng::Point labelLeft = nextCostLabel_->getPosition() -
                                 eng::Point(nextCostLabel_->getAnchorPoint().x * nextCostLabel_->getContentSize().width, 0);
    nextCostCoin_->setAnchorPoint(eng::Point(1, 0.5f));
    nextCostCoin_->setPosition(labelLeft + scaled(-4, 0));
}

void BattleUILayer::onExitTransitionDidStart()
{
    eng::Layer::onExitTransitionDidStart();
    // During the tutorial the guide is let go as soon as the leaving transition starts, not only
    // when the layer is destroyed. It is left alone if it has another parent by now.
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    if (tutorialRuns() && guide && guide->getParent() == this)
        guide->detach();
}

void BattleUILayer::onExit()
{
    // Everything is stopped before the base class leaves the stage; a later onEnter registers and
    // schedules anew.
    stopEverything();
    eng::Layer::onExit();
}

void BattleUILayer::stopEverything()
{
    // Off stage nothing of the overlay runs: no clock tick, no gem step, no tag handler.
    unscheduleAllSelectors();
    stopAllActions();
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

// Stars count from 1 to 3 here while the array starts at 0; any other number gives null, as does a
// star without a picture.
eng::Sprite* BattleUILayer::getFilledStar(int n) const
{
    return n >= 1 && n <= 3 ? filledStars_[n - 1] : nullptr;
}

eng::Sprite* BattleUILayer::getEmptyStar(int n) const
{
    return n >= 1 && n <= 3 ? emptyStars_[n - 1] : nullptr;
}

// countDownLoop passes its clock value straight in, so this range test is what limits the big
// pictures to the last three seconds.
eng::Sprite* BattleUILayer::getCountdownImage(int n) const
{
    return n >= 1 && n <= 3 ? countdownImages_[n - 1] : nullptr;
}

// One tick of the clock, which runs on below zero. Positive values are displayed and 0 shows its
// own text. The tick after that finds -1 and either stops the schedule, if the fight is on, or
// ends the scouting and starts the fight.
void BattleUILayer::countDownLoop(float)
{
    if (clock_ > 0) {
        if (clockLabel_) {
            clockLabel_->setString(timeConvert(clock_, 2));
            if (clock_ <= RedClockFrom)
                clockLabel_->runAction(eng::Sequence::create({eng::TintTo::create(TintDuration, Red.r, Red.g, Red.b),
                                                              eng::TintTo::create(TintDuration, White.r, White.g, White.b)}));
        }
        if (eng::Sprite* image = getCountdownImage(clock_)) {
            // The same picture serves the scouting and the battle countdown. An earlier run leaves
            // it at normal size and faded out, so actions, size and opacity are reset first.
            image->stopAllActions();
            image->setScale(2);
            image->setVisible(true);
            image->setOpacity(255);
            // Half a second of shrinking and half a second of fading fill one second, so the
            // picture is gone when the next number appears.
            image->runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 1), eng::FadeOut::create(0.5f)}));
        }
    } else if (clock_ == 0) {
        if (clockLabel_)
            clockLabel_->setString(ZeroSeconds);
    } else if (isBattleStart_) {
        // The battle's own clock ends the fight on this second; the overlay only shows it.
        unschedule(eng::selector(&BattleUILayer::countDownLoop));
    } else {
        // A receiver may answer by starting the battle, which reaches waitTimeUp through
        // onBattleStart. The call that follows then returns at its started test, so the switch
        // happens once.
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP");
        waitTimeUp();
        // Leaves without the decrement below, because waitTimeUp has already set the new clock and
        // counted off its first second.
        return;
    }
    --clock_;
}

// Switches the overlay from scouting to fighting. It is reached when the scouting time runs out or
// when the battle start is posted, whichever comes first; the started flag makes later calls do
// nothing.
void BattleUILayer::waitTimeUp()
{
    if (isBattleStart_)
        return;
    isBattleStart_ = true;
    clock_ = BattleSeconds;
    if (clockLabel_)
        clockLabel_->setString(timeConvert(clock_, 2));
    // The battle clock ticks the fight's whole seconds from its start, whatever the scouting
    // left of the last tick.
    if (isScheduled(eng::selector(&BattleUILayer::countDownLoop))) {
        // Only a running clock is restarted, so a campaign, which has none, does not get one here.
        unschedule(eng::selector(&BattleUILayer::countDownLoop));
        schedule(eng::selector(&BattleUILayer::countDownLoop), BattleClockInterval);
    }
    // As in startClock, the second just shown is counted off so that the next tick does not repeat
    // it.
    --clock_;
    if (nextButton_) {
        // Fading changes only the look, so touch is switched off as well. The button is not
        // disabled, because endBattleButtonClicked takes a disabled next button as a sign of a
        // search under way.
        nextButton_->runAction(eng::FadeOut::create(FadeDuration));
        nextButton_->setTouchEnabled(false);
    }
    if (nextCostGroup_)
        nextCostGroup_->setVisible(false);
    fadeIn(destroyBackground_);
    fadeIn(destroyCaption_);
    fadeIn(destroyLabel_);
    fadeIn(destroyProgress_);
    // Only the empty stars appear now; the filled ones stay transparent until they are earned.
    for (eng::Sprite* star : emptyStars_)
        fadeIn(star);
}

void BattleUILayer::onBattleStart(eng::Object*)
{
    waitTimeUp();
}

// Ends the battle in one of three ways: the tutorial refuses with a message, a battle without any
// soldier sent ends at once, and otherwise the player is asked first. While a search for another
// opponent has the next button disabled, the press is ignored.
void BattleUILayer::endBattleButtonClicked(eng::Object*, unsigned)
{
    if (nextButton_ && !nextButton_->isEnabled())
        return;
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    if (tutorialRuns()) {
        // The parameter is handed over to showDialog; when there is no popup layer to take it, it
        // is released here so that it does not leak.
        auto* param = new DialogParam();
        param->type = 2;
        param->text = TutorialRefusal;
        param->yesLabel = "确定";
        if (popups)
            popups->showDialog(param);
        else
            param->release();
        return;
    }
    if (!record().getHasSentSoldier()) {
        // The blocker is laid before the post, so no further touch gets through while the battle
        // is being closed.
        layTouchBlocker();
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_END_BATTLE");
        return;
    }
    auto* param = new DialogParam();
    param->type = 1;
    param->text = EndQuestion;
    param->yesLabel = "是";
    param->noLabel = "否";
    // The yes button calls confirmEndBattle on this layer. No callback is set for the other
    // answer, so the battle simply goes on.
    param->setTarget(this);
    param->yesCallback = dialogCallback(&BattleUILayer::confirmEndBattle);
    if (popups)
        popups->showDialog(param);
    else
        param->release();
}

void BattleUILayer::confirmEndBattle(eng::Object*, void*)
{
    eng::logInfo("BattleUILayer::confirmEndBattle");
    // The flag is set before the post so that whoever handles the end of a campaign battle can
    // already read it.
    if (record().getIsFuben())
        record().setIsComfirmEndFromFuben(true);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_END_BATTLE");
}

// Blocker and disabled buttons must be in place before the post. If the search is refused while
// the post is still being handled, nextPlayerRefused recognises it by the disabled next button and
// undoes all three.
void BattleUILayer::nextPlayerButtonClicked(eng::Object*, unsigned)
{
    layTouchBlocker();
    if (endButton_)
        endButton_->setEnabled(false);
    if (nextButton_)
        nextButton_->setEnabled(false);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER");
}

void BattleUILayer::nextPlayerRefused(eng::Object*)
{
    // Only a search this overlay started has disabled its buttons.
    if (!nextButton_ || nextButton_->isEnabled())
        return;
    ZROverLayer::removeRecordedOverLayer();
    nextButton_->setEnabled(true);
    if (endButton_)
        endButton_->setEnabled(true);
}

// Lays a layer over the interface root of the running scene and records it in the store, so that
// removeRecordedOverLayer can take it away later.
void BattleUILayer::layTouchBlocker()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* root = scene ? scene->getChildByTag(UILayer::Tag) : nullptr;
    ZROverLayer* blocker = ZROverLayer::create();
    // This test comes before the old blocker is removed, so a failure is logged and leaves the
    // current state as it is.
    if (!root || !blocker) {
        eng::logWarning("BattleUILayer: no interface root for the touch blocker");
        return;
    }
    // Removing the recorded blocker first keeps at most one in place; otherwise the new record
    // would replace the only reference to the old one.
    ZROverLayer::removeRecordedOverLayer();
    blocker->setTag(OverLayerTag);
    root->addChild(blocker);
    store().setOverLayer(blocker);
}

// Takes a new gem amount, with negative ones counted as 0. The first update is shown directly;
// later ones set a target towards which the number counts in steps.
void BattleUILayer::updateDiamond(int gems)
{
    if (gems < 0)
        gems = 0;
    if (firstGemUpdatePending_) {
        firstGemUpdatePending_ = false;
        showGems(gems);
    }
    gemTarget_ = gems;
    // If the target equals the shown number while a chain still runs, the chain's next step finds
    // no gap and ends it.
    if (gemTarget_ != gemShown_)
        updateDiamondAction();
}

// One counting step, which calls itself again after a short delay. From 100 to 200 the number goes
// 120, 136, 148 and so on, a fifth of the remaining gap each time, up to 191; the last 9 are made
// in one jump.
void BattleUILayer::updateDiamondAction()
{
    // One chain at a time: a new update carries the running chain on to its new target.
    stopActionByTag(GemChainTag);
    if (gemShown_ == gemTarget_)
        return;
    // The subtraction is done in a wider type because the difference of two ints may not fit an
    // int. The gap keeps its sign, so from 200 to 100 the first step gives 180.
    const long long gap = static_cast<long long>(gemTarget_) - gemShown_;
    showGems(std::llabs(gap) <= GemLastJump ? gemTarget_ : static_cast<int>(gemShown_ + gap / 5));
    // A step is queued even after the last jump; it finds number and target equal and returns
    // without queuing another.
    eng::Action* next = eng::Sequence::create(
        {eng::DelayTime::create(GemStepDelay), eng::CallFunc::create(this, eng::selector(&BattleUILayer::updateDiamondAction))});
    // Without the tag, stopActionByTag could not find the pending step, and a new update would
    // start a second chain beside it.
    next->setTag(GemChainTag);
    runAction(next);
}

void BattleUILayer::showGems(int gems)
{
    // The number is kept even when there is no label, so the chain still reaches its target and
    // ends.
    gemShown_ = gems;
    if (gemLabel_)
        gemLabel_->setString(converToZRNumberAtlas(std::to_string(gems)));
}

void BattleUILayer::onDiamondUpdate(eng::Object* gems)
{
    int value = 0;
    if (postedInteger(gems, value))
        updateDiamond(value);
}

// Brings the guide into the battle during the tutorial. If it already belongs to this layer
// nothing is done, so entering again does not restart its battle part.
void BattleUILayer::checkGuide()
{
    if (!tutorialRuns())
        return;
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    if (!guide || guide->getParent() == this)
        return;
    // A node can have only one parent, so the guide must leave its old one before it is added
    // here.
    if (guide->getParent())
        guide->detach();
    addChild(guide);
    guide->setInBattle(true);
    guide->showBattleGuide();
}

void BattleUILayer::reloadUnitBar()
{
    if (unitBar_)
        unitBar_->reload();
}

// The posted object is not read: the bar reloads itself as a whole, just as it does for
// updateDataSource.
void BattleUILayer::setTableUnitDataSource(eng::Object*)
{
    reloadUnitBar();
}

void BattleUILayer::updateDataSource(eng::Object*)
{
    reloadUnitBar();
}

void BattleUILayer::updateSelectedUnit(eng::Object* item)
{
    // A post that does not carry a unit item is ignored, so the bar is never handed a null.
    const auto* troop = dynamic_cast<const ZRBattleUnitItem*>(item);
    if (unitBar_ && troop)
        unitBar_->updateSelectedUnit(*troop);
}

void BattleUILayer::selectItem(eng::Object* index)
{
    int row = 0;
    if (unitBar_ && postedInteger(index, row))
        unitBar_->selectItem(static_cast<unsigned>(row));
}

void BattleUILayer::updateCurrentGold(eng::Object* gold)
{
    int value = 0;
    if (goldBar_ && postedInteger(gold, value))
        goldBar_->setCurrentValue(value);
}

void BattleUILayer::updateCurrentElixir(eng::Object* elixir)
{
    int value = 0;
    if (elixirBar_ && postedInteger(elixir, value))
        elixirBar_->setCurrentValue(value);
}

// The posted number is the total taken so far, not the latest gain, because it is subtracted from
// the full amount each time: 120 of 500 leaves 380. More than the full amount shows 0 instead of a
// negative number.
void BattleUILayer::showLootLeft(eng::LabelAtlas* label, unsigned lootable, eng::Object* taken)
{
    int value = 0;
    if (!label || !postedInteger(taken, value))
        return;
    const long long left = static_cast<long long>(lootable) - value;
    label->setString(converToZRNumberAtlas(std::to_string(left > 0 ? left : 0)));
}

void BattleUILayer::updateRobGold(eng::Object* taken)
{
    showLootLeft(goldLeftLabel_, record().getMaxRobGold(), taken);
}

void BattleUILayer::updateRobElixir(eng::Object* taken)
{
    showLootLeft(elixirLeftLabel_, record().getMaxRobElixir(), taken);
}

void BattleUILayer::updateDestroyPercent(eng::Object* percent)
{
    int value = 0;
    if (!postedInteger(percent, value))
        return;
    if (destroyLabel_)
        destroyLabel_->setString(std::to_string(value) + "%");
    // The time grows with the percentage, so 50 percent takes 50 * 0.02 = 1 second.
    if (destroyProgress_)
        destroyProgress_->runAction(eng::ProgressTo::create(static_cast<float>(value) * 0.02f, static_cast<float>(value)));
    const unsigned stars = record().getDestroyStar();
    // The count comes from the battle record, not from the percentage, and is capped at the three
    // stars there are.
    for (unsigned n = 1; n <= 3 && n <= stars; ++n) {
        eng::Sprite* star = filledStars_[n - 1];
        // A star is started once only. The opacity rules out stars already showing, and the action
        // count rules out one whose fade has just begun and may still be at 0.
        if (!star || star->getOpacity() != 0 || star->numberOfRunningActions() > 0)
            continue;
        star->runAction(eng::Spawn::create({eng::ScaleTo::create(FadeDuration, 1), eng::FadeIn::create(FadeDuration)}));
    }
}

void BattleUILayer::changeVisable(eng::Object* visible)
{
    const auto* flag = dynamic_cast<const eng::Bool*>(visible);
    if (!flag)
        return;
    setVisible(flag->value());
    // Hiding the layer also ends the clock's ticks, so a hidden overlay does not count down or
    // post that the scouting time is up.
    if (!flag->value())
        unscheduleAllSelectors();
}

// Reveals the mercenary panel built hidden by addMercenaryPanel. Background and title appear only
// if at least one button is found, so without offers, or in the tutorial, no empty panel shows.
// Running it again changes nothing further.
void BattleUILayer::sentFirstSoldier(eng::Object*)
{
    for (int i = 0; i < ShownMercenaries; ++i) {
        eng::Node* button = getChildByTag(FirstMercenaryTag + i);
        if (!button)
            continue;
        button->setVisible(true);
        if (mercenaryBackground_)
            mercenaryBackground_->setVisible(true);
        if (mercenaryTitle_)
            mercenaryTitle_->setVisible(true);
    }
}
