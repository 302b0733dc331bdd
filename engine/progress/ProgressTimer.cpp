/*
 * Turns a percentage into a polygon in unit-square coordinates and records it as one textured
 * render command. The setters clamp their input, and the geometry code relies on those ranges.
 * draw only announces the node to the visitor; a visitor that collects commands then calls
 * appendRenderCommands, which asks shownPolygon for the outline and scales it to the node's size.
 * The outline is worked out anew on each call, so nothing has to be refreshed after a setter.
 */
#include "engine/progress/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/RenderSink.h"

namespace eng {

namespace {

Point clampToUnit(const Point& point)
{
    return {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

// Clockwise angle from twelve o'clock of `direction`, in [0, 2 pi).
float clockAngle(const Point& direction)
{
    // With x passed first, the angle starts at the positive y axis and grows towards positive x:
    // (1, 0) gives a quarter turn, and (-1, 0) gives minus a quarter, which becomes three
    // quarters.
    const float angle = std::atan2(direction.x, direction.y);
    return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
}

// Where the ray from `origin` (inside the unit square) along `direction` leaves the square.
Point exitPoint(const Point& origin, const Point& direction)
{
    // Each edge the ray heads for gives a distance, and the nearest one is where it leaves. A zero
    // component is skipped, which avoids dividing by zero. From (0.5, 0.5) along (1, 0) the
    // distance is 0.5 and the exit (1, 0.5).
    float distance = std::numeric_limits<float>::max();
    if (direction.x > 0)
        distance = std::min(distance, (1 - origin.x) / direction.x);
    if (direction.x < 0)
        distance = std::min(distance, -origin.x / direction.x);
    if (direction.y > 0)
        distance = std::min(distance, (1 - origin.y) / direction.y);
    if (direction.y < 0)
        distance = std::min(distance, -origin.y / direction.y);
    // Clamping removes rounding errors that would put the point just outside the square.
    return clampToUnit(origin + direction * distance);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    return autoreleasedOrNull(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) {
        logError("progress timer: null sprite");
        return false;
    }
    if (!init())
        return false;
    // A timer from create therefore has a sprite, and the drawing methods use it without a check.
    // The size below is copied once and does not follow later changes of the sprite's size.
    sprite_.reset(sprite);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    // NaN needs its own case because clamp would let it through: its comparisons with both limits
    // are false.
    percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    // exitPoint needs an origin inside the unit square, which this clamp ensures.
    midpoint_ = clampToUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    barChangeRate_ = clampToUnit(rate);
}

std::vector<Point> ProgressTimer::shownPolygon() const
{
    if (percentage_ <= 0)
        return {};
    return type_ == Type::Bar ? barPolygon() : radialPolygon();
}

std::vector<Point> ProgressTimer::barPolygon() const
{
    // For 25 percent, rate (1, 0) and midpoint (0, 0), half is (0.125, 0.5) and the window spans
    // -0.125 to 0.125 in x. Sliding it inside gives 0 to 0.25, the left quarter at full height.
    // Reversed, the midpoint is (1, 1) and the result is 0.75 to 1.
    const float alpha = percentage_ / 100;
    // Along an axis that does not change, the whole length shows.
    const Point half = Point(1 - barChangeRate_.x + alpha * barChangeRate_.x,
                             1 - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f;
    const Point midpoint = reverse_ ? Point(1, 1) - midpoint_ : midpoint_;
    Point min = midpoint - half;
    Point max = midpoint + half;
    // Slide the window back inside the sprite where the midpoint lies near an edge.
    if (min.x < 0) { max.x -= min.x; min.x = 0; }
    if (max.x > 1) { min.x -= max.x - 1; max.x = 1; }
    if (min.y < 0) { max.y -= min.y; min.y = 0; }
    if (max.y > 1) { min.y -= max.y - 1; max.y = 1; }
    // The window is at most 1 long on each axis, so after sliding only rounding errors are left to
    // cut.
    min = clampToUnit(min);
    max = clampToUnit(max);
    return {min, Point(max.x, min.y), max, Point(min.x, max.y)};
}

std::vector<Point> ProgressTimer::radialPolygon() const
{
    // At 25 percent with a centred midpoint the outline is (0.5, 0.5), (0.5, 1), the corner (1, 1)
    // at an eighth of a turn, then (1, 0.5).
    const float sweep = percentage_ / 100 * 2 * std::numbers::pi_v<float>;
    const float side = reverse_ ? -1.0f : 1.0f;
    // Angles are measured in the sweep's own direction; reversing mirrors x.
    auto direction = [side](float angle) { return Point(side * std::sin(angle), std::cos(angle)); };
    std::vector<Point> polygon{midpoint_, exitPoint(midpoint_, direction(0))};
    const Point corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    struct Corner {
        float angle;
        Point point;
    };
    std::vector<Corner> passed;
    for (const Point& corner : corners) {
        const Point offset = corner - midpoint_;
        // A corner that coincides with the midpoint has no direction and so no angle.
        if (offset.x == 0 && offset.y == 0)
            continue;
        const float angle = clockAngle(Point(side * offset.x, offset.y));
        // Both limits are excluded because a corner exactly on the first or last ray is already
        // added as that ray's exit point.
        if (angle > 0 && angle < sweep)
            passed.push_back({angle, corner});
    }
    // The corner array runs clockwise from the top right, which is not the sweep order when
    // reversed or with a midpoint on an edge. Unsorted, the outline could cross itself.
    std::sort(passed.begin(), passed.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& corner : passed)
        polygon.push_back(corner.point);
    polygon.push_back(exitPoint(midpoint_, direction(sweep)));
    return polygon;
}

void ProgressTimer::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    // appendRenderCommands reads the texture's key without a check, so a sprite without a texture
    // must stop here.
    if (sprite_->getTexture())
        visitor.drawNode(*this, nodeToWorld);
}

void ProgressTimer::appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const
{
    const std::vector<Point> polygon = shownPolygon();
    if (polygon.empty())
        return;
    const Size& size = getContentSize();
    RenderCommand command;
    command.kind = RenderCommand::Kind::Polygon;
    command.node = this;
    // The quad covers the whole node at every percentage; only the vertices follow the shown part.
    command.quad = {nodeToWorld.apply(Point(0, 0)), nodeToWorld.apply(Point(size.width, 0)),
                    nodeToWorld.apply(Point(size.width, size.height)), nodeToWorld.apply(Point(0, size.height))};
    for (const Point& point : polygon)
        command.vertices.push_back(nodeToWorld.apply(Point(point.x * size.width, point.y * size.height)));
    // The unscaled fractions pair up one to one, in order, with the vertices above.
    command.textureCoordinates = polygon;
    command.texturePath = sprite_->getTexture()->getKey();
    command.frameName = sprite_->displayFrame() ? sprite_->displayFrame()->getName() : std::string();
    command.textureRect = sprite_->getTextureRect();
    command.textureRotated = sprite_->isTextureRectRotated();
    // Colour and opacity come from the timer itself, while blending and shader come from the
    // sprite.
    command.color = getDisplayedColor();
    command.opacity = getDisplayedOpacity();
    command.blend = sprite_->getBlendFunc();
    command.shaderProgram = sprite_->shaderProgramId();
    sink.addCommand(std::move(command));
}

} // namespace eng
