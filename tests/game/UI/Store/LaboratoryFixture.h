#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Data/PackageRuneRecord.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/Taps.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

// Counts the posts of one notification tag.
class TagCounter : public eng::Object {
public:
    explicit TagCounter(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagCounter::onTag), tag);
    }
    ~TagCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    TagCounter(const TagCounter&) = delete;
    TagCounter& operator=(const TagCounter&) = delete;

    void onTag(eng::Object*) { ++posts; }
    int posts = 0;
};

// The laboratory panel opened with the shipped asset pack over a bare scene that holds the
// popup manager, the requests it queues answered by hand, and the player store emptied at
// both ends.
class LaboratoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "battle_overlay.plist", "battle_end.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        VisibleArea::reset();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->getRunningScene()->addChild(ZRPopupPanelLayer::getInstance());
        store()->reset();
        dropQueuedRequests();
    }

    void TearDown() override
    {
        if (panel_)
            panel_->removeFromParent();
        panel_ = nullptr;
        dropQueuedRequests();
        store()->reset();
        TestStage::close();
        VisibleArea::reset();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    // The store's bag runes as "id" x count, in list order: "p2011x1 p2031x2".
    static std::string bagIds()
    {
        std::string ids;
        json_t* runes = store()->getPackageRunes();
        for (size_t index = 0; index < json_array_size(runes); ++index) {
            const PackageRuneRecord record(runes, static_cast<int>(index));
            ids += (ids.empty() ? "" : " ") + record.getId() + "x" + std::to_string(record.getCount());
        }
        return ids;
    }

    // The four technologies at these levels and success percentages.
    static void setTechnologies(int level, int per, MAIN_TECHNOLOGY technology = MAIN_TECHNOLOGY_COLLECT)
    {
        json_t* technologies = json_array();
        for (int line = 0; line < 4; ++line)
            json_array_append_new(technologies, json_pack("{s:i, s:i, s:i}", "type", line, "level",
                                                          line == technology ? level : 0, "per", per));
        store()->setMainTech(technologies);
        json_decref(technologies);
    }

    // Opens the panel over the scene; its rune-list request stays queued.
    ZRTechnologyPanel* openPanel()
    {
        panel_ = ZRTechnologyPanel::createWithConfig();
        EXPECT_NE(panel_, nullptr);
        if (panel_)
            eng::Director::getInstance()->getRunningScene()->addChild(panel_);
        step();
        return panel_;
    }

    // Opens the panel and answers its rune list with these holes and bag runes.
    ZRTechnologyPanel* openWithRunes(const std::string& holes, const std::string& packages)
    {
        if (!openPanel())
            return nullptr;
        answerOnly("player.runeHandler.list",
                   R"({"code": 200, "ret": {"runes": )" + holes + R"(, "packages": )" + packages + "}}");
        return panel_;
    }

    static void step(float seconds = 1.0f / 60)
    {
        for (float elapsed = 0; elapsed < seconds; elapsed += 1.0f / 60)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    static void deliver(ZRRequest& request, const std::string& reply)
    {
        json_t* data = parseJson(reply);
        request.getResponse()->setData(data);
        json_decref(data);
        request.getResponse()->deliver();
    }

    // Expects exactly one queued request, of that route, and answers it.
    void answerOnly(const char* route, const std::string& reply)
    {
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_STREQ(sent[0]->getRoute(), route);
        deliver(*sent[0], reply);
    }

    // "route body" of every request queued since the last take.
    static std::vector<std::string> sentRequests()
    {
        std::vector<std::string> lines;
        for (const auto& request : takeQueuedRequests())
            lines.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
        return lines;
    }

    // The texts of the dialog's TTF labels, message first; empty without a dialog.
    std::vector<std::string> dialogTexts() const
    {
        std::vector<std::string> texts;
        ZRMaskLayer* dialog = panel_ ? panel_->getDialog() : nullptr;
        if (!dialog || dialog->getChildren().empty())
            return texts;
        for (eng::Node* child : dialog->getChildren()[0]->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child))
                texts.push_back(label->getString());
        }
        return texts;
    }

    std::string dialogText() const
    {
        const std::vector<std::string> texts = dialogTexts();
        return texts.empty() ? std::string() : texts[0];
    }

    // The dialog's buttons, left to right as added.
    std::vector<eng::Node*> dialogButtons() const
    {
        std::vector<eng::Node*> buttons;
        ZRMaskLayer* dialog = panel_ ? panel_->getDialog() : nullptr;
        if (!dialog || dialog->getChildren().empty())
            return buttons;
        for (eng::Node* child : dialog->getChildren()[0]->getChildren()) {
            if (!dynamic_cast<eng::LabelTTF*>(child))
                buttons.push_back(child);
        }
        return buttons;
    }

    // The configuration entry of a technology, as the cache (and so the panel) holds it.
    static eng::Dictionary* technologyLevel(int technology, int level)
    {
        eng::Array* config = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
        return config->dictionaryAtIndex(static_cast<std::size_t>(technology))
            ->dictionaryForKey("levels")
            ->dictionaryForKey(std::to_string(level));
    }

    ZRTechnologyPanel* panel_ = nullptr;
};
