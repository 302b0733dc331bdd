#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

// Keeps the objects of every post of one tag while it is alive; it stops listening when it
// goes, so the process's notification centre keeps no observer of it.
class TagRecorder : public eng::Object {
public:
    explicit TagRecorder(const std::string& tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagRecorder::onTag), tag);
    }
    ~TagRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    TagRecorder(const TagRecorder&) = delete;
    TagRecorder& operator=(const TagRecorder&) = delete;

    int count() const { return static_cast<int>(objects_.size()); }
    // The object of the post, null for a post without one.
    eng::Object* object(std::size_t post) const { return objects_.at(post).get(); }
    // The order of posts across recorders, from a counter they share.
    const std::vector<int>& order() const { return order_; }

    static int& sequence()
    {
        static int next = 0;
        return next;
    }

private:
    void onTag(eng::Object* object)
    {
        objects_.emplace_back(object);
        order_.push_back(++sequence());
    }

    std::vector<eng::RetainPtr<eng::Object>> objects_;
    std::vector<int> order_;
};

// The battle overlays' stage: the shipped sheets and fonts, a running scene whose child of tag
// 444 stands in for the interface root, a fresh battle record and a player store whose
// tutorial is done.
class BattleOverlayStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        VisibleArea::reset();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "battle_overlay.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        store()->reset();
        store()->setGuideStep(100);
        record()->resetData();
        dropQueuedRequests();
        scene_ = eng::Scene::create();
        root_ = eng::Layer::create();
        scene_->addChild(root_.get(), 0, UILayer::Tag);
        eng::Director::getInstance()->runWithScene(scene_.get());
        eng::Director::getInstance()->stepFrame(0);
    }

    void TearDown() override
    {
        record()->resetData();
        store()->setOverLayer(nullptr);
        root_.reset();
        scene_.reset();
        dropQueuedRequests();
        VisibleArea::reset();
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }
    static ZRBattleUnitDataSource* record() { return ZRBattleUnitDataSource::getInstance(); }

    // The record's troop list: one entry per (kind, count, level).
    static void setTroops(const std::vector<std::vector<int>>& troops)
    {
        eng::Array* list = eng::Array::create();
        for (const std::vector<int>& troop : troops)
            list->addObject(ZRBattleUnitItem::create(troop[0], static_cast<unsigned>(troop[1]),
                                                     static_cast<unsigned>(troop[2])));
        record()->setDataSource(list);
    }

    // Frames of the given length, as many as asked.
    static void step(float seconds, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->stepFrame(seconds);
    }

    static void post(const char* tag, eng::Object* object = nullptr)
    {
        eng::NotificationCenter::getInstance().postNotification(tag, object);
    }

    eng::RetainPtr<eng::Scene> scene_;
    eng::RetainPtr<eng::Layer> root_;
};
