/*
 * Lays out the home screen's overlay and keeps its numbers current. init loads the sprite sheet,
 * then places frames and buttons relative to ones built earlier, so the order of the build steps
 * matters. After that, data arrives as notifications: a table ties each tag to a handler, which
 * takes the new value from the posted object or reads it again from the resources manager. Clicks
 * on the buttons made here meet in one handler that chooses by tag, and screens are created here
 * but handed over through a notification instead of being added to this layer.
 */
#include "UI/Home/HomeUILayer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Platform/ZRAndroidUtils.h"
#include "UI/Battle/ZRAttackMainLayer.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Social/ZRMessageLayer.h"
#include "UI/Social/ZRRankLayer.h"
#include "UI/Social/ZRSettingLayer.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Store/ZRFirstChangeLayer.h"
#include "UI/Store/ZRHallShopBuyLayer.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRUIProgressBar.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/UserDefault.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Used for loading and for removing the sheet, so both always name the same one.
constexpr const char* kSheet = "uihub_home.plist";
constexpr float kMargin = 14;
constexpr const char* kAtlasFile = "number/number_1.png";
constexpr unsigned kAtlasCellWidth = 14;
constexpr unsigned kAtlasCellHeight = 22;
// The character of the atlas's first cell. '0' (48) lies four places after ',' (44), so the digits
// begin at the fifth cell.
constexpr unsigned kAtlasFirstCharacter = ',';
constexpr const char* kTitleFont = "fonts/font_24_title_bar.fnt";
constexpr float kTitleFontScale = 0.8f;
constexpr const char* kNameFont = "Arial-BoldMT";
constexpr float kNameFontSize = 19;
constexpr float kBadgeFontSize = 24 * 0.8f;
constexpr int kBadgeZOrder = 10;
constexpr float kGemStepDelay = 0.03f;
// Must not fall below 4: steps are a fifth of the gap in whole numbers, so a gap of 4 would give a
// step of 0 and the count would never arrive.
constexpr int kGemLastJump = 10;
// Marks the count-up among this layer's actions. Another action under the same tag would be
// stopped along with it.
constexpr int kGemStepActionTag = 4711;
constexpr float kVipFrameDelay = 0.3f;
// The key is kept in the user's settings. Under a new name the stored time would no longer be
// found, and news already opened would count as unseen.
constexpr const char* kLastNewsTimeKey = "last_news_time";
constexpr int kLastTutorialStep = 99;

// The tags the overlay follows, with their handlers.
struct Observation {
    const char* tag;
    // Each handler takes the posted object, which may be null or of another type, so it has to
    // check before using it.
    void (HomeUILayer::*handler)(eng::Object*);
};
// A new tag needs only a row here: initAllObserver walks the table, and removal goes by observer,
// not by tag.
const Observation kObservations[] = {
    {"NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE", &HomeUILayer::updateCurrentGold},
    {"NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE", &HomeUILayer::updateCurrentElixir},
    {"NOTIFICATION_TAG_RESOURCE_MAX_GOLD_UPDATE", &HomeUILayer::updateMaxGold},
    {"NOTIFICATION_TAG_RESOURCE_MAX_ELIXIR_UPDATE", &HomeUILayer::updateMaxElixir},
    {"NOTIFICATION_TAG_RESOURCE_CURRENT_BUILDER_UPDATE", &HomeUILayer::updateCurrentFarmerCount},
    {"NOTIFICATION_TAG_RESOURCE_MAX_BUILDER_UPDATE", &HomeUILayer::updateMaxFarmerCount},
    {"NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE", &HomeUILayer::updateDiamond},
    {"NOTIFICATION_TAG_RESOURCE_SHIELDTIME_UPDATE", &HomeUILayer::updateShieldTime},
    {"NOTIFICATION_TAG_RESOURCE_CURRENT_HONOR_UPDATE", &HomeUILayer::updateHonor},
    {"NOTIFICATION_TAG_RESOURCE_NICKNAME_UPDATE", &HomeUILayer::updateNickName},
    {"NOTIFICATION_TAG_RESOURCE_VIP_UPDATE", &HomeUILayer::updateVip},
    {"NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER", &HomeUILayer::showBuyLayer},
    {"NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER_OTHERMODE", &HomeUILayer::showBuyLayer_otherMode},
    {"NOTIFICATION_TAG_UI_HIDE_HALL_BUY_LAYER_OTHERMODE", &HomeUILayer::hideBuyLayer_otherMode},
    {"NOTIFICATION_TAG_UI_SHOW_USER_GROUP", &HomeUILayer::showUserGroup},
    {"NOTIFICATION_TAG_MESSAGE_UNREAD", &HomeUILayer::updateUnreadMsg},
    {"NOTIFICATION_TAG_CHAT_CONTENT", &HomeUILayer::updateNewChat},
    {"NOTIFICATION_TAG_CLAN_JOINED", &HomeUILayer::updateGroupJoined},
    {"NOTIFICATION_TAG_CLAN_DESTORY", &HomeUILayer::updateGroupDestory},
    {"NOTIFICATION_TAG_CLAN_KICK", &HomeUILayer::updateGroupKicked},
};

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// The posted integer; false (logged) when the object is none.
bool postedInteger(const eng::Object* object, const char* handler, int& value)
{
    // The cast gives null both for a null object and for one of another type, so one check covers
    // both. On failure value stays untouched, which lets callers pass a member directly.
    const auto* integer = dynamic_cast<const eng::Integer*>(object);
    if (!integer) {
        eng::logError("HomeUILayer::%s: the tag came without an integer", handler);
        return false;
    }
    value = integer->value();
    return true;
}

