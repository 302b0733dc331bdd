/*
 * Builds a frame with a row of tabs and one page for each, of which the selected one is visible.
 * addContentLayer files page and tab button under the same tag in two maps, and
 * switchTabBtnHandler finds the pressed button in one map and its page in the other. The frame
 * picture must be loaded by init before pages are added, because the tabs are its children and the
 * layout is worked out from its size. After a switch the selected tag is posted for observers.
 */
#include "UI/Kit/ZRTabBasePanel.h"

#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const FramePicture = "bg_box3.jpg";
const char* const TabPicture = "bg_menu_normal.png";
const char* const SelectedTabPicture = "bg_menu_over.png";
const char* const ClosePicture = "btn_hall_close.png";
const char* const TitleFont = "fonts/font_32_building_soldier.fnt";
const eng::Rect TabCapInsets(0, 0, 1, 0);
// Tops of the tabs in design units: the selected one stands lower, over the page.
constexpr float SelectedTabTop = 621.3f;
constexpr float OtherTabTop = 637.65f;
constexpr int TabZ = 1;

} // namespace

ZRTabBasePanel* ZRTabBasePanel::create()
{
    auto* panel = new ZRTabBasePanel();
    return eng::autoreleasedOrNull(panel, panel->init());
}

ZRTabBasePanel::~ZRTabBasePanel()
{
    eng::logInfo("~ZRTabBasePanel");
}

bool ZRTabBasePanel::init()
{
    if (!ZRPanel::init())
        return false;
    contentLayers_.clear();
    tabButtons_.clear();
    setTouchEnabled(true);
    // Fits the frame to the visible height: 768 visible units over a design height of 640 give a
    // scale of 1.2.
    setScale(VisibleArea::getVisibleRect().size.height /
             eng::Director::getInstance()->getDesignResolutionSize().height);

    background_ = eng::Sprite::createWithSpriteFrameName(FramePicture);
    if (!background_) {
        eng::logError("ZRTabBasePanel: missing \"%s\"", FramePicture);
        return false;
    }
    background_->setAnchorPoint(eng::Point(0, 0));
    addChild(background_);
    const eng::Size size = background_->getContentSize();
    setContentSize(size);
    contentPosition_ = eng::Point(0.02f * size.width, 0.03f * size.height);
    return true;
}

void ZRTabBasePanel::registerWithTouchDispatcher()
{
    // The last argument has claimed touches swallowed, and the inherited touchBegan claims each
    // one, so delegates with a larger priority number do not get them.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

ZRButton* ZRTabBasePanel::createTabButton(const std::string& normalFrame, const std::string&)
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(normalFrame, TabCapInsets);
    if (!background) {
        eng::logError("ZRTabBasePanel: missing tab picture \"%s\"", normalFrame.c_str());
        return nullptr;
    }
    ZRButton* button = ZRButton::create();
    button->setZoomOnTouchDown(false);
    button->setBackgroundSpriteForState(background, eng::ControlState::Normal);
    button->setPreferredSize(background->getOriginalSize());
    button->setTouchPriority(TouchPriority);
    return button;
}

void ZRTabBasePanel::addContentLayer(eng::Layer* layer, int tag, const std::string& title)
{
    // A tag can be used once per frame, since it is the key of both maps; a second page under it
    // would replace the first while the old tab stayed on the frame.
    if (!layer || contentLayers_.count(tag) != 0) {
        eng::logError("ZRTabBasePanel: no page, or tag %d used twice", tag);
        return;
    }
    // Made before the page is recorded, so a missing picture leaves no page without a tab.
    // switchTabBtnHandler relies on both maps having the same tags.
    ZRButton* button = createTabButton(TabPicture, SelectedTabPicture);
    if (!button)
        return;
    // Taken before the insertion below, after which the map is no longer empty.
    const bool first = contentLayers_.empty();
    const eng::Size& frame = getContentSize();

    // In a frame of 1000 x 600 the page is 960 x 474 and, by contentPosition_, starts at (20, 18).
    layer->setContentSize(eng::Size(0.96f * frame.width, 0.79f * frame.height));
    layer->setPosition(contentPosition_);
    contentLayers_[tag] = layer;
    addChild(layer, 0, tag);
    layer->setVisible(first);

    const eng::Size tabSize = button->getPreferredSize();
    const auto pages = static_cast<float>(contentLayers_.size());
    button->setAnchorPoint(eng::Point(0, 1));
    // The count already includes this page. With a frame 1000 wide and tabs 150 wide, the third
    // tab starts at 25 + 2 * 150 = 325.
    button->setPosition(eng::Point(0.025f * frame.width + (pages - 1) * tabSize.width, 0.975f * frame.height));
    button->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRTabBasePanel::switchTabBtnHandler),
                                                eng::ControlEvent::TouchUpInside);
    background_->addChild(button, TabZ, tag);

    // The title stays where its tab was first placed, while the tab moves up and down.
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(title, TitleFont)) {
        label->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // The button is anchored at its top left, so its centre lies half a width to the right and
        // half a height down.
        label->setPosition(button->getPosition() + eng::Point(0.5f * tabSize.width, -0.5f * tabSize.height));
        background_->addChild(label, TabZ);
    } else {
        eng::logError("ZRTabBasePanel: missing title font \"%s\"", TitleFont);
    }
    tabButtons_[tag] = button;
    // The first page opens selected. Later tabs keep the height given above until the first switch
    // moves them.
    if (first)
        showTabAs(button, SelectedTabPicture, SelectedTabTop);
}

