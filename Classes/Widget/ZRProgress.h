#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace eng {
class ProgressTimer;
class Sprite;
}

// A bar that fills from left to right over its background picture, either at once or over a
// given time. A timed run that ends exactly at 100 % calls the completion, if one is set.
// Used for construction bars over map objects and for loading bars. Final, so that the map
// objects tell their bars by type instead of a cast's search on every hit.
class ZRProgress final : public eng::Layer {
public:
    // The building health bar pictures.
    static ZRProgress* create();
    // Null (logged) when either frame is missing.
    static ZRProgress* create(const std::string& backgroundFrame, const std::string& foregroundFrame);

    virtual bool initWithImg(const std::string& backgroundFrame, const std::string& foregroundFrame);

    // 0 to 100, applied at once; never calls the completion.
    float getPercentage() const;
    void setPercentage(float percentage);

    // The target is not retained; its owner outlives the bar or clears the completion.
    void setOnCompleteSelector(eng::Object* target, eng::CallSelector selector);

    // Fills from one percentage to another over duration seconds, then checks for completion.
    void start(float duration, float fromPercentage, float toPercentage);
    void onComplete();

    eng::ProgressTimer* getTimer() const { return timer_; }

private:
    eng::Sprite* background_ = nullptr;  // child
    eng::ProgressTimer* timer_ = nullptr;  // child
    eng::Object* completeTarget_ = nullptr;
    eng::CallSelector completeSelector_ = nullptr;
};
