#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ColorNode;

// Fades the target's opacity from what it has when it starts to a fixed value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;

private:
    FadeTo(float duration, unsigned char opacity);

    unsigned char end_;
    unsigned char start_ = 255;
    ColorNode* colorTarget_ = nullptr;
};

// Fades from fully transparent to opaque, whatever the opacity was before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeIn* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeIn(float duration);

    ColorNode* colorTarget_ = nullptr;
};

// Fades from opaque to fully transparent, whatever the opacity was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    explicit FadeOut(float duration);

    ColorNode* colorTarget_ = nullptr;
};

} // namespace eng
