/*
 * Shows how a battle ended and leads the player out of it. init lays out the ribbon, stars, texts,
 * loot row and buttons in their starting state; onEnter then fills in the honour and the troops
 * spent and starts timers that reveal the title and count up stars, gold and elixir. The figures
 * are read from the shared battle record, some of them anew on each tick, so the record must keep
 * its data while the screen is up. prizeReady_ holds back the way out while a prize may still
 * come. Leaving goes home, or asks the server for the clan war's map while that war goes on.
 */
#include "UI/Battle/ZRBattleEndLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRRank.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRLotteryLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "ZRApplication.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* PrizeTag = "NOTIFICATION_TAG_POP_PRIZE_LAYER";
constexpr const char* HomeTag = "NOTIFICATION_TAG_NAVI_USER_HOME";
constexpr const char* CaptionFont = "fonts/font_24_building_soldier.fnt";
constexpr const char* TroopFont = "fonts/fonts_24_cooper.fnt";
constexpr int CodeSuccess = 200;
const char* const Sheet = "battle_end.plist";
// These gaps are in units of a screen 1024 wide and are multiplied by scaleFactor where they are
// used.
constexpr float LootGap = 120;
constexpr float CountGap = 10;
constexpr float TroopColumn = 90;

float scaleFactor()
{
    // The layout is written for a frame 1024 wide; a frame of 2048 doubles each offset.
    return eng::Director::getInstance()->getFrameSize().width / 1024.0f;
}

// 0.8 on narrow screens (height over width at most 0.6), else 1.
float narrowFactor()
{
    return VisibleArea::getAspectRatio() <= 0.6 ? 0.8f : 1.0f;
}

eng::Point fromCentre(float x, float y)
{
    // The offset is scaled, the centre is not: on a frame 2048 wide, (0, 80) lies 160 above the
    // centre.
    const float s = scaleFactor();
    const eng::Point centre = VisibleArea::center();
    return eng::Point(centre.x + x * s, centre.y + y * s);
}

eng::Point fromBottom(float x, float y)
{
    const float s = scaleFactor();
    const eng::Point bottom = VisibleArea::bottom();
    return eng::Point(bottom.x + x * s, bottom.y + y * s);
}

// A sheet's frame; an empty sprite (the missing frame logged) keeps the layout whole.
eng::Sprite* frameSprite(const char* name)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name))
        return sprite;
    return eng::Sprite::create();
}

void setFrame(eng::Sprite* sprite, const char* name)
{
    // When the frame is missing the sprite keeps the picture it has.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        sprite->setDisplayFrame(frame);
}

eng::LabelAtlas* digitAtlas(const char* picture)
{
    const float s = scaleFactor();
    // The cell size is cut to whole pixels: on a frame 1536 wide, 23 by 40 becomes 34 by 60. The
    // picture's first character is the comma, from which the label counts to find each cell.
    return eng::LabelAtlas::create(converToZRNumberAtlas("0"), picture, static_cast<unsigned>(23 * s),
                                   static_cast<unsigned>(40 * s), ',');
}

void showNumber(eng::LabelAtlas* label, const char* format, int value)
{
    // The format must take exactly one int. 32 characters hold any int with its sign.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(converToZRNumberAtlas(text));
}

float rightEdge(const eng::Node* node)
{
    // Measured in the parent's coordinates, with scale and anchor taken into account. A node at x
    // 100, 50 wide and scaled by 0.8, ends at 140 when anchored on its left and at 120 when
    // anchored in its middle.
    return node->getPositionX() + node->getContentSize().width * node->getScaleX() * (1 - node->getAnchorPoint().x);
}

// The node placed by the middle of its left edge `gap` right of the other's right edge.
void placeRightOf(eng::Node* node, const eng::Node* left, float gap)
{
    // Only the position is set, so the node must already be anchored at (0, 0.5), and the left
    // neighbour must have its final text and place.
    node->setPosition(eng::Point(rightEdge(left) + gap * scaleFactor(), left->getPositionY()));
}

