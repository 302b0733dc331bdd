// The shipped rules data and the start picture carry only the game's own texts: every name
// the pack shows is one of the names of our naming table below (or a troop's name, which the
// game itself keeps), and the title is "ZR".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Data/ZRTypes.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace {

namespace fs = std::filesystem;

// Our naming table: the words the pack names things with, by what they name.
const char* const BuildingTitles[] = {
    "主城", "兵营", "军营", "实验室", "工棚", "城墙", "金矿", "太阳井", "金库", "蓄水瓶", "火炮", "臼炮",
    "射手塔", "防空塔", "雷电魔法塔", "火焰魔法塔", "寒冰魔法塔", "地雷", "陷阱", "大地雷", "装饰", "障碍物",
};
// The troop test looks a name up in this list without pairing word and kind, so either word passes
// for the civilian and for the worker.
const char* const CivilianNames[] = {"平民", "工人"};
// These words are not allowed bare. ourNames() adds a level from 1 to 3 and "级" to each, so the
// six words give eighteen names, such as "统帅符文1级".
const char* const RuneWords[] = {"统帅符文", "健壮符文", "急速符文", "神射符文", "强力符文", "炮击符文"};
const char* const ItemNames[] = {
    "水晶", "金币", "圣水", "宝石", "公会战旗", "荣誉勋章", "冠军称号", "亚军称号", "宝箱", "银宝箱", "金宝箱", "符文包",
};
const char* const TechnologyNames[] = {"采集科技", "训练科技", "防御科技", "攻击科技"};
const char* const ShopOfferNames[] = {
    "一袋金币", "一车金币", "装满金库", "一瓶圣水", "一桶圣水", "装满水池", "一袋宝石", "一箱宝石",
    "一天护盾", "两天护盾", "一周护盾",
};
const char* const DecorationNames[] = {"花丛", "小松树", "石灯笼", "旗杆", "木栅栏", "石狮子",
                                       "喷泉", "英雄雕像", "瞭望旗台", "金色雕像", "胜利纪念碑"};
const char* const CampaignRegions[] = {"新手营地", "北岭哨所", "黑石要塞", "风暴城堡"};
const char* const InformationTitles[] = {"基地", "战斗", "社交", "报名", "匹配与开战", "奖励"};

// Every name the table allows, with the names made from its words: a troop card is the
// troop's name and "卡", a rune its word and its level.
std::set<std::string> ourNames()
{
    // A set holds a word once even if two tables list it, so count() for a text is 0 or 1, and the
    // naming test compares it with 1.
    std::set<std::string> names;
    names.insert(std::begin(BuildingTitles), std::end(BuildingTitles));
    names.insert(std::begin(CivilianNames), std::end(CivilianNames));
    names.insert(std::begin(ItemNames), std::end(ItemNames));
    names.insert(std::begin(TechnologyNames), std::end(TechnologyNames));
    names.insert(std::begin(ShopOfferNames), std::end(ShopOfferNames));
    names.insert(std::begin(DecorationNames), std::end(DecorationNames));
    names.insert(std::begin(CampaignRegions), std::end(CampaignRegions));
    names.insert(std::begin(InformationTitles), std::end(InformationTitles));
    // Troop names are asked of the game while the test runs, so renaming a troop there calls for a
    // change in the plists and none in the tables above.
    for (int kind = 1; kind <= 10; ++kind) {
        names.insert(RoleTypeToChar(kind));
        names.insert(std::string(RoleTypeToChar(kind)) + "卡");
    }
    for (const char* rune : RuneWords)
        for (int level = 1; level <= 3; ++level)
            names.insert(std::string(rune) + std::to_string(level) + "级");
    return names;
}

