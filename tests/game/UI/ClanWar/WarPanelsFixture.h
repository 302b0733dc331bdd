/*
 * Opens a war map before each test and lends the panel tests their shared tools: made-up player
 * records, taps, the texts on screen and canned replies. A tap runs from press through tapAt to
 * the director's dispatcher and ends with a frame, so a test can check the outcome at once. Text
 * checks go from shows through textsOf to collectTexts. SetUp has to succeed first, because it
 * fills overlay_ from the scene that openMap leaves in scene_. The request queue is emptied on
 * both sides of a test, so requests do not leak from one into the next.
 */
#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/WarMapActionsFixture.h"

// The war panels' tests: the reference war W on the world map (WarMapActionsFixture, with its
// dialog boxes) and its overlay, taps through the dispatcher and the panels' requests.
class WarPanelsFixture : public WarMapActionsFixture {
protected:
    // The queue is emptied last: whatever opening the map has queued is gone, and a later count
    // such as one sent request covers the test's own actions alone. A failed assertion here keeps
    // the test body from running.
    void SetUp() override
    {
        WarMapActionsFixture::SetUp();
        ASSERT_NE(openMap(MAP_MODEL_WAR, warW(2)), nullptr);
        overlay_ = scene_->getUILayer();
        ASSERT_NE(overlay_, nullptr);
        dropQueuedRequests();
    }

    void TearDown() override
    {
        dropQueuedRequests();
        WarMapActionsFixture::TearDown();
    }

    // Derives the figures from the pid, so that records differ: pid 12 gives G 2 and score 120.
    // The name must be non-null UTF-8, or json_pack yields null. The packed entry is released
    // here, not by the caller.
    static ZRPlayerStrongholdDataSource* record(int pid, int site, const char* name, int state = 1, bool vip = false)
    {
        json_t* entry = json_pack("{s:i,s:i,s:s,s:i,s:i,s:i,s:i,s:i,s:i,s:i}", "pid", pid, "site", site, "name", name,
                                  "state", state, "vip", vip ? 1 : 0, "G", pid % 10, "S", 1, "Z", 2, "score", pid * 10,
                                  "gem", 30);
        ZRPlayerStrongholdDataSource* player = ZRPlayerStrongholdDataSource::createWithJson(entry);
        json_decref(entry);
        return player;
    }

    static eng::Array* arrayOf(const std::vector<ZRPlayerStrongholdDataSource*>& players)
    {
        eng::Array* array = eng::Array::create();
        for (ZRPlayerStrongholdDataSource* player : players)
            array->addObject(player);
        return array;
    }

    void step() { eng::Director::getInstance()->stepFrame(0); }

    // Begins and ends the touch at one point, with a fresh finger id per tap, so no tap can be
    // taken for the continuation of an earlier one. The frame afterwards gives work left for the
    // next frame its turn.
    void tapAt(const eng::Point& at)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({finger_}, {at});
        touches.touchesEnded({finger_}, {at});
        ++finger_;
        step();
    }

    // A tap on the middle of the node, wherever it stands.
    void press(eng::Node* node)
    {
        const eng::Size& size = node->getContentSize();
        tapAt(node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2)));
    }

    // Every shadow label and bitmap label text under the node, depth first.
    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts)
    {
        // A shadow label counts as one text, so the walk stops here and does not go into the
        // labels it is built from.
        if (const auto* shadow = dynamic_cast<const ZRShadowLabel*>(node)) {
            if (shadow->isVisible())
                texts.push_back(shadow->getString());
            return;
        }
        if (const auto* label = dynamic_cast<const eng::LabelBMFont*>(node)) {
            if (label->isVisible())
                texts.push_back(label->getString());
        }
        // A hidden child cuts off everything under it. The node the walk starts from is not tested
        // this way, so textsOf on a hidden panel still lists its visible children's texts.
        for (const eng::Node* child : node->getChildren()) {
            if (child->isVisible())
                collectTexts(child, texts);
        }
    }

    static std::vector<std::string> textsOf(const eng::Node* node)
    {
        std::vector<std::string> texts;
        collectTexts(node, texts);
        return texts;
    }

    static bool shows(const eng::Node* node, const std::string& text)
    {
        const std::vector<std::string> texts = textsOf(node);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The queued requests answered with the reply text, in order; they are let go after.
    static void answerQueued(const char* route, const char* replyText)
    {
        // The list is taken once, before the first reply, so a request queued by a delivery is not
        // answered in this call. Requests with another route or no response object are dropped
        // unanswered.
        for (std::unique_ptr<ZRRequest>& request : takeQueuedRequests()) {
            if (std::string(request->getRoute()) != route || !request->getResponse())
                continue;
            json_t* reply = parseJson(replyText);
            // The data has to be in place before deliver runs. Each request gets a freshly parsed
            // reply, and the local reference is given up straight away.
            request->getResponse()->setData(reply);
            json_decref(reply);
            request->getResponse()->deliver();
        }
    }

    ZRTerrainUILayer* overlay_ = nullptr;
    int finger_ = 1;
};
