#pragma once

#include "engine/base/Object.h"

class ZRGroupLayer;

// What a clan window's rows hold in place of the window: the window clears it when it goes,
// so a row whose reply comes later finds no window instead of a freed one.
class ZRGroupWindowLink : public eng::Object {
public:
    static ZRGroupWindowLink* create(ZRGroupLayer* window);

    ZRGroupLayer* getWindow() const { return window_; }
    void clear() { window_ = nullptr; }

private:
    explicit ZRGroupWindowLink(ZRGroupLayer* window) : window_(window) {}

    ZRGroupLayer* window_;
};
