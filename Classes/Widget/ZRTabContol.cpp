/*
 * Lays out a centred row of tab buttons plus a close button and turns their presses into calls on
 * one owner. Each tab's child tag is its index, so an index leads back to its button through the
 * tag. The selection is kept twice, as the stored index and as the one disabled tab, and a change
 * updates both before the owner is told. Building happens before the owner and selectors are
 * stored, and it reports nothing.
 */
#include "Widget/ZRTabContol.h"

#include <cstddef>

#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const TabPicture = "btn_battle_menu_normal.jpg";
const char* const SelectedTabPicture = "btn_battle_menu_over.jpg";
const char* const ClosePicture = "btn_hall_close.png";
const eng::Rect TabCapInsets(0, 0, 1, 0);
// The close button carries a tag no tab can have.
constexpr int CloseButtonTag = -2;

// Makes a sprite only to read its size. A missing frame gives a default Size instead of a failure,
// so the callers check the pictures they need on their own.
eng::Size pictureSize(const char* frame)
{
    const eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite->getContentSize() : eng::Size();
}

} // namespace

ZRTabContol* ZRTabContol::create(const eng::Size& size, const eng::Array* titles, eng::Object* target,
                                 SelectSelector selectSelector, eng::CallSelector closeSelector)
{
    auto* control = new ZRTabContol();
    if (!control->initZRTabContol(size, titles)) {
        // Deleted directly because the control has not been autoreleased yet.
        delete control;
        return nullptr;
    }
    control->target_ = target;
    control->selectSelector_ = selectSelector;
    control->closeSelector_ = closeSelector;
    control->autorelease();
    return control;
}

bool ZRTabContol::initZRTabContol(const eng::Size& size, const eng::Array* titles)
{
    if (!eng::Layer::init())
        return false;
    setTouchEnabled(true);
    setTouchPriority(TouchPriority);
    setTouchMode(TouchMode::OneByOne);
    // Must be set before the two calls below, which place their buttons by it.
    size_ = size;
    // Null titles make no tabs but still get a close button.
    return addTabs(titles) && addCloseButton();
}

bool ZRTabContol::addTabs(const eng::Array* titles)
{
    const eng::Size tabSize = pictureSize(TabPicture);
    const std::size_t count = titles ? titles->count() : 0;
    const float pitch = tabSize.width + 20 * interfaceScale();
    // Every tab takes up a full pitch, the last one included. With an area 1000 wide and three
    // tabs 180 wide at scale 1, pitch is 200 and firstX is (1000 - 600) / 2 = 200, so the tabs
    // start at 200, 400 and 600.
    const float firstX = (size_.width - static_cast<float>(count) * pitch) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        // An entry that is not an engine String still gets a tab, with an empty label, so the
        // indexes keep matching the titles.
        const auto* title = dynamic_cast<const eng::String*>(titles->objectAtIndex(i));
        ZRButton* tab = ZRButton::createWithImageAndLabel(TabPicture, title ? title->text() : "");
        eng::Scale9Sprite* normal = eng::Scale9Sprite::createWithSpriteFrameName(TabPicture, TabCapInsets);
        eng::Scale9Sprite* selected = eng::Scale9Sprite::createWithSpriteFrameName(SelectedTabPicture, TabCapInsets);
        if (!tab || !normal || !selected) {
            eng::logError("ZRTabContol: tab %zu cannot be made", i);
            return false;
        }
        tab->setBackgroundSpriteForState(normal, eng::ControlState::Normal);
        // Using the selected picture for the disabled state lets one setEnabled(false) both
        // highlight a tab and stop it from being pressed again.
        tab->setBackgroundSpriteForState(selected, eng::ControlState::Disabled);
        tab->setAnchorPoint(eng::Point(0, 1));
        tab->setPosition(eng::Point(firstX + static_cast<float>(i) * pitch, 0));
        tab->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRTabContol::switchTabBtnHandler),
                                                 eng::ControlEvent::TouchUpInside);
        tab->setPreferredSize(tabSize);
        tab->setZoomOnTouchDown(true);
        tab->setTouchPriority(TouchPriority);
        // The tag is what enableTab searches for and what switchTabBtnHandler reads back as the
        // new index.
        addChild(tab, 0, static_cast<int>(i));
        if (i == 0) {
            tab->setEnabled(false);
            selectedIndex_ = 0;
        }
    }
    return true;
}

bool ZRTabContol::addCloseButton()
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(ClosePicture);
    ZRButton* close = background ? ZRButton::create(background) : nullptr;
    if (!close) {
        eng::logError("ZRTabContol: missing picture \"%s\"", ClosePicture);
        return false;
    }
    const float scale = interfaceScale();
    close->setPreferredSize(background->getOriginalSize());
    close->setAnchorPoint(eng::Point(0, 1));
    // Leaves 10 scaled units to the right of the button and 6 above it. In an area 1000 wide with
    // a picture 60 wide at scale 1, the button spans x 930 to 990.
    close->setPosition(eng::Point(size_.width - pictureSize(ClosePicture).width - 10 * scale, -6 * scale));
    close->setTouchPriority(TouchPriority);
    close->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRTabContol::closeButtonClicked),
                                               eng::ControlEvent::TouchUpInside);
    addChild(close, 0, CloseButtonTag);
    return true;
}

// Finds the tab by its tag; when no child has that tag nothing happens, as for index 0 in a
// control built without titles.
void ZRTabContol::enableTab(int index, bool enabled)
{
    if (auto* tab = dynamic_cast<ZRButton*>(getChildByTag(index)))
        tab->setEnabled(enabled);
}

void ZRTabContol::select(int index)
{
    // The old tab is enabled before the new one is disabled. When both are the same tab it
    // therefore ends up disabled; the other order would leave the selected tab enabled.
    enableTab(selectedIndex_, true);
    enableTab(index, false);
    selectedIndex_ = index;
    // Comes last because the owner may remove the control in the callback; the index is already
    // stored, so getSelectedIndex() gives the new tab there.
    reportSelection();
}

void ZRTabContol::switchTabBtnHandler(eng::Object* sender, unsigned)
{
    auto* pressed = dynamic_cast<ZRButton*>(sender);
    if (!pressed)
        return;
    enableTab(selectedIndex_, true);
    pressed->setEnabled(false);
    selectedIndex_ = pressed->getTag();
    reportSelection();
}

// Stays silent unless both the owner and the selector are set, so either may be null.
void ZRTabContol::reportSelection()
{
    if (target_ && selectSelector_)
        (target_->*selectSelector_)(selectedIndex_);
}

void ZRTabContol::closeButtonClicked(eng::Object*, unsigned)
{
    if (target_ && closeSelector_)
        (target_->*closeSelector_)();
}

bool ZRTabContol::touchBegan(eng::Touch* touch)
{
    // The area hangs down from the position: y is measured downwards.
    const eng::Point local = convertTouchToNodeSpace(touch);
    // Negating y maps the hanging area onto an ordinary rectangle: a touch 30 below the position
    // has local y -30 and is tested as 30. Returning true claims the touch.
    return eng::Rect(0, 0, size_.width, size_.height).containsPoint(eng::Point(local.x, -local.y));
}