int clampedInt(unsigned value)
{
    // A value above INT_MAX is capped; a plain cast could turn it negative and make the counters
    // run downwards.
    return static_cast<int>(std::min<unsigned>(value, INT_MAX));
}

bool isSuccess(const json_t& reply)
{
    int code = 0;
    // A reply whose code cannot be read counts as a failure.
    return jsonReadInt(&reply, "code", code) && code == CodeSuccess;
}

bool isPrizeBattle()
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The battle kinds that can bring a prize draw. For the others the back button has nothing to
    // wait for.
    return record->getIsFuben() || record->getisGroupBattle();
}

} // namespace

const char* battleUnitNormalImgNameByType(int roleType)
{
    static const char* const names[] = {"soldier_s1.png", "soldier_s2.png", "soldier_s3.png", "soldier_s4.png",
                                        "soldier_s5.png", "soldier_s6.png", "soldier_s7.png", "soldier_s8.png",
                                        "soldier_s9.png", "soldier_s10.png"};
    // Types count from 1 and the table from 0, so type 3 reads entry 2. Types outside 1 to 10,
    // such as 0 or 11, get the placeholder picture.
    if (roleType < 1 || roleType > 10)
        return "soldier_s_null.png";
    return names[roleType - 1];
}

const char* battleUnitLevelStr(int level)
{
    static const char* const stars[] = {"*", "**", "***", "****", "*****", "******"};
    // One asterisk per level, so level 3 gives three. A level outside 1 to 6 gives an empty text
    // and never reads past the table.
    if (level < 1 || level > 6)
        return "";
    return stars[level - 1];
}

ZRBattleEndLayer* ZRBattleEndLayer::create(eng::Dictionary* info)
{
    auto* layer = new ZRBattleEndLayer();
    // The dictionary is passed on but not read; what is shown comes from the battle record.
    return eng::autoreleasedOrNull(layer, layer->init(info));
}

ZRBattleEndLayer::~ZRBattleEndLayer()
{
    // Observers are dropped here as well as in onExit, so the notification center keeps no pointer
    // to a destroyed layer.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRBattleEndLayer::init(eng::Dictionary*)
{
    if (!eng::Layer::init())
        return false;
    setTouchPriority(TouchPriority);
    setTouchEnabled(true);
    prizeReady_ = false;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRBattleEndLayer: missing sprite sheet \"%s\"", Sheet);
    const float k = narrowFactor();

    // Children of equal order are drawn as they were added, so the shade comes first, then the
    // light, and the ribbon, stars and texts lie over both.
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 63)));
    light_ = frameSprite("battlewin_light.png");
    light_->setPosition(fromCentre(0, 80));
    addChild(light_);
    addRibbonAndStars(k);
    addDestroyTexts(k);
    addLootRow(k);
    addButtons(k);
    shownGold_ = 0;
    shownElixir_ = 0;
    shownStars_ = 0;
    // Covers a prize that is already in the record. One that arrives later comes through
    // popPrizeLayer.
    addPrizeDrawIfWon();
    // The end reply may have come before this screen: its announcement was then missed.
    prizeReady_ = getChildByTag(PrizeDrawTag) != nullptr || ZRBattleUnitDataSource::getInstance()->getPrizeAnswered();
    return true;
}

void ZRBattleEndLayer::addRibbonAndStars(float k)
{
    centreRibbon_ = frameSprite("battlewin_blackbg_1.png");
    centreRibbon_->setPosition(fromCentre(0, 150));
    centreRibbon_->setScale(k);
    addChild(centreRibbon_);
    leftRibbon_ = frameSprite("battlewin_blackbg_2.png");
    // The distance shrinks with the ribbons, 144 instead of 180 on narrow screens, so the side
    // pieces stay next to the smaller centre piece. They stay hidden until SetBattleWinBgVisble
    // slides them out.
    leftRibbon_->setPosition(fromCentre(-180 * k, 140));
    rightRibbon_ = frameSprite("battlewin_blackbg_3.png");
    rightRibbon_->setPosition(fromCentre(180 * k, 140));
    for (eng::Sprite* ribbon : {leftRibbon_, rightRibbon_}) {
        ribbon->setVisible(false);
        ribbon->setScale(k);
        addChild(ribbon);
    }
    const float starX[3] = {-140, 0, 140};
    for (int star = 0; star < 3; ++star) {
        // Stars start grey; StarCountAddLoop swaps the frame of each one earned.
        stars_[star] = frameSprite("icon_star_disable.png");
        stars_[star]->setPosition(fromCentre(starX[star], 110));
        stars_[star]->setScale(k);
        addChild(stars_[star]);
    }
    // The victory title is the default. showVictoryOrDefeat replaces it after a defeat, while it
    // is still hidden.
    title_ = frameSprite("battlewin_title.png");
    title_->setPosition(fromCentre(0, 5));
    title_->setVisible(false);
    title_->setScale(k);
    addChild(title_);
}