// The format must take exactly one int. The longest "%d" result is 11 characters, and snprintf
// cuts anything that would not fit in the buffer.
std::string formatInt(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string atlasText(int value)
{
    return converToZRNumberAtlas(formatInt("%d", value));
}

std::string shieldText(unsigned seconds)
{
    // Zero seconds is shown as a word instead of a duration.
    return seconds != 0 ? timeConvert(static_cast<int>(seconds), 2) : "无";
}

// A picture that cannot be found is logged and gives null; callers then leave out the part that
// depends on it.
eng::Sprite* spriteOf(const char* picture)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(picture);
    if (!sprite)
        eng::logError("HomeUILayer: missing picture \"%s\"", picture);
    return sprite;
}

eng::LabelAtlas* atlasLabel(int value)
{
    // The text goes through atlasText first, as later changes to such a label must too.
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(atlasText(value), kAtlasFile, kAtlasCellWidth, kAtlasCellHeight, kAtlasFirstCharacter);
    if (!label)
        eng::logError("HomeUILayer: missing digit atlas \"%s\"", kAtlasFile);
    return label;
}

eng::LabelBMFont* titleLabel(const std::string& text)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, kTitleFont);
    if (!label) {
        eng::logError("HomeUILayer: missing font \"%s\"", kTitleFont);
        return nullptr;
    }
    label->setScale(kTitleFontScale);
    // Anchored at the left middle, so a longer text grows to the right and its start stays in
    // place.
    label->setAnchorPoint(eng::Point(0, 0.5f));
    return label;
}

// The size as drawn in the parent: a node 100 wide at a scale of 0.8 counts as 80. Null counts as
// 0, which lets the layout go on when a picture failed to load.
float width(const eng::Node* node)
{
    return node ? node->getContentSize().width * node->getScaleX() : 0;
}

float height(const eng::Node* node)
{
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

// The node's edges in its parent's space.
float bottomOf(const eng::Node* node)
{
    // With an anchor of 1, a node at y 100 and 40 high has its bottom at 60; with an anchor of 0
    // the bottom is at 100.
    return node ? node->getPositionY() - node->getAnchorPoint().y * height(node) : 0;
}

float topOf(const eng::Node* node)
{
    return node ? bottomOf(node) + height(node) : 0;
}

float leftOf(const eng::Node* node)
{
    return node ? node->getPositionX() - node->getAnchorPoint().x * width(node) : 0;
}

float rightOf(const eng::Node* node)
{
    return node ? leftOf(node) + width(node) : 0;
}

// Searches depth first, since some buttons hang inside frames and not directly on the overlay. The
// first match wins, so tags must be unique below the starting node.
ZRButton* findButton(eng::Node* node, int tag)
{
    for (eng::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<ZRButton*>(child);
        if (button && button->getTag() == tag)
            return button;
        if (ZRButton* found = findButton(child, tag))
            return found;
    }
    return nullptr;
}

} // namespace

