/*
 * Reads the director's visible rectangle once, on first use, and derives the edge, corner and
 * centre points from that cached copy. A change of the visible size is not noticed until reset()
 * empties the cache.
 */
#include "UI/Kit/VisibleArea.h"

#include "engine/scene/Director.h"

namespace {

eng::Rect visibleRect;

} // namespace

const eng::Rect& VisibleArea::rect()
{
    // A size of zero by zero marks the cache as empty, so an area read before the director has a
    // size is read again next time.
    if (visibleRect.size.width == 0 && visibleRect.size.height == 0) {
        const eng::Director* director = eng::Director::getInstance();
        visibleRect = eng::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    return visibleRect;
}

eng::Rect VisibleArea::getVisibleRect()
{
    return rect();
}

eng::Point VisibleArea::left()
{
    const eng::Rect& r = rect();
    return eng::Point(r.minX(), r.minY() + r.size.height / 2);
}

eng::Point VisibleArea::right()
{
    const eng::Rect& r = rect();
    return eng::Point(r.maxX(), r.minY() + r.size.height / 2);
}

eng::Point VisibleArea::top()
{
    const eng::Rect& r = rect();
    return eng::Point(r.minX() + r.size.width / 2, r.maxY());
}

eng::Point VisibleArea::bottom()
{
    const eng::Rect& r = rect();
    return eng::Point(r.minX() + r.size.width / 2, r.minY());
}

eng::Point VisibleArea::center()
{
    const eng::Rect& r = rect();
    // The origin counts too: an area of 960 by 560 starting at (0, 40) has its centre at (480,
    // 320).
    return eng::Point(r.minX() + r.size.width / 2, r.minY() + r.size.height / 2);
}

eng::Point VisibleArea::leftTop()
{
    const eng::Rect& r = rect();
    return eng::Point(r.minX(), r.maxY());
}

eng::Point VisibleArea::rightTop()
{
    const eng::Rect& r = rect();
    return eng::Point(r.maxX(), r.maxY());
}

eng::Point VisibleArea::leftBottom()
{
    return rect().origin;
}

eng::Point VisibleArea::rightBottom()
{
    const eng::Rect& r = rect();
    return eng::Point(r.maxX(), r.minY());
}

double VisibleArea::getAspectRatio()
{
    const eng::Rect& r = rect();
    // Height over width, so a landscape area of 960 by 640 gives about 0.67. The cast keeps the
    // division in double.
    return static_cast<double>(r.size.height) / r.size.width;
}

void VisibleArea::reset()
{
    visibleRect = eng::Rect();
}
