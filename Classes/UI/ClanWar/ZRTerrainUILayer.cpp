/*
 * Builds the fixed controls over the clan-war map and refreshes them from the terrain scene. The
 * map model given to init decides between two sets of children: counters and a war timer, or a
 * placement caption with a random-place button and a waiting banner. upsetView is the way into the
 * refresh methods, since it checks terrainScene_, which they then use unchecked. Children can be
 * missing because of the mode or a missing picture, so the refresh code tests pointers before use.
 * The end-of-war notification is observed from onEnter until cleanup.
 */
#include "UI/ClanWar/ZRTerrainUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZROverLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* WarEndTag = "NOTIFICATION_TAG_CLAN_WAR_END";
// Higher depths draw on top: the name plate, timer and corner buttons at 0 lie under the bars at
// 5, and the placement controls at 6 lie over them.
constexpr int BackDepth = 0;
constexpr int BarDepth = 5;
constexpr int PlacementDepth = 6;
const eng::Color3B NameShadow{62, 44, 14};

// A button on the picture with its click, or null (logged) when the picture is missing.
ZRButton* pictureButton(const char* frame, eng::Object* target, eng::ControlSelector click)
{
    ZRButton* button = ZRButton::createWithImage(frame);
    if (!button) {
        eng::logError("ZRTerrainUILayer: no button picture \"%s\"", frame);
        return nullptr;
    }
    button->setOnClickListener(target, click);
    return button;
}

float heightOf(const eng::Node* node)
{
    return node->getContentSize().height;
}

} // namespace

ZRTerrainUILayer* ZRTerrainUILayer::create(MAP_MODEL model, json_t* data)
{
    auto* overlay = new ZRTerrainUILayer();
    return eng::autoreleasedOrNull(overlay, overlay->init(model, data));
}