HomeUILayer* HomeUILayer::create()
{
    auto* layer = new HomeUILayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

eng::Node* HomeUILayer::createDisplay()
{
    return create();
}

HomeUILayer::~HomeUILayer()
{
    // The children go before the sheet, so no picture of the overlay still needs its frames when
    // they are dropped.
    removeAllChildrenWithCleanup(true);
    // Needed here too, because init already subscribes: a layer that never came on stage has not
    // passed through onExit.
    removeAllObserver();
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

bool HomeUILayer::init()
{
    if (!eng::Layer::init())
        return false;
    // Comes first, as the build steps ask for their pictures by frame name. A failure is logged
    // but does not stop the overlay; sheetLoaded_ makes the destructor remove only what was added.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("HomeUILayer: missing sprite sheet \"%s\"", kSheet);
    removeRecordedOverLayer();
    buildNameFrame();
    buildBuildersFrame();
    buildShieldFrame();
    // Hangs below the name frame and carries the left buttons below itself, so it has to stand
    // between the two.
    buildHonourFrame();
    buildLeftButtons();
    buildBottomButtons();
    buildRightButtons();
    buildResourceBars();
    // Takes its position from the elixir bar, so it has to follow buildResourceBars.
    buildGems();
    addFriendsPanel();
    showOfflineAttackReport();
    showClanWarCooldown();
    showClanWarResult();
    showAccountTipOrDailyGift();
    // Subscribes once the widgets exist, so the first posted value already finds its label or bar.
    initAllObserver();
    updateUnreadMsg();
    return true;
}

void HomeUILayer::onEnter()
{
    eng::Layer::onEnter();
    // Does nothing on the first entry after init, but subscribes again on a return after onExit.
    initAllObserver();
}

void HomeUILayer::onExit()
{
    // From here until the next onEnter no posted tag reaches this layer, so nothing can start the
    // count-up again after it is stopped below.
    removeAllObserver();
    // The count-up stops where it is headed, so a later return shows the right gems.
    stopActionByTag(kGemStepActionTag);
    showGems(targetGems_);
    eng::Layer::onExit();
}

// --- Creation -------------------------------------------------------------------------------

void HomeUILayer::removeRecordedOverLayer()
{
    ZROverLayer::removeRecordedOverLayer();
}

void HomeUILayer::buildNameFrame()
{
    nameFrame_ = spriteOf("frame_name.png");
    if (!nameFrame_)
        return;
    nameFrame_->setAnchorPoint(eng::Point(0, 1));
    nameFrame_->setPosition(VisibleArea::leftTop() + eng::Point(kMargin, 0));
    addChild(nameFrame_);

    const std::string name = store().getNickName();
    nameShadowLabel_ = eng::LabelTTF::create(name, kNameFont, kNameFontSize);
    nameShadowLabel_->setColor(eng::Color3B(0, 0, 0));
    nameShadowLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    // One unit right of and below the name itself, and added before it, so it shows as a shadow
    // beneath.
    nameShadowLabel_->setPosition(eng::Point(34, 31));
    nameFrame_->addChild(nameShadowLabel_);
    nameLabel_ = eng::LabelTTF::create(name, kNameFont, kNameFontSize);
    nameLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    nameLabel_->setPosition(eng::Point(33, 32));
    nameFrame_->addChild(nameLabel_);

    vipMark_ = spriteOf("icon_mark_vip.png");
    if (vipMark_) {
        vipMark_->setAnchorPoint(eng::Point(0, 0.5f));
        vipMark_->setPosition(eng::Point(33 + 140, 32));
        // A VIP date of 0 means no VIP; updateVip applies the same test later.
        vipMark_->setVisible(store().getVipDate() != 0);
        nameFrame_->addChild(vipMark_);
    }
}

void HomeUILayer::buildBuildersFrame()
{
    eng::Sprite* frame = spriteOf("frame_worker.png");
    if (!frame)
        return;
    const eng::Rect visible = VisibleArea::getVisibleRect();
    frame->setAnchorPoint(eng::Point(1, 1));
    // The right edge lies at 48.5% of the visible width and the shield frame's left edge at 51.5%.
    // On a width of 1000 that is 485 and 515, which leaves 30 between them around the centre.
    frame->setPosition(eng::Point(visible.origin.x + visible.size.width * 0.485f, VisibleArea::top().y));
    addChild(frame);
    // Both counts have to be set before showBuilders, which writes them as one text such as "1/3".
    freeBuilders_ = static_cast<int>(store().getFreeBuilder());
    totalBuilders_ = static_cast<int>(store().getTotalBuilder());
    builderLabel_ = titleLabel("");
    if (builderLabel_) {
        builderLabel_->setPosition(eng::Point(53, 30));
        frame->addChild(builderLabel_);
        showBuilders();
    }
    const eng::Size size = frame->getContentSize();
    // A child of the frame, so its position is measured inside the frame and moves with it.
    addButton(frame, "button_add.png", BUTTON_BUILDERS, eng::Point(0.5f, 0.5f),
              eng::Point(size.width * 0.95f, size.height / 2 - 9));
}

void HomeUILayer::buildShieldFrame()
{
    eng::Sprite* frame = spriteOf("frame_shield.png");
    if (!frame)
        return;
    const eng::Rect visible = VisibleArea::getVisibleRect();
    frame->setAnchorPoint(eng::Point(0, 1));
    frame->setPosition(eng::Point(visible.origin.x + visible.size.width * 0.515f, VisibleArea::top().y));
    addChild(frame);
    shieldLabel_ = titleLabel(shieldText(store().getShieldTime()));
    if (shieldLabel_) {
        shieldLabel_->setPosition(eng::Point(53, 30));
        frame->addChild(shieldLabel_);
    }
    const eng::Size size = frame->getContentSize();
    addButton(frame, "button_add.png", BUTTON_SHIELD, eng::Point(0.5f, 0.5f),
              eng::Point(size.width * 0.95f, size.height * 0.4f));
}

void HomeUILayer::buildHonourFrame()
{
    honourFrame_ = spriteOf("frame_honor.png");
    if (!honourFrame_)
        return;
    honourFrame_->setAnchorPoint(eng::Point(0, 1));
    // Without a name frame the honour frame takes its place at the top edge.
    honourFrame_->setPosition(eng::Point(VisibleArea::left().x + kMargin, nameFrame_ ? bottomOf(nameFrame_)
                                                                                      : VisibleArea::top().y));
    addChild(honourFrame_);
    honourLabel_ = atlasLabel(static_cast<int>(store().getCurrentTrophies()));
    if (honourLabel_) {
        honourLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        honourLabel_->setPosition(eng::Point(66, 32));
        honourFrame_->addChild(honourLabel_);
    }
}

void HomeUILayer::buildLeftButtons()
{
    const float left = VisibleArea::left().x + kMargin;
    const float belowHonour = honourFrame_ ? bottomOf(honourFrame_) : VisibleArea::top().y;
    vipButton_ = addButton(this, "button_frist_as1.png", BUTTON_VIP, eng::Point(0, 1), eng::Point(left, belowHonour));
    if (store().getShowNews()) {
        ZRButton* news = addButton(this, "button_fun.png", BUTTON_NEWS, eng::Point(0, 1),
                                   eng::Point(rightOf(vipButton_) + 10, belowHonour));
        const int lastSeen = eng::UserDefault::getInstance().getIntegerForKey(kLastNewsTimeKey, 0);
        // The setting is 0 until the news was first opened. With 100 stored and news from 200 the
        // badge appears; a click stores 200, so the next build leaves it out.
        if (news && lastSeen < store().getNewsTime()) {
            if (eng::Sprite* badge = spriteOf("icon_noti.png")) {
                // Set at 80% of the button's width and height, near its upper right corner.
                badge->setPosition(eng::Point(width(news) * 0.8f, height(news) * 0.8f));
                news->addChild(badge, kBadgeZOrder);
                eng::LabelTTF* label = eng::LabelTTF::create("N", kNameFont, kBadgeFontSize);
                label->setPosition(eng::Point(width(badge) / 2, height(badge) / 2));
                badge->addChild(label);
            }
        }
    }
    missionsButton_ = addButton(this, "button_task.png", BUTTON_MISSIONS, eng::Point(0, 1),
                                eng::Point(left, (vipButton_ ? bottomOf(vipButton_) : belowHonour) - 5));
    addBadge(missionsButton_, 0.8f);

    // The VIP offer glows: six frames over the button's picture, round and round.
    std::vector<eng::SpriteFrame*> frames;
    for (int index = 1; index <= 6; ++index) {
        const std::string name = formatInt("button_frist_as%d.png", index);
        // A frame that is not found is left out, which shortens the round instead of ending the
        // animation.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
            frames.push_back(frame);
    }
    // With all six frames one round lasts 6 * 0.3 = 1.8 seconds. The glow is a child of the button
    // and moves with it.
    if (vipButton_ && !frames.empty()) {
        eng::Sprite* glow = eng::Sprite::create();
        glow->setAnchorPoint(eng::Point(0, 0));
        vipButton_->addChild(glow);
        glow->runAction(
            eng::RepeatForever::create(eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, kVipFrameDelay))));
    }
}

