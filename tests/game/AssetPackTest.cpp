// The shipped asset pack holds everything the game code names: frames, pictures, fonts,
// tile maps, sounds and the rules files with every key and level they are read for.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

namespace fs = std::filesystem;

// The sheets the start road loads before any scene, and the splash's troop pictures.
const char* const Sheets[] = {
    "uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist", "uihub_normal_rgba8888.plist", "uihub_home.plist",
    "building1.plist",      "building2.plist",      "transition.plist",     "role_big_img.plist",
    "battle_end.plist",     "attack_menu.plist",
    "friends.plist",        "battle_overlay.plist", "bg_hall.plist",        "vip_offer.plist",
    "clan_war_map.plist",   "clan_war_panels.plist", "clan_war_overlay.plist", "clan_war_node_panel.plist",
    "missions.plist",
    "clan.plist",
    "mail.plist",
    "clan_war_signup.plist",
};

// Each string is looked up as written in BuildingConfig.plist, so an entry such as motar has to
// match the plist's key letter for letter. The count of 22 is compared too: a building added to
// the plist needs its key here.
const char* const BuildingKeys[] = {
    "hall",          "barrack",     "army_camp",       "laboratory", "builder_hut",    "wall",
    "gold_mine",     "sun_well",    "gold_storage",    "water_storage", "cannon",      "motar",
    "archer_tower",  "air_defense", "lightning_tower", "fire_tower", "blizzard_tower", "bomb",
    "trap",          "super_bomb",  "decoration",      "obstacle",
};

// Each number is put into a file name, so 998 stands for role_998_config.plist. The numbers have a
// gap after 10, which is why they are a list and not a range.
const int RoleKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 998, 999};

// A name like "ui/bg_box1.png": path characters and one of the asset extensions.
bool isAssetName(const std::string& text)
{
    // The last dot splits stem from extension, so a name with two dots keeps the first in its stem
    // and is refused below. A text without a dot, or with nothing before it, is no name.
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    // This check is what drops the run-time patterns: a text like "icon_%d.png" fails at its
    // percent sign. A hyphen or a space fails as well, so a literal like "1-0.jpg" never reaches
    // the scan and needs a test of its own.
    for (std::size_t i = 0; i < dot; ++i) {
        const char c = text[i];
        // The cast is needed because isalnum is undefined for negative values, which the bytes of
        // non-ASCII text in a source become where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '/')
            return false;
    }
    // Built once, on the first call that gets this far. The match is exact and case-sensitive, so
    // "a.PNG" is not counted as an asset.
    static const std::set<std::string> extensions = {"png", "jpg", "plist", "fnt", "tmx", "wav"};
    return extensions.count(text.substr(dot + 1)) > 0;
}

// Every quoted asset name in the game's sources, minus the patterns built at run time.
std::set<std::string> assetNamesInSources()
{
    // A set, so a name used in many sources is checked once.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZR_SOURCE_DIR) / "Classes")) {
        // Names are taken from .cpp files alone; one that stands only in a header is not
        // collected.
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        // An empty file puts nothing into the stream and leaves source empty, so the loop below
        // ends without a pass.
        text << in.rdbuf();
        const std::string source = text.str();
        // The text between every two neighbouring quotes, so an escaped quote or a quote
        // character elsewhere cannot throw the pairing of the literals off.
        for (std::size_t open = source.find('"'); open != std::string::npos;) {
            // A last quote with no partner ends the file's scan.
            const std::size_t close = source.find('"', open + 1);
            if (close == std::string::npos)
                break;
            // In load("a.png", "b.png") the pieces are a.png, then the comma and space between the
            // literals, then b.png. The middle piece has no dot, so isAssetName drops it.
            const std::string between = source.substr(open + 1, close - open - 1);
            if (isAssetName(between))
                names.insert(between);
            // The closing quote becomes the next opening one, so no quote is skipped and the code
            // between two literals is examined too.
            open = close;
        }
    }
    return names;
}

