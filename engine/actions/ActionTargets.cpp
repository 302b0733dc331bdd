/*
 * Narrows a plain node to what an action drives, by a virtual call for colour and a run-time cast
 * for progress.
 */
#include "engine/actions/ActionTargets.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorNode.h"
#include "engine/scene/Node.h"

namespace eng {

ColorNode* colorNodeOf(Node* target, const char* actionName)
{
    ColorNode* colorNode = target ? target->asColorNode() : nullptr;
    if (!colorNode)
        logError("%s needs a node with colour and opacity; the action does nothing", actionName);
    return colorNode;
}

ProgressTarget* progressTargetOf(Node* target, const char* actionName)
{
    // Casting a null target gives null, so a missing node is logged just like an unsuitable one.
    auto* progressTarget = dynamic_cast<ProgressTarget*>(target);
    if (!progressTarget)
        logError("%s needs a node that shows a percentage; the action does nothing", actionName);
    return progressTarget;
}

} // namespace eng
