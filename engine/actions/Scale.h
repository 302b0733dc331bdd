#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Scales the target to fixed horizontal and vertical factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;

private:
    ScaleTo(float duration, float scaleX, float scaleY);

    float endX_;
    float endY_;
    float startX_ = 1;
    float startY_ = 1;
};

// Multiplies the target's scale by factors, from the scale it has when it starts.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleBy* clone() const override;
    // Scales back by the inverse factors; a zero factor cannot be undone and gives null.
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY);

    float factorX_;
    float factorY_;
    float startX_ = 1;
    float startY_ = 1;
};

} // namespace eng
