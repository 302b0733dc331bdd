/*
 * Drives the shared battle record through its setters and checks what it stores, what it derives
 * from that and what it posts. The record is a single instance, so the fixture resets it before
 * and after each test; otherwise one test's battle would leak into the next. Posts are caught by
 * recorders that listen to one tag from their construction to the end of their scope, so where a
 * recorder is declared decides which posts it sees.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <utility>
#include <vector>

#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"

namespace {

// Keeps what is posted under one tag; stops listening when it goes.
class TagRecorder : public eng::Object {
public:
    explicit TagRecorder(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagRecorder::onTag), tag);
    }
    // Recorders live on the stack, so a registration that outlived one would leave the center
    // calling a destroyed object.
    ~TagRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    // Kept without a retain, so read them within the test, before TearDown drains the pool.
    std::vector<eng::Object*> objects;

    // The integers posted, in order (-1 for a post that carried none).
    std::vector<int> integers() const
    {
        std::vector<int> values;
        for (eng::Object* object : objects) {
            // The cast gives null for a null post and for an object of another type alike, so both
            // read as -1.
            auto* integer = dynamic_cast<eng::Integer*>(object);
            values.push_back(integer ? integer->value() : -1);
        }
        return values;
    }

private:
    void onTag(eng::Object* object) { objects.push_back(object); }
};

class ZRBattleUnitDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override { record->resetData(); }
    void TearDown() override
    {
        // The reset keeps the enemy id, the fid and the confirmation flag, so a test must not
        // count on their starting values.
        record->resetData();
        eng::AutoreleasePool::current().drain();
    }

    // Entry i gets role type i + 1 and count 10 + i: troops(3) holds types 1, 2, 3 with counts 10,
    // 11, 12.
    eng::Array* troops(int entries)
    {
        eng::Array* list = eng::Array::create();
        for (int index = 0; index < entries; ++index)
            list->addObject(ZRBattleUnitItem::create(index + 1, 10u + index, 2u));
        return list;
    }

    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
};

} // namespace

TEST_F(ZRBattleUnitDataSourceTest, StarsFollowThePercentageAndTheTownHall)
{
    struct Case {
        unsigned percent;
        bool hallDown;
        unsigned stars;
    };
    // One star for 50 percent, one more for 100 and one for the fallen hall: 99 with the hall down
    // gives 1 + 1 = 2, and 49 gives 0 + 1 = 1. A value of 120 counts as full and is stored
    // unclamped.
    const Case cases[] = {{0, false, 0},  {49, false, 0},  {50, false, 1}, {99, false, 1}, {99, true, 2},
                          {100, false, 2}, {100, true, 3}, {49, true, 1},  {120, true, 3}};
    for (const Case& c : cases) {
        // The flag goes first because the stars are counted when the percentage is set. The other
        // way round, the row {99, true} would still show the 1 star of the row before it.
        record->setIsHallDestroy(c.hallDown);
        record->setDestroyPercent(c.percent);
        EXPECT_EQ(record->getDestroyStar(), c.stars) << c.percent << "% hall down " << c.hallDown;
        EXPECT_EQ(record->getDestroyPercent(), c.percent);
    }
}

TEST_F(ZRBattleUnitDataSourceTest, TheTownHallAloneLeavesTheStarsUntilThePercentageIsSetAgain)
{
    record->setDestroyPercent(60);
    ASSERT_EQ(record->getDestroyStar(), 1u);
    record->setIsHallDestroy(true);
    EXPECT_EQ(record->getDestroyStar(), 1u);
    // Setting the same 60 again is enough: the setter recounts even when the value has not
    // changed.
    record->setDestroyPercent(60);
    EXPECT_EQ(record->getDestroyStar(), 2u);
}

TEST_F(ZRBattleUnitDataSourceTest, ResetClearsTheBattleButKeepsEnemyCampaignAndConfirmation)
{
    // These first three values must outlive the reset; everything set after them must be cleared
    // by it.
    record->setEnemyId(4242);
    record->setfid(17);
    record->setIsComfirmEndFromFuben(true);
    record->setDataSource(troops(2));
    record->setMercenaryArray(eng::Array::create());
    json_t* prize = json_pack("{s:i}", "gem", 5);
    record->setJiang(prize);
    // Gives up the reference json_pack returned; the record has to hold one of its own.
    json_decref(prize);
    json_t* technologies = json_pack("[{s:i}]", "level", 3);
    record->setMainTech(technologies);
    json_decref(technologies);
    record->setEnemyNickName(eng::String::create("defender"));
    record->setRobGold(300);
    record->setMaxRobElixir(900);
    record->setIsHallDestroy(true);
    record->setDestroyPercent(100);
    record->setisGroupBattleEnd(true);
    record->setNeedNextPlayer(true);
    record->selectedIndex = 1;

    // The recorders start only here, so the posts of the setters above are not taken for posts of
    // the reset.
    TagRecorder gold(NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE);
    TagRecorder percent(NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE);
    record->resetData();

    EXPECT_TRUE(gold.objects.empty()) << "loot is cleared without a post";
    EXPECT_TRUE(percent.objects.empty());
    // The name goes back to an empty string object, while the lists and JSON values below go back
    // to null.
    ASSERT_NE(record->getEnemyNickName(), nullptr);
    EXPECT_EQ(record->getEnemyNickName()->text(), "");
    EXPECT_EQ(record->getJiang(), nullptr);
    EXPECT_EQ(record->getDataSource(), nullptr);
    EXPECT_EQ(record->getMercenaryArray(), nullptr);
    EXPECT_EQ(record->getMainTech(), nullptr);
    EXPECT_EQ(record->getRobGold(), 0u);
    EXPECT_EQ(record->getMaxRobElixir(), 0u);
    EXPECT_EQ(record->getDestroyPercent(), 0u);
    EXPECT_EQ(record->getDestroyStar(), 0u);
    EXPECT_FALSE(record->getIsHallDestroy());
    EXPECT_FALSE(record->getisGroupBattleEnd());
    EXPECT_FALSE(record->getNeedNextPlayer());
    EXPECT_EQ(record->selectedIndex, 0);
    EXPECT_EQ(record->getEnemyId(), 4242);
    EXPECT_EQ(record->getfid(), 17);
    EXPECT_TRUE(record->getIsComfirmEndFromFuben());
}

TEST_F(ZRBattleUnitDataSourceTest, TheMercenaryOffersSetTwiceAreKeptOnce)
{
    eng::Array* offers = eng::Array::create();
    // The test's own reference keeps the array alive for the last count, after the record has let
    // go of it.
    offers->retain();
    const unsigned before = offers->referenceCount();
    record->setMercenaryArray(offers);
    // Setting the array already held must change nothing: the count stays at before + 1.
    record->setMercenaryArray(offers);
    EXPECT_EQ(offers->referenceCount(), before + 1);
    EXPECT_EQ(record->getMercenaryArray(), offers);
    record->setMercenaryArray(nullptr);
    EXPECT_EQ(offers->referenceCount(), before);
    offers->release();
}

TEST_F(ZRBattleUnitDataSourceTest, TechnologyLevelsAreZeroWithoutAListOrAnEntry)
{
    EXPECT_EQ(record->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND), 0);
    // The type picks the entry by position: COLLECT reads 4 from the first and TRAIN 6 from the
    // second. An entry without a level and a position past the end both give 0.
    json_t* technologies = json_pack("[{s:i}, {s:i}, {}]", "level", 4, "level", 6);
    record->setMainTech(technologies);
    json_decref(technologies);
    EXPECT_EQ(record->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), 4);
    EXPECT_EQ(record->getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN), 6);
    EXPECT_EQ(record->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND), 0);
    EXPECT_EQ(record->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK), 0);
}

TEST_F(ZRBattleUnitDataSourceTest, SelectingPostsTheIndexOnlyForAnEntryOfTheList)
{
    TagRecorder selections(NOTIFICATION_TAG_BATTLE_SELECT_UNIT);
    EXPECT_FALSE(record->selectUnitItem(0)) << "no list yet";
    record->setDataSource(troops(3));
    // Three entries make 0 to 2 valid; 3 is one past the end and -1 lies below the list, and
    // neither may post.
    const std::pair<int, bool> cases[] = {{0, true}, {2, true}, {3, false}, {-1, false}};
    for (const auto& [index, selectable] : cases) {
        selections.objects.clear();
        EXPECT_EQ(record->selectUnitItem(index), selectable) << index;
        EXPECT_EQ(selections.integers(), selectable ? std::vector<int>{index} : std::vector<int>{}) << index;
    }
    // The overlay, not the record, moves the selection.
    EXPECT_EQ(record->selectedIndex, 0);
}

TEST_F(ZRBattleUnitDataSourceTest, TheSelectedEntryTakesItsNewCountAndIsPosted)
{
    TagRecorder lists(NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY);
    TagRecorder counts(NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE);
    eng::Array* list = troops(3);
    record->setDataSource(list);
    EXPECT_EQ(lists.objects, std::vector<eng::Object*>{list});

    // Set directly, since selectUnitItem posts an index without storing it.
    record->selectedIndex = 2;
    ZRBattleUnitItem* selected = record->getSelectedUnitItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->roleType, 3);
    EXPECT_EQ(selected->initialCount, 12);
    // The argument replaces the count and is not subtracted from it: 12 becomes 4, not 8.
    record->updateSelectedUnitCount(4);
    EXPECT_EQ(selected->count, 4);
    EXPECT_EQ(selected->initialCount, 12);
    EXPECT_EQ(counts.objects, std::vector<eng::Object*>{selected});

    // Assigning the plain field checks nothing, so the getter itself has to turn an index past the
    // end into null.
    record->selectedIndex = 3;
    EXPECT_EQ(record->getSelectedUnitItem(), nullptr);
}

TEST_F(ZRBattleUnitDataSourceTest, LootAndPercentagePostTheirNewValues)
{
    TagRecorder gold(NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE);
    TagRecorder elixir(NOTIFICATION_TAG_BATTLE_ROB_ELIXIR_UPDATE);
    TagRecorder percent(NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE);
    // Three different numbers, so a value posted under another's tag would show.
    record->setRobGold(120);
    record->setRobElixir(75);
    record->setDestroyPercent(64);
    EXPECT_EQ(gold.integers(), std::vector<int>{120});
    EXPECT_EQ(elixir.integers(), std::vector<int>{75});
    EXPECT_EQ(percent.integers(), std::vector<int>{64});
    EXPECT_EQ(record->getRobGold(), 120u);
    EXPECT_EQ(record->getRobElixir(), 75u);
}
