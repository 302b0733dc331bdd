// The shipped rules data, the start picture and the test data carry only the game's own
// texts: the troop names the game shows, building titles of its own words, the title "ZR",
// and none of the names that earlier data had taken from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace {

namespace fs = std::filesystem;

// Names that are not ours; no shipped or test file may hold them.
const char* const ForeignNames[] = {
    "野蛮人", "弓箭手",   "巨人",   "哥布林", "炸弹人", "气球兵",   "法师",     "天使",     "飞龙",
    "皮卡",   "大本营",   "部落",   "村庄",   "村民",   "工人小屋", "圣水收集器", "圣水瓶", "加农炮",
    "箭塔",   "迫击炮",   "防空火箭", "闪电塔", "火焰塔", "冰霜塔",   "弹簧陷阱", "巨型炸弹",
};

// The plain words the building kinds and the walking civilians are named with.
const std::set<std::string> PlainWords = {
    "主城", "兵营", "军营", "实验室", "工棚", "城墙", "金矿", "圣水井", "金库", "蓄水瓶", "火炮",
    "臼炮", "射手塔", "防空塔", "地雷", "陷阱", "大地雷", "装饰", "障碍物", "平民", "工人",
};

class AssetPackTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
    }

    void TearDown() override
    {
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }

    static const eng::Dictionary* config(const std::string& file)
    {
        const eng::Dictionary* dictionary = eng::PropertyList::dictionaryFromFile(file);
        EXPECT_NE(dictionary, nullptr) << file;
        return dictionary;
    }
};

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(AssetPackTextsTest, EveryTroopConfigurationAndTroopCardCarriesTheNameTheGameShows)
{
    const eng::Dictionary* bag = config("bag_info_config.plist");
    ASSERT_NE(bag, nullptr);
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        const eng::Dictionary* role = config("role_" + std::to_string(kind) + "_config.plist");
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->valueForKey("name"), RoleTypeToChar(kind));
        const eng::Dictionary* card = bag->dictionaryForKey("p" + std::to_string(1000 + kind));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->valueForKey("name"), std::string(RoleTypeToChar(kind)) + "卡");
    }
    for (int kind : {ZR_ROLE_CIVILIAN, ZR_ROLE_WORKER}) {
        const eng::Dictionary* role = config("role_" + std::to_string(kind) + "_config.plist");
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(PlainWords.count(role->valueForKey("name")), 1u) << kind << " " << role->valueForKey("name");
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
    std::set<std::string> towerTitles;
    for (const char* key : {"lightning_tower", "fire_tower", "blizzard_tower"}) {
        const std::string& title = buildings->dictionaryForKey(key)->valueForKey("title");
        EXPECT_TRUE(title.size() > magic.size() && title.compare(title.size() - magic.size(), magic.size(), magic) == 0)
            << key << " " << title;
        towerTitles.insert(title);
    }
    EXPECT_EQ(towerTitles.size(), 3u);
    for (const eng::Dictionary::Entry& kind : *buildings) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(kind.object);
        ASSERT_NE(entry, nullptr) << kind.key;
        const std::string& title = entry->valueForKey("title");
        EXPECT_TRUE(PlainWords.count(title) == 1 || towerTitles.count(title) == 1) << kind.key << " " << title;
    }
}

TEST_F(AssetPackTextsTest, NoShippedOrTestFileHoldsAForeignName)
{
    const fs::path root = ZR_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* folder : {"assets/ZRConfig", "tests/fixtures", "tests/servers", "tools/asset_pack"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && path.find("node_modules") == std::string::npos)
                files.push_back(entry.path());
        }
    }
    ASSERT_GT(files.size(), 50u);
    for (const fs::path& file : files) {
        const std::string text = fileText(file);
        for (const char* name : ForeignNames)
            EXPECT_EQ(text.find(name), std::string::npos) << file.string() << " holds " << name;
    }
}

TEST_F(AssetPackTextsTest, TheStartPictureIsTitledWithTheTwoLettersOfTheGamesName)
{
    // The title is drawn in gold, 96 pixels high, centred at (512, 200): two Latin letters
    // span about 140 pixels, where four Chinese characters would span about 380.
    eng::Image picture;
    ASSERT_TRUE(picture.initWithData(eng::FileUtils::getInstance().getFileData("splash_bg.jpg"), "splash_bg.jpg"));
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(picture.decodeRgba(pixels));
    int left = picture.width();
    int right = -1;
    for (int row = 120; row < 280; ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const unsigned char* pixel = &pixels[(static_cast<std::size_t>(row) * picture.width() + column) * 4];
            const bool gold = pixel[0] > 200 && pixel[1] > 160 && pixel[2] < 120;
            if (gold) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    ASSERT_GE(right, 0) << "no title";
    EXPECT_GT(right - left, 80);
    EXPECT_LT(right - left, 200);
    EXPECT_NEAR((left + right) / 2, 512, 10);
}

} // namespace
