#pragma once

#include <string>

#include "engine/controls/MenuItemSprite.h"

namespace eng {

// A menu item of sprites made from picture files (an empty name leaves that image out).
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be had.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Object* target, ObjectSelector selector);

    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Object* target, ObjectSelector selector);
};

} // namespace eng
