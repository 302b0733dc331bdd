/*
 * Builds the screen layer shown over another player's base and turns its button presses into
 * notifications or a server request. Setup runs in one pass from init: the sprite sheet first,
 * then the identity frames with the buff strip, the resource bars, the buttons and the friends
 * panel, and the observer last. A required picture that is missing ends the pass, and create
 * returns null. Two stores feed it: the main one holds the visited player's name, honour and
 * friendship beside the own stock, the other one the visited runes and technology levels.
 * Friendship changes come back through a notification, which updates the store and then the button
 * picture.
 */
#include "UI/Home/ZRFriendHomeUILayer.h"

#include <cstdio>

#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/ClanWar/ClanWarPlacementReturn.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRUIProgressBar.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// The overlay observes this tag; the other four are posted by its buttons and need a listener
// elsewhere to have an effect.
constexpr const char* TagRelationshipChange = "NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE";
constexpr const char* TagAddFriend = "NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID";
constexpr const char* TagRemoveFriend = "NOTIFICATION_TAG_FRIEND_REMOVE_FRIEND";
constexpr const char* TagNaviHome = "NOTIFICATION_TAG_NAVI_USER_HOME";
constexpr const char* TagNaviAttack = "NOTIFICATION_TAG_NAVI_ATTACK_USER";
constexpr const char* RouteClanWarEntry = "war.cwarHandler.entry";

constexpr const char* FriendImage = "button_cancelf.png";
constexpr const char* StrangerImage = "button_addf.png";
constexpr const char* DigitAtlas = "number/number_1.png";
// The name, honour, gem and resource frames are those of the home overlay's sheet.
constexpr const char* StatusSheet = "uihub_home.plist";
constexpr unsigned kFirstAtlasGlyph = ',';
constexpr int CodeSuccess = 200;
// The lines are the MAIN_TECHNOLOGY values 0 to 3, and their pictures are numbered one higher,
// from 1 to 4.
constexpr int kTechnologyLines = 4;
constexpr float kRuneScale = 0.38f;
constexpr float kRuneGapStep = 4;
const eng::Color3B kLevelColour{255, 232, 123};
constexpr unsigned char kLevelShadowOpacity = 50;

// Shared by every overlay and read while a strip is being built, so it has to be set before the
// overlay is created.
ZRFriendHomeUILayer::RuneIconMaker runeIconMaker = nullptr;

// The code starts at 0, which differs from CodeSuccess, so a reply without a readable code is not
// taken for a success.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// A missing frame is logged here, but the caller decides what it means: the name, honour and gem
// frames make init fail, while the VIP mark or a technology icon is just left out.
eng::Sprite* frameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        eng::logError("ZRFriendHomeUILayer: no %s", name);
    return sprite;
}

// A digit-atlas label of the number, in the 14 by 22 cells of the overlays.
eng::LabelAtlas* numberLabel(long long value)
{
    const float scale = interfaceScale();
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(converToZRNumberAtlas(std::to_string(value)), DigitAtlas,
                                static_cast<unsigned>(14 * scale), static_cast<unsigned>(22 * scale), kFirstAtlasGlyph);
    if (!label)
        eng::logError("ZRFriendHomeUILayer: no digits from %s", DigitAtlas);
    return label;
}

// A button on the picture at its natural size, pressed at the overlays' priority.
ZRButton* imageButton(const char* frame)
{
    // The frame is looked up by name first because its original size is needed again below. Each
    // step passes a null on, so one check covers a missing frame, background or button.
    eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    eng::Scale9Sprite* background = picture ? eng::Scale9Sprite::createWithSpriteFrame(picture) : nullptr;
    ZRButton* button = background ? ZRButton::create(background) : nullptr;
    if (!button) {
        eng::logError("ZRFriendHomeUILayer: no %s", frame);
        return nullptr;
    }
    button->setPreferredSize(picture->getOriginalSize());
    button->setTouchPriority(ZRFriendHomeUILayer::kButtonTouchPriority);
    return button;
}

// The y of the node's lower edge in its parent, for stacking the next frame under it. A node at y
// 640 with anchor y 1, height 80 and scale 1 gives 640 - 80 = 560; with anchor y 0 the result is
// the position itself.
float bottomOf(const eng::Node* node)
{
    return node->getPositionY() - node->getContentSize().height * node->getScaleY() * node->getAnchorPoint().y;
}

}  // namespace

void ZRFriendHomeUILayer::setRuneIconMaker(RuneIconMaker maker)
{
    // Strips that are already built keep their icons; the new maker counts from the next overlay
    // on.
    runeIconMaker = maker;
}

