#pragma once

namespace eng {

class ColorNode;
class Node;
class ProgressTarget;

// Colour and progress actions need more than a plain node. These return the target seen as
// what the action needs, or log an error naming the action and return null, in which case
// the action leaves the target alone.
ColorNode* colorNodeOf(Node* target, const char* actionName);
ProgressTarget* progressTargetOf(Node* target, const char* actionName);

} // namespace eng