// Gives each test the shipped assets through the engine's shared singletons: SetUp points the file
// lookup at the assets folder and loads the start sheets, and TearDown undoes all of it. The tests
// therefore depend neither on each other nor on their order, as long as whatever shared state a
// new test touches is reset here too.
class AssetPackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before getInstance, so the reference taken next belongs to the instance
        // this test configures and not to one left by earlier code.
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // ZR_SOURCE_DIR has to be a string literal, since it is joined to "/assets" by literal
        // concatenation. The root must be set before the sheets are loaded by their bare names.
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        // As the application sets them up for a 768-pixel-high frame, less the writable folder.
        files.setSearchPaths({"ZRConfig", "android-img", "sd/home_map", "hd/home_map", "android-img/home_map"});
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // one missing sheet fails every test of this fixture, with the sheet named in the message.
        for (const char* sheet : Sheets)
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
    }

    void TearDown() override
    {
        // The pool goes first, so that what the test left autoreleased is let go while the caches
        // still stand.
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        // Drops the assets root and the search paths, so that tests of other fixtures in the same
        // program do not inherit them.
        eng::FileUtils::resetInstance();
    }

    static bool hasFrame(const std::string& name)
    {
        // Sees only frames of sheets loaded so far. A picture lying on disk under the same name
        // does not count; hasFile covers that case.
        return eng::SpriteFrameCache::getInstance().spriteFrameByName(name) != nullptr;
    }

    static bool hasFile(const std::string& name) { return eng::FileUtils::getInstance().isFileExist(name); }

    // Reports a missing or unreadable file but still returns null, because ASSERT macros cannot be
    // used in a function that returns a value. A caller that wants to stop on the failure asserts
    // on the result itself.
    static eng::Dictionary* config(const std::string& file)
    {
        eng::Dictionary* dictionary = eng::PropertyList::dictionaryFromFile(file);
        EXPECT_NE(dictionary, nullptr) << file;
        return dictionary;
    }
};

TEST_F(AssetPackTest, EveryNameInTheGameSourcesIsAFrameOrAFile)
{
    const std::set<std::string> names = assetNamesInSources();
    // Guards against a scan that finds next to nothing: with an empty set the loop below would
    // check nothing and pass.
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names)
        EXPECT_TRUE(hasFrame(name) || hasFile(name)) << name << " is neither a frame of the sheets nor a file";
}

TEST_F(AssetPackTest, FramesLieInsideTheirSheetPictures)
{
    for (const char* sheet : Sheets) {
        // The plist is read again for its keys only; the rectangle and texture come from the
        // cache, so what is checked is the frame the game would get.
        eng::Dictionary* frames = config(sheet)->dictionaryForKey("frames");
        ASSERT_NE(frames, nullptr) << sheet;
        for (const eng::Dictionary::Entry& entry : *frames) {
            // For a name held by several sheets this is the cached frame, perhaps from another
            // sheet than the one being walked. The check still holds, as rectangle and texture are
            // both taken from that same frame.
            const eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(entry.key);
            ASSERT_NE(frame, nullptr) << entry.key;
            const eng::Rect& rect = frame->getRect();
            const eng::Texture2D* texture = frame->getTexture();
            // Touching the edge is allowed: a frame at x 100 with width 28 ends at 128 and fits a
            // picture 128 pixels wide.
            EXPECT_LE(rect.origin.x + rect.size.width, texture->getPixelsWide()) << entry.key;
            EXPECT_LE(rect.origin.y + rect.size.height, texture->getPixelsHigh()) << entry.key;
        }
    }
}