void HomeUILayer::buildBottomButtons()
{
    const eng::Point corner = VisibleArea::leftBottom() + eng::Point(kMargin, 10);
    // Built first: the clan button takes its right edge and the messages button its top edge.
    attackButton_ = addButton(this, "button_attack.png", BUTTON_ATTACK, eng::Point(0, 0), corner);
    clanButton_ = addButton(this, "button_club.png", BUTTON_CLAN, eng::Point(0, 0),
                            eng::Point(rightOf(attackButton_) + 5, corner.y));
    addBadge(clanButton_, 0.8f);
    resetChatNumber();
    messagesButton_ = addButton(this, "button_message.png", BUTTON_MESSAGES, eng::Point(0, 0),
                                eng::Point(corner.x, topOf(attackButton_) + 5));
    addBadge(messagesButton_, 0.9f);
    // Stands on the messages button, which has to exist by then.
    addButton(this, "button_top.png", BUTTON_LEADERBOARDS, eng::Point(0, 0),
              eng::Point(corner.x, topOf(messagesButton_) + 5));
}

void HomeUILayer::buildRightButtons()
{
    const eng::Point corner = VisibleArea::rightBottom() + eng::Point(-kMargin, 10);
    // The other two buttons are measured from this one: the bag ends 5 left of it, and the
    // settings button starts 10 above it.
    ZRButton* shop = addButton(this, "button_hall.png", BUTTON_SHOP, eng::Point(1, 0), corner);
    addButton(this, "button_package.png", BUTTON_BAG, eng::Point(1, 0), eng::Point(leftOf(shop) - 5, corner.y));
    addButton(this, "button_setting.png", BUTTON_SETTINGS, eng::Point(1, 0), eng::Point(corner.x, topOf(shop) + 10));
}

