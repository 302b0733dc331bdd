/*
 * Checks that the tutorial's spotlight lies over the control each step asks for, and that a press
 * there gets through where the step waits for one. The fixture's reach functions prepare buildings
 * and store, bring up the step and return the control, or null if something on the way is missing.
 * A table pairs them with test names, and a single parameterised test runs once per row. It
 * compares the control's middle with the hole, both in world coordinates.
 */
#include "tests/game/UI/Tutorial/GuideHomeFixture.h"

#include <initializer_list>
#include <string>

#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRTypes.h"
#include "UI/Buildings/ZRTrainPanel.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"

namespace {

// The own base with its overlay, as the player meets the tutorial's home steps.
class ZRGuideSpotlightFixture : public GuideHomeFixture {
public:
    // Each brings the step on screen as the player meets it and gives the control it asks for.
    const eng::Node* reachTraining()
    {
        // The barrack has to stand before showGuide(), since the training panel searched below
        // belongs to it.
        place(ZR_BUILDING_BARRACK, 1, 10, 10);
        arriveAtStep(4);
        guide()->showGuide();
        tapAside();
        return trainPanelPart({ZR_ROLE_INFANTRY});
    }
    const eng::Node* reachTrainingQuickFinish()
    {
        place(ZR_BUILDING_BARRACK, 1, 10, 10);
        store().setCurrTroopCount(12);
        // 12 housed and 8 queued make 20 together, but the housed troops alone are not enough to
        // end the training, so there is still something to finish with gems.
        ZRBarrack::troopCountInQunue = 8;
        arriveAtStep(4);
        guide()->showGuide();
        tapAside();
        // The tags are followed in order: the gem button is a child of the time area, not of the
        // content layer itself.
        return trainPanelPart({ZRTrainPanel::kTimeAreaTag, ZRTrainPanel::kGemButtonTag});
    }
    const eng::Node* reachAttack()
    {
        arriveAtStep(7);
        guide()->showGuide();
        return overlayButton(HomeUILayer::BUTTON_ATTACK);
    }
    // The attack button opens the attack menu on its campaign list, whose levels come with
    // the list's reply.
    const eng::Node* reachCampaignAttack()
    {
        arriveAtStep(7);
        guide()->showGuide();
        ZRButton* attack = overlay() ? overlay()->getButton(HomeUILayer::BUTTON_ATTACK) : nullptr;
        // The handler is called directly further down, which would work even under a blocked
        // button. This check keeps the path honest: if a press could not reach the button, the
        // function gives null and the test fails.
        if (!attack || !passes(middleOf(*attack)))
            return nullptr;
        overlay()->buttonClickedHandler(attack, 0);
        // 30 frames of 1/60 s are half a second, in which the menu can open and ask for its list.
        runFrames(30);
        if (Sent* list = lastSent("fb.fbHandler.list"))
            answer(*list, R"({"code": 200, "data": []})");
        const ZRDuplicateLayer* levels = shown<ZRDuplicateLayer>();
        // A missing layer or table gives a null pointer here, and dynamic_cast turns null into
        // null, so no separate test is needed.
        const auto* first = dynamic_cast<const ZRDuplicateLayerViewCell*>(
            levels && levels->getTableView() ? levels->getTableView()->cellAtIndex(0) : nullptr);
        return first ? first->getAttackButton() : nullptr;
    }
    const eng::Node* reachShop()
    {
        store().setTotalBuilder(1);
        arriveAtStep(22);
        guide()->showGuide();
        return overlayButton(HomeUILayer::BUTTON_SHOP);
    }
    // The shop button pressed at step 22 opens the shop.
    const eng::Node* reachBuilderHutCard()
    {
        // With a single builder, as for the shop button's step, the hut is still to be bought.
        store().setTotalBuilder(1);
        arriveAtStep(23);
        // The shop is put on the scene directly instead of pressing the button, with the step
        // already at 23, where that press would leave it.
        scene()->addChild(ZRHallShopLayer::createWithType(0));
        return shopCard(ZR_BUILDING_BUILDER_HUT);
    }
    const eng::Node* reachHallUpgrade()
    {
        place(ZR_BUILDING_HALL, 1, 20, 20);
        arriveAtStep(28);
        guide()->showGuide();
        tapAside();
        return menuCell(ZR_BUILDING_MENU_UPGRADE);
    }
    const eng::Node* reachUpgradeConfirm()
    {
        place(ZR_BUILDING_HALL, 1, 20, 20);
        arriveAtStep(28);
        guide()->showGuide();
        tapAside();
        // One tap more than for the upgrade cell: that step accepts a tap anywhere, so the second
        // tap stands in for pressing the cell and opens the confirm panel.
        tapAside();
        const auto* panel = shown<ZRMediumBasePanel>();
        return panel ? panel->getConfirmBtn() : nullptr;
    }
    const eng::Node* reachHallQuickFinish()
    {
        // The hall is set to upgrading before the step is shown, because the quick finish belongs
        // to a running upgrade.
        place(ZR_BUILDING_HALL, 1, 20, 20)->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);
        arriveAtStep(31);
        guide()->showGuide();
        return menuCell(ZR_BUILDING_MENU_QUICK_FINISH);
    }

protected:
    void SetUp() override
    {
        // The creator is registered before the base SetUp and removed after the base TearDown, so
        // it covers all that the base does. It is static and would otherwise stay for later tests.
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &HomeUILayer::createDisplay);
        GuideHomeFixture::SetUp();
    }

    void TearDown() override
    {
        GuideHomeFixture::TearDown();
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, nullptr);
    }

    // Looked up anew on each call and null when there is no overlay, so callers have to check it.
    HomeUILayer* overlay() const
    {
        auto* root = dynamic_cast<UILayer*>(scene()->getChildByTag(UILayer::Tag));
        if (!root || root->getInterfaceLayer()->getChildren().empty())
            return nullptr;
        return dynamic_cast<HomeUILayer*>(root->getInterfaceLayer()->getChildren()[0]);
    }

    static eng::Point middleOf(const eng::Node& node)
    {
        // boundingBox() is given in the parent's coordinates, so the parent's transform takes it
        // to the world. The node's own transform would count its position twice. The node must
        // therefore have a parent.
        return middle(node.getParent()->nodeToWorldTransform().apply(node.boundingBox()));
    }

    static void runFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    const eng::Node* overlayButton(HomeUILayer::ButtonTag tag) const
    {
        return overlay() ? overlay()->getButton(tag) : nullptr;
    }

    // The first node under the running scene, depth first, of the class.
    template <typename T>
    static const T* shown(const eng::Node& node)
    {
        // A hidden node rules out everything below it, so a closed panel that is still in the tree
        // is not taken for an open one.
        if (!node.isVisible())
            return nullptr;
        if (const auto* found = dynamic_cast<const T*>(&node))
            return found;
        for (const eng::Node* child : node.getChildren()) {
            if (const T* found = shown<T>(*child))
                return found;
        }
        return nullptr;
    }
    template <typename T>
    static const T* shown()
    {
        return shown<T>(*eng::Director::getInstance()->getRunningScene());
    }

    static const eng::Node* trainPanelPart(std::initializer_list<int> tags)
    {
        const ZRTrainPanel* panel = shown<ZRTrainPanel>();
        const eng::Node* node = panel ? panel->getContentLayer() : nullptr;
        // Once a tag is not found the node stays null for the rest of the loop, so a broken path
        // gives null instead of a crash.
        for (const int tag : tags)
            node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    }

    // The cell of the building menu's operation.
    static const eng::Node* menuCell(ZR_BUILDING_MENU_TYPE type)
    {
        const ZRBuildingMenu* menu = ZRPopupPanelLayer::getInstance()->getBuildingMenu();
        // Cells are tagged with their operation, so the type serves as the tag.
        return menu && menu->getRow() ? menu->getRow()->getChildByTag(type) : nullptr;
    }

    // The shop's card of the building type.
    static const eng::Node* shopCard(int type)
    {
        const ZRHallShopLayer* shop = shown<ZRHallShopLayer>();
        return shop ? findCard(*shop, type) : nullptr;
    }