// A frame two sheets both hold shows whichever of them was loaded last, so every sheet that
// holds a frame must hold the same picture under its name: else a screen shows another's
// picture (the visit overlay once showed the battle overlay's technology badges).
TEST_F(AssetPackTest, NoFrameIsDefinedDifferentlyInTwoSheets)
{
    // The first picture found under a frame name. The width is kept beside the pixels because the
    // bytes alone cannot tell shapes apart: 2 by 6 and 3 by 4 pixels both take 48 bytes. With
    // equal widths, equal byte counts mean equal heights.
    struct Held {
        std::string sheet;
        int width = 0;
        std::vector<unsigned char> pixels;
    };
    // Lives across all sheets, while the decoded pages below are dropped after each sheet.
    std::map<std::string, Held> seen;
    std::size_t shared = 0;
    // Walks every plist under the folder and not just Sheets, so sheets loaded later by a single
    // screen are compared as well. The order of the walk is unspecified, so which of two differing
    // sheets is named first may vary.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(ZR_SOURCE_DIR "/assets/android-img")) {
        if (file.path().extension() != ".plist")
            continue;
        // Retained for the whole pass, because frames, metadata and each description are plain
        // pointers into this dictionary.
        const eng::RetainPtr<eng::Dictionary> plist(eng::PropertyList::dictionaryFromFile(file.path().string()));
        const eng::Dictionary* frames = plist ? plist->dictionaryForKey("frames") : nullptr;
        const eng::Dictionary* metadata = plist ? plist->dictionaryForKey("metadata") : nullptr;
        // A plist without both parts is not a sprite sheet and has nothing to compare.
        if (!frames || !metadata)
            continue;
        const std::string sheet = file.path().filename().string();
        // The sheet's pictures by name, decoded once each: a frame lies on the page its entry
        // names, or on the sheet's own picture.
        std::map<std::string, eng::Image> images;
        std::map<std::string, std::vector<unsigned char>> pages;
        for (const eng::Dictionary::Entry& entry : *frames) {
            // The cast gives null for an entry that is no dictionary, and the next line turns that
            // into a failure with the sheet and key.
            const auto* description = dynamic_cast<const eng::Dictionary*>(entry.object);
            ASSERT_NE(description, nullptr) << sheet << " " << entry.key;
            std::string page = description->valueForKey("textureFileName");
            if (page.empty())
                page = metadata->valueForKey("textureFileName");
            // Many frames share one page, so it is read and decoded for the first of them and
            // reused by the rest. The image is kept as well as its bytes, since its width is
            // needed to find a row.
            if (!pages.count(page)) {
                // The page name is relative to the folder of the plist. Joining the two avoids the
                // search paths, which could find a picture of the same name elsewhere.
                const fs::path texture = file.path().parent_path() / page;
                ASSERT_TRUE(images[page].initWithData(eng::FileUtils::getInstance().getFileData(texture.string()),
                                                      texture.string()))
                    << texture;
                ASSERT_TRUE(images[page].decodeRgba(pages[page])) << texture;
            }
            const eng::Image& image = images[page];
            const std::vector<unsigned char>& rgba = pages[page];
            const eng::Rect rect = eng::Rect::fromString(description->valueForKey("frame"));
            Held held{sheet, static_cast<int>(rect.size.width), {}};
            for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y) {
                // Four bytes a pixel, rows one after another: in a picture 256 wide, a frame at x
                // 10 starts its row y 2 at byte (2 * 256 + 10) * 4 = 2088. The cast widens the
                // product before it is multiplied.
                const auto row = rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width() + static_cast<int>(rect.minX())) * 4;
                // Copies just the frame's own part of the row, so that the same picture packed at
                // different places in two sheets compares equal.
                held.pixels.insert(held.pixels.end(), row, row + static_cast<std::ptrdiff_t>(held.width) * 4);
            }
            // emplace leaves an existing entry alone, so each later holder is compared with the
            // first one. That is enough: if all equal the first, they equal one another. It is
            // given a copy, so held can still be read below.
            const auto [first, isNew] = seen.emplace(entry.key, held);
            if (isNew)
                continue;
            // Counts comparisons, not names: a frame held by three sheets adds 2.
            ++shared;
            EXPECT_TRUE(first->second.width == held.width && first->second.pixels == held.pixels)
                << entry.key << " differs between " << first->second.sheet << " and " << sheet;
        }
    }
    EXPECT_GT(shared, 0u) << "no frame is held by two sheets: the test compares nothing";
}

