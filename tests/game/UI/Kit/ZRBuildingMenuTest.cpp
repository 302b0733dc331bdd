/*
 * Builds building menus from a bit mask and checks the row of buttons, their cost badges and where
 * taps end up. A test building answers onCreateBuildingMenu with its mask, and the dictionaries
 * given to it supply the costs. itemsOf and badgeOf walk the node tree to reach the buttons and
 * their amounts, and a fake scene installed as the UI service records the tag of each tapped node.
 * Service, resource manager, caches and director are global, so the fixture sets them up and
 * clears them for each test.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Both numbers are stored as strings, so costEntry(1, 300) holds "1" and "300".
eng::Dictionary* costEntry(int resourceType, int cost)
{
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setObject(eng::String::createWithFormat("%d", resourceType), "resource_type");
    entry->setObject(eng::String::createWithFormat("%d", cost), "resource_cost");
    return entry;
}

// A building with a chosen menu offer; its configuration entry holds the level properties
// the badges read.
class MenuBuilding : public ZRMapBuilding {
public:
    static MenuBuilding* make(int typeCode, int level)
    {
        auto* building = new MenuBuilding();
        building->setTypeCode(typeCode);
        building->setLevel(level);
        // The caller gets a building it does not own; one that has to outlive the current pool
        // needs a RetainPtr, as building_ is.
        building->autorelease();
        return building;
    }
    // Asked while a menu is being created, so a test has to set mask before it calls
    // createWithMenuTypes.
    int onCreateBuildingMenu() override { return mask; }

    // Gives the building an entry whose "property" has these levels.
    void configure(const std::map<int, eng::RetainPtr<eng::Dictionary>>& levels)
    {
        // Levels become string keys. For the gold upgrade the entry ends up as {"property": {"4":
        // {"resource_type": "0", "resource_cost": "1200"}}}.
        eng::Dictionary* properties = eng::Dictionary::create();
        for (const auto& [level, property] : levels)
            properties->setObject(property.get(), std::to_string(level));
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setObject(properties, "property");
        // init takes the level as an argument, so the current one is read first and handed back
        // unchanged.
        const int level = getLevel();
        init(entry, level);
    }

    // One bit per offered operation; the button made for a bit carries the value of that bit as
    // its tag.
    int mask = 0;
};

// The home scene's side of a menu tap.
class FakeScene : public ZRBuildingUIServices {
public:
    void onBuildingMenuSelected(ZRMapSceneInterface*, eng::Object* sender) override
    {
        // The tag of the sender tells which operation was chosen. Every call adds an entry, so a
        // tap that is reported twice shows up as well.
        selectedTags.push_back(dynamic_cast<eng::Node*>(sender)->getTag());
    }

    std::vector<int> selectedTags;
};

class ZRBuildingMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        eng::Director::resetInstance();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        ZRBuildingUIServices::install(&homeScene_);
        ZRResourcesManager::getInstance()->reset();
        // Level 3 is what the badge rows build on: an upgrade then looks at level 4.
        building_.reset(MenuBuilding::make(0x10301, 3));
    }

    void TearDown() override
    {
        building_.reset();
        ZRResourcesManager::getInstance()->reset();
        // The service was given the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        ZRBuildingUIServices::install(nullptr);
        eng::Director::resetInstance();
        // Menus that were not added to a scene are held by the pool alone, and this frees them
        // before their frames and fonts are dropped.
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    // The operation buttons of the row, left to right.
    static std::vector<ZRButton*> itemsOf(ZRBuildingMenu* menu)
    {
        // Walks from the row to its cells to their children. The background is a child of the row
        // too, but neither it nor the separators yield a ZRButton, so the cast drops them.
        std::vector<ZRButton*> items;
        for (eng::Node* cell : menu->getRow()->getChildren()) {
            for (eng::Node* child : cell->getChildren()) {
                if (auto* item = dynamic_cast<ZRButton*>(child))
                    items.push_back(item);
            }
        }
        return items;
    }

    // Returns the first atlas label directly under the button, or null when the button shows no
    // amount.
    static eng::LabelAtlas* badgeOf(eng::Node* item)
    {
        for (eng::Node* child : item->getChildren()) {
            if (auto* badge = dynamic_cast<eng::LabelAtlas*>(child))
                return badge;
        }
        return nullptr;
    }

    eng::Scene* scene_ = nullptr;
    FakeScene homeScene_;
    eng::RetainPtr<MenuBuilding> building_;
};

TEST_F(ZRBuildingMenuTest, TheMaskBitsBecomeItemsInIncreasingOrder)
{
    struct Case {
        int mask;
        std::vector<int> tags;
    };
    // The order in which a mask is written does not matter: 8192 | 64 | 2 still gives 2, 64, 8192.
    // 0x3FFE has bits 1 to 13 set, so it offers all thirteen operations.
    const Case cases[] = {
        {2 | 4, {2, 4}},
        {8192 | 64 | 2, {2, 64, 8192}},
        {1 | 16384 | 32768, {}},  // bits outside 2 .. 8192 are ignored
        {0x3FFE, {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192}},
        {0, {}},
    };
    for (const Case& c : cases) {
        building_->mask = c.mask;
        ZRBuildingMenu* menu = ZRBuildingMenu::createWithMenuTypes(building_.get());
        std::vector<int> tags;
        for (ZRButton* item : itemsOf(menu)) {
            tags.push_back(item->getTag());
            EXPECT_EQ(item->getTouchPriority(), -131);
            // Cell and button share a tag, so a tap on either one identifies the same operation.
            EXPECT_EQ(item->getParent()->getTag(), item->getTag());
        }
        EXPECT_EQ(tags, c.tags) << "mask " << c.mask;
        EXPECT_EQ(menu->getBuilding(), building_.get());
    }
}

TEST_F(ZRBuildingMenuTest, CellsStandSideBySideWithSeparatorsBetween)
{
    struct Case {
        int mask;
        unsigned cells;
    };
    for (const Case& c : {Case{2, 1}, Case{2 | 4 | 16, 3}}) {
        building_->mask = c.mask;
        ZRBuildingMenu* menu = ZRBuildingMenu::createWithMenuTypes(building_.get());
        eng::Node* row = menu->getRow();
        // The background, then one cell per item.
        ASSERT_EQ(row->getChildrenCount(), c.cells + 1);
        // Each cell takes 125 and the two ends together 110, so three items make a row 3 * 125 +
        // 110 = 485 wide.
        EXPECT_EQ(row->getContentSize(), eng::Size(c.cells * 125.0f + 110, 138));
        EXPECT_EQ(row->getPosition(), eng::Point(512, 10));
        for (unsigned i = 0; i < c.cells; ++i) {
            eng::Node* cell = row->getChildren()[i + 1];
            // Every cell is shifted left by a further half unit: the first three stand at 54.5,
            // 179 and 303.5, which is 124.5 apart.
            EXPECT_FLOAT_EQ(cell->getPositionX(), 125.0f * i + 55 - 0.5f * (i + 1));
            // A separator is recognised as a sprite directly in the cell. The last cell has none,
            // so a menu with a single item shows no separator at all.
            bool hasSeparator = false;
            for (eng::Node* child : cell->getChildren())
                hasSeparator |= dynamic_cast<eng::Sprite*>(child) != nullptr;
            EXPECT_EQ(hasSeparator, i + 1 < c.cells) << "cell " << i << " of " << c.cells;
        }
    }
}

TEST_F(ZRBuildingMenuTest, BadgesShowTheAmountInTheFontOfItsResource)
{
    struct Case {
        const char* name;
        int typeCode;
        int menuType;
        int resourceType;
        // The badge need not show the cost itself. Of a cost of 15, selling a decoration shows 1
        // and selling another building shows 7, the half rounded down.
        int cost;
        const char* text;  // null: no badge
        const char* font;
    };
    // The font depends on the resource: 0 and 100 use number_5, 1 uses number_7 and 101 uses
    // number_11. Resource 2 has no font and therefore no badge, and the remove operation shows
    // none for 101 although the upgrade does.
    const Case cases[] = {
        {"upgrade with gold", 0x10301, 4, 0, 1200, "1200", "number/number_5.png"},
        {"upgrade with water", 0x10301, 4, 1, 300, "300", "number/number_7.png"},
        {"upgrade with gems", 0x10301, 4, 100, 50, "50", "number/number_5.png"},
        {"upgrade with 101", 0x10301, 4, 101, 9, "9", "number/number_11.png"},
        {"upgrade with an unknown resource", 0x10301, 4, 2, 9, nullptr, nullptr},
        {"remove with 101", 0x10301, 8, 101, 9, nullptr, nullptr},
        {"convert with water", 0x10301, 512, 1, 800, "800", "number/number_7.png"},
        {"sell a decoration", 0x12001, 256, 0, 15, "1", "number/number_5.png"},
        {"sell another building", 0x10301, 256, 0, 15, "7", "number/number_5.png"},
        {"information", 0x10301, 2, 0, 15, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        building_.reset(MenuBuilding::make(c.typeCode, 3));
        // The entry is filed under the key that fits the operation: an upgrade looks at the next
        // level, 3 + 1 = 4, a removal at the server type derived from the type code, and the
        // others get the current level.
        const int level = c.menuType == 4 ? 4 : c.menuType == 8 ? clientBuildingTypeToServerBuildingType(c.typeCode) : 3;
        building_->configure({{level, eng::RetainPtr<eng::Dictionary>(costEntry(c.resourceType, c.cost))}});
        // The cost is also set on the building itself, so that it is found whether an operation
        // reads the configuration or the building.
        building_->setProperty(costEntry(c.resourceType, c.cost));
        building_->setResourceType(c.resourceType);
        building_->mask = c.menuType;

        std::vector<ZRButton*> items = itemsOf(ZRBuildingMenu::createWithMenuTypes(building_.get()));
        ASSERT_EQ(items.size(), 1u);
        eng::LabelAtlas* badge = badgeOf(items[0]);
        if (!c.text) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getString(), c.text);
        EXPECT_EQ(badge->getCharMapFile(), c.font);
        // The first tile of the character map is the comma, code 44, so the digit 0 with code 48
        // is the fifth tile.
        EXPECT_EQ(badge->getStartCharacter(), static_cast<unsigned>(','));
        EXPECT_EQ(badge->getItemSize(), eng::Size(23, 40));
        EXPECT_FLOAT_EQ(badge->getScale(), 0.6f);
    }
}

TEST_F(ZRBuildingMenuTest, AMissingConfigurationLeavesTheButtonWithoutABadge)
{
    // The building has no configuration entry here, so upgrade, remove and convert find no cost.
    // The buttons must appear all the same.
    building_->mask = 4 | 8 | 512;
    std::vector<ZRButton*> items = itemsOf(ZRBuildingMenu::createWithMenuTypes(building_.get()));
    ASSERT_EQ(items.size(), 3u);
    for (ZRButton* item : items)
        EXPECT_EQ(badgeOf(item), nullptr) << item->getTag();
}

TEST_F(ZRBuildingMenuTest, QuickFinishShowsTheGemsForTheRemainingTime)
{
    building_->mask = 32;
    building_->showCountDown(3600);
    // Pins the remaining time before the menu is built, since the badge amount is derived from it.
    ASSERT_EQ(building_->getBuildingRemainTime(), 3600);
    std::vector<ZRButton*> items = itemsOf(ZRBuildingMenu::createWithMenuTypes(building_.get()));
    ASSERT_EQ(items.size(), 1u);
    eng::LabelAtlas* badge = badgeOf(items[0]);
    ASSERT_NE(badge, nullptr);
    // The expected text comes from the manager's own conversion, so this proves that the menu uses
    // it and says nothing about the rate.
    EXPECT_EQ(badge->getString(), std::to_string(ZRResourcesManager::conversionTimeToDiamond(3600)));
    EXPECT_EQ(badge->getCharMapFile(), "number/number_8.png");
}

TEST_F(ZRBuildingMenuTest, TheTrainingArrowShowsOnlyAtGuideStepNine)
{
    // Bit 64 comes first in the row and is the one that gets the arrow; bit 128 is there to show
    // that its neighbour gets none at any step.
    building_->mask = 64 | 128;
    for (int step : {8, 9, 10}) {
        // The step as a player record from the server carries it.
        json_t* player = json_pack("{s:i}", "init", step);
        ZRResourcesManager::getInstance()->verify(*player);
        // json_pack returned a reference owned here; the step has been taken over by the time
        // verify returns.
        json_decref(player);
        std::vector<ZRButton*> items = itemsOf(ZRBuildingMenu::createWithMenuTypes(building_.get()));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->getChildByTag(999) != nullptr, step == 9) << "step " << step;
        EXPECT_EQ(items[1]->getChildByTag(999), nullptr);
    }
}

TEST_F(ZRBuildingMenuTest, TapsOnTheIconAndOnTheCellBothReachTheScene)
{
    building_->mask = 2 | 4;
    ZRBuildingMenu* menu = ZRBuildingMenu::createWithMenuTypes(building_.get());
    // Touches reach only nodes on the stage, so in this test the menu has to be added to the
    // running scene.
    scene_->addChild(menu);
    std::vector<ZRButton*> items = itemsOf(menu);
    ASSERT_EQ(items.size(), 2u);
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    // Measured from the button's anchor point, while the next point is measured from the lower
    // left corner of the cell and lies near its left edge, away from the icon.
    const eng::Point onIcon = items[1]->convertToWorldSpaceAR(eng::Point(0, 0));
    const eng::Point onCell = items[1]->getParent()->convertToWorldSpace(eng::Point(5, 130));
    for (const eng::Point& point : {onIcon, onCell}) {
        touches.touchesBegan({1}, {point});
        touches.touchesEnded({1}, {point});
    }
    // Two entries, both 4, show that either way selects the second item and that no tap is
    // reported twice.
    EXPECT_EQ(homeScene_.selectedTags, (std::vector<int>{4, 4}));
}

} // namespace
