#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Moves the camera a node is seen through along a sphere about the node: the radius and the
// two angles (degrees; Z from the z axis, X about it) go linearly from their start values by
// the given changes. The result is recorded in NodeCameras, where the renderer finds it; it
// stays after the action ends. A radius of 0 puts the eye on the node, which then is not drawn.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    OrbitCamera* clone() const override;

private:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX);

    float radius_;
    float deltaRadius_;
    float angleZ_;
    float deltaAngleZ_;
    float angleX_;
    float deltaAngleX_;
};

} // namespace eng