// The base map's sprites interleave in depth order, so they batch only within one texture:
// bodies, decorations, the ground under them and what stands over them share the first
// building sheet, and the storages' fill pictures, a few of which show at a time, fill the second.
TEST_F(AssetPackTest, ThePicturesTheMapDrawsTogetherShareOneTexture)
{
    const char* const mapFrames[] = {
        "building_hall_1.png", "building_cannon_1.png", "building_gold_storage_1.png", "decoration_600.png",
        "obstacle_700.png",    "grid_white.png",        "camp_fire_1.png",            "btn_money.png",
        "text_uinodebox.png",  "icon_z.png",            "lawn_2x2_right.png",         "research_collect_1.png",
    };
    // The first name is only the reference; any of the twelve would do, as all must lie on the
    // same texture.
    const eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance().spriteFrameByName(mapFrames[0]);
    ASSERT_NE(first, nullptr);
    const eng::Texture2D* texture = first->getTexture();
    for (const char* name : mapFrames) {
        const eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        // Compares the texture objects themselves, so two textures with the same content still
        // fail.
        EXPECT_EQ(frame->getTexture(), texture) << name << " lies on another texture";
    }
    const eng::SpriteFrame* fill = eng::SpriteFrameCache::getInstance().spriteFrameByName("reasury_lv1_full.png");
    ASSERT_NE(fill, nullptr);
    // Fails if the fill pictures are ever packed into the same texture as the map's other
    // pictures.
    EXPECT_NE(fill->getTexture(), texture);
}

// A base shows its storages at a few levels: each level's fill pictures, of both storages, are
// a page of their own, so a base uploads the pages of its levels and not the whole sheet.
TEST_F(AssetPackTest, EachStorageLevelsFillPicturesShareAPageOfTheirOwn)
{
    // The textures of the levels already checked, used to notice a page that serves two levels.
    std::set<const eng::Texture2D*> pages;
    for (int level = 1; level <= 11; ++level) {
        SCOPED_TRACE(level);
        const std::string suffix = "_lv" + std::to_string(level);
        // For level 3 these are reasury_lv3.png, reasury_lv3_full.png, waterdish_lv3_empty.png and
        // waterdish_lv3_40%.png. The percent sign is part of the name, not a format mark.
        const std::string names[] = {"reasury" + suffix + ".png", "reasury" + suffix + "_full.png",
                                     "waterdish" + suffix + "_empty.png", "waterdish" + suffix + "_40%.png"};
        const eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance().spriteFrameByName(names[0]);
        ASSERT_NE(first, nullptr);
        for (const std::string& name : names) {
            const eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_EQ(frame->getTexture(), first->getTexture()) << name << " lies on another page";
        }
        // insert reports false in second when the texture is already in the set, which means an
        // earlier level lies on the same page.
        EXPECT_TRUE(pages.insert(first->getTexture()).second) << "the level shares its page with another";
        // Ten pictures of 168 x 170 or so: far less than the sheet's 2048 pixels a side.
        EXPECT_LE(first->getTexture()->getPixelsWide() * first->getTexture()->getPixelsHigh(), 1024 * 1024);
    }
}

// Many phones' GPUs take no texture above 2048 pixels a side: no shipped picture is larger.
TEST_F(AssetPackTest, NoPictureIsLargerThanAPhoneLoads)
{
    // Counted so that a walk that meets hardly any pictures fails at the end instead of passing
    // unnoticed.
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZR_SOURCE_DIR) / "assets")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg")
            continue;
        // Each picture is opened by its full path, so sheet pages and single pictures are measured
        // alike, whether or not a search path reaches them.
        eng::RetainPtr<eng::Texture2D> picture(eng::Texture2D::createWithFile(entry.path().string()));
        ASSERT_NE(picture, nullptr) << entry.path();
        ++pictures;
        EXPECT_LE(picture->getPixelsWide(), 2048) << entry.path();
        EXPECT_LE(picture->getPixelsHigh(), 2048) << entry.path();
    }
    EXPECT_GT(pictures, 40);
}