// Collects every "name" and "title" text of a property-list value, wherever it stands.
void collectNames(const eng::Object* value, const std::string& where, std::vector<std::pair<std::string, std::string>>& found)
{
    // The dynamic type decides how a value is walked. A null, a string or a number matches neither
    // branch and ends the recursion. The path grows on the way down, so the hall's title is
    // reported as "BuildingConfig.plist/hall/title".
    if (const auto* dictionary = dynamic_cast<const eng::Dictionary*>(value)) {
        for (const eng::Dictionary::Entry& entry : *dictionary) {
            // Only string values are recorded. A dictionary or array stored under "name" or
            // "title" is not recorded itself, but the recursive call below still searches it.
            const auto* text = dynamic_cast<const eng::String*>(entry.object);
            if (text && (entry.key == "name" || entry.key == "title"))
                found.emplace_back(where + "/" + entry.key, text->text());
            collectNames(entry.object, where + "/" + entry.key, found);
        }
    } else if (const auto* array = dynamic_cast<const eng::Array*>(value)) {
        // Elements share the suffix "[]" with no index, so a reported path tells which array holds
        // a wrong text but not which element.
        for (const eng::Object* element : *array)
            collectNames(element, where + "[]", found);
    }
}

// Sets up file lookup on the shipped assets, so the tests can ask for plists and the picture by
// bare file name.
class AssetPackTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset drops whatever root and paths an earlier suite set. The reference is taken
        // after it, so the new settings land on the instance the tests read through.
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
    }

    void TearDown() override
    {
        // The test bodies keep loaded dictionaries as plain pointers and release none, so the pool
        // is drained only here, when they are no longer used.
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }

    // ASSERT macros need a function returning void, so a failed load is only recorded here and
    // null is returned. Callers follow with their own ASSERT_NE before using the result.
    static const eng::Dictionary* config(const std::string& file)
    {
        const eng::Dictionary* dictionary = eng::PropertyList::dictionaryFromFile(file);
        EXPECT_NE(dictionary, nullptr) << file;
        return dictionary;
    }
};

TEST_F(AssetPackTextsTest, EveryTroopConfigurationAndTroopCardCarriesTheNameTheGameShows)
{
    const eng::Dictionary* bag = config("bag_info_config.plist");
    ASSERT_NE(bag, nullptr);
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        const eng::Dictionary* role = config("role_" + std::to_string(kind) + "_config.plist");
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->valueForKey("name"), RoleTypeToChar(kind));
        // Troop cards are keyed by "p" and 1000 plus the kind: kind 3 is "p1003" and kind 10 is
        // "p1010".
        const eng::Dictionary* card = bag->dictionaryForKey("p" + std::to_string(1000 + kind));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->valueForKey("name"), std::string(RoleTypeToChar(kind)) + "卡");
    }
    for (int kind : {ZR_ROLE_CIVILIAN, ZR_ROLE_WORKER}) {
        const eng::Dictionary* role = config("role_" + std::to_string(kind) + "_config.plist");
        ASSERT_NE(role, nullptr);
        const std::string& name = role->valueForKey("name");
        EXPECT_NE(std::find(std::begin(CivilianNames), std::end(CivilianNames), name), std::end(CivilianNames))
            << kind << " " << name;
    }
}

TEST_F(AssetPackTextsTest, BuildingTitlesAreTheGamesOwnWords)
{
    // The kinds the game's own messages name keep those names; the magic towers are told
    // apart by what comes before "魔法塔".
    struct Named {
        const char* key;
        const char* title;
    };
    // These kinds must match their title exactly. The loop over all buildings further down is
    // looser and accepts a title from anywhere in BuildingTitles.
    const Named named[] = {{"hall", "主城"},         {"wall", "城墙"},       {"barrack", "兵营"},
                           {"army_camp", "军营"},    {"laboratory", "实验室"}, {"gold_storage", "金库"},
                           {"water_storage", "蓄水瓶"}, {"gold_mine", "金矿"}};
    const eng::Dictionary* buildings = config("BuildingConfig.plist");
    ASSERT_NE(buildings, nullptr);
    for (const Named& kind : named) {
        const eng::Dictionary* entry = buildings->dictionaryForKey(kind.key);
        ASSERT_NE(entry, nullptr) << kind.key;
        EXPECT_EQ(entry->valueForKey("title"), kind.title) << kind.key;
    }
    const std::string magic = "魔法塔";
    // Being a set, it reaches size 3 only if the three tower titles differ from one another.
    std::set<std::string> towerTitles;
    for (const char* key : {"lightning_tower", "fire_tower", "blizzard_tower"}) {
        const std::string& title = buildings->dictionaryForKey(key)->valueForKey("title");
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // shorter title. It is strict, so a bare "魔法塔" fails. In UTF-8 "雷电魔法塔" has 15 bytes and
        // the ending 9, so the comparison starts at byte 6.
        EXPECT_TRUE(title.size() > magic.size() && title.compare(title.size() - magic.size(), magic.size(), magic) == 0)
            << key << " " << title;
        towerTitles.insert(title);
    }
    EXPECT_EQ(towerTitles.size(), 3u);
    for (const eng::Dictionary::Entry& kind : *buildings) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(kind.object);
        ASSERT_NE(entry, nullptr) << kind.key;
        const std::string& title = entry->valueForKey("title");
        EXPECT_NE(std::find(std::begin(BuildingTitles), std::end(BuildingTitles), title), std::end(BuildingTitles))
            << kind.key << " " << title;
    }
}