void HomeUILayer::buildResourceBars()
{
    const eng::Point corner = VisibleArea::rightTop() + eng::Point(-kMargin, 0);
    goldBar_ = ZRUIProgressBar::createWithSpriteFrameName("icon_golds.png", "frame_resources_gold.png",
                                                          "frame_resources.png", "number/number_3.png", kAtlasFile);
    elixirBar_ = ZRUIProgressBar::createWithSpriteFrameName("icon_waters.png", "frame_resources_water.png",
                                                            "frame_resources.png", "number/number_2.png", kAtlasFile);
    if (!goldBar_ || !elixirBar_)
        return;
    struct Bar {
        ZRUIProgressBar* bar;
        int current;
        int maximum;
    };
    // The gold bar comes first and therefore hangs at the top, with the elixir bar under it.
    const Bar bars[] = {
        {goldBar_, static_cast<int>(store().getCurrentGold()), static_cast<int>(store().getMaxGoldStorage())},
        {elixirBar_, static_cast<int>(store().getCurrentEnergy()), static_cast<int>(store().getMaxEnergyStorage())},
    };
    float top = corner.y;
    for (const Bar& bar : bars) {
        bar.bar->setAnchorPoint(eng::Point(1, 1));
        bar.bar->setPosition(eng::Point(corner.x, top));
        bar.bar->setCurrentLabelOffset(eng::Point(0, -10));
        bar.bar->setMaxLabelOffset(eng::Point(70, 62));
        bar.bar->setMaxValue(bar.maximum);
        bar.bar->setCurrentValue(bar.current);
        addChild(bar.bar);
        // The next bar starts where this one ends: from a corner at 640, bars 60 high hang at 640
        // and 580.
        top -= height(bar.bar);
    }
}