private:
    static const eng::Node* findCard(const eng::Node& node, int type)
    {
        const auto* card = dynamic_cast<const ZRHallShopTableItemLayer*>(&node);
        // Only the card's own visibility is tested. Unlike shown(), the search goes on below
        // hidden nodes and below cards of other types.
        if (card && card->isVisible() && ZRHallShopDataManager::itemType(card->getItem()) == type)
            return card->getFrontFace();
        for (const eng::Node* child : node.getChildren()) {
            if (const eng::Node* found = findCard(*child, type))
                return found;
        }
        return nullptr;
    }
};

// A step that lights a control: how the player reaches it (giving the control), and whether
// the step waits for a press on it (the others take a tap anywhere).
struct SpotlightCase {
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const eng::Node* (ZRGuideSpotlightFixture::*reach)();
    bool pressedThrough;
};

// The last three rows are false because those steps go on at a tap anywhere, which the reach
// functions above make use of with tapAside().
const SpotlightCase spotlightCases[] = {
    {"TheTrainingPanelsInfantry", &ZRGuideSpotlightFixture::reachTraining, true},
    {"TheTrainingsGemFinish", &ZRGuideSpotlightFixture::reachTrainingQuickFinish, true},
    {"TheAttackButton", &ZRGuideSpotlightFixture::reachAttack, true},
    {"TheCampaignsFirstAttack", &ZRGuideSpotlightFixture::reachCampaignAttack, true},
    {"TheShopButton", &ZRGuideSpotlightFixture::reachShop, true},
    {"TheShopsBuilderHutCard", &ZRGuideSpotlightFixture::reachBuilderHutCard, true},
    {"TheHallMenusUpgrade", &ZRGuideSpotlightFixture::reachHallUpgrade, false},
    {"TheUpgradePanelsConfirm", &ZRGuideSpotlightFixture::reachUpgradeConfirm, false},
    {"TheHallMenusQuickFinish", &ZRGuideSpotlightFixture::reachHallQuickFinish, false},
};

