/*
 * Computes a camera position on a sphere from a radius and two angles, and records it for the
 * target in NodeCameras. The start values come from the caller, so starting reads nothing from the
 * node. Progress is used unlimited, so an easing that overshoots carries the camera past its end
 * values.
 */
#include "engine/actions/OrbitCamera.h"

#include <cmath>
#include <numbers>

#include "engine/render/NodeCameras.h"
#include "engine/scene/Node.h"

namespace eng {

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX)
    : ActionInterval(duration),
      radius_(radius),
      deltaRadius_(deltaRadius),
      angleZ_(angleZ),
      deltaAngleZ_(deltaAngleZ),
      angleX_(angleX),
      deltaAngleX_(deltaAngleX)
{
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    auto* action = new OrbitCamera(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    action->autorelease();
    return action;
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Records the starting camera at once rather than at the first step. The base start comes
    // first, because update() goes through target_.
    update(0);
}

void OrbitCamera::update(float progress)
{
    constexpr float degreesToRadians = std::numbers::pi_v<float> / 180;
    NodeCamera camera;
    camera.radius = radius_ + deltaRadius_ * progress;
    camera.zenithDegrees = angleZ_ + deltaAngleZ_ * progress;
    camera.azimuthDegrees = angleX_ + deltaAngleX_ * progress;
    const float zenith = camera.zenithDegrees * degreesToRadians;
    const float azimuth = camera.azimuthDegrees * degreesToRadians;
    // Radius 100, zenith 90 and azimuth 0 put the eye at about (100, 0, 0); zenith 0 puts it on
    // the z axis.
    camera.eye[0] = std::sin(zenith) * std::cos(azimuth) * camera.radius;
    camera.eye[1] = std::sin(zenith) * std::sin(azimuth) * camera.radius;
    camera.eye[2] = std::cos(zenith) * camera.radius;
    NodeCameras::getInstance().set(*target_, camera);
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

} // namespace eng