ZRFriendHomeUILayer* ZRFriendHomeUILayer::create()
{
    auto* overlay = new ZRFriendHomeUILayer();
    return eng::autoreleasedOrNull(overlay, overlay->init());
}

eng::Node* ZRFriendHomeUILayer::createDisplay()
{
    return create();
}

ZRFriendHomeUILayer::~ZRFriendHomeUILayer()
{
    // Also covers an overlay that is destroyed without having left the stage, for instance one
    // whose init failed. The sheet is given back only if this overlay loaded it, which keeps loads
    // and removals paired.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    if (statusSheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(StatusSheet);
}

bool ZRFriendHomeUILayer::init()
{
    if (!eng::Layer::init())
        return false;
    // Has to come before the builders, which look frames up by name. A failed load does not end
    // init by itself: the builders fail on their own if a required frame is not in the cache.
    statusSheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(StatusSheet);
    if (!statusSheetLoaded_)
        eng::logError("ZRFriendHomeUILayer: missing sprite sheet \"%s\"", StatusSheet);
    if (!buildIdentity() || !buildResources() || !buildButtons())
        return false;
    // Added after the frames and buttons, so the panel is drawn above them.
    friendsPanel_ = ZRFriendsLayer::create();
    if (!friendsPanel_)
        return false;
    addChild(friendsPanel_);
    // Registered last because relationshipChange leads to showFriendship, which uses friendButton_
    // without a null check.
    eng::NotificationCenter::getInstance().addObserver(
        this, eng::selector(&ZRFriendHomeUILayer::relationshipChange), TagRelationshipChange);
    return true;
}

void ZRFriendHomeUILayer::onExit()
{
    // Observing ends when the overlay leaves the stage, not when its last reference goes. It is
    // started in init and not on entering, so one exit ends it for the rest of the overlay's life.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Layer::onExit();
}

// Hangs the honour frame under the name frame and the buff strip under the honour frame. Positions
// of labels are relative to their frame, those of the frames to the overlay.
bool ZRFriendHomeUILayer::buildIdentity()
{
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const float scale = interfaceScale();
    const float margin = kMargin * scale;

    eng::Sprite* nameFrame = frameSprite("frame_name.png");
    eng::Sprite* honourFrame = frameSprite("frame_honor.png");
    if (!nameFrame || !honourFrame)
        return false;
    nameFrame->setAnchorPoint(eng::Point(0, 1));
    nameFrame->setPosition(VisibleArea::leftTop() + eng::Point(margin, 0));
    addChild(nameFrame);

    const std::string name = store->getOtherUserNickName();
    // The name is drawn twice: the black copy is added first and sits one unit right and down, so
    // it shows as a shadow behind the second.
    eng::LabelTTF* nameShade = eng::LabelTTF::create(name, "Arial-BoldMT", 19 * scale);
    eng::LabelTTF* nameLabel = eng::LabelTTF::create(name, "Arial-BoldMT", 19 * scale);
    if (!nameShade || !nameLabel)
        return false;
    const eng::Point namePlace(33 * scale, 32 * scale);
    nameShade->setColor(eng::Color3B{0, 0, 0});
    nameShade->setAnchorPoint(eng::Point(0, 0.5f));
    nameShade->setPosition(namePlace + eng::Point(1, -1));
    nameFrame->addChild(nameShade);
    nameLabel->setAnchorPoint(eng::Point(0, 0.5f));
    nameLabel->setPosition(namePlace);
    nameFrame->addChild(nameLabel);

    vipMark_ = frameSprite("icon_mark_vip.png");
    if (vipMark_) {
        vipMark_->setAnchorPoint(eng::Point(0, 0.5f));
        vipMark_->setPosition(namePlace + eng::Point(140 * scale, 0));
        // Any VIP date other than 0 shows the mark; the date is not compared with the current
        // time. When the picture is missing vipMark_ stays null and the rest is still built.
        vipMark_->setVisible(store->getOtherUserVipDate() != 0);
        nameFrame->addChild(vipMark_);
    }

    honourFrame->setAnchorPoint(eng::Point(0, 1));
    honourFrame->setPosition(eng::Point(VisibleArea::leftTop().x + margin, bottomOf(nameFrame)));
    addChild(honourFrame);
    // Without digits the frame stays empty and the overlay is still made.
    if (eng::LabelAtlas* honour = numberLabel(store->getOtherUserHonor())) {
        honour->setAnchorPoint(eng::Point(0, 0.5f));
        honour->setPosition(eng::Point(66 * scale, 32 * scale));
        honourFrame->addChild(honour);
    }
    buildBuffStrip(bottomOf(honourFrame));
    return true;
}