TEST_F(AssetPackTest, BitmapFontsDrawEveryTipAndDigit)
{
    // One element per code point, so a character that takes several bytes in UTF-8 is still looked
    // up as one glyph.
    std::u32string texts = U"0123456789:/%+-";
    const eng::Array* tips = config("TipsConfig.plist")->arrayForKey("tips");
    ASSERT_NE(tips, nullptr);
    ASSERT_GT(tips->count(), 0u);
    for (std::size_t i = 0; i < tips->count(); ++i)
        texts += eng::decodeUtf8(tips->valueAtIndex(i));
    for (const char* font : {"fonts/font_24_building_soldier.fnt", "fonts/font_32_building_soldier.fnt",
                             "fonts/font_24_Message.fnt"}) {
        // This variable hides the fixture's config function for the rest of the loop body, so no
        // plist can be read through it here.
        const eng::BitmapFontConfig* config = eng::BitmapFontConfig::forFile(font);
        ASSERT_NE(config, nullptr) << font;
        // The page is looked for on disk directly and not through the search paths.
        EXPECT_TRUE(fs::exists(config->pageFile())) << config->pageFile();
        // Does not stop at the first gap, so one run lists every character a font lacks. A
        // character repeated in the tips is checked, and reported, each time. The cast prints its
        // code as a hexadecimal number.
        for (char32_t character : texts)
            EXPECT_NE(config->glyph(character), nullptr) << font << " lacks U+" << std::hex << unsigned(character);
    }
}

TEST_F(AssetPackTest, TileMapsLoadWithTheirOrientation)
{
    const struct {
        const char* file;
        eng::TMXLayer::Orientation orientation;
    } maps[] = {
        {"home_map/home_map.tmx", eng::TMXLayer::Orientation::Orthogonal},
        {"home_map/fb_map.tmx", eng::TMXLayer::Orientation::Orthogonal},
        {"home_map/ground.tmx", eng::TMXLayer::Orientation::Isometric},
        {"home_map/fb_ground.tmx", eng::TMXLayer::Orientation::Isometric},
        {"clan_war1.tmx", eng::TMXLayer::Orientation::Orthogonal},
    };
    for (const auto& map : maps) {
        eng::TMXTiledMap* tiles = eng::TMXTiledMap::create(map.file);
        ASSERT_NE(tiles, nullptr) << map.file;
        EXPECT_EQ(tiles->getOrientation(), map.orientation) << map.file;
        // A width above zero shows that the map's size was really read and not left empty.
        EXPECT_GT(tiles->getMapSize().width, 0) << map.file;
    }
    eng::TMXObjectGroup* points = eng::TMXTiledMap::create("clan_war1.tmx")->objectGroupNamed("point");
    ASSERT_NE(points, nullptr);
    ASSERT_GT(points->getObjects()->count(), 1u);
    for (std::size_t i = 0; i < points->getObjects()->count(); ++i) {
        const eng::Dictionary* node = points->getObjects()->dictionaryAtIndex(i);
        EXPECT_GT(node->intForKey("tid"), 0);
        EXPECT_FALSE(node->valueForKey("nearid").empty());
    }
}