void HomeUILayer::buildGems()
{
    if (!elixirBar_)
        return;
    eng::Sprite* frame = spriteOf("frame_gem.png");
    eng::Sprite* buttonPicture = spriteOf("frame_gem_btn.png");
    if (!frame || !buttonPicture)
        return;
    // The bar is anchored at its right edge, so its x is that edge.
    const float right = elixirBar_->getPositionX();
    frame->setAnchorPoint(eng::Point(1, 1));
    // Only half the button's width is kept free, so the frame ends under the middle of the button.
    // buttonPicture serves only for this measurement; addButton makes the button itself.
    frame->setPosition(eng::Point(right - width(buttonPicture) / 2, bottomOf(elixirBar_)));
    addChild(frame);
    gemLabel_ = atlasLabel(static_cast<int>(store().getCurrentDiamond()));
    if (gemLabel_) {
        gemLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        gemLabel_->setPosition(eng::Point(53, 32));
        frame->addChild(gemLabel_);
    }
    // The button's top lies a fifth of a bar's height below the elixir bar: with the bar's top at
    // 580 and a height of 60 that is 508, against 520 for the frame. Added after the frame, it is
    // drawn over it.
    addButton(this, "frame_gem_btn.png", BUTTON_GEMS, eng::Point(1, 1),
              eng::Point(right, topOf(elixirBar_) - 1.2f * height(elixirBar_)));
}

void HomeUILayer::addFriendsPanel()
{
    if (ZRFriendsLayer* friends = ZRFriendsLayer::create())
        addChild(friends);
}

ZRButton* HomeUILayer::addButton(eng::Node* parent, const char* picture, ButtonTag tag, const eng::Point& anchor,
                                 const eng::Point& position)
{
    // Without its picture there is no button, and the caller gets null. The edge helpers accept
    // that, so it can be passed on to them.
    ZRButton* button = ZRButton::createWithImage(picture);
    if (!button)
        return nullptr;
    // The tag is what buttonClickedHandler chooses by and what getButton searches for.
    button->setTag(tag);
    button->setTouchPriority(kButtonTouchPriority);
    button->setOnClickListener(this, eng::controlSelector(&HomeUILayer::buttonClickedHandler));
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    parent->addChild(button);
    return button;
}

ZRButton* HomeUILayer::getButton(ButtonTag tag) const
{
    // The search itself changes nothing; the cast is needed only because findButton takes a node
    // that is not const.
    return findButton(const_cast<HomeUILayer*>(this), tag);
}

// --- Buttons --------------------------------------------------------------------------------

void HomeUILayer::buttonClickedHandler(eng::Object* sender, unsigned /*event*/)
{
    // A sender that is null or not a node ends the call here, before its tag is read.
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    if (!button)
        return;
    const int tag = button->getTag();
    eng::logInfo("buttonClickedHandler,tag:%d", tag);
    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    switch (tag) {
    case BUTTON_ATTACK: openAttackMenu(); return;
    case BUTTON_SHOP:
    case BUTTON_BUILDERS: showHallShopLayer(STORE_RESOURCE_BUILDINGS); return;
    case BUTTON_SHIELD: showHallShopLayer(STORE_SHIELDS); return;
    case BUTTON_MISSIONS:
        // The new screen travels as the posted object, so opening it is up to whoever follows the
        // tag. The same pattern serves the other screens below.
        if (ZRTaskLayer* missions = ZRTaskLayer::createWithType(TASK_TYPE_DAILY))
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_TASK_LAYER", missions);
        hideBadge(missionsButton_);
        return;
    case BUTTON_VIP:
        if (ZRFirstChangeLayer* offer = ZRFirstChangeLayer::create())
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_FIRSTCHARGE_LAYER", offer);
        return;
    case BUTTON_MESSAGES:
        if (ZRMessageLayer* mail = ZRMessageLayer::createWithType(MESSAGE_TYPE_SYSTEM))
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", mail);
        hideBadge(messagesButton_);
        return;
    case BUTTON_SETTINGS: showSettingLayer(); return;
    case BUTTON_LEADERBOARDS:
        if (ZRRankLayer* boards = ZRRankLayer::createWithType(RANK_TYPE_CLAN))
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", boards);
        return;
    // This overlay follows the tag itself, so the click ends in showBuyLayer, just as when other
    // code posts it.
    case BUTTON_GEMS: notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER"); return;
    case BUTTON_BAG:
        if (ZRPackageLayer* bag = ZRPackageLayer::create())
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_BAG_LAYER", bag);
        return;
    case BUTTON_NEWS: {
        eng::logInfo("BUTTON_TYPE_EVENT");
        // The platform's report that the page closed takes the loading layer down; without a
        // page to open it would stay forever.
        const std::string& address = store().getNewsUrl();
        if (!address.empty()) {
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER");
            ZRAndroidUtils::openNewsWeb(address.c_str());
        }
        eng::UserDefault& settings = eng::UserDefault::getInstance();
        // Stores the time of the news, not of the click, since buildLeftButtons compares it with
        // the news time.
        settings.setIntegerForKey(kLastNewsTimeKey, store().getNewsTime());
        settings.flush();
        return;
    }
    case BUTTON_CLAN:
        if (ZRGroupLayer* clans = ZRGroupLayer::createWithType(GROUP_TYPE_JOIN))
            notifications.postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", clans);
        return;
    default: return;
    }
}

