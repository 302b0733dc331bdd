/*
 * Plays the server for the daily gift popup and checks what the player would see. SetUp puts the
 * popup on the stage and catches the record request it sends; a test answers that request to show
 * the popup or keep it hidden. Calls to getGift() then send take requests, answered one by one,
 * and the results are read from the store, the toasts and the close notices. The record must be
 * answered before the reward rows are looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Social/ZRDailyGiftLayer.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "tests/game/UI/Social/MailFixture.h"
#include "tests/support/ToastRecorder.h"

namespace {

constexpr const char* kRecordRoute = "mission.missionHandler.getDailyLogins";
constexpr const char* kTakeRoute = "mission.missionHandler.getLoginReward";
// Today has three amounts and tomorrow one, with gems of 5 and 10, so a row filled from the wrong
// day would show.
constexpr const char* kNotTaken = R"({"code": 200, "ret": {"today": {"got": 0, "reward": {"gold": 1000, "ex": 800, "gem": 5}},
                                     "tomorrow": {"gold": 0, "ex": 0, "gem": 10}}})";

// Counts the store's resource tags, to see that every amount is credited.
class ResourceTagCounter : public eng::Object {
public:
    // The three tags share one handler, so the count is their sum and does not tell which resource
    // was updated.
    ResourceTagCounter()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        for (const char* tag : {"NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE", "NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE",
                                "NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE"})
            centre.addObserver(this, eng::selector(&ResourceTagCounter::onTag), tag);
    }
    ~ResourceTagCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    int count = 0;

private:
    void onTag(eng::Object*) { ++count; }
};

class ZRDailyGiftLayerTest : public MailFixture {
protected:
    void SetUp() override
    {
        // The base runs first: it drops requests already queued, so the count of one below covers
        // the popup's own request alone.
        MailFixture::SetUp();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setMaxGoldStorage(100000);
        store->setMaxEnergyStorage(100000);
        gift_ = ZRDailyGiftLayer::create();
        ASSERT_NE(gift_, nullptr);
        scene_->addChild(gift_);
        auto records = sentOn(kRecordRoute);
        ASSERT_EQ(records.size(), 1u);
        record_ = std::move(records[0]);
    }

    // The request stays in record_ after an answer, so a test can answer it again with another
    // reply.
    void answerRecord(const std::string& reply) { answer(*record_, reply); }

    // The icons of a reward row, by frame name, left to right.
    static std::vector<std::string> icons(const eng::Node* row)
    {
        std::vector<std::string> names;
        // Names come out in the order of the children, without a look at their x, and children
        // that show none of the three frames are skipped.
        for (eng::Node* child : row->getChildren())
            for (const char* frame : {"icon_golds.png", "icon_waters.png", "icon_gem_b.png"})
                if (auto* sprite = dynamic_cast<eng::Sprite*>(child);
                    sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame)))
                    names.push_back(frame);
        return names;
    }

    static std::vector<std::string> amounts(const eng::Node* row)
    {
        std::vector<std::string> texts;
        for (eng::Node* child : row->getChildren())
            if (auto* number = dynamic_cast<eng::LabelAtlas*>(child))
                texts.push_back(number->getString());
        return texts;
    }

    ZRDailyGiftLayer* gift_ = nullptr;
    std::unique_ptr<ZRRequest> record_;
    ToastRecorder toastsPosted_;
    // The base's notices_ hears the same notices on its own; here just the close notices are read.
    MailNoticeRecorder closes_;
};

TEST_F(ZRDailyGiftLayerTest, StaysHiddenUntilTheRecordSaysTodaysGiftIsNotTaken)
{
    EXPECT_FALSE(gift_->isVisible());
    EXPECT_EQ(requestBody(*record_), "{}");
    answerRecord(kNotTaken);
    ASSERT_TRUE(gift_->isVisible());
    ASSERT_NE(gift_->getPanel(), nullptr);
    EXPECT_EQ(icons(gift_->getTodayRow()), (std::vector<std::string>{"icon_golds.png", "icon_waters.png", "icon_gem_b.png"}));
    EXPECT_EQ(amounts(gift_->getTodayRow()), (std::vector<std::string>{"1000", "800", "5"}));
    // Tomorrow's amounts come from "tomorrow" itself, drawn smaller.
    EXPECT_EQ(icons(gift_->getTomorrowRow()), std::vector<std::string>{"icon_gem_b.png"});
    EXPECT_EQ(amounts(gift_->getTomorrowRow()), std::vector<std::string>{"10"});
    EXPECT_FLOAT_EQ(gift_->getTomorrowRow()->getScale(), 0.7f);
}

TEST_F(ZRDailyGiftLayerTest, ATakenGiftOrAFailedRecordNeverShows)
{
    // Three ways to stay hidden: a gift already taken, an error code, and a success code without
    // "ret". One popup takes all three replies in turn, so none may leave a panel behind for the
    // next.
    for (const char* reply : {R"({"code": 200, "ret": {"today": {"got": 1, "reward": {"gold": 5}}, "tomorrow": {}}})",
                              R"({"code": 500})", R"({"code": 200})"}) {
        SCOPED_TRACE(reply);
        answerRecord(reply);
        EXPECT_FALSE(gift_->isVisible());
        EXPECT_EQ(gift_->getPanel(), nullptr);
    }
}

TEST_F(ZRDailyGiftLayerTest, RowsLeaveOutAmountsOfZeroAndAnEmptyRewardIsAnEmptyRow)
{
    // Gold and water are absent here rather than 0, and must be left out just the same.
    answerRecord(R"({"code": 200, "ret": {"today": {"got": 0, "reward": {"gem": 30}}, "tomorrow": {}}})");
    EXPECT_EQ(icons(gift_->getTodayRow()), std::vector<std::string>{"icon_gem_b.png"});
    // An empty reward still yields a row node, so callers get a width of 0 instead of a null row.
    EXPECT_TRUE(gift_->getTomorrowRow()->getChildren().empty());
    EXPECT_FLOAT_EQ(gift_->getTomorrowRow()->getContentSize().width, 0);
}

TEST_F(ZRDailyGiftLayerTest, TwoPressesAreAnsweredOnTheirOwnTheFirstCreditsAndCloses)
{
    answerRecord(kNotTaken);
    gift_->getGift();
    // The second press goes out while the first is unanswered, which gives two requests.
    gift_->getGift();
    auto takes = sentOn(kTakeRoute);
    ASSERT_EQ(takes.size(), 2u);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const unsigned goldBefore = store->getCurrentGold();
    // Made just before the answer, so updates from the setup are not counted.
    ResourceTagCounter tags;
    answer(*takes[0], R"({"code": 200, "ret": {"gold": 1000, "ex": 0, "gem": 5}})");
    EXPECT_EQ(store->getCurrentGold(), goldBefore + 1000);
    // The water is credited with its 0 as well.
    EXPECT_EQ(tags.count, 3);
    EXPECT_FALSE(gift_->isVisible());
    ASSERT_EQ(closes_.closed.size(), 1u);
    EXPECT_EQ(closes_.closed[0], gift_);
    // The popup is already hidden and its close notice posted when this answer comes. The scene
    // still holds the node, since the recorder merely notes the notice, and the late reply must
    // still produce its own toast.
    answer(*takes[1], R"({"code": 5000})");
    EXPECT_EQ(toastsPosted_.toasts(),
              (std::vector<std::string>{"恭喜你，领取奖励成功！", "您今天已领取过礼包哦，请勿重复领取！"}));
}

TEST_F(ZRDailyGiftLayerTest, AFailedTakeKeepsThePopupOpen)
{
    answerRecord(kNotTaken);
    gift_->getGift();
    auto takes = sentOn(kTakeRoute);
    ASSERT_EQ(takes.size(), 1u);
    // A failure must leave the popup visible and post no close notice, so the player can press
    // again.
    answer(*takes[0], R"({"code": 503})");
    EXPECT_TRUE(gift_->isVisible());
    EXPECT_EQ(toastsPosted_.toasts(), std::vector<std::string>{"领取失败，请稍后重试！"});
    EXPECT_TRUE(closes_.closed.empty());
}

} // namespace
