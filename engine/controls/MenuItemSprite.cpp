/*
 * Keeps up to three image children at the same spot and shows at most one of them. Slot changes go
 * through replaceImage and state changes through updateImagesVisibility, which decides from the
 * flags kept in the base class.
 */
#include "engine/controls/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                       ObjectSelector selector)
{
    auto* item = new MenuItemSprite();
    return autoreleasedOrNull(item, item->initWithImages(normal, selected, disabled, target, selector));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Object* target,
                                    ObjectSelector selector)
{
    if (!initWithTarget(target, selector))
        return false;
    if (!normal) {
        logError("MenuItemSprite: a normal image is needed");
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RetainPtr<Node>& slot, Node* image)
{
    if (slot.get() == image)
        return;
    // The slot is what still names the old image, so the child is removed before the slot is
    // reset.
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(image);
    if (image) {
        image->ignoreAnchorPointForPosition(false);
        // Lower left corners meet at the item's origin, so the images line up there whatever their
        // sizes.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // A null image leaves the last content size in place.
    if (normal_)
        setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected()
{
    // The base sets the flag first, because the visibility is worked out from it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // Disabled goes before selected: an item that is both shows the disabled image, or the normal
    // one when there is none, never the selected one.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

} // namespace eng
