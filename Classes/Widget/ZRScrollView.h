#pragma once

#include "engine/scroll/ScrollView.h"
#include "engine/touch/Touch.h"

// The engine's scroll view as the game's lists use it: it swallows the touches it takes, at a
// priority of its own, so a list laid over the map or over another list keeps its drags.
class ZRScrollView : public eng::ScrollView {
public:
    static constexpr int kDefaultTouchPriority = -130;

    // A view of that size on an empty container, at the default priority.
    static ZRScrollView* create(const eng::Size& viewSize);
    // The engine's default view size and container; callers set both afterwards.
    static ZRScrollView* createWithPriority(int priority);

    virtual bool initWithPriority(int priority);

    // Read when the view registers for touches, that is when it enters the stage.
    int getPriority() const { return priority_; }

    void registerWithTouchDispatcher() override;

private:
    ZRScrollView() = default;

    int priority_ = kDefaultTouchPriority;
};
