#pragma once

#include <vector>

#include "engine/actions/ProgressTarget.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/Drawable.h"
#include "engine/scene/ColorNode.h"
#include "engine/sprites/Sprite.h"

namespace eng {

// Shows part of a sprite by a percentage, 0 to 100 (clamped).
// Bar: the shown part grows from the midpoint; with a change rate of (1, 0) only the width
// changes, so a midpoint of (0, 0) fills from the left. Reversed, it grows from the opposite
// side. Radial: a sweep about the midpoint starting at twelve o'clock, clockwise, or
// anticlockwise when reversed. Coordinates are fractions of the sprite, (0, 0) bottom-left.
class ProgressTimer : public ColorNode, public ProgressTarget, public Drawable {
public:
    enum class Type { Radial, Bar };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The shown part as a polygon in sprite fractions, counter-clockwise for a bar and in
    // sweep order (midpoint first) for a radial timer; empty when nothing shows.
    std::vector<Point> shownPolygon() const;

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;
    void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const override;

private:
    ProgressTimer() = default;
    bool initWithSprite(Sprite* sprite);
    std::vector<Point> barPolygon() const;
    std::vector<Point> radialPolygon() const;

    RetainPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace eng