void ZRBattleEndLayer::addDestroyTexts(float k)
{
    destroyCaption_ = eng::LabelBMFont::create("总摧毁:", CaptionFont);
    destroyPercent_ = eng::LabelBMFont::create("", CaptionFont);
    // The caption and the figure come as a pair: if either cannot be made both pointers are
    // cleared, and ShowDestroyPrecentAndTitle tests them before use.
    if (!destroyCaption_ || !destroyPercent_) {
        destroyCaption_ = destroyPercent_ = nullptr;
        return;
    }
    destroyCaption_->setPosition(fromCentre(-35, 205));
    destroyCaption_->setVisible(false);
    destroyCaption_->setScale(0.8f);
    addChild(destroyCaption_);
    // Anchored at its top edge, the figure grows downwards when it pulses, and its top stays in
    // place.
    destroyPercent_->setAnchorPoint(eng::Point(0.5f, 1));
    destroyPercent_->setPosition(fromCentre(45, 218));
    destroyPercent_->setVisible(false);
    destroyPercent_->setScale(1.2f * k);
    addChild(destroyPercent_);
}

void ZRBattleEndLayer::addLootRow(float k)
{
    lootRow_ = eng::Node::create();
    lootRow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    lootRow_->setPosition(fromCentre(-20, -70));
    addChild(lootRow_);

    goldIcon_ = frameSprite("icon_money_b.png");
    elixirIcon_ = frameSprite("icon_water_b.png");
    honourIcon_ = frameSprite("icon_honor_b.png");
    goldCount_ = digitAtlas("number/number_5.png");
    elixirCount_ = digitAtlas("number/number_7.png");
    honourCount_ = digitAtlas("number/number_6.png");
    if (!goldCount_ || !elixirCount_ || !honourCount_)
        return;
    const eng::Point middleLeft(0, 0.5f);
    for (eng::Sprite* icon : {goldIcon_, elixirIcon_, honourIcon_}) {
        icon->setAnchorPoint(middleLeft);
        icon->setScale(k);
        lootRow_->addChild(icon);
    }
    for (eng::LabelAtlas* count : {goldCount_, elixirCount_, honourCount_}) {
        count->setAnchorPoint(middleLeft);
        count->setScale(0.9f);
        lootRow_->addChild(count);
    }
    // The row is built from left to right, each item placed from the right edge of the one before,
    // so the order of these calls matters. Anchors and scales must be set beforehand because the
    // edges depend on them.
    goldIcon_->setPosition(eng::Point(0, 0));
    placeRightOf(goldCount_, goldIcon_, CountGap);
    placeRightOf(elixirIcon_, goldCount_, 115);
    placeRightOf(elixirCount_, elixirIcon_, CountGap);
    placeRightOf(honourIcon_, elixirCount_, 115);
    placeRightOf(honourCount_, honourIcon_, CountGap);
    fitLootRow(honourCount_);
}

