#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

// What the friends screens post: the player ids of visits, attacks and friend requests, and
// the friend records of announced relationship changes.
class FriendNoticeRecorder : public eng::Object {
public:
    struct Change {
        int id = 0;
        int isFriend = -1;
    };

    FriendNoticeRecorder()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        centre.addObserver(this, eng::selector(&FriendNoticeRecorder::onChange),
                           "NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE");
        for (const char* tag : {"NOTIFICATION_TAG_UI_SHOW_USER_HOME", "NOTIFICATION_TAG_UI_SHOW_USER_GROUP",
                                "NOTIFICATION_TAG_NAVI_ATTACK_USER", "NOTIFICATION_TAG_NAVI_USER_HOME"})
            centre.addObserver(this, eng::selector(&FriendNoticeRecorder::onIdPosted), tag);
    }
    ~FriendNoticeRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    FriendNoticeRecorder(const FriendNoticeRecorder&) = delete;
    FriendNoticeRecorder& operator=(const FriendNoticeRecorder&) = delete;

    std::vector<Change> changes;
    // The posted ids in order; -1 for a notice without an integer.
    std::vector<int> ids;

private:
    void onChange(eng::Object* object)
    {
        auto* node = dynamic_cast<eng::Node*>(object);
        const auto* record = node ? static_cast<const json_t*>(node->getUserData()) : nullptr;
        Change change;
        change.id = static_cast<int>(json_integer_value(json_object_get(record, "id")));
        change.isFriend = static_cast<int>(json_integer_value(json_object_get(record, "is_friend")));
        changes.push_back(change);
    }
    void onIdPosted(eng::Object* object)
    {
        auto* value = dynamic_cast<eng::Integer*>(object);
        ids.push_back(value ? value->value() : -1);
    }
};

// A stage of the shipped asset pack at 1024 by 768 with one running scene that holds the
// toast overlay, and the player stores as a fresh account has them. The notification
// recorders of the navigation hub may also hear what the screens post; their requests are
// dropped with the others.
class FriendsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist", "uihub_home.plist", "friends.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        eng::Director* director = eng::Director::getInstance();
        director->setFrameSize(eng::Size(1024, 768));
        director->setDesignResolutionSize(eng::Size(1024, 768));
        VisibleArea::reset();
        resetStores();
        dropQueuedRequests();
        scene_ = eng::Scene::create();
        toasts_ = ZRMessageScreenOutput::getInstance();
        scene_->addChild(toasts_, 100);
        director->runWithScene(scene_);
        step(0);
    }

    void TearDown() override
    {
        dropQueuedRequests();
        resetStores();
        TestStage::close();
        VisibleArea::reset();
    }

    static void resetStores()
    {
        for (ZRResourcesManager* store : {ZRResourcesManager::getInstance(), ZRResourcesManager::getOtherInstance()}) {
            store->reset();
            store->setMainTech(nullptr);
            store->setMainRune(nullptr);
        }
        ZRResourcesManager* own = ZRResourcesManager::getInstance();
        own->setOtherUserNickName("");
        own->setOtherUserHonor(0);
        own->setOtherUserPid(0);
        own->setOtherUserVipDate(0);
        own->setOtherUserIsFriend(false);
        ZRBattleUnitDataSource::getInstance()->setisGroupBattleVisit(false);
    }

    static void step(float seconds) { eng::Director::getInstance()->stepFrame(seconds); }

    // The requests of one route sent since the last take; the others are dropped.
    static std::vector<std::unique_ptr<ZRRequest>> sentOn(const std::string& route)
    {
        std::vector<std::unique_ptr<ZRRequest>> matching;
        for (auto& request : takeQueuedRequests())
            if (route == request->getRoute())
                matching.push_back(std::move(request));
        return matching;
    }

    // Hands the reply (JSON text) to the request's response, as the link's dispatcher does.
    static void answer(ZRRequest& request, const std::string& reply)
    {
        ASSERT_NE(request.getResponse(), nullptr) << request.getRoute();
        json_t* data = parseJson(reply);
        request.getResponse()->setData(data);
        json_decref(data);
        request.getResponse()->deliver();
    }

    // The texts of the toasts on screen, oldest first.
    std::vector<std::string> toastTexts() const
    {
        std::vector<std::string> texts;
        for (eng::Node* child : toasts_->getChildren())
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child))
                texts.push_back(label->getString());
        return texts;
    }

    static void tap(const eng::Point& at)
    {
        static int finger = 1;
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({finger}, {at});
        touches.touchesEnded({finger}, {at});
        ++finger;
    }

    eng::Scene* scene_ = nullptr;
    ZRMessageScreenOutput* toasts_ = nullptr;
};
