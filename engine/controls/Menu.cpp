/*
 * Follows one finger from touch to lift and tells the item under it. touchBegan picks the item and
 * sets tracking_; moves shift the selection between items; the end activates whatever was selected
 * last, and a cancel only unselects. selectedItem_ is empty while the finger is off the items, and
 * the touch goes on all the same.
 */
#include "engine/controls/Menu.h"

#include "engine/controls/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"

namespace eng {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleasedOrNull(menu, menu->initWithArray(items));
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    setTouchPriority(HandlerPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    const Size window = Director::getInstance()->getWinSize();
    setPosition(Point(window.width / 2, window.height / 2));
    for (MenuItem* item : items) {
        if (item)
            addChild(item);
    }
    return true;
}

bool Menu::isShown() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    const std::vector<Node*>& children = getChildren();
    // The item drawn on top wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Skipped rather than blocking: an enabled item beneath a disabled one can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // In the item's own space the hit area is a plain rectangle from (0, 0) to its size.
        const Point local = item->convertToNodeSpace(touch->getLocation());
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch)
{
    // A second finger is refused while the first is being followed.
    if (tracking_ || !enabled_ || !isShown())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    selectedItem_.reset(item);
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get())
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_.reset(item);
    if (item)
        item->selected();
}

void Menu::touchEnded(Touch*)
{
    tracking_ = false;
    // Moved into a local before the callback: the menu is ready for a new touch, and the item
    // stays alive even if its action removes it from the menu.
    RetainPtr<MenuItem> item = std::move(selectedItem_);
    if (!item)
        return;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch*)
{
    tracking_ = false;
    RetainPtr<MenuItem> item = std::move(selectedItem_);
    if (item)
        item->unselected();
}

} // namespace eng
