#pragma once

#include <gtest/gtest.h>

#include "UI/Kit/VisibleArea.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/TestStage.h"

// The item catalogue of tests/fixtures/item_widgets (a rune of three layers, runes whose
// pictures are broken in each way, troops of kinds 2, 3 and 11, a box, gold, elixir, gems
// and crystal), the widget fonts, and blank frames of known sizes for every picture the item
// widgets draw, on a running scene.
class ItemWidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/item_widgets", "tests/fixtures/widgets"});
        VisibleArea::reset();
        const struct {
            const char* name;
            float width;
            float height;
        } frames[] = {
            {"rune_base.png", 60, 50},       {"rune_middle.png", 40, 30},       {"rune_top.png", 20, 10},
            {"soldier_h.png", 100, 90},      {"btn_info.png", 30, 30},          {"bg_smallboxtitle.png", 80, 20},
            {"icon_lever.png", 12, 12},      {"troop_card.png", 70, 70},        {"box_card.png", 64, 64},
            {"gold_card.png", 50, 50},       {"elixir_card.png", 50, 50},       {"gem_card.png", 50, 50},
            {"crystal_card.png", 50, 50},    {"icon_crystal_info.png", 200, 160}, {"soldier_s3.png", 80, 100},
            {"role_shadow.png", 20, 10},     {"icon_golds.png", 60, 40},        {"icon_waters.png", 60, 40},
            {"icon_gem_b.png", 60, 40},      {"bg_myclub.png", 100, 60},        {"bg_mylook_dialog_2.png", 60, 80},
            {"btn_box2_red.png", 100, 40},   {"btn_box2_green.png", 100, 40},   {"btn_box2_blue.png", 100, 40},
        };
        for (const auto& frame : frames)
            TestStage::addBlankFrame(frame.name, frame.width, frame.height);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override
    {
        TestStage::close();
        VisibleArea::reset();
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    // One tap: down and up at the point.
    static void tap(int id, const eng::Point& point)
    {
        touches().touchesBegan({id}, {point});
        touches().touchesEnded({id}, {point});
    }

    eng::Scene* scene_ = nullptr;
};
