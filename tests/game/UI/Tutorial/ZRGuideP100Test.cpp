/*
 * Tests the tutorial's naming dialog with requests caught from the queue and replies written by
 * hand. SetUp stands at step 18, opens the dialog and puts its opening request aside, so that a
 * test can answer it or leave it. A test then types or presses, calls take() to see what was sent,
 * and calls answer() to deliver a reply. That order matters: answer() works on the requests that
 * take() has stored, oldest first, and fails if there are none.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRResponse.h"
#include "UI/Tutorial/ZRGuideP100.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/editbox/EditBox.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/game/UI/Tutorial/GuideStageFixture.h"
#include "tests/support/QueuedRequests.h"

namespace {

// Written the way take() builds its strings: the route, a space, then the body, here an empty
// object.
constexpr const char* kRandomName = R"(player.playerHandler.randName {})";

class ZRGuideP100Test : public GuideStageFixture {
protected:
    void SetUp() override
    {
        GuideStageFixture::SetUp();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        arriveAtStep(18);
        dialog_ = ZRGuideP100::create();
        ASSERT_NE(dialog_, nullptr);
        scene_->addChild(dialog_);
        opening_ = take();
        // The opening draw is answered (or not) on its own.
        openingRequest_ = std::move(pending_);
        // A vector that was moved from is valid but has no promised content, so it is emptied
        // explicitly before tests count on it.
        pending_.clear();
    }

    void TearDown() override
    {
        pending_.clear();
        openingRequest_.clear();
        // An accepted name has already taken the dialog off the scene, and then there is nothing
        // left to remove.
        if (dialog_->getParent())
            dialog_->removeFromParentAndCleanup(true);
        GuideStageFixture::TearDown();
    }

    // The routes and bodies sent since the last call; the requests are kept for answers.
    std::vector<std::string> take()
    {
        std::vector<std::string> sent;
        for (auto& request : takeQueuedRequests()) {
            // The text is read before the request is moved on the next line; after the move the
            // pointer is null.
            sent.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
            pending_.push_back(std::move(request));
        }
        return sent;
    }

    // The oldest of the requests not yet answered gets that reply.
    static void answerFirst(std::vector<std::unique_ptr<ZRRequest>>& requests, const char* replyText)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_FALSE(requests.empty());
        // The request is taken out of the list before its reply is delivered. The local pointer
        // keeps it alive during deliver() and destroys it on return.
        std::unique_ptr<ZRRequest> request = std::move(requests.front());
        requests.erase(requests.begin());
        json_t* reply = parseJson(replyText);
        request->getResponse()->setData(reply);
        json_decref(reply);
        request->getResponse()->deliver();
    }

    void answer(const char* replyText) { answerFirst(pending_, replyText); }
    void answerOpening(const char* replyText) { answerFirst(openingRequest_, replyText); }

    void commitName(const std::string& typed)
    {
        dialog_->getEditBox()->setText(typed);
        // This calls the handler directly and skips the touch dispatcher. Use tap() where the
        // button's own handling of touches matters.
        dialog_->commit(dialog_->getOkButton(), 0);
    }

    bool tap(const eng::Node* node)
    {
        // The point (0, 0) in this space is the node's anchor point. The result is true when the
        // touch got past the dialog to what lies below, so false is the normal outcome for a
        // button.
        return tapReachesBeneath(node->convertToWorldSpaceAR(eng::Point(0, 0)));
    }

    ZRIconLabel* error() const { return dialog_->getErrorLabel(); }
    std::string errorText() const { return error()->getLabel()->getString(); }

    ZRGuideP100* dialog_ = nullptr;
    std::vector<std::string> opening_;
    std::vector<std::unique_ptr<ZRRequest>> openingRequest_;
    // Requests in the order they were sent, each owned here until answered or until TearDown.
    std::vector<std::unique_ptr<ZRRequest>> pending_;
};

} // namespace

TEST_F(ZRGuideP100Test, OpensWithARandomNameRequestAndItsPartsUnderTheirTags)
{
    EXPECT_EQ(opening_, std::vector<std::string>{kRandomName});
    eng::Node* panel = dialog_->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), ZRGuideP100::kPanelTag);
    EXPECT_EQ(panel->getChildByTag(ZRGuideP100::kEditBoxTag), dialog_->getEditBox());
    ASSERT_NE(error(), nullptr);
    EXPECT_FALSE(error()->isVisible());
    ASSERT_NE(dialog_->getOkButton(), nullptr);
    ASSERT_NE(dialog_->getDiceButton(), nullptr);
    EXPECT_EQ(dialog_->getEditBox()->getTouchPriority(), ZRGuideP100::kEditBoxTouchPriority);
    // Shown as typed, not starred like a password.
    EXPECT_EQ(dialog_->getEditBox()->getInputFlag(), eng::EditBox::InputFlag::Normal);
    EXPECT_EQ(dialog_->getEditBox()->getReturnType(), eng::EditBox::ReturnType::Done);
    // The opening request turns nothing off.
    EXPECT_TRUE(dialog_->getDiceButton()->isEnabled());
}

// The opening draw fills an empty box here, and the loop then draws again with a name already in
// it. A reply that brings no usable name must leave the text as it was.
TEST_F(ZRGuideP100Test, TheNameDrawnFillsTheBoxAndADrawThatFailsKeepsIt)
{
    answerOpening(R"({"code":200,"data":{"username":"晨光骑士"}})");
    EXPECT_EQ(dialog_->getEditBox()->getText(), "晨光骑士");

    struct Case {
        const char* reply;
        const char* shown;
    };
    // The first three replies fail in different ways: an error code, a success without data, and a
    // username that is a number instead of a string.
    const Case cases[] = {
        {R"({"code":500})", "晨光骑士"},
        {R"({"code":200})", "晨光骑士"},
        {R"({"code":200,"data":{"username":7}})", "晨光骑士"},
        // A name drawn after the player typed replaces the typed one.
        {R"({"code":200,"data":{"username":"北风"}})", "北风"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The last case changes the text, so each one starts from the same name, whatever their
        // order.
        dialog_->getEditBox()->setText("晨光骑士");
        dialog_->randomNameOfCommit(dialog_->getDiceButton(), 0);
        EXPECT_EQ(take(), std::vector<std::string>{kRandomName});
        EXPECT_FALSE(dialog_->getDiceButton()->isEnabled());
        answer(c.reply);
        // The dice button must come back after failed draws too; otherwise one bad reply would
        // leave the player without it.
        EXPECT_TRUE(dialog_->getDiceButton()->isEnabled());
        EXPECT_EQ(dialog_->getEditBox()->getText(), c.shown);
    }
}

TEST_F(ZRGuideP100Test, TheNameIsSentWithoutItsOuterSpacesAndAnEmptyOneIsRefusedAtOnce)
{
    struct Case {
        std::string typed;
        std::string sent;
    };
    // Only plain spaces at the ends are cut. The inner space, a leading tab and a trailing
    // full-width space (the bytes E3 80 80 in UTF-8) all stay in the name.
    const Case cases[] = {
        {" ab ", R"(player.playerHandler.update {"name":"ab"})"},
        {"a b", R"(player.playerHandler.update {"name":"a b"})"},
        {"\tab", R"(player.playerHandler.update {"name":"\tab"})"},
        {"ab\xE3\x80\x80", "player.playerHandler.update {\"name\":\"ab\xE3\x80\x80\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        commitName(c.typed);
        EXPECT_EQ(take(), std::vector<std::string>{c.sent});
        // A refusal keeps the dialog open and turns the OK button back on, so the next case can
        // use the same dialog.
        answer(R"({"code":3001})");
    }

    // The refusals above left the label showing, so it is hidden for the check below to prove
    // something.
    error()->setVisible(false);
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        commitName(blank);
        EXPECT_TRUE(take().empty());
        EXPECT_TRUE(error()->isVisible());
        EXPECT_EQ(errorText(), "昵称不能为空");
        // Nothing was sent, so no reply will come to turn the button back on; it has to stay
        // enabled.
        EXPECT_TRUE(dialog_->getOkButton()->isEnabled());
    }
}

TEST_F(ZRGuideP100Test, TappingOkTwiceBeforeTheReplySendsOneName)
{
    dialog_->getEditBox()->setText("晨光");
    EXPECT_FALSE(tap(dialog_->getOkButton()));
    // The first tap has turned the button off, but the second must still stop at the dialog
    // instead of falling through to the scene below.
    EXPECT_FALSE(tap(dialog_->getOkButton()));
    EXPECT_EQ(take(), std::vector<std::string>{R"(player.playerHandler.update {"name":"晨光"})"});
    EXPECT_FALSE(dialog_->getOkButton()->isEnabled());
}

TEST_F(ZRGuideP100Test, RefusalsShowTheirReasonAndKeepTheDialogOpen)
{
    struct Case {
        const char* reply;
        // Empty: the error label stays hidden.
        std::string reason;
    };
    // The three name codes each have a text of their own. A general error, or a reply with no code
    // at all, shows nothing but still has to give the OK button back.
    const Case cases[] = {
        {R"({"code":3000})", "昵称太长啦"},
        {R"({"code":3001})", "昵称已存在"},
        {R"({"code":3006})", "包含非法关键字"},
        {R"({"code":500})", ""},
        {R"({"error":"no code"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        error()->setVisible(false);
        commitName("晨光");
        // The returned strings are not needed here, but the call is: it moves the request into
        // pending_, where answer() looks for it.
        take();
        answer(c.reply);
        EXPECT_EQ(dialog_->getParent(), scene_);
        EXPECT_TRUE(dialog_->getOkButton()->isEnabled());
        EXPECT_EQ(error()->isVisible(), !c.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(errorText(), c.reason);
        }
        EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), 18);
    }
}

TEST_F(ZRGuideP100Test, ATakenNameThenAnAcceptedOneClosesTheDialogAndMovesTheTutorialToStepTwenty)
{
    commitName("晨光");
    take();
    answer(R"({"code":3001})");
    EXPECT_EQ(errorText(), "昵称已存在");

    commitName("晨光骑士");
    take();
    // The reply still says init 18, the step before naming. The tutorial must end up at 20 all the
    // same, so the server's older number must not win.
    answer(R"({"code":200,"player":{"name":"晨光骑士","init":18}})");
    EXPECT_EQ(dialog_->getParent(), nullptr);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getNickName(), "晨光骑士");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), ZRGuideP100::kNamedStep);
    const std::vector<std::string> sent = take();
    // Only the first request is compared, so further requests after the step update would not
    // break the test.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), R"(player.playerHandler.update {"init":20})");
}

TEST_F(ZRGuideP100Test, AnAcceptedNameWithoutAPlayerStillMovesTheTutorialOn)
{
    commitName("晨光");
    take();
    // The code alone decides that the name is accepted: with no player object in the reply the
    // dialog still closes and the step still moves.
    answer(R"({"code":200})");
    EXPECT_EQ(dialog_->getParent(), nullptr);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), ZRGuideP100::kNamedStep);
}

TEST_F(ZRGuideP100Test, NothingBeneathTheDialogCanBeTouched)
{
    // One point is fixed in the scene and the other is taken from the panel, so touches are
    // stopped on the panel and elsewhere too.
    EXPECT_FALSE(tapReachesBeneath(eng::Point(20, 20)));
    EXPECT_FALSE(tapReachesBeneath(dialog_->getPanel()->convertToWorldSpaceAR(eng::Point(0, 0))));
}
