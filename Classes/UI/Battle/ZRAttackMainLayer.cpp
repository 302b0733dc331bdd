/*
 * Builds the attack menu: two bars, a background stretched to the window, a row of tabs and one
 * page below them. The order in init matters, since the tab control takes its height from the top
 * bar, and a page takes its size and place from both bars. Choosing a tab calls back into
 * switchTabBtnHandler, which drops the page on show and makes the chosen one, so at most one page
 * exists at a time. Closing is only announced by a notification; the menu does not remove itself.
 */
#include "UI/Battle/ZRAttackMainLayer.h"

#include "Data/ZRResourcesManager.h"
#include "UI/Battle/ZRRandomAttackLayer.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/ClanWar/ZRGroupAttackLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRTabContol.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// The order matches the indices switchTabBtnHandler switches on. The clan war comes last so that
// addTabControl can leave it out by taking just the first two titles.
const char* const TabTitles[] = {"网络对战", "单人副本", "公会战"};
const char* const Sheet = "attack_menu.plist";

// A sheet's frame; an empty sprite (the missing frame logged) keeps the layout whole.
eng::Sprite* frameSprite(const char* name)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name))
        return sprite;
    return eng::Sprite::create();
}

eng::Size windowSize()
{
    return eng::Director::getInstance()->getWinSize();
}

} // namespace

ZRAttackMainLayer* ZRAttackMainLayer::create()
{
    auto* menu = new ZRAttackMainLayer();
    return eng::autoreleasedOrNull(menu, menu->init());
}

ZRAttackMainLayer::~ZRAttackMainLayer()
{
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRAttackMainLayer::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 255)))
        return false;
    setTouchPriority(TouchPriority);
    setTouchEnabled(true);
    // The result is kept so that the destructor removes the sheet's frames only if this menu added
    // them.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRAttackMainLayer: missing sprite sheet \"%s\"", Sheet);
    addBars();
    addBackground();
    if (!tabControl_ && !addTabControl())
        return false;
    // The first page is shown directly, without waiting for a tab to be chosen. It needs the bars,
    // whose heights give the page its size.
    switchTabBtnHandler(0);
    return true;
}

void ZRAttackMainLayer::onEnter()
{
    eng::LayerColor::onEnter();
}

void ZRAttackMainLayer::onExit()
{
    eng::LayerColor::onExit();
}

bool ZRAttackMainLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZRAttackMainLayer::addBars()
{
    // Removing the old bars by tag first lets this run again and again without stacking them. The
    // two pointers are then set to the new bars, which pageSize, pageTopLeft and addTabControl
    // read.
    removeChildByTag(TAG_TOP_BAR);
    removeChildByTag(TAG_BOTTOM_BAR);
    topBar_ = frameSprite("bg_top.jpg");
    topBar_->setAnchorPoint(eng::Point(0, 1));
    topBar_->setPosition(VisibleArea::leftTop());
    topBar_->setTag(TAG_TOP_BAR);
    addChild(topBar_);
    bottomBar_ = frameSprite("bg_bottom.jpg");
    bottomBar_->setAnchorPoint(eng::Point(0.5f, 0));
    bottomBar_->setPosition(VisibleArea::bottom());
    bottomBar_->setTag(TAG_BOTTOM_BAR);
    addChild(bottomBar_);
}

void ZRAttackMainLayer::addBackground()
{
    background_ = eng::Sprite::create("bg_fuben_design.jpg");
    if (!background_)
        background_ = eng::Sprite::create();
    const eng::Size window = windowSize();
    const eng::Size& picture = background_->getContentSize();
    // The fallback sprite has no size, and the check keeps the scales from dividing by zero. Width
    // and height are scaled separately: a 512 by 384 picture in a 1024 by 640 window gets 2 and
    // about 1.67.
    if (picture.width > 0 && picture.height > 0) {
        background_->setScaleX(window.width / picture.width);
        background_->setScaleY(window.height / picture.height);
    }
    // Wide, low screens get the background's centre higher: 640 over 1136 is about 0.56, so it
    // sits at 62% of the window's height instead of half.
    const float height = VisibleArea::getAspectRatio() < 0.6 ? 0.62f : 0.5f;
    background_->setPosition(eng::Point(window.width / 2, window.height * height));
    background_->setTag(TAG_BACKGROUND);
    addChild(background_);
}

