#pragma once

#include "engine/controls/Control.h"

namespace eng {
class Node;
class Object;
}

// What one box of the world map's dialog shows. It is read during showDialog only, so it may
// live on the caller's stack; its texts must stay valid for that call.
struct DialogBuilder {
    enum Type { Confirm = 0, Notice = 1, PictureNotice = 2 };

    int type = Confirm;
    const char* text = nullptr;
    const char* okLabel = "确定";
    const char* cancelLabel = "取消";
    // Not owned; both callbacks are its member functions.
    eng::Object* target = nullptr;
    eng::ControlSelector okCallback = nullptr;
    eng::ControlSelector cancelCallback = nullptr;
    // Shown above the text in a picture notice; the box adds it as a child.
    eng::Node* picture = nullptr;
};
