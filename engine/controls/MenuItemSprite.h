#pragma once

#include "engine/base/RetainPtr.h"
#include "engine/controls/MenuItem.h"

namespace eng {

// A menu item shown by one of three images: the selected image while selected, the disabled
// image while disabled, the normal image otherwise (a missing image falls back to the normal
// one). Its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    // The selected and disabled images may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Object* target,
                                  ObjectSelector selector);

    bool initWithImages(Node* normal, Node* selected, Node* disabled, Object* target, ObjectSelector selector);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selected_.get(); }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RetainPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RetainPtr<Node> normal_;
    RetainPtr<Node> selected_;
    RetainPtr<Node> disabled_;
};

} // namespace eng