// Collects the icons first and places them afterwards, because a place depends on the index in the
// joined list of runes and technologies. An icon that can't be made is not added, so it leaves no
// hole in the row.
void ZRFriendHomeUILayer::buildBuffStrip(float honourFrameBottom)
{
    const ZRResourcesManager* visited = ZRResourcesManager::getOtherInstance();
    std::vector<eng::Node*> icons;
    eng::Array* ids = visited->getRuneTotal() > 0 ? visited->getRuneIds() : nullptr;
    if (ids) {
        for (eng::Object* object : *ids) {
            eng::Node* icon = runeIconMaker ? runeIconMaker(static_cast<eng::String*>(object)->text()) : nullptr;
            if (!icon)
                continue;
            icon->setScale(kRuneScale);
            // Tag 0 marks a rune, a tag above 0 is a technology's level. placeBuffIcon tells the
            // two kinds apart by this alone, which is why levels of 0 or less are skipped below.
            icon->setTag(0);
            icons.push_back(icon);
        }
    }
    for (int line = 0; line < kTechnologyLines; ++line) {
        const int level = visited->getTechnologyLevelByType(static_cast<MAIN_TECHNOLOGY>(line));
        if (level <= 0)
            continue;
        // The longest name, such as "buff_research_b4.png", takes 20 characters and the closing
        // null, so 32 bytes are enough while the line number stays small.
        char frame[32];
        std::snprintf(frame, sizeof frame, "buff_research_b%d.png", line + 1);
        eng::Sprite* icon = frameSprite(frame);
        if (!icon)
            continue;
        icon->setTag(level);
        icons.push_back(icon);
    }
    // Leaves buffStrip_ null, so users of getBuffStrip have to expect that.
    if (icons.empty())
        return;

    const float scale = interfaceScale();
    buffStrip_ = eng::Layer::create();
    buffStrip_->setAnchorPoint(eng::Point(0, 0));
    buffStrip_->setPosition(eng::Point(VisibleArea::leftTop().x + kMargin * scale, honourFrameBottom - 90 * scale));
    addChild(buffStrip_);
    // Carried through the calls by reference: each rune adds its share and so pushes the runes
    // after it to the right.
    float runeGap = 0;
    for (std::size_t index = 0; index < icons.size(); ++index)
        placeBuffIcon(icons[index], static_cast<int>(index), runeGap);
}

// Puts the icon in one of two rows by its index: 0 to 4 go to the upper row, the rest to the lower
// one, where index 6 becomes column 1. Expects buffStrip_ to exist.
void ZRFriendHomeUILayer::placeBuffIcon(eng::Node* icon, int index, float& runeGap)
{
    const float scale = interfaceScale();
    const bool upperRow = index < kRunesPerRow;
    const int column = upperRow ? index : index - kRunesPerRow;
    // Uses the width as drawn, so a rune picture 100 wide at scale 0.38 steps by 38. The step is
    // the icon's own, not a common cell width.
    const float step = icon->getContentSize().width * icon->getScale();
    icon->setAnchorPoint(eng::Point(0, 0));
    if (icon->getTag() == 0) {
        icon->setPosition(eng::Point(column * step + runeGap, (upperRow ? 47 : 2) * scale));
        // At interface scale 1 the third rune finds a gap of 8 from the two before it and stands
        // at 2 * step + 8.
        runeGap += kRuneGapStep * scale;
    } else {
        // Technology icons stand without the growing gap. The first of the lower row starts flush
        // at 0, the ones after it are moved by one scaled unit.
        if (upperRow)
            icon->setPosition(eng::Point(index * step + 5 * scale, 45 * scale));
        else if (index == kRunesPerRow)
            icon->setPosition(eng::Point(0, 0));
        else
            icon->setPosition(eng::Point(column * step + 1 * scale, 0));
        // The level is read back from the tag and written in the icon's lower right corner.
        if (ZRShadowLabel* level = ZRShadowLabel::create(std::to_string(icon->getTag()), "Arial-BoldMT", 16 * scale)) {
            level->setColor(kLevelColour);
            level->setShadowOpacity(kLevelShadowOpacity);
            level->setAnchorPoint(eng::Point(1, 0));
            level->setPosition(eng::Point(icon->getContentSize().width - 5 * scale, 2 * scale));
            icon->addChild(level);
        }
    }
    buffStrip_->addChild(icon, 0, icon->getTag());
}

