/*
 * Checks what a stronghold on the war map shows: flag picture, battle badge, halo, recovery bar
 * and clan mark. A node is built from a dictionary of string properties, and its look then depends
 * on two optional records, one for a player and one for a guard, with the player's record taking
 * precedence for the flag. After handing over a record the tests call updateFlagImg to refresh the
 * pictures, while the recovery countdown writes back into the player record and refreshes the flag
 * by itself when it finishes.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <utility>
#include <vector>

#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Scene/ZRTerrainScene.h"
#include "Widget/ZRProgress.h"
#include "engine/base/Value.h"
#include "engine/render/ShaderProgram.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/WarMapFixture.h"

namespace {

// Adds builders for properties, records and nodes to the war map fixture, so that a test can state
// its input as short literals.
class ZRStrongholdTest : public WarMapFixture {
protected:
    // Stores all values as strings, numbers included, so the node has to convert "type" and "tid"
    // itself.
    static eng::Dictionary* object(const std::vector<std::pair<const char*, const char*>>& values)
    {
        eng::Dictionary* properties = eng::Dictionary::create();
        for (const auto& [key, value] : values)
            properties->setObject(eng::String::create(value), key);
        return properties;
    }

    // Parses the text and builds a record from it; the JSON tree is freed straight away, so the
    // record must not depend on it. The text has to be valid JSON, because parse errors are not
    // reported here. The caller gets no reference of its own and has to retain the record if it
    // should outlive its use by a node.
    static ZRPlayerStrongholdDataSource* player(const char* text)
    {
        json_t* json = json_loads(text, 0, nullptr);
        ZRPlayerStrongholdDataSource* record = ZRPlayerStrongholdDataSource::createWithJson(json);
        json_decref(json);
        return record;
    }

    // Works like player, but for the record of a guard.
    static ZRFBStrongholdDataSource* guard(const char* text)
    {
        json_t* json = json_loads(text, 0, nullptr);
        ZRFBStrongholdDataSource* record = ZRFBStrongholdDataSource::createWithJson(json);
        json_decref(json);
        return record;
    }

    ZRTerrainScene* warScene() { return open(MAP_MODEL_WAR, warMapOf({})); }

    // Creates the node and adds it to the scene's object layer, so that its actions and countdowns
    // run when the director steps.
    ZRStronghold* make(ZRTerrainScene* scene, const std::vector<std::pair<const char*, const char*>>& values)
    {
        ZRStronghold* node = ZRStronghold::createWithProperty(object(values), scene);
        scene->getObjectLayer()->addChild(node);
        return node;
    }

    // Recognises the grey look by the word "gray" in the fragment shader's source. A sprite
    // without a shader program counts as not grey.
    static bool isGrey(const eng::Sprite* sprite)
    {
        return sprite->getShaderProgram() &&
               sprite->getShaderProgram()->fragmentSource().find("gray") != std::string::npos;
    }
};

TEST_F(ZRStrongholdTest, WithoutATypeTheFlagIsHiddenAndCannotBeTapped)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"tid", "40"}});
    EXPECT_EQ(node->getType(), 0);
    EXPECT_FALSE(node->getFlag()->isVisible());
    // The flag's position is relative to the node, while isContainPosition takes a world point,
    // hence the conversion. Even the flag's own spot does not respond while it is hidden.
    EXPECT_FALSE(node->isContainPosition(node->convertToWorldSpace(node->getFlag()->getPosition())));
    // A player's record is enough to bring the flag up, although the node still has no type.
    node->setPlayerDataSource(player(R"({"site":1,"state":1})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getFlagPicture(), "icon_map_redpoint_2.png");
    EXPECT_TRUE(node->isContainPosition(node->convertToWorldSpace(node->getFlag()->getPosition())));
}

TEST_F(ZRStrongholdTest, ANonPlayerBaseShowsOnlyAnOccupantsPicture)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "100"}, {"tid", "41"}, {"picture", "icon_map_fort_red.png"}});
    // The object's own picture is given but not shown for type 100; the flag stays hidden until a
    // record supplies one.
    EXPECT_FALSE(node->getFlag()->isVisible());
    ASSERT_NE(node->getFBDataSource(), nullptr);
    // The guard record exists before any is set: the node made it from its properties, with site 2
    // for type 100.
    EXPECT_EQ(node->getFBDataSource()->site, 2);
    node->setFBDataSource(guard(R"({"site":2,"state":1,"type":100,"picture":"icon_map_fort_blue.png"})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getFlagPicture(), "icon_map_fort_blue.png");
    // Both records are now present, and the player's wins: the guard's fort gives way to the blue
    // point of site 2.
    node->setPlayerDataSource(player(R"({"site":2,"state":1})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getFlagPicture(), "icon_map_bluepoint_2.png");
}

TEST_F(ZRStrongholdTest, SideBasesKeepTheirAnchorWhateverReplacesTheirPicture)
{
    ZRTerrainScene* scene = warScene();
    for (const char* type : {"101", "102"}) {
        ZRStronghold* node = make(scene, {{"type", type}, {"tid", "42"}, {"picture", "icon_map_fort_red.png"}});
        // Unlike type 100, the side bases show the picture from their properties straight away.
        EXPECT_EQ(node->getFlagPicture(), "icon_map_fort_red.png");
        // The anchor is checked again after each change of picture, because putting a new frame on
        // the flag must not reset it.
        EXPECT_EQ(node->getFlag()->getAnchorPoint(), (eng::Point{0.5f, 0.3f}));
        node->setFBDataSource(guard(R"({"site":1,"state":1,"picture":"icon_map_fort_blue.png"})"));
        node->updateFlagImg();
        EXPECT_EQ(node->getFlag()->getAnchorPoint(), (eng::Point{0.5f, 0.3f}));
        node->setPlayerDataSource(player(R"({"site":1,"state":1})"));
        node->updateFlagImg();
        // The player's site picks the colour, so site 1 gives red on a base of type 102 as well.
        EXPECT_EQ(node->getFlagPicture(), "icon_map_redpoint_2.png");
        EXPECT_EQ(node->getFlag()->getAnchorPoint(), (eng::Point{0.5f, 0.3f}));
    }
    // Without a picture or a tid, a type 101 object still gets a guard record, with site 1.
    EXPECT_EQ(make(scene, {{"type", "101"}, {"fb_name", "守卫"}})->getFBDataSource()->site, 1);
}

TEST_F(ZRStrongholdTest, BluePositionsAreGreyOnlyWhilePositionsAreChosen)
{
    ZRTerrainScene* placement = open(MAP_MODEL_CHOOSE_POSITION, json_object());
    ZRStronghold* empty = make(placement, {{"type", "202"}, {"tid", "43"}});
    EXPECT_TRUE(isGrey(empty->getFlag()));
    ZRStronghold* held = make(placement, {{"type", "202"}, {"tid", "44"}});
    // Refreshing the flag for a player who holds the position must keep the grey, not just the
    // first drawing of an empty one.
    held->setPlayerDataSource(player(R"({"site":2,"state":1})"));
    held->updateFlagImg();
    EXPECT_TRUE(isGrey(held->getFlag()));
    // The two counter-examples change one condition each: type 201 on the same kind of map, then
    // type 202 on a war map.
    EXPECT_FALSE(isGrey(make(placement, {{"type", "201"}, {"tid", "45"}})->getFlag()));
    ZRTerrainScene* war = warScene();
    EXPECT_FALSE(isGrey(make(war, {{"type", "202"}, {"tid", "46"}})->getFlag()));
}

TEST_F(ZRStrongholdTest, RecoveringPlayersShowTheirSidesRuins)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "47"}});
    // State 2 means recovering and selects the ruins; the site then selects the side, 1 for red
    // and 2 for blue.
    node->setPlayerDataSource(player(R"({"site":1,"state":2})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getFlagPicture(), "icon_map_redpoint_2_ruins.png");
    node->setPlayerDataSource(player(R"({"site":2,"state":2})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getFlagPicture(), "icon_map_bluepoint_2_ruins.png");
}

TEST_F(ZRStrongholdTest, TheBattleBadgeTellsAttackerFromDefender)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "48"}});
    EXPECT_FALSE(node->getStateImg()->isVisible());
    // State 3 is a battle. With no attacker named in the record the player is shown as attacking;
    // a named attacker turns the badge into the defence one.
    node->setPlayerDataSource(player(R"({"site":1,"state":3})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getStatePicture(), "icon_map_battling.png");
    EXPECT_TRUE(node->getStateImg()->isVisible());
    node->setPlayerDataSource(player(R"({"site":1,"state":3,"attacker":"乙"})"));
    node->updateFlagImg();
    EXPECT_EQ(node->getStatePicture(), "icon_map_defense.png");
    ZRStronghold* base = make(scene, {{"type", "101"}, {"tid", "49"}, {"picture", "icon_map_fort_red.png"}});
    // A guard's record has no attacker here and still gives the defence badge.
    base->setFBDataSource(guard(R"({"site":1,"state":3})"));
    base->updateFlagImg();
    EXPECT_EQ(base->getStatePicture(), "icon_map_defense.png");
    // Back in state 1 the badge is hidden again, so an old picture cannot linger after the battle.
    node->setPlayerDataSource(player(R"({"site":1,"state":1})"));
    node->updateFlagImg();
    EXPECT_FALSE(node->getStateImg()->isVisible());
}

TEST_F(ZRStrongholdTest, AnUnknownHaloColourShowsTheBlueFrame)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "50"}});
    const char* const frames[] = {"map_selectpoint_blue.png", "map_selectpoint_green.png", "map_selectpoint_red.png",
                                  "map_selectpoint_yellow.png"};
    // Colours 0 to 3 index the frame names in this order; a number outside that range, such as 7,
    // falls back to index 0.
    for (int colour = 0; colour < 4; ++colour) {
        node->showHaloAnimation(colour);
        EXPECT_EQ(node->getHaloPicture(), frames[colour]);
    }
    node->showHaloAnimation(7);
    EXPECT_EQ(node->getHaloPicture(), "map_selectpoint_blue.png");
    EXPECT_TRUE(node->getHalo()->isVisible());
    // Two pulses of a second each, then it rests at its own size.
    TestStage::runSeconds(1);
    // With the second already run this makes 2.5 s, beyond the two pulses, and the next short step
    // lets the final state take effect.
    eng::Director::getInstance()->stepFrame(1.5f);
    eng::Director::getInstance()->stepFrame(0.1f);
    EXPECT_FLOAT_EQ(node->getHalo()->getScale(), 1.0f);
    // The end of the pulses does not hide the halo; that takes hideHaloAnimation.
    EXPECT_TRUE(node->getHalo()->isVisible());
    node->hideHaloAnimation();
    EXPECT_FALSE(node->getHalo()->isVisible());
}

TEST_F(ZRStrongholdTest, NeighbourListsParseOnlyJsonArrays)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"nearid", "[4,9]"}});
    ASSERT_EQ(node->getNearId()->count(), 2u);
    EXPECT_EQ(static_cast<eng::Integer*>(node->getNearId()->objectAtIndex(0))->value(), 4);
    EXPECT_EQ(static_cast<eng::Integer*>(node->getNearId()->objectAtIndex(1))->value(), 9);
    // A bare number, empty text, a broken array and an object all leave an empty list, not the
    // [4,9] from before.
    for (const char* text : {"7", "", "[4,", "{\"a\":1}"}) {
        node->setNearId(text);
        EXPECT_EQ(node->getNearId()->count(), 0u) << text;
    }
    node->setNearId("[3,\"x\"]");
    // An element that is not a number keeps its place with the value 0, so the positions of the
    // others do not shift.
    EXPECT_EQ(static_cast<eng::Integer*>(node->getNearId()->objectAtIndex(1))->value(), 0);
    node->setNearId(nullptr);
    // Null leaves the list untouched: the count is still the 2 of [3,"x"].
    EXPECT_EQ(node->getNearId()->count(), 2u);
}

TEST_F(ZRStrongholdTest, TheRecoveryBarStartsFromTheShareAlreadyRecovered)
{
    ZRTerrainScene* scene = warScene();
    struct Case {
        const char* record;
        // Expected percentage, 100 * (total - left) / total: with 150 of 600 seconds left that is
        // 75. For 90 left of 60 the formula would give -50, and the bar starts at 0 instead.
        float start;
    } cases[] = {
        {R"({"site":1,"state":2,"total_time":600,"left_time":600})", 0},
        {R"({"site":1,"state":2,"total_time":600,"left_time":150})", 75},
        // No full length, or more left than the full length: no division, a plain start.
        {R"({"site":1,"state":2,"total_time":0,"left_time":60})", 100},
        {R"({"site":1,"state":2,"total_time":60,"left_time":90})", 0},
    };
    for (const Case& recovery : cases) {
        ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "51"}});
        node->setPlayerDataSource(player(recovery.record));
        node->showRecoverProgress();
        auto* bar = dynamic_cast<ZRProgress*>(node->getChildByTag(ZRStronghold::RecoverTag));
        ASSERT_NE(bar, nullptr) << recovery.record;
        // A step of zero time lets the bar take its starting value without letting the countdown
        // advance.
        eng::Director::getInstance()->stepFrame(0);
        EXPECT_NEAR(bar->getPercentage(), recovery.start, 0.5f) << recovery.record;
    }
}

TEST_F(ZRStrongholdTest, ARecoveryWithNoTimeLeftCompletesAtOnce)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "52"}});
    node->setPlayerDataSource(player(R"({"site":2,"state":2,"total_time":600,"left_time":0})"));
    node->updateFlagImg();
    // The ruins are confirmed first, so that the intact flag at the end proves a change.
    EXPECT_EQ(node->getFlagPicture(), "icon_map_bluepoint_2_ruins.png");
    node->showRecoverProgress();
    eng::Director::getInstance()->stepFrame(0.1f);
    eng::Director::getInstance()->stepFrame(0.1f);
    EXPECT_EQ(node->getChildByTag(ZRStronghold::RecoverTag), nullptr);
    // Finishing the countdown removes the bar, sets the record's state back to normal and renews
    // the flag, with no call to updateFlagImg from the test.
    EXPECT_EQ(node->getPlayerDataSource()->state, STRONGHOLD_STATE_NORMAL);
    EXPECT_EQ(node->getFlagPicture(), "icon_map_bluepoint_2.png");
}

TEST_F(ZRStrongholdTest, ShowingTheRecoveryBarTwiceLeavesOneAndTheCountdownWritesBack)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "53"}});
    node->showTitle();
    node->setPlayerDataSource(player(R"({"site":1,"state":2,"total_time":600,"left_time":300})"));
    node->showRecoverProgress();
    node->showRecoverProgress();
    // The bar takes the place of the title shown before.
    EXPECT_EQ(node->getChildByTag(ZRStronghold::TitleTag), nullptr);
    int bars = 0;
    for (eng::Node* child : node->getChildren())
        bars += child->getTag() == ZRStronghold::RecoverTag;
    EXPECT_EQ(bars, 1);
    TestStage::runSeconds(3);
    // Three seconds take 3 off the 300. Two countdowns running side by side would have taken more.
    EXPECT_EQ(node->getPlayerDataSource()->left_time, 297);
}

TEST_F(ZRStrongholdTest, ARecordGivenUpStopsTheCountdownThatWroteIntoIt)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "54"}});
    // Retained by the test, because the node gives this record up below and its left_time is read
    // afterwards.
    eng::RetainPtr<ZRPlayerStrongholdDataSource> old(player(R"({"site":1,"state":2,"total_time":600,"left_time":300})"));
    node->setPlayerDataSource(old.get());
    node->showRecoverProgress();
    node->setPlayerDataSource(player(R"({"site":1,"state":1})"));
    // Handing over a new record is enough to remove the bar, before any updateFlagImg. Otherwise
    // the countdown would go on changing a record that the node no longer holds.
    EXPECT_EQ(node->getChildByTag(ZRStronghold::RecoverTag), nullptr);
    TestStage::runSeconds(3);
    EXPECT_EQ(old->left_time, 300);
}

TEST_F(ZRStrongholdTest, TheClanMarkFollowsTheHoldingSide)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "100"}, {"tid", "55"}, {"occupy", "1"}});
    node->setFBDataSource(guard(R"({"site":2,"state":1,"picture":"icon_map_fort_blue.png"})"));
    node->updateFlagImg();
    node->showClanFlagIcon();
    // The second call must not add a second mark. The mark hangs on the flag, not on the node, so
    // the flag's children are counted.
    node->showClanFlagIcon();
    int marks = 0;
    for (eng::Node* child : node->getFlag()->getChildren())
        marks += child->getTag() == ZRStronghold::ClanMarkTag;
    EXPECT_EQ(marks, 1);
    // With "occupy" at 0 nobody holds the base, and the call adds nothing.
    ZRStronghold* unheld = make(scene, {{"type", "100"}, {"tid", "56"}, {"occupy", "0"}});
    unheld->showClanFlagIcon();
    EXPECT_EQ(unheld->getFlag()->getChildByTag(ZRStronghold::ClanMarkTag), nullptr);
}

TEST_F(ZRStrongholdTest, SelectionBouncesThenBlinksUntilDeselected)
{
    ZRTerrainScene* scene = warScene();
    ZRStronghold* node = make(scene, {{"type", "201"}, {"tid", "57"}});
    node->onSelected();
    eng::Director::getInstance()->stepFrame(0.1f);
    // The bounce peaks at 1.2 times the size after 0.1 s and takes another 0.1 s to come back; the
    // blinking follows.
    EXPECT_NEAR(node->getFlag()->getScale(), 1.2f, 0.01f);
    eng::Director::getInstance()->stepFrame(0.1f);
    eng::Director::getInstance()->stepFrame(0.25f);
    EXPECT_NE(node->getFlag()->getColor(), (eng::Color3B{255, 255, 255}));
    node->onDisSelected();
    EXPECT_EQ(node->getFlag()->getColor(), (eng::Color3B{255, 255, 255}));
    // A quarter of a second was enough to tint the flag before, so white after the same time shows
    // that the blinking has stopped, not merely that the colour was reset once.
    eng::Director::getInstance()->stepFrame(0.25f);
    EXPECT_EQ(node->getFlag()->getColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(ZRStrongholdTest, ANullObjectGivesANodeWithoutPictures)
{
    ZRTerrainScene* scene = warScene();
    // Null properties still give a node, but one without a flag, so callers have to check
    // getFlag(). The hit test copes with the absent flag and answers false.
    ZRStronghold* node = ZRStronghold::createWithProperty(nullptr, scene);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getFlag(), nullptr);
    EXPECT_EQ(node->getType(), TYPE_OF_STRONGHOLD_NONE);
    EXPECT_FALSE(node->isContainPosition(eng::Point{0, 0}));
}

}  // namespace
