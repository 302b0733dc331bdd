#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of what the director shows. It covers the window and ignores its anchor point.
class Scene : public Node {
public:
    static Scene* create();

    bool init() override;
};

} // namespace eng
