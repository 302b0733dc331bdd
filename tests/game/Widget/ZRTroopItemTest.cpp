/*
 * Checks the troop cards of the training and research screens and the cells of the training queue,
 * on a stage built from fixture data and blank pictures. One fixture serves both suites under two
 * names. A card test sets the player's troop levels first and then creates the card, as price and
 * stars follow from them. Touch tests put a card at (200, 200), where press() sends its touch, and
 * step frames by hand; the card's calls land in the Owner and its clicks in the audio log, to be
 * compared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Building/TrainingTroop.h"
#include "Data/ZRResourcesManager.h"
#include "Widget/ZRLongTouchButton.h"
#include "Widget/ZRSoldierStar.h"
#include "Widget/ZRTrainingTroopItem.h"
#include "Widget/ZRTroopItem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/TestStage.h"
#include "tests/support/TroopLevels.h"

namespace {

const char* const RepeatSound = "music/btn_pickup_1.wav";
// Length of one stepped frame in seconds, so a press of 0.05 s lasts 5 frames and one of 0.2 s
// lasts 20.
constexpr float Frame = 0.01f;

// Portraits are 100 x 100, so the item's lower-left corner lies 50 below and left of its
// position; the star is 10 wide, so a row of n stars is 10 n wide.
bool isGrey(const eng::Sprite* sprite)
{
    const eng::ShaderProgram* program = sprite ? sprite->getShaderProgram() : nullptr;
    // Grey is recognised by these three weights in the fragment source, spelt exactly like this;
    // respacing them in the shader would make this return false for a grey sprite too.
    return program && program->fragmentSource().find("0.299, 0.587, 0.114") != std::string::npos;
}

// Records what an item reports.
class Owner : public eng::Object {
public:
    // Logs the count of each call in call order and answers true whatever the count is.
    bool onApply(eng::Object*, int count)
    {
        applies.push_back(count);
        return true;
    }
    void onCommit(eng::Object*, int count) { commits.push_back(count); }

    // A hold that counts twice leaves {1, 2} in applies but only {2} in commits, as the commit
    // comes once, with the final count.
    std::vector<int> applies;
    std::vector<int> commits;
};

// The troop configurations and technologies of tests/fixtures/troop_widgets, read over the
// shipped fonts, digits and sounds. Kind 1 has three levels (the third researched for
// crystal), kind 2 two.
class TroopWidgetStage : public ::testing::Test {
protected:
    // Each test starts with its own settings directory, an empty audio log and a reset store, so
    // clicks and levels from one test do not reach the next.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-troopitem-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so settings_ can take the path only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        TestStage::open(ZR_SOURCE_DIR "/assets", {ZR_TEST_FIXTURES "/troop_widgets", "android-img"});
        eng::FileUtils::getInstance().setWritablePath(settings_.string());
        // Dropped after the writable path is set, so that a settings store made from here on
        // belongs to the temporary directory.
        eng::UserDefault::resetInstance();
        eng::AudioEngine::resetInstance();
        store()->reset();
        for (int kind = 1; kind <= 3; ++kind) {
            // At 100 x 100, a card centred on (200, 200) covers 150 to 250 on both axes, so the
            // touch in its middle lands on it.
            TestStage::addBlankFrame("soldier_h" + std::to_string(kind) + ".png", 100, 100);
            TestStage::addBlankFrame("soldier_m" + std::to_string(kind) + ".png", 80, 80);
        }
        for (const char* name : {"btn_info.png", "btn_delete.png", "soldier_value_default.png",
                                 "soldier_value_yellow.png"})
            TestStage::addBlankFrame(name, 20, 10);
        // The width of 10 sets the star rows the tests expect: level 3 makes a row 30 wide.
        TestStage::addBlankFrame("icon_lever.png", 10, 10);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    // The directory goes last, after the settings store that uses it has been dropped.
    void TearDown() override
    {
        store()->reset();
        TestStage::close();
        eng::AudioEngine::resetInstance();
        eng::UserDefault::resetInstance();
        std::filesystem::remove_all(settings_);
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    // Counts plays of the repeat sound since SetUp emptied the audio log. It is a running total
    // for the whole test and not for the latest press.
    static int clicks()
    {
        int count = 0;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            count += event.operation == eng::AudioOperation::PlayEffect && event.path == RepeatSound;
        return count;
    }

    static void press(float seconds)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({1}, {eng::Point(200, 200)});
        // Adding 0.5 before the cut to int rounds to the nearest frame. A float quotient such as
        // 0.05 / 0.01 may fall just under 5 and would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i)
            eng::Director::getInstance()->stepFrame(Frame);
        touches.touchesEnded({1}, {eng::Point(200, 200)});
    }

    // An item of kind 1 centred at (200, 200) on the stage, reporting to the owner.
    ZRTroopItem* stagedItem(int mode)
    {
        ZRTroopItem* item = ZRTroopItem::createWithSolider(ZR_ROLE_INFANTRY, mode);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is noted
        // here and null goes back to the caller, which asserts on it.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->setPosition(eng::Point(200, 200));
        // The casts turn Owner's member functions into the button's selector types. Calls through
        // them are valid because the target passed along is an Owner, and owner_ outlives the
        // stage that TearDown closes.
        item->setApplySelector(&owner_, static_cast<ZRLongTouchButton::ApplySelector>(&Owner::onApply));
        item->setCommitSelector(&owner_, static_cast<ZRLongTouchButton::CommitSelector>(&Owner::onCommit));
        scene_->addChild(item);
        return item;
    }

    // Finds the first TTF label among the direct children; labels nested deeper are not searched.
    // Null means that the card has no such note.
    static const eng::LabelTTF* topLevelNote(const ZRTroopItem& item)
    {
        for (const eng::Node* child : item.getChildren()) {
            if (const auto* label = dynamic_cast<const eng::LabelTTF*>(child))
                return label;
        }
        return nullptr;
    }

    std::filesystem::path settings_;
    eng::Scene* scene_ = nullptr;
    Owner owner_;
};

using ZRTroopItemTest = TroopWidgetStage;
using ZRTrainingTroopItemTest = TroopWidgetStage;

} // namespace

// Entry n of levels, counting from 1, is the level of kind n. With {3, 1} the infantry card shows
// 35 and three stars, 30 wide; with {1, 2} the musketeer card shows 100 and two stars.
TEST_F(ZRTroopItemTest, ATrainingItemShowsTheCostAtThePlayersLevelInElixirDigits)
{
    struct Case {
        ZR_ROLE_TYPE kind;
        std::vector<int> levels;
        const char* price;
        float starRowWidth;
    };
    // Training costs the base cost plus the increment of the player's level.
    const Case cases[] = {
        {ZR_ROLE_INFANTRY, {1, 1}, "20", 10},
        {ZR_ROLE_INFANTRY, {3, 1}, "35", 30},
        {ZR_ROLE_MUSKETEER, {1, 2}, "100", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " priced " + c.price);
        setTroopLevels(c.levels);
        ZRTroopItem* item = ZRTroopItem::createWithSolider(c.kind, ZRTroopItem::MODE_TRAINING);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPictureName(), "soldier_h" + std::to_string(c.kind) + ".png");
        ASSERT_NE(item->getPriceLabel(), nullptr);
        EXPECT_EQ(item->getPriceLabel()->getString(), c.price);
        EXPECT_EQ(item->getPriceLabel()->getCharMapFile(), "number/number_7.png");
        ASSERT_NE(item->getStars(), nullptr);
        EXPECT_FLOAT_EQ(item->getStars()->getContentSize().width, c.starRowWidth);
        // A training card reports -1 for the lab level, and even infantry at level 3, its highest,
        // gets no top-level note.
        EXPECT_EQ(item->getRequiredLabLevel(), -1);
        EXPECT_EQ(topLevelNote(*item), nullptr);
        EXPECT_EQ(item->getAnchorPoint(), eng::Point(0.5f, 0.5f));
        EXPECT_NE(item->getInfoBtn(), nullptr);
    }
}

// The price is that of the step to the next level: infantry at level 1 shows the 50000 elixir of
// level 2, at level 2 the 300 crystal of level 3. The digit picture tells the currencies apart,
// number_7 for elixir and number_11 for crystal.
TEST_F(ZRTroopItemTest, AResearchItemShowsTheNextLevelsCostOrTheTopLevel)
{
    struct Case {
        const char* name;
        ZR_ROLE_TYPE kind;
        int level;
        const char* price;  // null at the top level
        const char* digits;
        int requiredLabLevel;
    };
    // At the top, the required lab level stays that of the last step: infantry gives 4 at levels 2
    // and 3. Musketeers have two levels, so level 5 lies past their table and is treated like the
    // top, with the 5 of their only step.
    const Case cases[] = {
        {"elixir research", ZR_ROLE_INFANTRY, 1, "50000", "number/number_7.png", 2},
        {"crystal research", ZR_ROLE_INFANTRY, 2, "300", "number/number_11.png", 4},
        {"crystal research of another kind", ZR_ROLE_MUSKETEER, 1, "1200", "number/number_11.png", 5},
        {"top level", ZR_ROLE_INFANTRY, 3, nullptr, nullptr, 4},
        {"beyond the table", ZR_ROLE_MUSKETEER, 5, nullptr, nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the kind under test gets the case's level; the other stays at 1.
        setTroopLevels({c.kind == ZR_ROLE_INFANTRY ? c.level : 1, c.kind == ZR_ROLE_MUSKETEER ? c.level : 1});
        ZRTroopItem* item = ZRTroopItem::createWithSolider(c.kind, ZRTroopItem::MODE_RESEARCH);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getRequiredLabLevel(), c.requiredLabLevel);
        if (!c.price) {
            EXPECT_EQ(item->getPriceLabel(), nullptr);
            ASSERT_NE(topLevelNote(*item), nullptr);
            EXPECT_EQ(topLevelNote(*item)->getString(), "最高等级");
            EXPECT_EQ(topLevelNote(*item)->getColor(), (eng::Color3B{62, 44, 14}));
            continue;
        }
        EXPECT_EQ(topLevelNote(*item), nullptr);
        ASSERT_NE(item->getPriceLabel(), nullptr);
        EXPECT_EQ(item->getPriceLabel()->getString(), c.price);
        EXPECT_EQ(item->getPriceLabel()->getCharMapFile(), c.digits);
    }
}

TEST_F(ZRTroopItemTest, AnUnavailableItemPulsesButNeverClicksCountsNorCalls)
{
    setTroopLevels({1});
    ZRTroopItem* item = stagedItem(ZRTroopItem::MODE_TRAINING);
    ASSERT_NE(item, nullptr);
    // One call has three effects: the item becomes unavailable, invalid and grey.
    item->setAvailable(false);
    EXPECT_FALSE(item->getAvailable());
    EXPECT_FALSE(item->getValid());
    EXPECT_TRUE(isGrey(item->getBackground()));

    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {eng::Point(200, 200)});
    int pulses = 0;
    // Frames are stepped here and not through press(), as the pulse has to be seen while the
    // finger is down. The hold of 0.5 s is well past the 0.2 s in which a valid item counts twice.
    for (int i = 0; i < 50; ++i) {
        eng::Director::getInstance()->stepFrame(Frame);
        // Adds 1 for a frame in which an action runs and the item is larger than its normal size.
        pulses += item->numberOfRunningActions() > 0 && item->getScale() > 1.0f;
    }
    touches.touchesEnded({1}, {eng::Point(200, 200)});
    EXPECT_GT(pulses, 0);
    EXPECT_TRUE(owner_.applies.empty());
    EXPECT_TRUE(owner_.commits.empty());
    EXPECT_EQ(clicks(), 0);

    // Made available again it is valid, in colour, and counts.
    item->setAvailable(true);
    EXPECT_TRUE(item->getValid());
    EXPECT_FALSE(isGrey(item->getBackground()));
    // Five frames are enough for one count. Getting {1} shows that the earlier hold left no count
    // behind.
    press(0.05f);
    EXPECT_EQ(owner_.applies, std::vector<int>{1});
    EXPECT_EQ(owner_.commits, std::vector<int>{1});
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ZRTroopItemTest, AGreyedItemStillCountsAndCallsWhileValid)
{
    setTroopLevels({1});
    ZRTroopItem* item = stagedItem(ZRTroopItem::MODE_TRAINING);
    ASSERT_NE(item, nullptr);
    // Greying changes only the look: availability and validity stay on.
    item->setGray();
    EXPECT_TRUE(isGrey(item->getBackground()));
    EXPECT_TRUE(item->getAvailable());
    EXPECT_TRUE(item->getValid());
    // Twenty frames are long enough for a second count. Each count brings one apply and one click,
    // while the commit comes once with the total of 2.
    press(0.2f);
    EXPECT_EQ(owner_.applies, (std::vector<int>{1, 2}));
    EXPECT_EQ(owner_.commits, std::vector<int>{2});
    EXPECT_EQ(clicks(), 2);
}

// Bar and time describe the unit in training: 15 of 60 s is 25 % with 45 s left. The count does
// not enter into it, so a record of 3 units still shows 45 s.
TEST_F(ZRTrainingTroopItemTest, AQueueCellShowsItsRecordsCountProgressAndTimeLeft)
{
    struct Case {
        const char* name;
        int count;
        int unitTime;
        int elapsed;
        float percent;
        const char* timeLeft;
    };
    // The last case has no unit time to divide by; it counts as finished, with a full bar and the
    // text for no time left.
    const Case cases[] = {
        {"the head record a quarter done", 3, 60, 15, 25.0f, "45秒"},
        {"a record behind the head", 2, 90, 0, 0.0f, "1分30秒"},
        {"a unit of no time", 1, 0, 0, 100.0f, "无"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test keeps its own reference, so the record outlives the checks whatever the cell
        // holds.
        eng::RetainPtr<TrainingTroop> record(TrainingTroop::create(ZR_ROLE_MUSKETEER, 1, c.count, c.unitTime, c.elapsed));
        ZRTrainingTroopItem* cell = ZRTrainingTroopItem::create();
        ASSERT_NE(cell, nullptr);
        cell->setTrainingTroopUnit(record.get());
        EXPECT_EQ(cell->getTrainingTroopUnit(), record.get());
        ASSERT_NE(cell->getCountLabel(), nullptr);
        EXPECT_EQ(cell->getCountLabel()->getString(), "x" + std::to_string(c.count));
        ASSERT_NE(cell->getProgress(), nullptr);
        EXPECT_FLOAT_EQ(cell->getProgress()->getPercentage(), c.percent);
        ASSERT_NE(cell->getTimeLabel(), nullptr);
        EXPECT_EQ(cell->getTimeLabel()->getString(), c.timeLeft);
        ASSERT_NE(cell->getPicture(), nullptr);
        EXPECT_NE(cell->getRemoveBtn(), nullptr);
    }
}

TEST_F(ZRTrainingTroopItemTest, UpdatingTheHeadCellMovesItsBarAndTimeAndARefillReplacesTheNodes)
{
    eng::RetainPtr<TrainingTroop> first(TrainingTroop::create(ZR_ROLE_INFANTRY, 1, 3, 60, 15));
    ZRTrainingTroopItem* cell = ZRTrainingTroopItem::create();
    ASSERT_NE(cell, nullptr);
    cell->setTrainingTroopUnit(first.get());
    cell->updateProgress(60, 60);
    EXPECT_FLOAT_EQ(cell->getProgress()->getPercentage(), 100.0f);
    EXPECT_EQ(cell->getTimeLabel()->getString(), "无");

    // A reused cell shows only the new record's nodes.
    const std::size_t nodes = cell->getChildrenCount();
    eng::RetainPtr<TrainingTroop> second(TrainingTroop::create(ZR_ROLE_MUSKETEER, 1, 7, 30, 0));
    cell->setTrainingTroopUnit(second.get());
    // If a second fill added nodes without removing the old ones, the number would have grown
    // since the first fill.
    EXPECT_EQ(cell->getChildrenCount(), nodes);
    EXPECT_EQ(cell->getCountLabel()->getString(), "x7");
    // The new record has 0 of 30 s elapsed, so the bar must fall back from the 100 % of the
    // previous one.
    EXPECT_FLOAT_EQ(cell->getProgress()->getPercentage(), 0.0f);
}
