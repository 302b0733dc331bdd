/*
 * Drives the bag screen through a running game server and checks the player store against it. The
 * fixture opens the stage, the test starts the server, and only then can the bag load its list.
 * Both lookups read the list the bag holds at that moment, so the test pumps frames until a reply
 * has changed it.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/PopupRoadFixture.h"

namespace {

// The bag against the local game server, which keeps the player's items: what it takes shows
// in the next list the bag asks for.
class ZRBagRoadTest : public PopupRoadFixture {
protected:
    void SetUp() override
    {
        openStage({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                   "uihub_normal_rgba8888.plist"});
    }

    // Opens the bag and waits for its list.
    bool openBag()
    {
        bag_ = ZRPackageLayer::create();
        // A null list means no reply yet; if the show fails, nothing is pumped.
        return show(bag_) && pumpUntil([this] { return bag_->getItems() != nullptr; });
    }

    // Gives 0 for an id not in the list, and also before a list arrives, since jansson sizes a
    // null array as 0.
    int countOf(const std::string& id) const
    {
        json_t* items = bag_->getItems();
        for (size_t index = 0; index < json_array_size(items); ++index) {
            json_t* item = json_array_get(items, index);
            if (id == json_string_value(json_object_get(item, "id")))
                return static_cast<int>(json_integer_value(json_object_get(item, "cnt")));
        }
        return 0;
    }

    // Positions hold only for the current list, so look the id up again after each reload.
    int indexOf(const std::string& id) const
    {
        json_t* items = bag_->getItems();
        for (size_t index = 0; index < json_array_size(items); ++index) {
            if (id == json_string_value(json_object_get(json_array_get(items, index), "id")))
                return static_cast<int>(index);
        }
        return -1;
    }

    ZRPackageLayer* bag_ = nullptr;
};

TEST_F(ZRBagRoadTest, OpeningAllBoxesCreditsTheCrystalAndTheNextListHasNoneOfThem)
{
    ASSERT_TRUE(startServer(ZR_TEST_FIXTURES "/road/game.json")) << "scripts/deps installs the test game server";
    ASSERT_TRUE(openBag());
    ASSERT_EQ(countOf("p300"), 4);
    const unsigned quartz = store()->getCurrentQuartz();
    bag_->infoBtnClick(indexOf("p300"));
    bag_->openAllBox();
    ASSERT_TRUE(pumpUntil([this] { return bag_->getResultPanel() != nullptr; }));
    EXPECT_EQ(bag_->getResultPanel()->getTitleLabel()->getString(), "开启了4个宝箱");
    EXPECT_EQ(store()->getCurrentQuartz(), quartz + 120);
    // The result panel can appear before the new list, hence a second wait.
    ASSERT_TRUE(pumpUntil([this] { return indexOf("p300") < 0; }));
    bag_->hideOpenBoxLayer();

    // Starting from zero makes the awaited 5 exactly what p103 adds.
    store()->setCurrentDiamond(0);
    bag_->useSelectedProp(indexOf("p103"));
    ASSERT_TRUE(pumpUntil([this] { return store()->getCurrentDiamond() == 5u; }));
    EXPECT_EQ(indexOf("p103"), -1);
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

} // namespace