void ZRBattleEndLayer::addButtons(float k)
{
    backButton_ = ZRButton::createWithImage("btn_backcamp.png");
    if (backButton_) {
        // The buttons meet around the bottom centre: this one starts 10 units right of it, and the
        // friend button ends 10 units left of it.
        backButton_->setAnchorPoint(eng::Point(0, 0.5f));
        backButton_->setPosition(fromBottom(10, 60 * k));
        backButton_->setTouchPriority(TouchPriority);
        backButton_->setScale(k);
        backButton_->setOnClickListener(this, static_cast<eng::ControlSelector>(&ZRBattleEndLayer::backHomeButtonClicked));
        addChild(backButton_);
    }
    ZRButton* addFriend = ZRButton::createWithImage("btn_battle_addfriends.png");
    if (addFriend) {
        addFriend->setTag(AddFriendTag);
        addFriend->setAnchorPoint(eng::Point(1, 0.5f));
        addFriend->setPosition(fromBottom(-10, 60 * k));
        addFriend->setTouchPriority(TouchPriority);
        addFriend->setScale(k);
        // An opponent who is a friend already cannot be asked again.
        addFriend->setTouchEnabled(!ZRBattleUnitDataSource::getInstance()->getisFriend());
        addFriend->setOnClickListener(this, static_cast<eng::ControlSelector>(&ZRBattleEndLayer::addFriends));
        addChild(addFriend);
    }
}

bool ZRBattleEndLayer::hasWonPrize() const
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    const json_t* prize = record->getJiang();
    // All conditions must hold: a battle kind with prizes, exactly three stars, and a prize in the
    // record. A JSON null counts as no prize.
    return isPrizeBattle() && record->getDestroyStar() == 3 && prize && !json_is_null(prize);
}

void ZRBattleEndLayer::addPrizeDrawIfWon()
{
    // Both init and the prize notification come here; the tag test keeps a second draw from being
    // laid over the first.
    if (!hasWonPrize() || getChildByTag(PrizeDrawTag))
        return;
    if (ZRLotteryLayer* draw = ZRLotteryLayer::create())
        addChild(draw, PrizeDrawTag, PrizeDrawTag);
}

ZRButton* ZRBattleEndLayer::getAddFriendButton() const
{
    // Null once addFirendsResult has replaced the button, since the new one carries no tag.
    return dynamic_cast<ZRButton*>(getChildByTag(AddFriendTag));
}

bool ZRBattleEndLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZRBattleEndLayer::onEnter()
{
    eng::Layer::onEnter();
    // Observed only while on stage, since onExit drops it again. An announcement made before this
    // point is covered by the check at the end of init.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRBattleEndLayer::popPrizeLayer), PrizeTag);
    light_->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
    // The reveal counts its ticks from zero each time the screen enters.
    destroyStep_ = 0;
    schedule(eng::selector(&ZRBattleEndLayer::SetBattleWinBgVisble), 0.25f);
    schedule(eng::selector(&ZRBattleEndLayer::ShowDestroyPrecentAndTitle), 0.15f, eng::Scheduler::RepeatForever, 0.65f);
    schedule(eng::selector(&ZRBattleEndLayer::RobGoldAddLoop), 0.05f, eng::Scheduler::RepeatForever, 1.0f);
    schedule(eng::selector(&ZRBattleEndLayer::RobElixirAddLoop), 0.05f, eng::Scheduler::RepeatForever, 1.0f);
    if (goldCount_) {
        layOutLoot(goldIcon_->getPositionX());
        adjustForBattleKind();
        // Comes after the two calls above because they move the elixir count, from whose right
        // edge the honour is placed.
        showHonour();
    }
    schedule(eng::selector(&ZRBattleEndLayer::StarCountAddLoop), 0.2f, 3, 0.25f);
    showVictoryOrDefeat();
    addTroopsUsed();
    if (goldCount_)
        hideLootByBattleKind();
}

void ZRBattleEndLayer::onExit()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Layer::onExit();
}

void ZRBattleEndLayer::layOutLoot(float goldX)
{
    // Moves gold and elixir only. The honour keeps its old place, so callers either run showHonour
    // afterwards or hide it.
    goldIcon_->setPosition(eng::Point(goldX, 0));
    placeRightOf(goldCount_, goldIcon_, CountGap);
    // Counting up changes the text but moves no neighbour, so the gap is the room the number grows
    // into. A digit cell is 23 × 0.9 = 20.7 units wide, and five more of them take 103.5 of the
    // 120.
    placeRightOf(elixirIcon_, goldCount_, LootGap);
    placeRightOf(elixirCount_, elixirIcon_, CountGap);
}