TEST_F(AssetPackTest, BuildingConfigHasEveryKindAndLevelWithPicturesInThePack)
{
    eng::Dictionary* buildings = config("BuildingConfig.plist");
    ASSERT_NE(buildings, nullptr);
    // Equal counts, together with every listed key being found below, mean that the plist holds
    // exactly these buildings and no others.
    EXPECT_EQ(buildings->count(), std::size(BuildingKeys));
    for (const char* key : BuildingKeys) {
        const eng::Dictionary* entry = buildings->dictionaryForKey(key);
        ASSERT_NE(entry, nullptr) << key;
        const eng::Dictionary* properties = entry->dictionaryForKey("property");
        const eng::Dictionary* images = entry->dictionaryForKey("image_path");
        ASSERT_TRUE(properties && images && entry->dictionaryForKey("offset_config") && entry->dictionaryForKey("music"))
            << key;
        const eng::Dictionary* bodies = images->dictionaryForKey("body");
        ASSERT_NE(bodies, nullptr) << key;
        // These two have properties keyed by numbers such as 600 or 700 instead of levels from 1,
        // so they are spared the level run.
        const bool byServerKind = std::string(key) == "decoration" || std::string(key) == "obstacle";
        if (!byServerKind) {
            ASSERT_GT(entry->intForKey("max_level"), 0) << key;
            // With max_level 3 the keys "1", "2" and "3" must all be there. The assert above keeps
            // a zero from passing with no level checked.
            for (int level = 1; level <= entry->intForKey("max_level"); ++level)
                EXPECT_NE(properties->dictionaryForKey(std::to_string(level)), nullptr) << key << " level " << level;
        }
        // Walks the keys actually present, which covers the decorations and obstacles as well as
        // any level beyond max_level.
        for (const eng::Dictionary::Entry& level : *properties) {
            const auto* property = dynamic_cast<const eng::Dictionary*>(level.object);
            ASSERT_NE(property, nullptr) << key << " " << level.key;
            // Only an empty value fails: a cost of "0" is text and passes.
            for (const char* field : {"time_cost", "resource_type", "resource_cost", "hitpoints", "hall_level"})
                EXPECT_FALSE(property->valueForKey(field).empty()) << key << " " << level.key << " " << field;
            ASSERT_NE(bodies->objectForKey(level.key), nullptr) << key << " has no picture for " << level.key;
        }
        // The opposite direction from the loop above: bodies without a matching property also have
        // to name frames that exist.
        for (const eng::Dictionary::Entry& body : *bodies) {
            // A body is either a list of frame names or a single one; the cast tells them apart by
            // giving null for the single name.
            if (const auto* variants = dynamic_cast<const eng::Array*>(body.object)) {
                for (std::size_t i = 0; i < variants->count(); ++i)
                    EXPECT_TRUE(hasFrame(variants->valueAtIndex(i))) << variants->valueAtIndex(i);
            } else {
                EXPECT_TRUE(hasFrame(bodies->valueForKey(body.key))) << bodies->valueForKey(body.key);
            }
        }
        // The ground picture is optional, so an empty name passes, but a name that is given has to
        // be a frame.
        const std::string& ground = images->valueForKey("ground");
        EXPECT_TRUE(ground.empty() || hasFrame(ground)) << ground;
    }
}

TEST_F(AssetPackTest, EveryDecorationHasANameAndAShopPictureThatClearsTheCardsPrice)
{
    eng::Dictionary* buildings = config("BuildingConfig.plist");
    ASSERT_NE(buildings, nullptr);
    const eng::Dictionary* decoration = buildings->dictionaryForKey("decoration");
    ASSERT_NE(decoration, nullptr);
    const eng::Dictionary* properties = decoration->dictionaryForKey("property");
    const eng::Dictionary* images = decoration->dictionaryForKey("image_path");
    // Steps through images only if it exists, so that a missing image_path ends in the assert
    // below and not in a null dereference.
    const eng::Dictionary* shopPictures = images ? images->dictionaryForKey("shopimg") : nullptr;
    ASSERT_TRUE(properties && shopPictures);
    for (int serverKind = 600; serverKind <= 610; ++serverKind) {
        const std::string kind = std::to_string(serverKind);
        const eng::Dictionary* property = properties->dictionaryForKey(kind);
        ASSERT_NE(property, nullptr) << kind;
        EXPECT_FALSE(property->valueForKey("name").empty()) << kind;
        const eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(shopPictures->valueForKey(kind));
        ASSERT_NE(picture, nullptr) << kind;
        // Drawn 1.2 times from 0.7 of its height at 125 under the card's top, over a price 224
        // under it.
        EXPECT_LE(picture->getOriginalSize().height, 95) << kind;
    }
}