// Shows the player's own stock, not that of the visited base: the values come from the main store.
bool ZRFriendHomeUILayer::buildResources()
{
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const float scale = interfaceScale();
    ZRUIProgressBar* gold = ZRUIProgressBar::createWithSpriteFrameName(
        "icon_golds.png", "frame_resources_gold.png", "frame_resources.png", "number/number_3.png", DigitAtlas);
    ZRUIProgressBar* water = ZRUIProgressBar::createWithSpriteFrameName(
        "icon_waters.png", "frame_resources_water.png", "frame_resources.png", "number/number_2.png", DigitAtlas);
    eng::Sprite* gemFrame = frameSprite("frame_gem.png");
    if (!gold || !water || !gemFrame)
        return false;
    const eng::Point topRight = VisibleArea::rightTop() - eng::Point(kMargin * scale, 0);
    // Running upper edge of the column, lowered by each bar's height. Starting at 640 with bars 60
    // high, gold hangs at 640, water at 580 and the gem frame at 520. The gold, water order of the
    // loop is the order on screen.
    float top = topRight.y;
    for (ZRUIProgressBar* bar : {gold, water}) {
        bar->setAnchorPoint(eng::Point(1, 1));
        bar->setPosition(eng::Point(topRight.x, top));
        bar->setCurrentLabelOffset(eng::Point(0, -10 * scale));
        bar->setMaxLabelOffset(eng::Point(70 * scale, 62 * scale));
        addChild(bar);
        top -= bar->getContentSize().height;
    }
    // The progress bar takes int, so the stored amounts are narrowed here and have to fit that
    // range.
    gold->setMaxValue(static_cast<int>(store->getMaxGoldStorage()));
    gold->setCurrentValue(static_cast<int>(store->getCurrentGold()));
    water->setMaxValue(static_cast<int>(store->getMaxEnergyStorage()));
    water->setCurrentValue(static_cast<int>(store->getCurrentEnergy()));

    gemFrame->setAnchorPoint(eng::Point(1, 1));
    gemFrame->setPosition(eng::Point(topRight.x, top));
    addChild(gemFrame);
    if (eng::LabelAtlas* gems = numberLabel(store->getCurrentDiamond())) {
        gems->setAnchorPoint(eng::Point(0, 0.5f));
        gems->setPosition(eng::Point(53 * scale, 32 * scale));
        gemFrame->addChild(gems);
    }
    return true;
}

bool ZRFriendHomeUILayer::buildButtons()
{
    const float scale = interfaceScale();
    const float margin = kMargin * scale;
    // All three buttons must exist before any is placed, and the back button is placed first
    // because the friend button's position is taken from it. With the back button at y 10, 80 high
    // and scale 1, the friend button stands at 10 + 80 + 30 = 120.
    backButton_ = imageButton("button_backcity.png");
    friendButton_ = imageButton(ZRResourcesManager::getInstance()->getOtherUserIsFriend() ? FriendImage : StrangerImage);
    attackButton_ = imageButton("button_attack2.png");
    if (!backButton_ || !friendButton_ || !attackButton_)
        return false;

    backButton_->setAnchorPoint(eng::Point(0, 0));
    backButton_->setPosition(VisibleArea::leftBottom() + eng::Point(margin, 10 * scale));
    friendButton_->setAnchorPoint(eng::Point(0, 0));
    friendButton_->setPosition(backButton_->getPosition() +
                               eng::Point(0, backButton_->getContentSize().height + 30 * scale));
    attackButton_->setAnchorPoint(eng::Point(1, 0));
    attackButton_->setPosition(VisibleArea::rightBottom() + eng::Point(-margin, 10 * scale));
    const bool fromClanWar = ZRBattleUnitDataSource::getInstance()->getisGroupBattleVisit();
    // The attack button is still created and wired on a clan-war visit, so attackButton_ is not
    // null there; it is disabled as well as hidden.
    attackButton_->setEnabled(!fromClanWar);
    attackButton_->setVisible(!fromClanWar);

    // Pairs each button with its handler, so wiring and adding are written once. A new button
    // needs a row here to react and to be shown.
    const struct {
        ZRButton* button;
        void (ZRFriendHomeUILayer::*action)(eng::Object*, unsigned);
    } actions[] = {
        {backButton_, &ZRFriendHomeUILayer::backHomeButtonClicked},
        {friendButton_, &ZRFriendHomeUILayer::addFriendButtonClicked},
        {attackButton_, &ZRFriendHomeUILayer::attackButtonClicked},
    };
    for (const auto& entry : actions) {
        entry.button->addTargetWithActionForControlEvents(this, eng::controlSelector(entry.action),
                                                          eng::ControlEvent::TouchUpInside);
        addChild(entry.button);
    }
    return true;
}