void ZRBattleEndLayer::adjustForBattleKind()
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    if (record->getIsFuben())
        layOutLoot(-25 * scaleFactor());
    // Read into a local first, because the flag is cleared below and so affects a single end
    // screen.
    const bool confirmedCampaignEnd = record->getIsComfirmEndFromFuben();
    // In these battles no friend request is offered, so the back button stands alone in the
    // middle.
    if (record->getIsFuben() || record->getisGroupBattle() || record->getisFriend() || confirmedCampaignEnd)
        centreBackButton();
    if (confirmedCampaignEnd)
        record->setIsComfirmEndFromFuben(false);
}

void ZRBattleEndLayer::centreBackButton()
{
    if (ZRButton* addFriend = getAddFriendButton()) {
        // The friend button is hidden and disabled rather than removed, so getAddFriendButton
        // still finds it.
        addFriend->setVisible(false);
        addFriend->setTouchEnabled(false);
    }
    if (backButton_) {
        backButton_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        backButton_->setPosition(fromBottom(0, 60 * narrowFactor()));
    }
}

void ZRBattleEndLayer::showHonour()
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The change is worked out here from the player's trophies, the enemy's rank and the stars; it
    // is not taken from the server's reply.
    const int change = calculateRank(static_cast<int>(ZRResourcesManager::getInstance()->getCurrentTrophies()),
                                     record->getEnemyRank(), static_cast<int>(record->getDestroyStar()));
    // Losses are written with the minus atlas; gains, zero included, with a plus.
    const bool loss = change < 0;
    // A label is tied to the picture it was made with, so changing the sign's style takes a new
    // label. If that cannot be made, the old one stays and still gets the text.
    eng::LabelAtlas* replacement = digitAtlas(loss ? "number/number_8.png" : "number/number_6.png");
    if (replacement) {
        replacement->setAnchorPoint(honourCount_->getAnchorPoint());
        replacement->setScale(honourCount_->getScale());
        // The old label leaves the row before the pointer is overwritten; afterwards nothing here
        // could reach it.
        lootRow_->removeChild(honourCount_, true);
        honourCount_ = replacement;
        lootRow_->addChild(honourCount_);
    }
    // A loss brings its own minus from the number, so -12 is written "-12"; a gain of 8 becomes
    // "+8" and no change "+0".
    showNumber(honourCount_, loss ? "%d" : "+%d", change);
    placeRightOf(honourIcon_, elixirCount_, LootGap);
    placeRightOf(honourCount_, honourIcon_, CountGap);
    fitLootRow(honourCount_);
}

void ZRBattleEndLayer::showVictoryOrDefeat()
{
    if (isVictory()) {
        playBackgroundMusicByPath("music/battle_win.mp3", false);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // The tutorial moves on only from exactly step 11; a victory at another step leaves it
        // alone.
        if (store->getGuideStep() == 11)
            store->setGuideStep(12);
        return;
    }
    // A defeat reuses the victory's layout with the light turned grey and the title's frame
    // swapped.
    _gray_convert(light_);
    setFrame(title_, "battlelose_title.png");
    playBackgroundMusicByPath("music/battle_lost.mp3", false);
}

bool ZRBattleEndLayer::isVictory()
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // A single star wins a raid or a campaign battle but loses a clan war battle, which needs two.
    const unsigned needed = record->getisGroupBattle() ? 2 : 1;
    return record->getDestroyStar() >= needed;
}