TEST_F(AssetPackTextsTest, EveryNameTheShippedRulesDataShowsComesFromOurNamingTable)
{
    const std::set<std::string> allowed = ourNames();
    std::vector<fs::path> files;
    // The iterator does not enter subfolders, so only plists directly in ZRConfig are checked.
    for (const auto& entry : fs::directory_iterator(fs::path(ZR_SOURCE_DIR) / "assets/ZRConfig"))
        if (entry.path().extension() == ".plist")
            files.push_back(entry.path());
    // With few or no files the loop below would pass without proving anything, so a minimum is
    // required first.
    ASSERT_GT(files.size(), 20u);
    std::size_t checked = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // A plist's root may be a dictionary or an array. The dictionary reader is tried first and
        // the array reader only when it gives null; a file neither can read stops the test.
        const eng::Object* root = eng::PropertyList::dictionaryFromFile(name);
        if (!root)
            root = eng::PropertyList::arrayFromFile(name);
        ASSERT_NE(root, nullptr) << name;
        std::vector<std::pair<std::string, std::string>> found;
        collectNames(root, name, found);
        for (const auto& [where, text] : found)
            EXPECT_EQ(allowed.count(text), 1u) << where << " shows \"" << text << "\"";
        checked += found.size();
    }
    // The buildings, the troops, the bag, the technologies, the shop, the campaign and the
    // information pages all name things.
    EXPECT_GT(checked, 100u);
}

TEST_F(AssetPackTextsTest, TheStartPictureIsTitledWithTheTwoLettersOfTheGamesName)
{
    // The title is drawn in gold, 96 pixels high, centred at (512, 200): two Latin letters
    // span about 140 pixels, where four Chinese characters would span about 380.
    eng::Image picture;
    ASSERT_TRUE(picture.initWithData(eng::FileUtils::getInstance().getFileData("splash_bg.jpg"), "splash_bg.jpg"));
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(picture.decodeRgba(pixels));
    // The starting values lie outside the picture on opposite sides, so the first gold pixel sets
    // both edges. If none is found, right stays -1 and the check after the loops reports a missing
    // title.
    int left = picture.width();
    int right = -1;
    // Rows 120 to 279 reach 80 pixels to either side of the centre row 200, enough for a 96 pixel
    // title, which spans about 152 to 248.
    for (int row = 120; row < 280; ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            // Pixels are four bytes each, row after row, so column 3 of row 0 starts at byte 12.
            // The cast makes the whole index a size_t calculation.
            const unsigned char* pixel = &pixels[(static_cast<std::size_t>(row) * picture.width() + column) * 4];
            // Gold means strong red, fairly strong green and weak blue; alpha is ignored. (255,
            // 215, 0) passes, while white fails on its blue.
            const bool gold = pixel[0] > 200 && pixel[1] > 160 && pixel[2] < 120;
            if (gold) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    ASSERT_GE(right, 0) << "no title";
    // The two limits bracket the expected span of about 140 and shut out the 380 of a four
    // character title.
    EXPECT_GT(right - left, 80);
    EXPECT_LT(right - left, 200);
    // The middle of the edges is compared, so a title from 442 to 582 gives exactly 512; ten
    // pixels of drift either way are accepted.
    EXPECT_NEAR((left + right) / 2, 512, 10);
}

} // namespace
