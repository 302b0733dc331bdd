/*
 * Builds a small node tree for each entry of a table, runs LayoutCheck over it and compares the
 * kinds of the findings with the entry's list. Several entries differ from another in one
 * condition, such as a button being enabled or not, so that both a finding and its absence are
 * covered. The stage is opened before a tree is built and closed after the test has released it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "engine/controls/ControlButton.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Scale9Sprite.h"
#include "support/TestStage.h"

// The shell's layout check on small scenes made for each fault, and on sound ones.
namespace {

const eng::Rect Screen(0, 0, 1024, 768);

eng::LabelTTF* label(const std::string& text, const eng::Size& box = eng::Size())
{
    return eng::LabelTTF::create(text, "", 20, box, eng::TextAlignment::Left);
}

// The anchor at (0, 0) makes x and y the button's corner, so its rectangle can be read off the
// arguments: button(990, 300, 100, 50) spans x from 990 to 1090, past the screen's 1024.
eng::ControlButton* button(float x, float y, float width, float height)
{
    eng::ControlButton* button = eng::ControlButton::create(eng::Scale9Sprite::create());
    button->setPreferredSize(eng::Size(width, height));
    button->setAnchorPoint(eng::Point(0, 0));
    button->setPosition(x, y);
    return button;
}

eng::Scale9Sprite* frame(float width, float height)
{
    eng::Scale9Sprite* frame = eng::Scale9Sprite::create();
    frame->setContentSize(eng::Size(width, height));
    frame->setAnchorPoint(eng::Point(0, 0));
    return frame;
}

struct LayoutCase {
    const char* name;
    std::function<void(eng::Node& scene)> build;
    // Compared as a whole, so order and repeats count; empty means that the check must find
    // nothing.
    std::vector<std::string> kinds;
};

const LayoutCase layoutCases[] = {
    {"ASoundScreenHasNoFinding",
     [](eng::Node& scene) {
         // The title spans 10 to 210 by 10 to 50 inside the 300 by 100 card, and one button ends
         // at 500 where the next starts at 510.
         eng::Scale9Sprite* card = frame(300, 100);
         eng::LabelTTF* title = label("金矿", eng::Size(200, 40));
         title->setAnchorPoint(eng::Point(0, 0));
         title->setPosition(10, 10);
         card->addChild(title);
         scene.addChild(card);
         scene.addChild(button(400, 100, 100, 50));
         scene.addChild(button(510, 100, 100, 50));
     },
     {}},
    {"TextTallerThanItsBoxIsCut",
     [](eng::Node& scene) { scene.addChild(label("第一行\n第二行\n第三行", eng::Size(200, 30))); },
     {"label-taller"}},
    {"TextRunningPastTheCardItSitsOn",
     [](eng::Node& scene) {
         eng::Scale9Sprite* card = frame(100, 80);
         eng::LabelTTF* name = label("一个比卡片宽得多的名字");
         name->setAnchorPoint(eng::Point(0, 0));
         name->setPosition(10, 10);
         card->addChild(name);
         scene.addChild(card);
     },
     {"label-past-panel"}},
    {"ACharacterNoFaceHas", [](eng::Node& scene) { scene.addChild(label("金\U0010FFFD")); }, {"missing-glyph"}},
    {"TwoButtonsOfOneScreenOverlap",
     [](eng::Node& scene) {
         // In x, 100 to 200 meets 150 to 250, and in y, 100 to 150 meets 120 to 170: the two share
         // 50 by 30.
         scene.addChild(button(100, 100, 100, 50));
         scene.addChild(button(150, 120, 100, 50));
     },
     {"controls-overlap"}},
    {"ButtonsOfAPanelOverAnotherScreenAreNotCompared",
     [](eng::Node& scene) {
         // The same two rectangles as in the case before, but under separate layers.
         eng::Layer* below = eng::Layer::create();
         below->addChild(button(100, 100, 100, 50));
         eng::Layer* panel = eng::Layer::create();
         panel->addChild(button(150, 120, 100, 50));
         scene.addChild(below);
         scene.addChild(panel);
     },
     {}},
    {"AButtonHalfOffTheScreen", [](eng::Node& scene) { scene.addChild(button(990, 300, 100, 50)); },
     {"control-off-screen"}},
    {"AButtonWhollyOffTheScreenIsNotSeen", [](eng::Node& scene) { scene.addChild(button(1100, 300, 100, 50)); }, {}},
    {"ATranslucentPanelOverAnother",
     [](eng::Node& scene) {
         scene.addChild(frame(600, 400));
         eng::Scale9Sprite* over = frame(500, 300);
         over->setOpacity(128);
         scene.addChild(over);
     },
     {"translucent-frame"}},
    {"HiddenNodesAreNotLookedAt",
     [](eng::Node& scene) {
         // Only the parent is hidden; its children, each a finding in another case, stay visible
         // themselves, so the check has to skip the whole subtree.
         eng::Node* hidden = eng::Node::create();
         hidden->setVisible(false);
         hidden->addChild(label("第一行\n第二行\n第三行", eng::Size(200, 30)));
         hidden->addChild(button(990, 300, 100, 50));
         scene.addChild(hidden);
     },
     {}},
    {"ADisabledButtonTakesNoTouch",
     [](eng::Node& scene) {
         eng::ControlButton* off = button(990, 300, 100, 50);
         off->setEnabled(false);
         scene.addChild(off);
     },
     {}},
};

class LayoutCheckTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override { TestStage::open(ZR_TEST_FIXTURES, {}); }
    void TearDown() override { TestStage::close(); }
};

TEST_P(LayoutCheckTest, ReportsWhatAPlayerWouldSeeAmiss)
{
    eng::Node* scene = eng::Node::create();
    // Holds the tree through the check; the expectation below is not fatal, so the release is
    // reached after a mismatch too.
    scene->retain();
    GetParam().build(*scene);
    LayoutCheck check(Screen);
    std::vector<std::string> kinds;
    for (const LayoutCheck::Finding& finding : check.inspect(*scene))
        kinds.push_back(finding.kind);
    EXPECT_EQ(kinds, GetParam().kinds);
    scene->release();
}

// The entry's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, LayoutCheckTest, ::testing::ValuesIn(layoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