void ZRBattleEndLayer::addTroopsUsed()
{
    const eng::Director* director = eng::Director::getInstance();
    // Vertical offsets are also multiplied by the visible height's share of the frame height.
    const float v = director->getVisibleSize().height / director->getFrameSize().height;
    const float s = scaleFactor();
    troopsRow_ = eng::Node::create();
    troopsRow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    troopsRow_->setScale(narrowFactor());
    const eng::Point centre = VisibleArea::center();
    troopsRow_->setPosition(eng::Point(centre.x, centre.y - 110 * s * v));
    addChild(troopsRow_);

    int used = 0;
    const eng::Array* troops = ZRBattleUnitDataSource::getInstance()->getDataSource();
    // A missing troop list is treated as an empty one.
    for (eng::Object* object : troops ? *troops : *eng::Array::create()) {
        const auto* troop = dynamic_cast<const ZRBattleUnitItem*>(object);
        // Troops that were never sent out are skipped, as are entries of another type.
        if (!troop || troop->initialCount == troop->count)
            continue;
        // The column follows the number of troops shown, not the place in the list, so skipped
        // troops leave no hole: if only the first and third were used, they stand at 0 and 90.
        const float x = TroopColumn * static_cast<float>(used) * s;
        ++used;
        // What was spent is what was brought less what is left: 20 brought and 5 left gives "x15".
        const std::string count = "x" + std::to_string(troop->initialCount - troop->count);
        const eng::Point countPlace(x, 15 * s * v);
        float countHeight = 0;
        if (eng::LabelBMFont* label = eng::LabelBMFont::create(count, TroopFont)) {
            label->setPosition(countPlace);
            troopsRow_->addChild(label);
            countHeight = label->getContentSize().height;
        }
        eng::Sprite* icon = frameSprite(battleUnitNormalImgNameByType(troop->roleType));
        icon->setAnchorPoint(eng::Point(0.5f, 1));
        icon->setScale(0.8f);
        // The icon's top edge sits a fifth of the count's height below the count's position.
        // Without a count label the height is 0 and the icon starts right there.
        icon->setPosition(eng::Point(x - 10 * s, countPlace.y - 0.2f * countHeight));
        troopsRow_->addChild(icon);
        if (eng::LabelBMFont* level = eng::LabelBMFont::create(battleUnitLevelStr(troop->level), TroopFont)) {
            level->setScale(0.8f);
            level->setColor(eng::Color3B(255, 204, 81));
            level->setAnchorPoint(eng::Point(0.5f, 1));
            // The offset uses the icon's unscaled height while the icon is drawn at 0.8. For a
            // height of 100 the stars start 68 below its top, within the 80 that are visible.
            level->setPosition(eng::Point(x + 2 * s, icon->getPositionY() - 0.68f * icon->getContentSize().height));
            troopsRow_->addChild(level);
        }
    }
    // The width runs from the first column's x to the last, so the middle anchor centres the row:
    // three troops give 2 × 90 = 180 units. With no troops it is 0, not -90.
    troopsRow_->setContentSize(eng::Size(used > 0 ? TroopColumn * static_cast<float>(used - 1) * s : 0, 110 * s));
}

void ZRBattleEndLayer::hideLootByBattleKind()
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // Campaign battles bring no honour, so the row is measured again up to the elixir count to
    // stay centred. This has to come after showHonour, which measures it up to the honour count.
    if (record->getIsFuben()) {
        honourIcon_->setVisible(false);
        honourCount_->setVisible(false);
        fitLootRow(elixirCount_);
    } else if (!record->getShouldStealResource()) {
        lootRow_->setVisible(false);
    }
    // What follows is for clan war battles only: no honour in either kind, and gold and elixir
    // just for a campaign stronghold.
    if (!record->getisGroupBattle())
        return;
    honourIcon_->setVisible(false);
    honourCount_->setVisible(false);
    const bool campaignStronghold = record->getisGroupFubenBattle();
    if (campaignStronghold)
        layOutLoot(110 * scaleFactor());
    for (eng::Node* item : {static_cast<eng::Node*>(goldIcon_), static_cast<eng::Node*>(goldCount_),
                            static_cast<eng::Node*>(elixirIcon_), static_cast<eng::Node*>(elixirCount_)})
        item->setVisible(campaignStronghold);
}

void ZRBattleEndLayer::fitLootRow(const eng::Node* lastItem)
{
    // The row is anchored in its middle, so its width decides where it starts: a last item ending
    // at 400 puts the origin 200 left of the row's position. Call this whenever the last item
    // changes.
    lootRow_->setContentSize(eng::Size(rightEdge(lastItem), 35 * scaleFactor()));
}