ZRTerrainUILayer::~ZRTerrainUILayer()
{
    // Covers observers still registered at destruction, whether or not cleanup ran.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // Frames are removed only if this layer managed to load the sheet.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRTerrainUILayer::init(MAP_MODEL model, json_t*)
{
    if (!eng::Layer::init())
        return false;
    mapModel_ = model;
    // Loaded ahead of the build steps, which look up their pictures by frame name. A failure is
    // logged and the overlay is still built.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRTerrainUILayer: missing sprite sheet \"%s\"", Sheet);
    // A battle's blocker left over from the screen before would swallow every touch here.
    ZROverLayer::removeRecordedOverLayer();
    buildBars();
    buildNamePlate();
    // Only one of the two sets is created, so the refresh code cannot take the other set's
    // pointers for granted.
    if (model != MAP_MODEL_CHOOSE_POSITION) {
        createInfoPanel();
        buildWarTimer();
    } else {
        buildPlacementCaption();
    }
    buildCornerButtons();
    return true;
}

void ZRTerrainUILayer::buildBars()
{
    topBar_ = ScreenParts::frameSprite("bg_bottom.jpg");
    // The bottom bar's picture turned upside down. Flipping works about the anchor on its lower
    // edge, so the bar hangs down from the top of the visible area.
    topBar_->setScaleY(-1);
    topBar_->setAnchorPoint(eng::Point{0.5f, 0});
    topBar_->setPosition(VisibleArea::top());
    addChild(topBar_, BarDepth);
    bottomBar_ = ScreenParts::frameSprite("bg_bottom.jpg");
    bottomBar_->setAnchorPoint(eng::Point{0.5f, 0});
    bottomBar_->setPosition(VisibleArea::bottom());
    addChild(bottomBar_, BarDepth);
}

void ZRTerrainUILayer::buildNamePlate()
{
    const float s = interfaceScale();
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    eng::Sprite* plate = ScreenParts::frameSprite("frame_name.png");
    plate->setAnchorPoint(eng::Point{0, 1});
    plate->setPosition(VisibleArea::leftTop() + eng::Point{14 * s, 0});
    addChild(plate, BackDepth);
    // Measured inside the plate, 8 units below its middle: a plate 80 high at scale 1 puts the
    // name at 32. The VIP mark shares this height.
    const eng::Point namePlace{33 * s, heightOf(plate) / 2 - 8 * s};
    nameLabel_ = ZRShadowLabel::create("", "Arial-BoldMT", 19 * s);
    nameLabel_->setAnchorPoint(eng::Point{0, 0.5f});
    nameLabel_->setPosition(namePlace);
    nameLabel_->setShadowColor(NameShadow);
    nameLabel_->setString(store->getNickName());
    plate->addChild(nameLabel_);
    vipMark_ = ScreenParts::frameSprite("icon_mark_vip.png");
    vipMark_->setAnchorPoint(eng::Point{0, 0.5f});
    vipMark_->setPosition(eng::Point{173 * s, namePlace.y});
    // A VIP date of 0 hides the mark; the value is read only here, when the plate is built.
    vipMark_->setVisible(store->getVipDate() != 0);
    plate->addChild(vipMark_);
}

void ZRTerrainUILayer::buildWarTimer()
{
    const float s = interfaceScale();
    timerTitle_ = ScreenParts::frameSprite("war_title4.png");
    timerTitle_->setAnchorPoint(eng::Point{0.5f, 0.5f});
    timerTitle_->setPosition(VisibleArea::top() - eng::Point{0, 40 * s});
    addChild(timerTitle_, BackDepth);
    cooldownLabel_ = ZRLabelBMTimer::create(CaptionFont);
    if (!cooldownLabel_) {
        eng::logError("ZRTerrainUILayer: no font \"%s\" for the timer", CaptionFont);
        // cooldownLabel_ stays null, and showTimer tests for that, so the map still works without
        // a timer.
        return;
    }
    cooldownLabel_->setAnchorPoint(eng::Point{0.5f, 1});
    // The title is anchored at its middle and the timer at its top, which leaves half a title
    // height between them. A title 60 high centred at 700 ends at 670, and the timer starts at
    // 640.
    cooldownLabel_->setPosition(eng::Point{VisibleArea::center().x, timerTitle_->getPositionY() - heightOf(timerTitle_)});
    addChild(cooldownLabel_, BackDepth);
}

void ZRTerrainUILayer::buildPlacementCaption()
{
    const float s = interfaceScale();
    placementCaption_ = ScreenParts::smallLabel("请选择您的据点位置");
    placementCaption_->setAnchorPoint(eng::Point{0.5f, 0.5f});
    placementCaption_->setPosition(VisibleArea::top() + eng::Point{0, -50 * s});
    addChild(placementCaption_, PlacementDepth);
    randomButton_ =
        pictureButton("btn_box2_green.png", this, eng::controlSelector(&ZRTerrainUILayer::randomBtnClick));
    if (randomButton_) {
        randomButton_->add24BMFontLabel("随机分配", 1);
        // The button's middle lies a caption height plus 30 below the caption's middle. At scale 1
        // with a caption 30 high, that is 50 + 30 + 30 = 110 below the top.
        randomButton_->setPosition(
            eng::Point{VisibleArea::top().x, placementCaption_->getPositionY() - heightOf(placementCaption_) - 30 * s});
        addChild(randomButton_, PlacementDepth);
    }
    waitingBanner_ = ScreenParts::smallLabel("");
    // Anchored on the left, since the text is still empty: it starts 80 units left of the centre
    // and grows rightwards once refreshPlacementView fills it.
    waitingBanner_->setAnchorPoint(eng::Point{0, 0.5f});
    waitingBanner_->setPosition(VisibleArea::top() + eng::Point{-80 * s, -50 * s});
    waitingBanner_->setVisible(false);
    addChild(waitingBanner_, PlacementDepth);
}

void ZRTerrainUILayer::buildCornerButtons()
{
    const float s = interfaceScale();
    backButton_ = pictureButton("button_backcity.png", this, eng::controlSelector(&ZRTerrainUILayer::backBtnClick));
    // Each button is checked by itself, so a missing picture costs only that button.
    if (backButton_) {
        backButton_->setPosition(VisibleArea::leftBottom() + eng::Point{80 * s, 100 * s});
        addChild(backButton_, BackDepth);
    }
    helpButton_ = pictureButton("button_clubhelp.png", this, eng::controlSelector(&ZRTerrainUILayer::guideBtnClick));
    if (helpButton_) {
        helpButton_->setPosition(VisibleArea::rightBottom() + eng::Point{-80 * s, 100 * s});
        addChild(helpButton_, BackDepth);
    }
}

void ZRTerrainUILayer::onEnter()
{
    eng::Layer::onEnter();
    eng::NotificationCenter::getInstance().addObserver(
        this, eng::selector(&ZRTerrainUILayer::showClanWarResultPanel), WarEndTag);
}

void ZRTerrainUILayer::cleanup()
{
    eng::Layer::cleanup();
    // The counterpart of the registration in onEnter.
    eng::NotificationCenter::getInstance().removeObserver(this, WarEndTag);
}

void ZRTerrainUILayer::addPopupLayer(ZRTerrainPopupLayer* panel)
{
    // The fixed tag lets other code find the open popup without a stored pointer; a null panel is
    // ignored.
    if (panel)
        addChild(panel, PopupDepth, PopupTag);
}

ZRPlayerStrongholdDataSource* ZRTerrainUILayer::ownOccupant() const
{
    // No scene and no stronghold of one's own both end as null, which the counters and the timer
    // show as their empty state.
    ZRStronghold* own = terrainScene_ ? terrainScene_->getSelfStronghold() : nullptr;
    return own ? own->getPlayerDataSource() : nullptr;
}

void ZRTerrainUILayer::upsetView()
{
    if (!terrainScene_)
        return;
    // The scene's current model decides here, not the mapModel_ stored by init, so the methods
    // below still check that their children exist.
    if (terrainScene_->getMapModel() != MAP_MODEL_CHOOSE_POSITION)
        refreshWarView();
    else
        refreshPlacementView();
}

void ZRTerrainUILayer::refreshWarView()
{
    // May be null; showCounters and showTimer each handle that, so neither needs a guard here.
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    showCounters(own);
    showTimer(own);
    showClan("1", redFlag_, redScoreLabel_);
    showClan("2", blueFlag_, blueScoreLabel_);
    createOptionArea();
}

void ZRTerrainUILayer::showCounters(const ZRPlayerStrongholdDataSource* own)
{
    // This one test stands for all three counter labels, so they have to be created together.
    if (!capturedLabel_)
        return;
    if (!own) {
        capturedLabel_->setString("攻占: --");
        lostLabel_->setString("失守: --");
        rescuedLabel_->setString("救援: --");
        return;
    }
    // Large enough for any int: in UTF-8 the two characters take 6 bytes, the colon and space 2,
    // the number at most 11 and the terminator 1, 20 in all.
    char text[64];
    std::snprintf(text, sizeof text, "攻占: %d", own->G);
    capturedLabel_->setString(text);
    std::snprintf(text, sizeof text, "失守: %d", own->S);
    lostLabel_->setString(text);
    std::snprintf(text, sizeof text, "救援: %d", own->Z);
    rescuedLabel_->setString(text);
}

void ZRTerrainUILayer::showTimer(const ZRPlayerStrongholdDataSource* own)
{
    const bool recovering = own && own->state == STRONGHOLD_STATE_RECOVERING;
    if (timerTitle_) {
        // If the frame is missing, the title keeps its present picture.
        if (eng::SpriteFrame* title = eng::SpriteFrameCache::getInstance().spriteFrameByName(
                recovering ? "war_title5.png" : "war_title4.png"))
            timerTitle_->setDisplayFrame(title);
    }
    if (!cooldownLabel_)
        return;
    // A recovering stronghold with left_time 90 counts down from 90, one in another state uses the
    // scene's cooldown, and without an own occupant the timer gets 0. A non-null own also implies
    // a scene, because ownOccupant found it there.
    int seconds = 0;
    if (recovering)
        seconds = own->left_time;
    else if (own)
        seconds = terrainScene_->getCooldownTime();
    // A negative time from the server counts as nothing left, so the label's check holds.
    cooldownLabel_->startCountDown(std::max(0, seconds));
}

void ZRTerrainUILayer::showClan(const char* side, eng::Sprite* flag, ZRShadowLabel* score)
{
    // The cast gives null for an absent side as well as for an object of another type, and the
    // flag and score then stay as they were.
    auto* clan = dynamic_cast<ZRClanDataSource*>(terrainScene_->getClans()->objectForKey(side));
    if (!clan || !flag || !score)
        return;
    // Set before the picture lookup, so a missing clan mark does not hold back the score.
    score->setString(intToString(clan->total_G));
    char mark[48];
    std::snprintf(mark, sizeof mark, "icon_club_mark_%d.png", clan->clan_flag);
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(mark)) {
        flag->setDisplayFrame(frame);
        flag->setScale(0.6f);
    } else {
        eng::logError("ZRTerrainUILayer: no clan mark \"%s\"", mark);
    }
}

void ZRTerrainUILayer::refreshPlacementView()
{
    // Until the player has a stronghold, the caption and random button stay up. The banner test
    // also covers placementCaption_, as buildPlacementCaption creates both.
    if (!terrainScene_->getSelfStronghold() || !waitingBanner_)
        return;
    // Tested separately, because the button alone can be missing when its picture is.
    if (randomButton_)
        randomButton_->setVisible(false);
    placementCaption_->setVisible(false);
    waitingBanner_->setVisible(true);
    // Once sign-up is full the banner says an opponent is being matched; before that it asks the
    // player to invite clan members.
    waitingBanner_->setString(terrainScene_->getSignFull() ? "正在匹配对手，战斗即将开启，请耐心等候"
                                                           : "战斗即将开启，请邀请你的公会伙伴们参战吧！");
}
