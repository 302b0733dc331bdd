/*
 * Checks the small popup that offers a visit to a player's base or clan. One popup is created
 * hidden and then shown again and again with a player id, a clan id and the touch that opened it,
 * so each show() has to set both buttons anew. Presses call the handler directly, and the ids they
 * post are read from the recorder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UI/Home/ZRVisitSwitchLayer.h"
#include "Widget/ZRButton.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/touch/Touch.h"
#include "tests/support/FriendsFixture.h"

namespace {

constexpr int OwnId = 7001;

class ZRVisitSwitchLayerTest : public FriendsFixture {
protected:
    void SetUp() override
    {
        FriendsFixture::SetUp();
        // Makes 7001 the own player's id, which the popup needs to recognise the player's own row.
        // The number in the JSON has to match OwnId, and the next line checks that.
        ZRResourcesManager::getInstance()->verify(*parsed(R"({"id": 7001})"));
        ASSERT_EQ(ZRResourcesManager::getInstance()->getPlayerID(), OwnId);
        popup_ = ZRVisitSwitchLayer::create();
        ASSERT_NE(popup_, nullptr);
        scene_->addChild(popup_);
    }

    void TearDown() override
    {
        json_decref(json_);
        FriendsFixture::TearDown();
    }

    // The fixture owns the parsed value and frees it on the next call or in TearDown, so a result
    // is good only until then.
    json_t* parsed(const char* text)
    {
        json_decref(json_);
        json_ = parseJson(text);
        return json_;
    }

    void show(int playerId, int clanId, float touchY = 300)
    {
        eng::Touch touch(1, eng::Point(100, touchY));
        popup_->show(playerId, clanId, &touch);
    }

    ZRVisitSwitchLayer* popup_ = nullptr;
    json_t* json_ = nullptr;
    FriendNoticeRecorder notices_;
};

TEST_F(ZRVisitSwitchLayerTest, StartsHiddenAndShowsAtTheHeightOfTheTouch)
{
    EXPECT_FALSE(popup_->isVisible());
    show(8002, 0, 321);
    EXPECT_TRUE(popup_->isVisible());
    EXPECT_FLOAT_EQ(popup_->getBackground()->getPositionY(), 321);
    // The touch was at x 100, yet the popup stays centred: only the height follows the finger.
    EXPECT_FLOAT_EQ(popup_->getBackground()->getPositionX(), VisibleArea::center().x);
    popup_->hide();
    EXPECT_FALSE(popup_->isVisible());
}

// What each button shows and posts for the player and clan of the row.
TEST_F(ZRVisitSwitchLayerTest, TheButtonsFollowThePlayerAndClanOfTheRow)
{
    // The own player's base cannot be visited, so that button is off. Player id 0 leaves it on,
    // but pressing it posts nothing. Clan id 0 hides the clan button whoever the player is.
    const struct {
        const char* row;
        int playerId;
        int clanId;
        bool baseEnabled;
        bool clanShown;
        std::vector<int> basePosts;
    } cases[] = {
        {"another player in a clan", 8002, 55, true, true, {8002}},
        {"another player without a clan", 8003, 0, true, false, {8003}},
        {"the own player", OwnId, 55, false, true, {}},
        {"an unknown player", 0, 0, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        show(c.playerId, c.clanId);
        EXPECT_EQ(popup_->getBaseButton()->isEnabled(), c.baseEnabled);
        EXPECT_EQ(popup_->getClanButton()->isVisible(), c.clanShown);
        // The recorder gathers across cases, so the ids of the previous row have to go first.
        notices_.ids.clear();
        popup_->btnClicked(popup_->getBaseButton(), 0);
        // The handler is called even for the own player, past the disabled button, so what it
        // posts there is not compared.
        if (c.baseEnabled) {
            EXPECT_EQ(notices_.ids, c.basePosts);
        }
        // Pressing leaves the popup as it was.
        EXPECT_TRUE(popup_->isVisible());
    }
}

TEST_F(ZRVisitSwitchLayerTest, TheClanButtonPostsTheClanAndComesBackForALaterClan)
{
    show(8002, 0);
    EXPECT_FALSE(popup_->getClanButton()->isVisible());
    // The clan button was hidden for clan 0 and has to return for clan 77, which fails if show()
    // only ever hides it.
    show(8003, 77);
    EXPECT_TRUE(popup_->getClanButton()->isVisible());
    popup_->btnClicked(popup_->getClanButton(), 0);
    EXPECT_EQ(notices_.ids, std::vector<int>{77});
    EXPECT_TRUE(popup_->isVisible());
}

} // namespace
