#pragma once

namespace eng {
class Touch;
}

// The map's touch controller as the scroll layer sees it: it hears every touch of the map
// before the scroll layer pans or zooms, and decides whether a one-finger drag pans.
class ZRScrollLayerDelegate {
public:
    virtual ~ZRScrollLayerDelegate() = default;

    // The first finger of a gesture went down; true lets it pan the map.
    virtual bool touchBegan(eng::Touch* touch) = 0;
    // True lets the scroll layer pan or zoom with this move.
    virtual bool touchMoved(eng::Touch* touch) = 0;
    virtual void touchEnded(eng::Touch* touch) = 0;
    virtual void touchCancelled(eng::Touch* touch) = 0;
    // One long-press tick, once for every finger down.
    virtual void repeatTouch(eng::Touch* touch) = 0;
};
