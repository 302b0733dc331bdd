/*
 * Builds a home from a JSON reply and lets a test play the server's part. Code under test queues
 * requests in the network service; takeRoutes moves them into the fixture, lastSent finds one by
 * route, and answer feeds a reply to its handler. Requests taken from the queue then belong to the
 * fixture. The network service, the resource managers and the notification centre are shared, so
 * both ends of a test clear what they hold. A test calls makeHome before it uses the scene,
 * manager or building accessors, which dereference the home unchecked.
 */
#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRHomeScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

// A home base built from a base reply over the test building configuration, with the
// requests it sends and the toasts it shows collected for the test.
class HomeBaseFixture : public ::testing::Test {
protected:
    // The request is deleted with its entry, but the body is a plain counted pointer, so TearDown
    // must release it by hand before the list is cleared.
    struct Sent {
        std::string route;
        json_t* body;  // a reference of the test's own
        std::unique_ptr<ZRRequest> request;
    };

    class ToastRecorder : public eng::Object {
    public:
        void onToast(eng::Object* object)
        {
            auto* text = dynamic_cast<eng::String*>(object);
            // An object that isn't a string is recorded as an empty text, so the number of toasts
            // stays right.
            toasts.push_back(text ? text->text() : std::string());
        }
        std::vector<std::string> toasts;
    };

    static constexpr const char* kToastTag = "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT";

    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/home", "ZRConfig"});
        // Cached building configuration is dropped after the search paths change, so the next
        // lookup reads the test files.
        ZRMapBuildingFactory::purgeConfig();
        dropRequests();
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getOtherInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(100);
        // Removes whatever the resets and the guide step may have queued, so a test starts with an
        // empty queue.
        dropRequests();
        eng::NotificationCenter::getInstance().addObserver(&toasts_, eng::selector(&ToastRecorder::onToast), kToastTag);
    }

    void TearDown() override
    {
        // The recorder is a member of the fixture, so the notification centre must let go of it
        // before the fixture is destroyed.
        eng::NotificationCenter::getInstance().removeObserver(&toasts_, kToastTag);
        for (Sent& sent : sent_)
            json_decref(sent.body);
        sent_.clear();
        // Stays null in a test that never called makeHome.
        if (home_)
            home_->release();
        home_ = nullptr;
        // Comes after the home is released, to catch requests queued while it shuts down.
        dropRequests();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::FileUtils::resetInstance();
    }

    // Returns a new reference that the caller must release, or null with a recorded failure when
    // the text isn't valid JSON.
    static json_t* parse(const std::string& text)
    {
        json_error_t error;
        json_t* value = json_loads(text.c_str(), 0, &error);
        EXPECT_NE(value, nullptr) << error.text << " in " << text;
        return value;
    }

    // buildings: the reply's building array as JSON text.
    ZRHomeActivity* makeHome(const std::string& buildings, ZR_MAP_SCENE_STATE state = ZR_MAP_SCENE_STATE_HOME)
    {
        // The argument is pasted in as it is, so "[]" gives a base without buildings.
        json_t* reply = parse(R"({"code": 200, "player": {"name": "Ayla", "id": 7}, "buildings": )" + buildings + "}");
        home_ = new ZRHomeActivity(*reply, state);
        json_decref(reply);
        // Requests sent while the home loads are thrown away, so later routes come from the test's
        // own actions.
        dropRequests();
        return home_;
    }

    ZRHomeScene* scene() const { return home_->getHomeScene(); }
    ZRMapObjectManager* manager() const { return scene()->getObjectManager(); }
    ZRMapBuilding* buildingAt(int x, int y) const { return manager()->buildingInCoordinate(ZRMapCoordinate(x, y)); }
    static ZRResourcesManager& store() { return *ZRResourcesManager::getInstance(); }

    // Moves the link's queued requests into the sent list; returns the routes just taken.
    std::vector<std::string> takeRoutes()
    {
        std::vector<std::string> routes;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            routes.push_back(request->getRoute());
            // json_incref returns its argument, so the entry gains its own hold on the body in the
            // same expression. The unique_ptr takes over the request, and a second call returns
            // only what was queued since.
            sent_.push_back(Sent{request->getRoute(), json_incref(request->getMsg()), std::unique_ptr<ZRRequest>(request)});
        }
        return routes;
    }

    // The last request sent on the route; fails the test when there is none.
    Sent* lastSent(const std::string& route)
    {
        // The result points into the sent list. A later call that takes more requests can move the
        // list's storage, so the pointer should be used before then.
        takeRoutes();
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
            if (it->route == route)
                return &*it;
        }
        ADD_FAILURE() << "no request on " << route;
        return nullptr;
    }

    static std::string bodyText(const Sent& sent)
    {
        // Sorted keys and no blanks make the text independent of insertion order: a body built as
        // b then a prints as {"a":2,"b":1}. The buffer is allocated by jansson and freed here.
        char* text = json_dumps(sent.body, JSON_SORT_KEYS | JSON_COMPACT);
        std::string result = text ? text : "";
        free(text);
        return result;
    }

    // Hands the reply to the request's handler, as the link does on the main thread.
    static void answer(Sent& sent, const std::string& reply)
    {
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_NE(sent.request->getResponse(), nullptr);
        json_t* data = parse(reply);
        sent.request->getResponse()->setData(data);
        // The local reference is given up before delivery, so the handler works on the response's
        // own hold on the data.
        json_decref(data);
        sent.request->getResponse()->deliver();
    }

    static void dropRequests()
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
    }

    const std::vector<std::string>& toasts() const { return toasts_.toasts; }
    void clearToasts() { toasts_.toasts.clear(); }

    ZRHomeActivity* home_ = nullptr;
    std::vector<Sent> sent_;
    ToastRecorder toasts_;
};