void ZRBattleEndLayer::SetBattleWinBgVisble(float)
{
    // The timer would repeat, so it stops itself on its first tick; a second one would push the
    // ribbons out further.
    unschedule(eng::selector(&ZRBattleEndLayer::SetBattleWinBgVisble));
    const float spread = 55 * scaleFactor();
    leftRibbon_->setVisible(true);
    rightRibbon_->setVisible(true);
    leftRibbon_->runAction(eng::MoveBy::create(0.05f, eng::Point(-spread, 0)));
    rightRibbon_->runAction(eng::MoveBy::create(0.05f, eng::Point(spread, 0)));
}

void ZRBattleEndLayer::ShowDestroyPrecentAndTitle(float)
{
    // The ticks act as a small script: nothing on the first, the caption on the second, the title
    // and the figure on the third, which also ends the timer.
    ++destroyStep_;
    if (destroyStep_ == 2 && destroyCaption_)
        destroyCaption_->setVisible(true);
    if (destroyStep_ < 3)
        return;
    unschedule(eng::selector(&ZRBattleEndLayer::ShowDestroyPrecentAndTitle));
    destroyStep_ = 0;
    title_->setVisible(true);
    title_->runAction(eng::MoveBy::create(0.3f, eng::Point(0, -20 * scaleFactor())));
    if (!destroyPercent_)
        return;
    char text[16];
    // The percentage is read only now, at the moment it is shown. 16 characters hold any 32-bit
    // unsigned number with its percent sign.
    std::snprintf(text, sizeof text, "%u%%", ZRBattleUnitDataSource::getInstance()->getDestroyPercent());
    destroyPercent_->setString(text);
    destroyPercent_->setVisible(true);
    destroyPercent_->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.8f), eng::ScaleTo::create(0.1f, 1.2f)}));
}

void ZRBattleEndLayer::StarCountAddLoop(float)
{
    const int earned = clampedInt(ZRBattleUnitDataSource::getInstance()->getDestroyStar());
    // Each tick lights one star, and the tick that finds none left stops the timer. With no stars
    // earned that is the first tick.
    if (shownStars_ >= earned) {
        unschedule(eng::selector(&ZRBattleEndLayer::StarCountAddLoop));
        return;
    }
    ++shownStars_;
    // The first star is entry 0. The cap keeps the index inside the three sprites even if the
    // record holds a higher number.
    eng::Sprite* star = stars_[std::min(shownStars_, 3) - 1];
    setFrame(star, "icon_star.png");
    star->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 2.2f), eng::ScaleTo::create(0.1f, 0.7f), eng::ScaleTo::create(0.25f, 1.0f)}));
}

bool ZRBattleEndLayer::countTowards(int& shown, int target, eng::LabelAtlas* label)
{
    // Returns false once the target is reached, which tells the caller to stop its timer.
    const int distance = target - shown;
    if (distance == 0)
        return false;
    // Far from the target it moves a fifth of the way, and within 200 it jumps the rest. For 1000
    // the label shows 200, 360, 488, 590, 672, 737, 789, 831 and then 1000. Above 200 a fifth is
    // at least 40, so the count cannot stall, and a target below the shown value works the same
    // way downwards.
    shown += std::abs(distance) <= 200 ? distance : distance / 5;
    if (label)
        showNumber(label, "%d", shown);
    return true;
}

void ZRBattleEndLayer::RobGoldAddLoop(float)
{
    // The target is read on every tick, so a figure that changes while the count is running is
    // still followed.
    if (!countTowards(shownGold_, clampedInt(ZRBattleUnitDataSource::getInstance()->getRobGold()), goldCount_))
        unschedule(eng::selector(&ZRBattleEndLayer::RobGoldAddLoop));
}

void ZRBattleEndLayer::RobElixirAddLoop(float)
{
    // Works as the gold does, with its own counter and timer, so either may finish first.
    if (!countTowards(shownElixir_, clampedInt(ZRBattleUnitDataSource::getInstance()->getRobElixir()), elixirCount_))
        unschedule(eng::selector(&ZRBattleEndLayer::RobElixirAddLoop));
}