bool ZRAttackMainLayer::addTabControl()
{
    // The clan war's tab is there for a member when the menu is made, and stays as it was.
    const std::size_t tabs = isGroupMembers() ? 3 : 2;
    eng::Array* titles = eng::Array::create();
    for (std::size_t tab = 0; tab < tabs; ++tab)
        titles->addObject(eng::String::create(TabTitles[tab]));
    tabControl_ = ZRTabContol::create(eng::Size(windowSize().width, topBar_->getContentSize().height), titles, this,
                                      static_cast<ZRTabContol::SelectSelector>(&ZRAttackMainLayer::switchTabBtnHandler),
                                      eng::selector(&ZRAttackMainLayer::closeBtnHandler));
    if (!tabControl_)
        return false;
    tabControl_->setAnchorPoint(eng::Point(0, 1));
    tabControl_->setPosition(VisibleArea::leftTop());
    // Order 1 keeps the tabs above the bars, which are added again at order 0 whenever the random
    // page is shown.
    addChild(tabControl_, 1);
    return true;
}

void ZRAttackMainLayer::select(int index)
{
    if (tabControl_)
        tabControl_->select(index);
}

void ZRAttackMainLayer::switchTabBtnHandler(int index)
{
    removeChildByTag(TAG_RANDOM_PAGE);
    removeChildByTag(TAG_CAMPAIGN_PAGE);
    removeChildByTag(TAG_CLAN_WAR_PAGE);
    // The pointers only refer to children, so they are cleared with the removal; otherwise the
    // getters would hand out a page that is no longer in the menu.
    randomPage_ = nullptr;
    campaignPage_ = nullptr;
    clanWarPage_ = nullptr;
    switch (index) {
    case 0:
        randomPage_ = ZRRandomAttackLayer::create(pageSize());
        // When a page cannot be made the menu stays open with no page, and its getter returns
        // null.
        if (!randomPage_)
            return;
        // With the anchor point in force, the page hangs by its top-left corner from the lower
        // edge of the top bar.
        randomPage_->ignoreAnchorPointForPosition(false);
        randomPage_->setAnchorPoint(eng::Point(0, 1));
        randomPage_->setPosition(pageTopLeft());
        addChild(randomPage_, 0, TAG_RANDOM_PAGE);
        addBars();
        break;
    case 1:
        campaignPage_ = ZRDuplicateLayer::create(pageSize());
        if (!campaignPage_)
            return;
        campaignPage_->ignoreAnchorPointForPosition(false);
        campaignPage_->setAnchorPoint(eng::Point(0, 1));
        campaignPage_->setPosition(pageTopLeft());
        addChild(campaignPage_, 0, TAG_CAMPAIGN_PAGE);
        break;
    case 2:
        clanWarPage_ = ZRGroupAttackLayer::create(pageSize());
        if (!clanWarPage_)
            return;
        clanWarPage_->setAnchorPoint(eng::Point(0, 1));
        clanWarPage_->setPosition(eng::Point(0, 0));
        addChild(clanWarPage_, 0, TAG_CLAN_WAR_PAGE);
        break;
    default:
        break;
    }
}

void ZRAttackMainLayer::closeBtnHandler()
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

bool ZRAttackMainLayer::isGroupMembers()
{
    return ZRResourcesManager::getInstance()->getGroupId() != 0;
}

eng::Size ZRAttackMainLayer::pageSize() const
{
    // What the bars leave free: a window 768 high with bars of 90 and 60 gives a page 618 high.
    const eng::Size window = windowSize();
    return eng::Size(window.width,
                     window.height - topBar_->getContentSize().height - bottomBar_->getContentSize().height);
}

eng::Point ZRAttackMainLayer::pageTopLeft() const
{
    // The top bar is anchored at its own top-left corner, so its y less its height is its lower
    // edge: 768 - 90 = 678.
    return eng::Point(topBar_->getPositionX(), topBar_->getPositionY() - topBar_->getContentSize().height);
}
