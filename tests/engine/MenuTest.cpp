/*
 * Drives a menu of two sprite items through the touch dispatcher and checks which item fires,
 * which image shows and when touches are turned down. The fixture puts the menu into a running
 * scene so that it registers for touches. Lifting a finger over an item calls its target, which
 * notes the item's tag, and tests compare those tags or the dispatcher's claim trace with what
 * they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class Choices : public eng::Object {
public:
    // Items pass themselves as the argument, so the cast holds as long as only nodes are senders.
    void chosen(eng::Object* item) { tags.push_back(static_cast<eng::Node*>(item)->getTag()); }
    std::vector<int> tags;
};

// A bare node with a size is enough to act as an item's image, so no texture is needed.
eng::Node* image(float width, float height)
{
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(width, height));
    return node;
}

// Two 40 x 40 items in a menu at the window's centre: tag 1 at (-40, 0), tag 2 at (40, 0).
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        normal = image(40, 40);
        selected = image(40, 40);
        disabled = image(40, 40);
        first = eng::MenuItemSprite::create(normal, selected, disabled, &choices, eng::selector(&Choices::chosen));
        first->setTag(1);
        first->setPosition(eng::Point(-40, 0));
        // This item has only a normal image; the selected and disabled ones may be null.
        second = eng::MenuItemSprite::create(image(40, 40), nullptr, nullptr, &choices, eng::selector(&Choices::chosen));
        second->setTag(2);
        second->setPosition(eng::Point(40, 0));
        menu = eng::Menu::createWithArray({first, second});
        scene->addChild(menu);
    }

    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the callback target still exists
        // while the menu is taken down.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // Window centre is (512, 384).
    static eng::Point at(float x, float y) { return eng::Point(512 + x, 384 + y); }

    Choices choices;
    eng::Scene* scene = nullptr;
    eng::Node* normal = nullptr;
    eng::Node* selected = nullptr;
    eng::Node* disabled = nullptr;
    eng::MenuItemSprite* first = nullptr;
    eng::MenuItemSprite* second = nullptr;
    eng::Menu* menu = nullptr;
};

TEST_F(MenuTest, RegistersAtMinus130AndActivatesTheItemUnderTheLiftedFinger)
{
    const auto* registration = touches().findRegistration(menu, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->priority, -130);
    EXPECT_TRUE(registration->swallowsTouches);

    struct Case {
        eng::Point down;
        eng::Point up;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {at(-40, 0), at(-40, 0), {1}},
        {at(40, 10), at(40, 10), {2}},
        {at(-40, 0), at(40, 0), {2}},     // slid onto the other item
        {at(-40, 0), at(0, 100), {}},     // slid off every item
        {at(0, 100), at(-40, 0), {}},     // began on no item: not taken
    };
    for (const Case& c : cases) {
        choices.tags.clear();
        touches().touchesBegan({1}, {c.down});
        // The finger moves to the lift point before lifting there, so the menu sees the slide.
        // From (-40, 0) to (40, 0) the choice passes from tag 1 to tag 2.
        touches().touchesMoved({1}, {c.up});
        touches().touchesEnded({1}, {c.up});
        EXPECT_EQ(choices.tags, c.chosen) << c.down.x << " to " << c.up.x;
        // The first item must not stay highlighted, whichever way the touch ended.
        EXPECT_FALSE(first->isSelected());
    }
}

TEST_F(MenuTest, ImagesFollowSelectionAndEnabling)
{
    struct Case {
        bool enabled;
        bool selectedState;
        eng::Node* shown;
    };
    // Disabled outranks selected: the last two rows show the same image. Each row sets both states
    // again, so none depends on the row before.
    const Case cases[] = {
        {true, false, normal},
        {true, true, selected},
        {false, false, disabled},
        {false, true, disabled},
    };
    for (const Case& c : cases) {
        first->setEnabled(c.enabled);
        if (c.selectedState)
            first->selected();
        else
            first->unselected();
        // Exactly one of the three images may be visible at a time.
        for (eng::Node* node : {normal, selected, disabled})
            EXPECT_EQ(node->isVisible(), node == c.shown);
    }
    EXPECT_EQ(first->getContentSize(), eng::Size(40, 40));
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndDisabledMenusTakeNothing)
{
    // The trace shows whether a touch was claimed at its start, which an empty list of tags alone
    // would not prove.
    touches().setTraceEnabled(true);
    first->setEnabled(false);
    touches().touchesBegan({1}, {at(-40, 0)});
    touches().touchesEnded({1}, {at(-40, 0)});
    // Each obstacle is lifted before the next is set, so each refusal has a single cause.
    first->setEnabled(true);
    menu->setEnabled(false);
    touches().touchesBegan({2}, {at(-40, 0)});
    touches().touchesEnded({2}, {at(-40, 0)});
    menu->setEnabled(true);
    // Hides the scene and not the menu itself: an invisible ancestor is enough to refuse the
    // touch.
    scene->setVisible(false);
    touches().touchesBegan({3}, {at(-40, 0)});
    touches().touchesEnded({3}, {at(-40, 0)});
    // Without this count, the loop below would also pass on an empty trace.
    ASSERT_EQ(touches().claimTrace().size(), 3u);
    for (const auto& record : touches().claimTrace())
        EXPECT_FALSE(record.claimed);
    EXPECT_TRUE(choices.tags.empty());
}

} // namespace