eng::Layer* ZRTabBasePanel::getContentLayer(int tag) const
{
    const auto page = contentLayers_.find(tag);
    return page == contentLayers_.end() ? nullptr : page->second.get();
}

ZRButton* ZRTabBasePanel::getTabButton(int tag) const
{
    const auto tab = tabButtons_.find(tag);
    return tab == tabButtons_.end() ? nullptr : tab->second.get();
}

void ZRTabBasePanel::showTabAs(ZRButton* tab, const char* frame, float top)
{
    // If the picture is missing, the tab keeps its old one but still moves to the new height.
    if (eng::Scale9Sprite* picture = eng::Scale9Sprite::createWithSpriteFrameName(frame, TabCapInsets))
        tab->setBackgroundSpriteForState(picture, eng::ControlState::Normal);
    tab->setPositionY(top * interfaceScale());
}

void ZRTabBasePanel::switchTabBtnHandler(eng::Object* sender, unsigned)
{
    // A sender that is no tab of this frame leaves every page as it is, rather than
    // hiding them all.
    int selected = -1;
    for (const auto& [tag, tab] : tabButtons_) {
        if (tab.get() == sender)
            selected = tag;
    }
    if (selected == -1)
        return;
    // Pages left behind are moved as well as hidden: in a window 640 high they go 6400 units below
    // their place. addContentLayer only hides a page; the first switch is what parks it.
    const float parkedDrop = -10 * eng::Director::getInstance()->getWinSize().height;
    for (const auto& [tag, tab] : tabButtons_) {
        if (tag == selected)
            continue;
        showTabAs(tab.get(), TabPicture, OtherTabTop);
        eng::Layer* page = getContentLayer(tag);
        page->setVisible(false);
        page->setPosition(contentPosition_ + eng::Point(0, parkedDrop));
    }
    // The tag came out of tabButtons_, so neither this lookup nor the page lookup below gives
    // null.
    showTabAs(getTabButton(selected), SelectedTabPicture, SelectedTabTop);
    eng::Layer* page = getContentLayer(selected);
    page->setVisible(true);
    page->setPosition(contentPosition_);
    // Last: an observer may close the panel.
    eng::NotificationCenter::getInstance().postNotification(NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED,
                                                            eng::Integer::create(selected));
}

void ZRTabBasePanel::addCloseBtn()
{
    using CloseAction = void (ZRPopupPanelLayer::*)(eng::Object*, unsigned);
    // closeBuildingPanel has two overloads; the cast picks the one that takes a sender and an
    // event.
    addCloseBtn(ZRPopupPanelLayer::getInstance(),
                eng::controlSelector(static_cast<CloseAction>(&ZRPopupPanelLayer::closeBuildingPanel)));
}

void ZRTabBasePanel::addCloseBtn(eng::Object* target, eng::ControlSelector selector)
{
    // A panel that made its own close button and is given another keeps only the new one.
    if (closeBtn_)
        closeBtn_->removeFromParentAndCleanup(true);
    closeBtn_ = ZRButton::createWithImage(ClosePicture);
    // By now the earlier button is gone, so a failure leaves the panel without a close button and
    // closeBtn_ null.
    if (!closeBtn_)
        return;
    const eng::Size& frame = getContentSize();
    const eng::Size& button = closeBtn_->getContentSize();
    // At an interface scale of 1, a 60 x 50 button on a 1000 x 600 frame goes to (948, 560).
    closeBtn_->setPosition(eng::Point(frame.width - button.width + 8 * interfaceScale(),
                                      frame.height - 0.8f * button.height));
    addChild(closeBtn_);
    closeBtn_->setOnClickListener(target, selector);
}