void HomeUILayer::openAttackMenu()
{
    // Without troops the store shows its own tip; the tutorial's first raid always opens.
    if (!store().isEnoughAttackTroop())
        return;
    ZRAttackMainLayer* menu = ZRAttackMainLayer::create();
    if (!menu)
        return;
    // Up to and including step 99 the menu is posted with entry 1 selected; from step 100 on it is
    // posted as created.
    if (store().getGuideStep() <= kLastTutorialStep)
        menu->select(1);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", menu);
}

void HomeUILayer::showHallShopLayer(StoreType type)
{
    if (ZRHallShopLayer* shop = ZRHallShopLayer::createWithType(type))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", shop);
}

void HomeUILayer::showSettingLayer()
{
    if (ZRSettingLayer* settings = ZRSettingLayer::create())
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_SETTING_LAYER", settings);
}

void HomeUILayer::logScreenNotBuilt(const char* screen)
{
    eng::logInfo("HomeUILayer: the %s is not part of this build yet; nothing opens", screen);
}

// --- Status ---------------------------------------------------------------------------------

void HomeUILayer::updateCurrentGold(eng::Object* value)
{
    int gold = 0;
    // The bar is tested first, so without one the value is neither read nor logged as wrong. The
    // other bar handlers do the same.
    if (goldBar_ && postedInteger(value, "updateCurrentGold", gold))
        goldBar_->setCurrentValue(gold);
}

void HomeUILayer::updateCurrentElixir(eng::Object* value)
{
    int elixir = 0;
    if (elixirBar_ && postedInteger(value, "updateCurrentElixir", elixir))
        elixirBar_->setCurrentValue(elixir);
}

void HomeUILayer::updateMaxGold(eng::Object* value)
{
    int capacity = 0;
    if (goldBar_ && postedInteger(value, "updateMaxGold", capacity))
        goldBar_->setMaxValue(capacity);
}

void HomeUILayer::updateMaxElixir(eng::Object* value)
{
    int capacity = 0;
    if (elixirBar_ && postedInteger(value, "updateMaxElixir", capacity))
        elixirBar_->setMaxValue(capacity);
}

void HomeUILayer::updateCurrentFarmerCount(eng::Object* value)
{
    // Writes straight into the member. A wrong object leaves the old count standing, and
    // showBuilders is skipped.
    if (postedInteger(value, "updateCurrentFarmerCount", freeBuilders_))
        showBuilders();
}

void HomeUILayer::updateMaxFarmerCount(eng::Object* value)
{
    if (postedInteger(value, "updateMaxFarmerCount", totalBuilders_))
        showBuilders();
}

void HomeUILayer::showBuilders()
{
    // Joins both stored counts, so an update of one keeps the other half of the text right.
    if (builderLabel_)
        builderLabel_->setString(formatInt("%d", freeBuilders_) + "/" + formatInt("%d", totalBuilders_));
}

void HomeUILayer::updateDiamond(eng::Object* value)
{
    int gems = 0;
    if (!postedInteger(value, "updateDiamond", gems))
        return;
    // The first posted amount appears at once instead of counting up from an older number. It then
    // equals the target, so no chain starts below.
    if (firstGemUpdatePending_) {
        firstGemUpdatePending_ = false;
        showGems(gems);
    }
    // The chain reads the target anew at each step, so a running count turns towards the new
    // amount.
    targetGems_ = gems;
    if (targetGems_ != shownGems_)
        updateDiamondAction();
}

