/*
 * Creates scroll views that register themselves with the touch dispatcher under their own stored
 * priority.
 */
#include "Widget/ZRScrollView.h"

#include "engine/scene/Director.h"

ZRScrollView* ZRScrollView::create(const eng::Size& viewSize)
{
    auto* view = new ZRScrollView();
    return eng::autoreleasedOrNull(view, view->initWithViewSize(viewSize, nullptr));
}

ZRScrollView* ZRScrollView::createWithPriority(int priority)
{
    auto* view = new ZRScrollView();
    return eng::autoreleasedOrNull(view, view->initWithPriority(priority));
}

bool ZRScrollView::initWithPriority(int priority)
{
    // Stored before the base initialiser runs, so a registration from then on uses this priority
    // and not the default.
    priority_ = priority;
    return eng::ScrollView::init();
}

void ZRScrollView::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, priority_, true);
}
