/*
 * Builds a base map over the shop's test data and drives the shop's cards on it. Tests vary the
 * buildings on the map and the values in the player's store; items then come from
 * ZRHallShopDataManager's page lists and go into cards on a running scene. Replies are handed
 * straight to a request's response, and dialogs are read and pressed through the popup layer.
 * ShopCardFixture adds to ShopFixture's set-up and undoes its own part before the base tear-down,
 * which resets the director and drains the pool.
 */
#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/HomeMapScene.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

// Records the objects posted under some tags while alive.
class PostRecorder : public eng::Object {
public:
    explicit PostRecorder(std::vector<std::string> tags) : tags_(std::move(tags))
    {
        for (const std::string& tag : tags_)
            eng::NotificationCenter::getInstance().addObserver(
                this, eng::selector(&PostRecorder::onPost), tag, nullptr);
    }
    // One call takes back the observers of every tag, so the center is not left with a pointer to
    // a destroyed recorder.
    ~PostRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    // The posts in order: every tag's objects, null for none.
    int count() const { return static_cast<int>(objects_.size()); }
    const std::vector<eng::RetainPtr<eng::Object>>& objects() const { return objects_; }

private:
    // A post without an object adds a null entry, so count() still counts it.
    void onPost(eng::Object* object) { objects_.emplace_back(object); }

    std::vector<std::string> tags_;
    // Held by reference, so a test can still read an object after its poster has let it go.
    std::vector<eng::RetainPtr<eng::Object>> objects_;
};

// A base map on the shop's test configuration and lists, with the player store cleared and
// the requests the shop sends collected.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {folder(), ZR_TEST_FIXTURES "/shop", "ZRConfig", "android-img"});
        VisibleArea::reset();
        // The reset comes before the values below so that it cannot undo them.
        store().reset();
        store().setGuideStep(100);
        store().setVipDate(0);
        store().setTimeDelta(0);
        // Dropped before the scene is made: leftovers of earlier tests go, while anything
        // initial() queues stays for the test to see.
        dropQueuedRequests();
        auto* scene = new HomeMapScene();
        scene->init();
        // The pool takes over the reference that new gave, and scene_ holds one of its own, so the
        // scene outlives a drain during the test.
        scene->autorelease();
        scene_.reset(scene);
        scene_->initial();
    }

    void TearDown() override
    {
        dropQueuedRequests();
        // The scene's reference goes before the director and the pool, so the drain can free what
        // is left of it while the store and the stage are still set up.
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        store().reset();
        VisibleArea::reset();
        TestStage::close();
    }

    // A folder searched before the shop's fixtures; none by default.
    virtual std::string folder() const { return ZR_TEST_FIXTURES "/shop"; }

    static ZRResourcesManager& store() { return *ZRResourcesManager::getInstance(); }

    // Buildings go on tiles of their own, a row at a time.
    ZRMapBuilding* place(int type, int level = 1, bool boughtWithGems = false)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, level);
        EXPECT_NE(building, nullptr) << std::hex << type;
        if (!building)
            return nullptr;
        // Seven buildings to a row, five tiles apart both ways: the first goes to (4, 4), the
        // seventh to (34, 4) and the eighth to (4, 9). The counter moves only for a building that
        // was made, so a failure leaves no gap.
        building->setCoordinate(ZRMapCoordinate(4 + 5 * (placed_ % 7), 4 + 5 * (placed_ / 7)));
        ++placed_;
        // For other types boughtWithGems has no effect. The flag is set before the map gets the
        // tower, so it is already there when the tower is added.
        if (auto* tower = dynamic_cast<ZRMagicTower*>(building))
            tower->setGemFlag(boughtWithGems);
        scene_->getObjectManager()->addMapObject(building);
        // Gives up the creator's reference; the caller gets a borrowed pointer that lasts only
        // while the map keeps the building.
        building->release();
        return building;
    }

    void placeHall(int level) { place(ZR_BUILDING_HALL, level); }

    // The page's item of that type, or null.
    static eng::Dictionary* itemOf(eng::Array* items, int type)
    {
        // A null list skips the loop and gives null; with several items of the type, the first is
        // returned.
        for (std::size_t i = 0; items && i < items->count(); ++i) {
            auto* item = dynamic_cast<eng::Dictionary*>(items->objectAtIndex(i));
            if (ZRHallShopDataManager::itemType(item) == type)
                return item;
        }
        return nullptr;
    }

    static eng::Dictionary* pageItem(int page, int type) { return itemOf(ZRHallShopDataManager::getShopDataArray(page), type); }

    // Hands the reply to the request's handler, as the link does on the main thread.
    static void answer(ZRRequest& request, const std::string& reply)
    {
        // A failed assertion leaves only this function, so the test goes on with nothing
        // delivered. The request itself stays the caller's to delete.
        ASSERT_NE(request.getResponse(), nullptr);
        json_t* data = parseJson(reply);
        request.getResponse()->setData(data);
        json_decref(data);
        request.getResponse()->deliver();
    }

    eng::RetainPtr<HomeMapScene> scene_;
    ToastRecorder toasts_;
    // Starts at zero for each test, since GoogleTest makes a new fixture object for every one.
    int placed_ = 0;
};