TEST_F(AssetPackTest, BagItemsAreKeyedByItemIdWithTheirPicturesInThePack)
{
    eng::Dictionary* items = config("bag_info_config.plist");
    ASSERT_NE(items, nullptr);
    for (const eng::Dictionary::Entry& entry : *items) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(entry.key[0], 'p');
        const auto* item = dynamic_cast<const eng::Dictionary*>(entry.object);
        ASSERT_NE(item, nullptr);
        for (const char* field : {"type", "name", "info", "packagePicture", "infoPicture"})
            EXPECT_FALSE(item->valueForKey(field).empty()) << field;
        EXPECT_TRUE(hasFrame(item->valueForKey("packagePicture"))) << item->valueForKey("packagePicture");
        // Unlike packagePicture, this one may also be a file of its own.
        EXPECT_TRUE(hasFrame(item->valueForKey("infoPicture")) || hasFile(item->valueForKey("infoPicture")));
        if (item->valueForKey("type") == "rune") {
            // Three different layers, the stone last, each a frame of the pack.
            const eng::Array* layers = item->arrayForKey("picture");
            ASSERT_TRUE(layers && layers->count() == 3);
            // The set folds equal names together, so a layer used twice leaves fewer than three.
            const std::set<std::string> distinct = {layers->valueAtIndex(0), layers->valueAtIndex(1), layers->valueAtIndex(2)};
            EXPECT_EQ(distinct.size(), 3u);
            for (const std::string& layer : distinct)
                EXPECT_TRUE(hasFrame(layer)) << layer;
            for (const char* field : {"rune_type", "level", "effect"})
                EXPECT_NE(item->objectForKey(field), nullptr) << field;
            // An empty id means there is no further level; otherwise it has to be the key of
            // another entry in this same plist.
            const std::string& next = item->valueForKey("next_level_pid");
            EXPECT_TRUE(next.empty() || items->dictionaryForKey(next)) << next;
        } else {
            const std::string& picture = item->valueForKey("picture");
            ASSERT_TRUE(hasFrame(picture)) << picture;
            // Bag tiles and prize slots show it on the 76 by 100 card frame, inside its border.
            const eng::Size& size = eng::SpriteFrameCache::getInstance().spriteFrameByName(picture)->getOriginalSize();
            // On the 76 by 100 frame, a centred 64 by 88 picture leaves 6 pixels on every side.
            EXPECT_LE(size.width, 64) << picture;
            EXPECT_LE(size.height, 88) << picture;
        }
        if (item->valueForKey("type") == "box") {
            const eng::Array* yields = item->arrayForKey("willOpen");
            ASSERT_TRUE(yields && yields->count() > 0);
            for (std::size_t i = 0; i < yields->count(); ++i) {
                const eng::Dictionary* yield = yields->dictionaryAtIndex(i);
                ASSERT_NE(yield, nullptr);
                // What a box gives is named by item id, so each id has to lead back to an item in
                // this plist.
                EXPECT_NE(items->dictionaryForKey(yield->valueForKey("pid")), nullptr) << yield->valueForKey("pid");
                EXPECT_GT(yield->intForKey("count"), 0);
            }
        }
    }
    const std::pair<const char*, const char*> kinds[] = {{"p100", "crystal"}, {"p101", "gold"}, {"p102", "elixir"},
                                                         {"p103", "gem"},     {"p300", "box"},    {"p303", "box"}};
    for (const auto& [id, type] : kinds) {
        ASSERT_NE(items->dictionaryForKey(id), nullptr) << id;
        // The left side is a std::string, so this compares the text and not the addresses.
        EXPECT_EQ(items->dictionaryForKey(id)->valueForKey("type"), type) << id;
    }
}

TEST_F(AssetPackTest, TheTutorialDialogsPicturesAreInThePack)
{
    for (const char* frame : {"recharge_person.png", "soldier_b10.png", "guide_dialog.png", "guide_arrow.png",
                              "guide_box2.png", "hand.png"})
        EXPECT_TRUE(hasFrame(frame)) << frame;
    // The spotlight's corners are pictures of their own.
    for (const char* file : {"fillet.png", "fillet1.png"})
        EXPECT_TRUE(hasFile(file)) << file;
}