void ZRBattleEndLayer::popPrizeLayer(eng::Object*)
{
    addPrizeDrawIfWon();
    // Set even when there is no prize: the answer has come, so the back button need not wait any
    // longer.
    prizeReady_ = true;
}

void ZRBattleEndLayer::backHomeButtonClicked(eng::Object*, unsigned)
{
    // Once the answer is in, the player leaves through leave(). Before that, a battle without
    // prizes goes straight home, a prize battle with fewer than three stars leaves as well, and
    // with three stars the tap is ignored.
    if (!prizeReady_) {
        if (!isPrizeBattle()) {
            eng::NotificationCenter::getInstance().postNotification(HomeTag, nullptr);
            if (backButton_)
                backButton_->setTouchEnabled(false);
            return;
        }
        // The end reply of a three-star battle may still bring the prize: wait for it.
        if (ZRBattleUnitDataSource::getInstance()->getDestroyStar() == 3)
            return;
    }
    leave();
    // Disabled after the tap that leaves, so a second tap cannot send another request or post the
    // home tag twice.
    if (backButton_)
        backButton_->setTouchEnabled(false);
    prizeReady_ = false;
}

void ZRBattleEndLayer::leave()
{
    removeChildByTag(PrizeDrawTag);
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // While the clan war goes on the player returns to its map, which needs a fresh reply from the
    // server. In all other cases the way leads home.
    if (record->getisGroupBattle() && !record->getisGroupBattleEnd()) {
        // From here the record no longer describes this battle, so anything needed from it must be
        // read before this line.
        record->resetData();
        auto* request = new ZRRequest("war.cwarHandler.entry");
        request->putInt("sence_id", store->getclanWarId());
        request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleEndLayer::resultOfEntryBattle)));
        ZRNetworkService::getInstance()->send(request);
        // The home tag is not posted on this path; resultOfEntryBattle decides where to go when
        // the reply comes.
        return;
    }
    // Leaving any battle but a clan war's carries the tutorial to step 18 from every step up to
    // 17, so the 12 set by a victory also ends up at 18.
    if (!record->getisGroupBattle() && store->getGuideStep() <= 17)
        store->setGuideStep(18);
    eng::NotificationCenter::getInstance().postNotification(HomeTag, nullptr);
}

void ZRBattleEndLayer::resultOfEntryBattle(json_t& reply)
{
    int code = 0;
    // A reply without a code is no answer: the screen stays as it is.
    if (!jsonReadInt(&reply, "code", code))
        return;
    // Success opens the war map from this very reply; any other code takes the player home.
    if (code == CodeSuccess) {
        ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_WAR, &reply));
        return;
    }
    eng::NotificationCenter::getInstance().postNotification(HomeTag, nullptr);
}

void ZRBattleEndLayer::addFriends(eng::Object*, unsigned)
{
    auto* request = new ZRRequest("player.friendHandler.add");
    // Nothing changes on screen yet: the button is replaced only when a successful reply arrives.
    request->putInt("friend_id", ZRBattleUnitDataSource::getInstance()->getEnemyId());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRBattleEndLayer::addFirendsResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRBattleEndLayer::addFirendsResult(json_t& reply)
{
    // After a failure the button stays, so the player can ask again.
    if (!isSuccess(reply))
        return;
    removeChildByTag(AddFriendTag);
    ZRButton* isFriend = ZRButton::createWithImage("btn_battle_isfriends.png");
    if (!isFriend)
        return;
    const float k = narrowFactor();
    // The replacement is only a sign that the request went through: it stands in the old button's
    // place with the same anchor and scale, takes no touches and has no listener.
    isFriend->setTouchEnabled(false);
    isFriend->setAnchorPoint(eng::Point(1, 0.5f));
    isFriend->setPosition(fromBottom(-10, 60 * k));
    isFriend->setTouchPriority(TouchPriority);
    isFriend->setScale(k);
    addChild(isFriend);
}