#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "Widget/ZRButton.h"
#include "engine/controls/Control.h"
#include "engine/label/LabelProtocol.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"

// Cards filled on the shop's pages, with the popup manager held for the dialogs they ask.
class ShopCardFixture : public ShopFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it opens the search folders the sheets are found in, and its store
        // reset would otherwise come after the storage limits set below.
        ShopFixture::SetUp();
        for (const char* sheet : {"bg_hall.plist", "uihub_normal_1.plist", "uihub_normal_3.plist", "uihub_home.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        popups_.reset(ZRPopupPanelLayer::getInstance());
        stage_.reset(eng::Scene::create());
        eng::Director::getInstance()->runWithScene(stage_.get());
        eng::Director::getInstance()->stepFrame(0);
        store().setMaxGoldStorage(1000);
        store().setMaxEnergyStorage(1000);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, when popups_ may still be
        // null.
        if (popups_)
            popups_->hideDialog();
        popups_.reset();
        cards_.clear();
        stage_.reset();
        ShopFixture::TearDown();
    }

    ZRHallShopTableItemLayer* card(eng::Dictionary* item, int page)
    {
        ZRHallShopTableItemLayer* made = ZRHallShopTableItemLayer::create();
        EXPECT_NE(made, nullptr);
        made->initWithData(item, page);
        stage_->addChild(made);
        // A second reference beside the stage's, so a card taken off the stage can still be
        // checked.
        cards_.emplace_back(made);
        return made;
    }

    // The page's item at that place of its list.
    static eng::Dictionary* listItem(int page, std::size_t index)
    {
        eng::Array* items = ZRHallShopDataManager::getShopDataArray(page);
        // A missing list, an index past its end and an entry that is not a dictionary all give
        // null.
        return items && index < items->count() ? dynamic_cast<eng::Dictionary*>(items->objectAtIndex(index)) : nullptr;
    }

    static bool isGrey(eng::Sprite* sprite)
    {
        // Judged by the text of the fragment shader's source; a null sprite or one without a
        // program counts as not grey.
        eng::ShaderProgram* program = sprite ? sprite->getShaderProgram() : nullptr;
        return program && program->fragmentSource().find("0.299") != std::string::npos;
    }

    static std::string textOf(const eng::Node* node)
    {
        // A null node or one that is no label gives an empty string, the same as a label without
        // text.
        const auto* label = dynamic_cast<const eng::LabelProtocol*>(node);
        return label ? label->getString() : std::string();
    }

    // Every label text under the node, depth first.
    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts)
    {
        if (const auto* label = dynamic_cast<const eng::LabelProtocol*>(node))
            texts.push_back(label->getString());
        for (const eng::Node* child : node->getChildren())
            collectTexts(child, texts);
    }

    // The texts of the dialog on show; empty without one.
    std::vector<std::string> dialogTexts() const
    {
        std::vector<std::string> texts;
        // Only the last child is read, so with several dialogs open the texts are those of the one
        // added last.
        if (popups_->getDialogLayer()->getChildrenCount() > 0)
            collectTexts(popups_->getDialogLayer()->getChildren().back(), texts);
        return texts;
    }

    bool dialogSays(const std::string& text) const
    {
        // The whole text of a label must match: "Buy" does not find "Buy now".
        for (const std::string& shown : dialogTexts())
            if (shown == text)
                return true;
        return false;
    }

    // Presses button 1 (yes) or 2 (no) of the dialog on show.
    void answerDialog(int button)
    {
        // Stops here without a dialog, because back() on an empty list is undefined.
        ASSERT_GT(popups_->getDialogLayer()->getChildrenCount(), 0u);
        auto* pressed = dynamic_cast<eng::Control*>(popups_->getDialogLayer()->getChildren().back()->getChildByTag(button));
        ASSERT_NE(pressed, nullptr);
        // The event goes straight to the button's handlers, with no touch passing through the
        // scene.
        pressed->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    }

    eng::RetainPtr<ZRPopupPanelLayer> popups_;
    eng::RetainPtr<eng::Scene> stage_;
    std::vector<eng::RetainPtr<ZRHallShopTableItemLayer>> cards_;
};