TEST_F(AssetPackTest, TheOpeningStorysSheetHoldsEveryPageAndTheNamingDialogsPicturesAreInThePack)
{
    // The story's sheet is loaded only while the story is shown.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Has to hold before the sheet is loaded: if a start sheet already had this frame, the checks
    // below would not show that guide.plist brings it.
    EXPECT_FALSE(hasFrame("1-0.jpg"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("guide.plist"));
    for (const char* frame : {"1-0.jpg", "1-1.png", "1-2.png", "1-3.png", "2-0.jpg", "2-1.png", "2-2.png", "3-1.png",
                              "3-2.png", "3-3.png", "3-4.png"})
        EXPECT_TRUE(hasFrame(frame)) << frame;
    frames.removeSpriteFramesFromFile("guide.plist");
    EXPECT_FALSE(hasFrame("1-0.jpg"));
    // Checked after the story's sheet is gone, so these frames must come from the sheets loaded in
    // SetUp.
    for (const char* frame : {"icon_dice.png", "error_icon.png", "textbox.png", "dialog_bg.png", "btn_box2_green.png"})
        EXPECT_TRUE(hasFrame(frame)) << frame;
}

TEST_F(AssetPackTest, TechnologyAndTroopConfigurationsCoverEveryLevel)
{
    // The root of this plist is an array, so it is read directly and not through config, which
    // expects a dictionary.
    const eng::Array* technologies = eng::PropertyList::arrayFromFile("TechnologyConfig.plist");
    ASSERT_NE(technologies, nullptr);
    ASSERT_EQ(technologies->count(), 4u);
    for (std::size_t index = 0; index < 4; ++index) {
        const eng::Dictionary* levels = technologies->dictionaryAtIndex(index)->dictionaryForKey("levels");
        ASSERT_NE(levels, nullptr);
        for (int level = 1; level <= 10; ++level) {
            const eng::Dictionary* entry = levels->dictionaryForKey(std::to_string(level));
            ASSERT_NE(entry, nullptr) << index << " " << level;
            EXPECT_NE(entry->objectForKey("effect"), nullptr) << index << " " << level;
        }
    }
    for (int kind : RoleKinds) {
        const eng::Dictionary* role = config("role_" + std::to_string(kind) + "_config.plist");
        // config has already reported a missing file; this stops the test before the null pointer
        // is used.
        ASSERT_NE(role, nullptr);
        const eng::Dictionary* base = role->dictionaryForKey("property_base");
        const eng::Dictionary* levels = role->dictionaryForKey("property_level");
        const eng::Dictionary* artLevels = role->dictionaryForKey("animation_config")
                                               ? role->dictionaryForKey("animation_config")->dictionaryForKey("level")
                                               : nullptr;
        ASSERT_TRUE(base && levels && artLevels && role->dictionaryForKey("music")) << kind;
        EXPECT_GT(base->intForKey("movement_speed"), 0) << kind;
        EXPECT_EQ(role->dictionaryForKey("offset_config")->count(), 8u) << kind;
        // Each level with properties needs an entry under the same key in the animation's levels.
        // Animation levels that have no properties are not looked at.
        for (const eng::Dictionary::Entry& level : *levels)
            EXPECT_FALSE(artLevels->valueForKey(level.key).empty()) << kind << " " << level.key;
    }
}

TEST_F(AssetPackTest, VerifiedFilesAllExist)
{
    const eng::Array* names = eng::PropertyList::arrayFromFile("VerifyFileConfig.plist");
    ASSERT_NE(names, nullptr);
    // An empty list would make the loop below pass without checking a file.
    ASSERT_GT(names->count(), 0u);
    for (std::size_t i = 0; i < names->count(); ++i)
        EXPECT_TRUE(hasFile(names->valueAtIndex(i))) << names->valueAtIndex(i);
}

} // namespace
