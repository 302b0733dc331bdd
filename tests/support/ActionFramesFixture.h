#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

// For tests that step actions frame by frame on the director's action manager, usually an
// action against the composition it stands for; nothing is left running after a test.
class ActionFramesFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        manager().removeAllActions();
        eng::AutoreleasePool::current().drain();
    }

    static eng::ActionManager& manager() { return eng::Director::getInstance()->getActionManager(); }

    // A frame of its own small blank texture, told apart from every other by its pointer.
    static eng::SpriteFrame* blankFrame(const std::string& name)
    {
        return eng::SpriteFrame::createWithTexture(eng::Texture2D::createBlank(name, 4, 4), eng::Rect(0, 0, 4, 4));
    }
};
