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
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

// A home base built from a base reply over the test building configuration, with the
// requests it sends and the toasts it shows collected for the test.
class HomeBaseFixture : public ::testing::Test {
protected:
    struct Sent {
        std::string route;
        json_t* body;  // a reference of the test's own
        std::unique_ptr<ZRRequest> request;
    };

    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {ZR_TEST_FIXTURES "/home", "ZRConfig"});
        dropRequests();
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getOtherInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(100);
    }

    void TearDown() override
    {
        for (Sent& sent : sent_)
            json_decref(sent.body);
        sent_.clear();
        if (home_)
            home_->release();
        home_ = nullptr;
        dropRequests();
        TestStage::close();
    }

    static json_t* parse(const std::string& text) { return parseJson(text); }

    // buildings: the reply's building array as JSON text.
    ZRHomeActivity* makeHome(const std::string& buildings, ZR_MAP_SCENE_STATE state = ZR_MAP_SCENE_STATE_HOME)
    {
        json_t* reply = parse(R"({"code": 200, "player": {"name": "Ayla", "id": 7}, "buildings": )" + buildings + "}");
        home_ = new ZRHomeActivity(*reply, state);
        json_decref(reply);
        dropRequests();
        return home_;
    }

    ZRHomeScene* scene() const { return home_->getHomeScene(); }
    ZRMapObjectManager* manager() const { return scene()->getObjectManager(); }
    ZRMapBuilding* buildingAt(int x, int y) const { return manager()->buildingInCoordinate(ZRMapCoordinate(x, y)); }
    static ZRResourcesManager& store() { return *ZRResourcesManager::getInstance(); }

    // Moves the link's queued requests into the sent list, the daily gift's left out;
    // returns the routes just taken.
    std::vector<std::string> takeRoutes()
    {
        std::vector<std::string> routes;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            if (isDailyGiftRecordRequest(*request)) {
                delete request;
                continue;
            }
            routes.push_back(request->getRoute());
            sent_.push_back(Sent{request->getRoute(), json_incref(request->getMsg()), std::unique_ptr<ZRRequest>(request)});
        }
        return routes;
    }

    // The last request sent on the route; fails the test when there is none.
    Sent* lastSent(const std::string& route)
    {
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
        char* text = json_dumps(sent.body, JSON_SORT_KEYS | JSON_COMPACT);
        std::string result = text ? text : "";
        free(text);
        return result;
    }

    // Hands the reply to the request's handler, as the link does on the main thread.
    static void answer(Sent& sent, const std::string& reply)
    {
        ASSERT_NE(sent.request->getResponse(), nullptr);
        json_t* data = parse(reply);
        sent.request->getResponse()->setData(data);
        json_decref(data);
        sent.request->getResponse()->deliver();
    }

    static void dropRequests() { dropQueuedRequests(); }

    const std::vector<std::string>& toasts() const { return toasts_.toasts(); }
    void clearToasts() { toasts_.clear(); }

    ZRHomeActivity* home_ = nullptr;
    std::vector<Sent> sent_;
    ToastRecorder toasts_;
};
