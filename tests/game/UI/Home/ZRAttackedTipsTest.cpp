/*
 * Checks the raid report that greets a player who was attacked, from its request for the battle
 * log to the rows and the honour total. show() puts a report on the scene and takes its single
 * request off the queue; answer() then feeds a made-up reply into that request, so the two must be
 * called in this order. The replies range from a full log through one shorter than the unread
 * count to refused and malformed ones. The last test looks at the layout only.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Home/AttackedTipsCell.h"
#include "UI/Home/ZRAttackedTips.h"
#include "Widget/ZRTableView.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

namespace {

// A battle log of ten raids, the i-th with the given honour taken and 3725 seconds ago.
std::string battleLog(const std::vector<int>& honour)
{
    std::string list;
    for (std::size_t i = 0; i < 10; ++i) {
        // Raids beyond the given honours carry no statInfo at all, so a short list also tests
        // entries without honour data. The log holds ten raids whatever is passed in.
        const std::string srank = i < honour.size() ? R"(, "statInfo": {"srank": )" + std::to_string(honour[i]) + "}" : "";
        // Raid 1 is the exception with a pass_time of 0, which gives the row test a time with
        // nothing to show.
        list += (i ? ", " : "") + std::string(R"({"pass_time": )") + (i == 1 ? "0" : "3725") +
                R"(, "data": {"user": {"name": "raider)" + std::to_string(i) + R"("})" + srank + "}}";
    }
    return R"({"code": 200, "list": [)" + list + "]}";
}

// Holds the request between show() and answer(). A second show() replaces it, so one report is
// handled at a time.
class ZRAttackedTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist", "role_big_img.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        dropQueuedRequests();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        eng::Director::getInstance()->stepFrame(0);
    }

    void TearDown() override
    {
        dropQueuedRequests();
        TestStage::close();
    }

    // The report on the scene, its request taken from the link.
    ZRAttackedTips* show(int count)
    {
        ZRAttackedTips* tips = ZRAttackedTips::create(count);
        scene_->addChild(tips);
        // Taking the requests off the queue leaves it empty, so each show() can expect exactly
        // one. It must ask for type 1 of the message list.
        auto requests = takeQueuedRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (!requests.empty()) {
            EXPECT_EQ(std::string(requests[0]->getRoute()), "player.msgHandler.list");
            EXPECT_EQ(requestBody(*requests[0]), R"({"type":1})");
            request_ = std::move(requests[0]);
        }
        return tips;
    }

    // The local reference is dropped before deliver(), so the response has to keep the data alive
    // by itself. Delivery runs the report's reply handling at once, and a bad reply takes the
    // report off the scene during this call.
    void answer(const std::string& reply)
    {
        ASSERT_NE(request_, nullptr);
        json_t* data = parseJson(reply);
        request_->getResponse()->setData(data);
        json_decref(data);
        request_->getResponse()->deliver();
    }

    eng::Scene* scene_ = nullptr;
    std::unique_ptr<ZRRequest> request_;
};

TEST_F(ZRAttackedTipsTest, ShowsTheFirstCountRaidsAndTheirHonour)
{
    struct Case {
        const char* name;
        std::vector<int> honour;
        std::string shown;  // after the rewrite for the digit atlas
        const char* atlas;
    };
    // Only the first count raids are summed. With count 2, 12 + 8 = 20 and the 100 is left out;
    // with count 3, -2 - 3 + 0 = -5 and the 40 is left out. Honour lost is written with a dot on
    // one atlas, while a gain or zero uses a minus sign on the other. Missing honour counts as 0.
    const Case cases[] = {
        {"two raids took 20", {12, 8, 100}, ".20", "number/number_8.png"},
        {"raids that gave 5", {-2, -3, 0, 40}, "-5", "number/number_6.png"},
        {"nothing taken", {0}, "-0", "number/number_6.png"},
        {"no honour in the log", {}, "-0", "number/number_6.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with three honours uses a count of 2, so that it too has an entry past the
        // limit.
        const int count = c.honour.size() == 3 ? 2 : 3;
        ZRAttackedTips* tips = show(count);
        answer(battleLog(c.honour));
        ASSERT_NE(tips->getTable(), nullptr);
        EXPECT_EQ(tips->numberOfCellsInTableView(tips->getTable()), static_cast<unsigned>(count));
        ASSERT_NE(tips->getScoreLabel(), nullptr);
        EXPECT_EQ(tips->getScoreLabel()->getString(), c.shown);
        EXPECT_EQ(tips->getScoreLabel()->getCharMapFile(), c.atlas);
        tips->removeFromParent();
    }
}

TEST_F(ZRAttackedTipsTest, RowsNameTheAttackerAndHowLongAgo)
{
    ZRAttackedTips* tips = show(3);
    answer(battleLog({1, 2, 3}));
    ZRTableView* table = tips->getTable();
    ASSERT_NE(table, nullptr);
    // 3725 seconds give 1 hour 2 minutes with the seconds dropped, followed by "前". A time of 0 is
    // formatted as "无" and still gets the suffix.
    const char* expected[][2] = {{"raider0", "1小时2分前"}, {"raider1", "无前"}, {"raider2", "1小时2分前"}};
    for (unsigned row = 0; row < 3; ++row) {
        auto* cell = dynamic_cast<AttackedTipsCell*>(table->cellAtIndex(row));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->getNameLabel()->getString(), expected[row][0]);
        EXPECT_EQ(cell->getTimeLabel()->getString(), expected[row][1]);
    }
}

// More unread raids than the log holds: the rows past its end stay empty.
TEST_F(ZRAttackedTipsTest, RowsBeyondTheLogAreEmpty)
{
    // The count of 12 exceeds the ten raids of the log. Index 9 is the last real one; index 11
    // must yield empty text and not read past the list. The total is 1, as only the first raid has
    // honour.
    ZRAttackedTips* tips = show(12);
    answer(battleLog({1}));
    EXPECT_EQ(tips->attackerAt(9), "raider9");
    EXPECT_EQ(tips->attackerAt(11), "");
    EXPECT_EQ(tips->timeTextAt(11), "");
    EXPECT_EQ(tips->honourTaken(), 1);
}

TEST_F(ZRAttackedTipsTest, ARefusedOrUnreadableLogClosesWithAToast)
{
    // In order: an error code, a missing list, a list that is an object and not an array, and a
    // reply that is no object at all.
    const char* replies[] = {R"({"code": 500})", R"({"code": 200})", R"({"code": 200, "list": {"a": 1}})", R"([])"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        ZRAttackedTips* tips = show(2);
        // The report removes itself while the reply is delivered. Without this reference it could
        // be freed before the checks that follow.
        const eng::RetainPtr<ZRAttackedTips> held(tips);
        ToastRecorder toasts;
        answer(reply);
        EXPECT_EQ(held->getParent(), nullptr);
        EXPECT_EQ(toasts.toasts().size(), 1u);
        EXPECT_EQ(held->getScoreLabel(), nullptr);
    }
}

// The troop picture heads the box at its left: inside the box, clear of the headline.
TEST_F(ZRAttackedTipsTest, TheTroopPictureStandsInsideTheBoxAndBesideTheHeadline)
{
    ZRAttackedTips* tips = show(1);
    answer(battleLog({1}));
    const eng::Sprite* box = nullptr;
    // The box is the first sprite among the report's children.
    for (const eng::Node* child : tips->getChildren())
        box = box ? box : dynamic_cast<const eng::Sprite*>(child);
    ASSERT_NE(box, nullptr);
    const eng::Sprite* troop = nullptr;
    const eng::LabelBMFont* headline = nullptr;
    for (const eng::Node* child : box->getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child);
        if (sprite && sprite->displayFrame() && sprite->displayFrame()->getName() == "soldier_b8.png")
            troop = sprite;
        headline = headline ? headline : dynamic_cast<const eng::LabelBMFont*>(child);
    }
    ASSERT_NE(troop, nullptr);
    ASSERT_NE(headline, nullptr);
    // Picture and headline are both children of the box, so their bounding boxes share its
    // coordinates and can be compared directly.
    const eng::Rect picture = troop->boundingBox();
    const eng::Size& inside = box->getContentSize();
    EXPECT_GE(picture.minX(), 0.0f);
    EXPECT_GE(picture.minY(), 0.0f);
    EXPECT_LE(picture.maxY(), inside.height);
    const eng::Rect title = headline->boundingBox();
    // Clear of each other on one axis is enough: the picture ends before the headline begins,
    // either across or upwards. Touching edges pass.
    EXPECT_TRUE(picture.maxX() <= title.minX() || picture.maxY() <= title.minY())
        << "picture up to (" << picture.maxX() << ", " << picture.maxY() << "), headline from (" << title.minX() << ", "
        << title.minY() << ")";
}

} // namespace
