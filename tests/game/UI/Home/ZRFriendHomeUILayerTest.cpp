/*
 * Checks the overlay shown while visiting another player's base, against a scene, request queue
 * and toasts supplied by the shared fixture. A test first puts player data into the two resource
 * managers, then creates the overlay, which takes its buff strip, VIP mark, figures and button
 * states from them. Button handlers are called directly, and the outcome is read from posted
 * notices, queued requests or the overlay's nodes. Friendship changes make a round trip: the
 * overlay's button leads to a request from the friends panel, the reply is announced, and the
 * announcement changes the button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Home/ZRFriendHomeUILayer.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/FriendsFixture.h"

namespace {

// The JSON bodies and replies below spell this id out as 8002, so a change here has to be made
// there too.
constexpr int VisitedId = 8002;
constexpr const char* RuneFrame = "test_rune.png";

// Rune icons of the test: a 100-unit square for every id but "broken".
eng::Node* makeRuneIcon(const std::string& itemId)
{
    // The null result lets a test check how the strip treats a rune whose icon cannot be made.
    return itemId == "broken" ? nullptr : eng::Sprite::createWithSpriteFrameName(RuneFrame);
}

class ZRFriendHomeUILayerTest : public FriendsFixture {
protected:
    void SetUp() override
    {
        FriendsFixture::SetUp();
        // The frame has to be in the cache before an overlay is built, because the icon maker
        // looks it up by name.
        TestStage::addBlankFrame(RuneFrame, 100, 100);
        // The maker is set on the class, not on one overlay, so it would stay in force for later
        // tests if TearDown did not reset it.
        ZRFriendHomeUILayer::setRuneIconMaker(&makeRuneIcon);
        // The visited player's name, honour and id are kept in the own manager, next to the
        // player's resources. Runes and technologies go into the one from getOtherInstance(), so a
        // test has to fill the right manager.
        ZRResourcesManager* own = ZRResourcesManager::getInstance();
        own->setOtherUserNickName("Brin");
        own->setOtherUserHonor(1460);
        own->setOtherUserPid(VisitedId);
    }

    void TearDown() override
    {
        ZRFriendHomeUILayer::setRuneIconMaker(nullptr);
        FriendsFixture::TearDown();
    }

    // Expects rather than asserts, because the fatal gtest macros work only in functions returning
    // void. On failure it returns null, which is why the callers assert the result again.
    ZRFriendHomeUILayer* makeOverlay()
    {
        auto* overlay = ZRFriendHomeUILayer::create();
        EXPECT_NE(overlay, nullptr);
        if (overlay)
            scene_->addChild(overlay);
        // Creating the overlay also creates the friends panel, which asks for its list at once.
        // Dropping that request lets a test count only what its own actions send.
        dropQueuedRequests();
        return overlay;
    }

    // The visited player's inlaid runes: the ids as given ("" for an empty socket).
    static void giveRunes(const std::vector<std::string>& ids)
    {
        // json_array_append_new takes over the reference to each packed object, so the array is
        // the one thing left to release here.
        json_t* runes = json_array();
        for (const std::string& id : ids)
            json_array_append_new(runes, json_pack("{s:s}", "id", id.c_str()));
        ZRResourcesManager::getOtherInstance()->setMainRune(runes);
        json_decref(runes);
    }

    // The position in the vector becomes the type and the value becomes the level: {0, 5, 0, 7}
    // gives type 1 level 5 and type 3 level 7, with types 0 and 2 at level 0.
    static void giveTechnologies(const std::vector<int>& levels)
    {
        json_t* technologies = json_array();
        for (std::size_t line = 0; line < levels.size(); ++line)
            json_array_append_new(technologies, json_pack("{s:i, s:i}", "type", static_cast<int>(line), "level", levels[line]));
        ZRResourcesManager::getOtherInstance()->setMainTech(technologies);
        json_decref(technologies);
    }

    // Frames are compared by pointer, so an expectation holds only if the button shows the very
    // frame object the cache returns for that name.
    static eng::SpriteFrame* frameNamed(const char* name)
    {
        return eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
    }

    static eng::SpriteFrame* friendButtonFrame(const ZRFriendHomeUILayer& overlay)
    {
        return overlay.getFriendButton()->getBackgroundSpriteForState(eng::ControlState::Normal)->getSpriteFrame();
    }

    // Stands in for the panel's announcement, with the JSON record as the user data of a plain
    // node. The record is released as soon as the post returns, so a receiver has to read it
    // during delivery or take its own reference.
    static void announce(int playerId, int isFriend)
    {
        json_t* record = json_pack("{s:i, s:i}", "id", playerId, "is_friend", isFriend);
        eng::Node* carrier = eng::Node::create();
        carrier->setUserData(record);
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE", carrier);
        json_decref(record);
    }

    // Collects in ids what the navigation notices carry, with -1 for a notice that carries
    // nothing.
    FriendNoticeRecorder notices_;
};

// Empty sockets and technologies at level 0 count as nothing to show. The strip is then null
// rather than an empty node, so users of getBuffStrip() have to check it.
TEST_F(ZRFriendHomeUILayerTest, AVisitWithoutRunesOrTechnologiesHasNoBuffStrip)
{
    giveRunes({"", ""});
    giveTechnologies({0, 0, 0, 0});
    ZRFriendHomeUILayer* overlay = makeOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getBuffStrip(), nullptr);
}

// Where each icon of the strip goes: runes first, five to the upper row, with a gap that
// grows by 4 after every rune; technology icons carry their level.
TEST_F(ZRFriendHomeUILayerTest, TheBuffStripLaysRunesAndTechnologiesInTwoRows)
{
    // The expected position of one icon. The tag is the technology's level, and 0 marks a rune.
    struct Place {
        float x;
        float y;
        int tag;
    };
    // A 100-unit icon scaled by 0.38 is 38 wide. With the growing gap the upper row starts its
    // runes at 0, 42, 84, 126 and 168, and the lower row, which begins at 20, continues at 62.
    const float rune = 100 * 0.38f;
    // Read from the real frame, so the expected places follow the artwork if its width changes.
    const float tech = frameNamed("buff_research_b1.png")->getOriginalSize().width;
    // A rune without an icon leaves no hole: "broken" is third of eight ids, yet r3 stands at 84,
    // right after r2 at 42. Runes and technologies share the five upper places. In the last case
    // four runes leave one, so level 5 stands there at four technology widths plus 5, and level 7
    // opens the lower row at 0, 0.
    const struct {
        const char* visit;
        std::vector<std::string> runes;
        std::vector<int> levels;
        std::vector<Place> places;
    } cases[] = {
        {"four technologies", {}, {2, 1, 3, 1}, {{5, 45, 2}, {tech + 5, 45, 1}, {2 * tech + 5, 45, 3}, {3 * tech + 5, 45, 1}}},
        {"seven runes, one without an icon",
         {"r1", "r2", "broken", "r3", "r4", "r5", "r6", "r7"},
         {},
         {{0, 47, 0}, {rune + 4, 47, 0}, {2 * rune + 8, 47, 0}, {3 * rune + 12, 47, 0}, {4 * rune + 16, 47, 0},
          {20, 2, 0}, {rune + 24, 2, 0}}},
        {"four runes and two technologies",
         {"r1", "", "r2", "r3", "r4"},
         {0, 5, 0, 7},
         {{0, 47, 0}, {rune + 4, 47, 0}, {2 * rune + 8, 47, 0}, {3 * rune + 12, 47, 0}, {4 * tech + 5, 45, 5}, {0, 0, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visit);
        // Runes and levels go in before the overlay is made, since the strip is read right after
        // creation with no refresh in between.
        giveRunes(c.runes);
        giveTechnologies(c.levels);
        ZRFriendHomeUILayer* overlay = makeOverlay();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->getBuffStrip(), nullptr);
        const std::vector<eng::Node*>& icons = overlay->getBuffStrip()->getChildren();
        // Fatal on purpose: the loop uses the icon's index to read places, which a longer strip
        // would overrun.
        ASSERT_EQ(icons.size(), c.places.size());
        for (std::size_t index = 0; index < icons.size(); ++index) {
            SCOPED_TRACE(index);
            // The x values come from scaled widths and sums, so a small rounding error is allowed
            // here.
            EXPECT_NEAR(icons[index]->getPositionX(), c.places[index].x, 0.01);
            EXPECT_FLOAT_EQ(icons[index]->getPositionY(), c.places[index].y);
            EXPECT_EQ(icons[index]->getTag(), c.places[index].tag);
            // A technology icon has its level label as first child. A rune yields null here,
            // either for want of children or because the cast fails, and that has to agree with a
            // tag of 0.
            auto* level = icons[index]->getChildren().empty()
                              ? nullptr
                              : dynamic_cast<ZRShadowLabel*>(icons[index]->getChildren().front());
            EXPECT_EQ(level != nullptr, c.places[index].tag > 0);
            if (level) {
                EXPECT_EQ(level->getString(), std::to_string(c.places[index].tag));
                EXPECT_EQ(level->getLabel()->getColor(), (eng::Color3B{255, 232, 123}));
            }
        }
        // Takes this case's overlay out of the scene, so that the next case does not run beside
        // it.
        overlay->removeFromParent();
    }
}

TEST_F(ZRFriendHomeUILayerTest, TheVipMarkShowsForAnyVipEndTime)
{
    // Zero alone hides the mark. The value 5 would be long past as a Unix time and still shows it,
    // so the end time is not compared with the clock.
    for (unsigned vip : {0u, 5u, 2000000000u}) {
        SCOPED_TRACE(vip);
        ZRResourcesManager::getInstance()->setOtherUserVipDate(vip);
        ZRFriendHomeUILayer* overlay = makeOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getVipMark()->isVisible(), vip != 0);
        overlay->removeFromParent();
    }
}

TEST_F(ZRFriendHomeUILayerTest, TheResourceFiguresAreThePlayersOwn)
{
    ZRResourcesManager* own = ZRResourcesManager::getInstance();
    own->setCurrentGold(1500);
    own->setMaxGoldStorage(5000);
    own->setCurrentEnergy(1200);
    own->setMaxEnergyStorage(4000);
    own->setCurrentDiamond(250);
    ZRResourcesManager* visited = ZRResourcesManager::getOtherInstance();
    // Decoys: if the overlay read gold or gems from the visited player's manager, 99999 or 777
    // would turn up among the digits.
    visited->setCurrentGold(99999);
    visited->setCurrentDiamond(777);
    ZRFriendHomeUILayer* overlay = makeOverlay();
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> digits;
    // The number labels sit two levels down, inside the overlay's direct children. They are
    // collected in child order, so the expectation also fixes the order in which the figures are
    // added.
    for (eng::Node* child : overlay->getChildren())
        for (eng::Node* grandchild : child->getChildren())
            if (auto* label = dynamic_cast<eng::LabelAtlas*>(grandchild))
                digits.push_back(label->getString());
    // The visited player's honour, then the own gold and water (current and maximum) and gems.
    EXPECT_EQ(digits, (std::vector<std::string>{"1460", "1500", "5000", "1200", "4000", "250"}));
}

TEST_F(ZRFriendHomeUILayerTest, AttackAndBackPostTheirNavigation)
{
    ZRFriendHomeUILayer* overlay = makeOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getAttackButton()->isVisible());
    overlay->attackButtonClicked(overlay->getAttackButton(), 0);
    overlay->backHomeButtonClicked(overlay->getBackButton(), 0);
    // The attack carries the visited player; going home carries nothing.
    EXPECT_EQ(notices_.ids, (std::vector<int>{VisitedId, -1}));
    // On an ordinary visit the back button stays usable and no war map is requested. The clan-war
    // visit further down differs in both.
    EXPECT_TRUE(overlay->getBackButton()->isEnabled());
    EXPECT_TRUE(sentOn("war.cwarHandler.entry").empty());
}

// The friend button asks the friends panel, whose announcement turns the button over;
// an announcement about anybody else leaves it as it is.
TEST_F(ZRFriendHomeUILayerTest, TheFriendButtonFollowsTheVisitedPlayersFriendship)
{
    ZRFriendHomeUILayer* overlay = makeOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->getFriendsPanel(), nullptr);
    EXPECT_EQ(friendButtonFrame(*overlay), frameNamed("button_addf.png"));

    // The same handler serves both directions. The visited player is not yet a friend, so this
    // press sends an add; the later one, with the flag set, sends a removal.
    overlay->addFriendButtonClicked(overlay->getFriendButton(), 0);
    auto adds = sentOn("player.friendHandler.add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(requestBody(*adds[0]), R"({"friend_id":8002})");
    // Nothing is touched on the overlay after this reply, so the flag and the new frame can only
    // come through the panel's announcement.
    answer(*adds[0], R"({"code": 200, "player": {"id": 8002, "name": "Brin", "rank": 1460, "vip": 0}})");
    EXPECT_TRUE(ZRResourcesManager::getInstance()->getOtherUserIsFriend());
    EXPECT_EQ(friendButtonFrame(*overlay), frameNamed("button_cancelf.png"));
    EXPECT_TRUE(overlay->getFriendButton()->isEnabled());

    // Says that 8003 is no friend. An overlay that did not compare the id with 8002 would clear
    // the flag and turn the button back.
    announce(8003, 0);
    EXPECT_TRUE(ZRResourcesManager::getInstance()->getOtherUserIsFriend());
    EXPECT_EQ(friendButtonFrame(*overlay), frameNamed("button_cancelf.png"));

    overlay->addFriendButtonClicked(overlay->getFriendButton(), 0);
    auto removes = sentOn("player.friendHandler.del");
    ASSERT_EQ(removes.size(), 1u);
    // Clears the toast of the successful add, so that the removal's "friend removed" message is
    // the only one compared.
    toasts_->removeAllMessage();
    answer(*removes[0], R"({"code": 200, "player": {"id": 8002, "name": "Brin", "rank": 1460, "vip": 0}})");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"取消好友成功！"});
    EXPECT_EQ(friendButtonFrame(*overlay), frameNamed("button_addf.png"));
    EXPECT_FALSE(ZRResourcesManager::getInstance()->getOtherUserIsFriend());
    // The panel asks for its list again.
    EXPECT_EQ(sentOn("player.friendHandler.list").size(), 1u);
}

TEST_F(ZRFriendHomeUILayerTest, ARelationshipNoticeWithoutARecordIsIgnored)
{
    // Set before creation, so the overlay starts with the cancel frame and a wrongly handled
    // notice would show as a change.
    ZRResourcesManager::getInstance()->setOtherUserIsFriend(true);
    ZRFriendHomeUILayer* overlay = makeOverlay();
    ASSERT_NE(overlay, nullptr);
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // Two ways to lack a record: first no carrier node at all, then a node whose user data was
    // never set. The receiver has to check both before it reads an id.
    centre.postNotification("NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE");
    centre.postNotification("NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE", eng::Node::create());
    EXPECT_TRUE(ZRResourcesManager::getInstance()->getOtherUserIsFriend());
    EXPECT_EQ(friendButtonFrame(*overlay), frameNamed("button_cancelf.png"));
}

// A visit opened on the clan-war map: no attack, and back asks for that map once.
TEST_F(ZRFriendHomeUILayerTest, BackFromAClanWarVisitAsksForTheWarMapOnce)
{
    // With the value cast from 5 the entry request still goes out, but it has no response handler
    // attached, so that case has no reply to give.
    const struct {
        MAP_MODEL model;
        bool answered;
    } cases[] = {{MAP_MODEL_WAR, true}, {MAP_MODEL_CHOOSE_POSITION, true}, {static_cast<MAP_MODEL>(5), false}};
    ZRResourcesManager* own = ZRResourcesManager::getInstance();
    // The two ids end up in different requests: 31 as sence_id of the entry request, spelled that
    // way in the body, and 55 as id of the sign-up map request.
    own->setclanWarId(31);
    own->setGroupId(55);
    // Has to be set before the overlay is made, because the attack button is already expected to
    // be hidden and disabled right after creation.
    ZRBattleUnitDataSource::getInstance()->setisGroupBattleVisit(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        own->setClanWarMapModel(c.model);
        ZRFriendHomeUILayer* overlay = makeOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->getAttackButton()->isVisible());
        EXPECT_FALSE(overlay->getAttackButton()->isEnabled());
        EXPECT_NE(overlay->getFriendsPanel(), nullptr);
        EXPECT_TRUE(overlay->getFriendButton()->isVisible());

        // The first press turns the button off, so a second one never reaches the overlay.
        ZRButton* back = overlay->getBackButton();
        overlay->backHomeButtonClicked(back, 0);
        EXPECT_FALSE(back->isEnabled());
        // A real touch this time, just inside the button. Had it reached the handler, two entry
        // requests would be queued instead of one.
        tap(back->getPosition() + eng::Point(5, 5));
        auto entries = sentOn("war.cwarHandler.entry");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(requestBody(*entries[0]), R"({"sence_id":31})");
        EXPECT_EQ(entries[0]->getResponse() != nullptr, c.answered);
        // In this kind of visit, back works through the request alone and posts no navigation
        // notice.
        EXPECT_TRUE(notices_.ids.empty());
        if (c.model == MAP_MODEL_CHOOSE_POSITION) {
            // Whatever the entry reply holds, the sign-up map of the player's clan is asked for.
            answer(*entries[0], R"({"code": 500})");
            auto indexes = sentOn("war.cwarHandler.index");
            ASSERT_EQ(indexes.size(), 1u);
            EXPECT_EQ(requestBody(*indexes[0]), R"({"id":55})");
            // A refused sign-up map changes nothing.
            answer(*indexes[0], R"({"code": 500})");
        } else if (c.answered) {
            answer(*entries[0], R"({"code": 500})");
        }
        EXPECT_FALSE(back->isEnabled());
        // Both replies were refusals, so the game has to remain in the scene it was in.
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene_);
        overlay->removeFromParent();
    }
}

} // namespace