class ZRGuideSpotlightTest : public ZRGuideSpotlightFixture, public ::testing::WithParamInterface<SpotlightCase> {};

TEST_P(ZRGuideSpotlightTest, TheSpotlightHoldsTheMiddleOfTheControlItAsksFor)
{
    const SpotlightCase& step = GetParam();
    // The reach function must run before holeRect(), because it brings up the step whose hole is
    // measured. The brackets are needed, as a call binds tighter than the member pointer operator.
    const eng::Node* control = (this->*step.reach)();
    // Stops the test here, since the control is dereferenced on the next line.
    ASSERT_NE(control, nullptr) << "the control is not shown";
    const eng::Point centre = middleOf(*control);
    const eng::Rect hole = holeRect();
    EXPECT_TRUE(hole.containsPoint(centre))
        << "the hole (" << hole.origin.x << ", " << hole.origin.y << " " << hole.size.width << "x" << hole.size.height
        << ") misses the middle of the control (" << centre.x << ", " << centre.y << ")";
    // For the other steps only the position of the hole is checked, not whether a press passes.
    if (step.pressedThrough) {
        EXPECT_TRUE(passes(centre)) << "a press on the control's middle does not reach it";
    }
}

// The last argument names each run after its row instead of a number, so a failure reads for
// instance HomeSteps/ZRGuideSpotlightTest, then the test, then TheAttackButton.
INSTANTIATE_TEST_SUITE_P(HomeSteps, ZRGuideSpotlightTest, ::testing::ValuesIn(spotlightCases),
                         [](const ::testing::TestParamInfo<SpotlightCase>& info) { return std::string(info.param.name); });

} // namespace
