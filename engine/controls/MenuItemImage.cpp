/*
 * Turns three file names into sprites and hands them to the sprite-based item, which does the
 * rest.
 */
#include "engine/controls/MenuItemImage.h"

#include "engine/sprites/Sprite.h"

namespace eng {

namespace {

// An empty name gives null without asking for a sprite, and the null then means that the image is
// left out.
Node* spriteOrNull(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Object* target, ObjectSelector selector)
{
    auto* item = new MenuItemImage();
    return autoreleasedOrNull(item, item->initWithFiles(normalFile, selectedFile, disabledFile, target, selector));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Object* target, ObjectSelector selector)
{
    // An empty normalFile fails here, since initWithImages refuses a null normal image; the other
    // two may be null.
    return initWithImages(spriteOrNull(normalFile), spriteOrNull(selectedFile), spriteOrNull(disabledFile), target,
                          selector);
}

} // namespace eng
