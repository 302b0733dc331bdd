#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "Widget/ZRButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/WarMapFixture.h"

// The world map's actions and pushes: what the scene sends, the replies it is given, the
// boxes of its dialog and the pushes it is told of. The own player has 100 gems in war 31.
class WarMapActionsFixture : public WarMapFixture {
public:
    static constexpr int WarId = 31;

    void SetUp() override
    {
        WarMapFixture::SetUp();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setCurrentDiamond(100);
        store->setclanWarId(WarId);
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_UPDATE);
        store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_REVIVE);
        sent_.clear();
        dropQueuedRequests();
        WarMapFixture::TearDown();
    }

    // The requests sent since the last look, as "route body".
    std::vector<std::string> sent()
    {
        std::vector<std::string> texts;
        for (std::unique_ptr<ZRRequest>& request : takeQueuedRequests()) {
            texts.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
            sent_.push_back(std::move(request));
        }
        return texts;
    }

    // Answers the last request sent on the route with the reply's JSON text.
    void answer(const std::string& route, const char* reply)
    {
        sent();
        for (auto request = sent_.rbegin(); request != sent_.rend(); ++request) {
            if ((*request)->getRoute() != route)
                continue;
            ASSERT_NE((*request)->getResponse(), nullptr) << route;
            json_t* json = parseJson(reply);
            (*request)->getResponse()->setData(json);
            json_decref(json);
            (*request)->getResponse()->deliver();
            return;
        }
        FAIL() << "nothing was sent on " << route;
    }

    // Stores the payload as the server link does, then posts the push's tag.
    static void push(NOTIFYS_DATA_ID key, const char* tag, json_t* payload)
    {
        ZRResourcesManager::getInstance()->storePendingNotifyData(key, payload);
        json_decref(payload);
        eng::NotificationCenter::getInstance().postNotification(tag);
    }

    static void pushUpdate(json_t* payload)
    {
        push(NOTIFYS_DATA_CLAN_WAR_UPDATE, "NOTIFICATION_TAG_CLAN_WAR_UPDATE", payload);
    }

    // The texts of the boxes on show, bottom first.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (eng::Node* box : scene_->getDialogLayer()->getChildren()) {
            for (eng::Node* child : box->getChildren()) {
                if (auto* label = dynamic_cast<eng::LabelTTF*>(child))
                    texts.push_back(label->getString());
            }
        }
        return texts;
    }

    // Presses the button of the top box with that caption.
    void pressBoxButton(const char* caption)
    {
        const std::vector<eng::Node*>& boxes = scene_->getDialogLayer()->getChildren();
        ASSERT_FALSE(boxes.empty()) << "no box to press " << caption << " on";
        for (eng::Node* child : boxes.back()->getChildren()) {
            auto* button = dynamic_cast<ZRButton*>(child);
            if (button && captionOf(button) == caption) {
                button->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
                return;
            }
        }
        FAIL() << "the top box has no button " << caption;
    }

    static std::string captionOf(ZRButton* button)
    {
        for (eng::Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child))
                return label->getString();
        }
        return "";
    }

    static void stepSeconds(float seconds)
    {
        for (float passed = 0; passed < seconds - 1e-4f; passed += 0.25f)
            eng::Director::getInstance()->stepFrame(0.25f);
    }

    // The scene made on the stage; its own sign-up requests and the like start afresh.
    ZRTerrainScene* openMap(MAP_MODEL model, json_t* json)
    {
        scene_ = open(model, json);
        EXPECT_NE(scene_, nullptr);
        sent();
        return scene_;
    }

    ZRTerrainScene* scene_ = nullptr;
    std::vector<std::unique_ptr<ZRRequest>> sent_;
};
