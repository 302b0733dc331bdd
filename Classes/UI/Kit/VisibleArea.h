#pragma once

#include "engine/base/Geometry.h"

// Where the visible part of the 1024 by 768 design area lies on this device, in design units,
// with its edge and corner points. Read from the director's view on first use and kept for
// the whole run, so layouts made early and late agree.
class VisibleArea {
public:
    static eng::Rect getVisibleRect();

    // Middles of the edges.
    static eng::Point left();
    static eng::Point right();
    static eng::Point top();
    static eng::Point bottom();
    static eng::Point center();

    static eng::Point leftTop();
    static eng::Point rightTop();
    static eng::Point leftBottom();
    static eng::Point rightBottom();

    // Height over width; screens pick layouts for wide and narrow displays by it.
    static double getAspectRatio();

    // Forgets the rectangle so the next call reads the view again (tests that change the frame).
    static void reset();

private:
    static const eng::Rect& rect();
};
