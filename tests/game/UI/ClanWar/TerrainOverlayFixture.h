#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Map/ZRTerrainDialogLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/WarMapFixture.h"

// The world-map overlay's tests: war W and the placement replies of the shipped map, taps
// through the director's dispatcher, and the texts of what the map's dialog shows.
class TerrainOverlayFixture : public WarMapFixture {
protected:
    static ZRTerrainUILayer* overlay(ZRTerrainScene* scene) { return scene->getUILayer(); }

    // A placement reply with the ally on node 2 and, unless ownNode is 0, the player.
    static json_t* placement(int ownNode, int reachMax)
    {
        json_t* signups = json_array();
        json_array_append_new(signups, json_pack("{s:i,s:i,s:i,s:s}", "pid", AllyId, "site", 1, "nodeId", 2, "name", "甲"));
        if (ownNode != 0)
            json_array_append_new(signups,
                                  json_pack("{s:i,s:i,s:i,s:s}", "pid", OwnId, "site", 1, "nodeId", ownNode, "name", "我"));
        return json_pack("{s:i,s:i,s:o}", "state", 1, "reach_max", reachMax, "signup", signups);
    }

    // Sets a field of the own player's entry of a war map made by warW or warMapOf.
    static json_t* withOwn(json_t* war, const char* key, json_t* value)
    {
        json_t* players = json_object_get(json_object_get(war, "data"), "player");
        for (std::size_t i = 0; i < json_array_size(players); ++i) {
            json_t* entry = json_array_get(players, i);
            if (json_integer_value(json_object_get(entry, "pid")) == OwnId)
                json_object_set(entry, key, value);
        }
        json_decref(value);
        return war;
    }

    static bool shows(const eng::Sprite* sprite, const char* frame)
    {
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }

    static eng::Point worldCentre(const eng::Node* node)
    {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point{size.width / 2, size.height / 2});
    }

    void tapAt(const eng::Point& at)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({nextTouch_}, {at});
        touches.touchesEnded({nextTouch_}, {at});
        ++nextTouch_;
        eng::Director::getInstance()->stepFrame(0);
    }

    void press(const eng::Node* button) { tapAt(worldCentre(button)); }

    // Two presses on a way-home button send one request for the own base: the first press
    // turns the button off.
    void pressTwiceForOneHomeRequest(ZRButton* back)
    {
        press(back);
        EXPECT_FALSE(back->isEnabled());
        press(back);
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_STREQ(sent[0]->getRoute(), "player.playerHandler.show");
        EXPECT_EQ(requestBody(*sent[0]), R"({"from_war":1})");
    }

    static void stepSeconds(float seconds)
    {
        const float frame = 1.0f / 60;
        for (float done = 0; done < seconds; done += frame)
            eng::Director::getInstance()->stepFrame(frame);
    }

    // The text of the dialog's last box; empty when none is up.
    static std::string dialogText(ZRTerrainScene* scene)
    {
        const std::vector<eng::Node*>& boxes = scene->getDialogLayer()->getChildren();
        if (!scene->getDialogLayer()->isVisible() || boxes.empty())
            return "";
        for (eng::Node* child : boxes.back()->getChildren()) {
            if (auto* text = dynamic_cast<eng::LabelTTF*>(child))
                return text->getString();
        }
        return "";
    }

    // The buttons of the dialog's last box, OK first.
    static std::vector<ZRButton*> dialogButtons(ZRTerrainScene* scene)
    {
        std::vector<ZRButton*> found;
        const std::vector<eng::Node*>& boxes = scene->getDialogLayer()->getChildren();
        if (boxes.empty())
            return found;
        for (eng::Node* child : boxes.back()->getChildren()) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                found.push_back(button);
        }
        return found;
    }

    static std::vector<eng::Node*> childrenAtDepth(const eng::Node* parent, int depth)
    {
        std::vector<eng::Node*> found;
        for (eng::Node* child : parent->getChildren()) {
            if (child->getZOrder() == depth)
                found.push_back(child);
        }
        return found;
    }

    int nextTouch_ = 100;
};