void ZRFriendHomeUILayer::backHomeButtonClicked(eng::Object* button, unsigned)
{
    // The kind of visit is asked again at the press and not remembered from buildButtons.
    if (!ZRBattleUnitDataSource::getInstance()->getisGroupBattleVisit()) {
        eng::NotificationCenter::getInstance().postNotification(TagNaviHome);
        return;
    }
    // The cast gives null for a sender that is not a ZRButton; sendClanWarEntry then sends the
    // request and disables nothing.
    sendClanWarEntry(dynamic_cast<ZRButton*>(button));
}

void ZRFriendHomeUILayer::sendClanWarEntry(ZRButton* button)
{
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    auto* request = new ZRRequest(RouteClanWarEntry);
    request->putInt("sence_id", store->getclanWarId());
    // The current map model decides who handles the reply: this overlay for the war map, a
    // separate ClanWarPlacementReturn object for choosing a position. With another model the
    // request goes out with no response set.
    switch (store->getClanWarMapModel()) {
    case MAP_MODEL_WAR:
        request->setResponse(new ZRResponse(this, responseSelector(&ZRFriendHomeUILayer::resultOfEntryBattle)));
        break;
    case MAP_MODEL_CHOOSE_POSITION:
        request->setResponse(new ZRResponse(ClanWarPlacementReturn::create(),
                                            responseSelector(&ClanWarPlacementReturn::resultOfEntrySelectBattle)));
        break;
    default:
        break;
    }
    ZRNetworkService::getInstance()->send(request);
    // One request per visit: the map switch replaces this overlay.
    if (button)
        button->setEnabled(false);
}

void ZRFriendHomeUILayer::attackButtonClicked(eng::Object*, unsigned)
{
    eng::NotificationCenter::getInstance().postNotification(
        TagNaviAttack, eng::Integer::create(ZRResourcesManager::getInstance()->getOtherUserPid()));
}

void ZRFriendHomeUILayer::addFriendButtonClicked(eng::Object*, unsigned)
{
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // Nothing is changed here: store and picture follow only when relationshipChange hears of the
    // new state, so the button keeps its old picture until then.
    eng::NotificationCenter::getInstance().postNotification(store->getOtherUserIsFriend() ? TagRemoveFriend : TagAddFriend,
                                                            eng::Integer::create(store->getOtherUserPid()));
}

void ZRFriendHomeUILayer::relationshipChange(eng::Object* node)
{
    auto* carrier = dynamic_cast<eng::Node*>(node);
    // User data carries no type, so the cast relies on the poster attaching a json_t. A sender
    // that is not a node, or one without data, ends in the return below.
    const auto* record = carrier ? static_cast<const json_t*>(carrier->getUserData()) : nullptr;
    int playerId = 0;
    bool isFriend = false;
    // Both fields must be readable; otherwise the default false would pass for an ended
    // friendship.
    if (!record || !jsonReadInt(record, "id", playerId) || !jsonReadFlag(record, "is_friend", isFriend))
        return;
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (playerId != store->getOtherUserPid())
        return;
    // The store is updated before the picture because addFriendButtonClicked reads it to choose
    // between adding and removing.
    store->setOtherUserIsFriend(isFriend);
    showFriendship(isFriend);
}

// Replaces the background of the normal state and leaves the button, its place and its target as
// they are. If the picture is missing the old one stays, though the store already holds the new
// state.
void ZRFriendHomeUILayer::showFriendship(bool isFriend)
{
    const char* frame = isFriend ? FriendImage : StrangerImage;
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!background) {
        eng::logError("ZRFriendHomeUILayer: no %s", frame);
        return;
    }
    friendButton_->setBackgroundSpriteForState(background, eng::ControlState::Normal);
}

// Set as handler only for the war map, hence the fixed map model. A code other than 200 leaves the
// current activity in place.
void ZRFriendHomeUILayer::resultOfEntryBattle(json_t& reply)
{
    if (replyCode(reply) == CodeSuccess)
        ZRApplication::switchActivity(new ZRTerrainActivity(MAP_MODEL_WAR, &reply));
}