void HomeUILayer::updateDiamondAction()
{
    // Ends the chain: the last jump still schedules one more call, which returns here without a
    // successor.
    if (shownGems_ == targetGems_)
        return;
    // Wide, so that a gap across the whole range cannot overflow.
    const long long gap = static_cast<long long>(targetGems_) - shownGems_;
    // Each step covers a fifth of what is left, so the count slows down near its end. From 100 to
    // 200 it shows 120, then 136; once 10 or less remain it jumps to the target. A falling amount
    // has a negative gap and counts down the same way, from 200 to 100 by way of 180.
    showGems(std::llabs(gap) <= kGemLastJump ? targetGems_ : static_cast<int>(shownGems_ + gap / 5));
    // One chain at a time: a new update carries the running chain to its new target.
    stopActionByTag(kGemStepActionTag);
    eng::Action* next = eng::Sequence::create(
        {eng::DelayTime::create(kGemStepDelay), eng::CallFunc::create(this, eng::selector(&HomeUILayer::updateDiamondAction))});
    next->setTag(kGemStepActionTag);
    runAction(next);
}

void HomeUILayer::showGems(int gems)
{
    // Kept even without a label, because the count-up compares this number with its target.
    shownGems_ = gems;
    if (gemLabel_)
        gemLabel_->setString(atlasText(gems));
}

void HomeUILayer::updateShieldTime(eng::Object* /*unused*/)
{
    // Ignores the posted object and reads the store, so the store has to hold the new time before
    // the tag is posted.
    if (shieldLabel_)
        shieldLabel_->setString(shieldText(store().getShieldTime()));
}

void HomeUILayer::updateHonor(eng::Object* value)
{
    int honour = 0;
    // The label draws from the digit atlas, so the number needs the same conversion as when it was
    // built.
    if (honourLabel_ && postedInteger(value, "updateHonor", honour))
        honourLabel_->setString(atlasText(honour));
}

void HomeUILayer::updateNickName(eng::Object* name)
{
    const auto* text = dynamic_cast<const eng::String*>(name);
    if (!text) {
        eng::logError("HomeUILayer::updateNickName: the tag came without a name");
        return;
    }
    // Name and shadow are separate labels and have to change together, or the old name would show
    // through beneath the new one.
    if (nameLabel_)
        nameLabel_->setString(text->text());
    if (nameShadowLabel_)
        nameShadowLabel_->setString(text->text());
}

void HomeUILayer::updateVip(eng::Object* /*unused*/)
{
    if (vipMark_)
        vipMark_->setVisible(store().getVipDate() != 0);
}

void HomeUILayer::showBuyLayer(eng::Object* /*unused*/)
{
    eng::logInfo("HomeUILayer::showBuyLayer");
    if (ZRHallShopBuyLayer* page = ZRHallShopBuyLayer::createByType(ZRHallShopBuyLayer::OPEN_AS_WINDOW))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", page);
}

void HomeUILayer::showBuyLayer_otherMode(eng::Object* /*unused*/)
{
    eng::logInfo("HomeUILayer::showBuyLayer_otherMode");
    // The mode and the tag belong together: as a window the page goes out as a modal layer, over
    // the shop it goes out under its own tag.
    if (ZRHallShopBuyLayer* page = ZRHallShopBuyLayer::createByType(ZRHallShopBuyLayer::OPEN_OVER_SHOP))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_BUY_LAYER_OTHERMODE", page);
}

void HomeUILayer::hideBuyLayer_otherMode(eng::Object* /*unused*/)
{
    eng::logInfo("HomeUILayer::hideBuyLayer_otherMode");
    // Only passes the request on under a second tag, with no object; this layer keeps no pointer
    // to the page.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_HIDE_BUY_LAYER_OTHERMODE");
}

void HomeUILayer::showUserGroup(eng::Object* clanId)
{
    int clan = 0;
    if (!postedInteger(clanId, "showUserGroup", clan))
        return;
    ZRGroupLayer* clans = ZRGroupLayer::createWithType(GROUP_TYPE_VIEW_CLAN);
    if (!clans)
        return;
    // The clan is chosen before the layer is posted, so the layer already has its subject when it
    // is opened.
    clans->viewGroupDetail(clan);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", clans);
}

// --- Observers ------------------------------------------------------------------------------

void HomeUILayer::initAllObserver()
{
    // init and onEnter both call this. Without the flag the first entry would register each
    // handler a second time.
    if (observing_)
        return;
    observing_ = true;
    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    // The cast turns a HomeUILayer method into the general observer type. It holds because the
    // observer registered with it is this same object.
    for (const Observation& observation : kObservations)
        notifications.addObserver(this, static_cast<eng::ObjectSelector>(observation.handler), observation.tag);
}

void HomeUILayer::removeAllObserver()
{
    // Cleared so that the next onEnter can subscribe again. Calling this twice, as onExit followed
    // by the destructor does, leaves the same state.
    observing_ = false;
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}
