/*
 * Tests the technology panel as a whole: how it opens, what its tabs ask of the server, what the
 * research areas show for a level and a chance, and how dialogs and the busy mask block touches.
 * Technology levels and configuration entries are set before the panel opens, and the drawn texts
 * are then collected from the area nodes and compared. A newly opened panel stays under its busy
 * mask until the rune list is answered, so tests that tap start from openWithRunes(), while those
 * that only read the areas use openPanel().
 */
#include "tests/game/UI/Store/LaboratoryFixture.h"

#include "Data/ZRTimeConvert.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Store/ZRTechnologyTabelCell.h"

#include <algorithm>
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TouchProbe.h"

namespace {

class ZRTechnologyPanelTest : public LaboratoryFixture {
protected:
    // Every text drawn in a research area: TTF labels (shadow labels hold two), bitmap labels
    // and digit atlases.
    std::vector<std::string> areaTexts(int tag) const
    {
        // Stays empty when the page has no area with that tag.
        std::vector<std::string> texts;
        eng::Node* area = panel_->getResearchPage()->getChildByTag(tag);
        if (area)
            collectTexts(area, texts);
        return texts;
    }

    // Walks the tree depth first, so the texts come in child order and the train test can rely on
    // it. Digits from an atlas get the prefix "atlas:", which keeps a cost apart from a label with
    // the same figures.
    static void collectTexts(eng::Node* node, std::vector<std::string>& texts)
    {
        for (eng::Node* child : node->getChildren()) {
            if (auto* ttf = dynamic_cast<eng::LabelTTF*>(child))
                texts.push_back(ttf->getString());
            else if (auto* bitmap = dynamic_cast<eng::LabelBMFont*>(child))
                texts.push_back(bitmap->getString());
            else if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(child))
                texts.push_back("atlas:" + atlas->getString());
            collectTexts(child, texts);
        }
    }

    // Compares whole texts and not parts: "40%" is not found in a longer text that ends in it.
    static bool contains(const std::vector<std::string>& texts, const std::string& text)
    {
        for (const std::string& each : texts) {
            if (each == text)
                return true;
        }
        return false;
    }

    // Returns the first button of the option area, or null when there is none, as at the last
    // level. A missing area gives an empty list and so null as well.
    ZRButton* optionButton() const
    {
        eng::Node* area = panel_->getResearchPage()->getChildByTag(ZRTechnologyPanel::OptionAreaTag);
        for (eng::Node* child : area ? area->getChildren() : std::vector<eng::Node*>{}) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                return button;
        }
        return nullptr;
    }

    // Calls the table's touch handler directly, so a row can be chosen while the busy mask would
    // swallow a real tap.
    void selectRow(unsigned row)
    {
        eng::TableViewCell* cell = panel_->getResearchTable()->cellAtIndex(row);
        ASSERT_NE(cell, nullptr);
        panel_->tableCellTouched(panel_->getResearchTable(), cell);
    }
};

TEST_F(ZRTechnologyPanelTest, AMissingConfigurationIsReportedAndMakesNoPanel)
{
    // Leaves a search path on which the technology configuration is not found.
    eng::FileUtils::getInstance().setSearchPaths({"android-img"});
    // The cached copy has to go too, or the panel could still be made from what was read earlier.
    TechnologyConfigCache::getInstance()->purge();
    LogCapture log;
    EXPECT_EQ(ZRTechnologyPanel::createWithConfig(), nullptr);
    EXPECT_TRUE(log.contains("科技配置文件读取错误")) << log.all();
    EXPECT_TRUE(sentRequests().empty());
}

TEST_F(ZRTechnologyPanelTest, ItOpensBusyOnTheInlayPageWithCollectSelected)
{
    // The list request is left unanswered, which is why the busy mask is expected below.
    ZRTechnologyPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getContentLayer(ZRTechnologyPanel::RuneInlayPageTag)->isVisible());
    EXPECT_FALSE(panel->getContentLayer(ZRTechnologyPanel::RuneFusionPageTag)->isVisible());
    EXPECT_FALSE(panel->getContentLayer(ZRTechnologyPanel::ResearchPageTag)->isVisible());
    EXPECT_EQ(panel->getSelectedIndex(), 0u);
    ASSERT_NE(panel->getBusyMask(), nullptr);
    EXPECT_TRUE(panel->getBusyMask()->getShowLoading());
    EXPECT_NE(panel->getBusyMask()->getChildByTag(ZRMaskLayer::LoadingTag), nullptr);
    // Opening the panel asks for the rune list by itself, without a press of the tab.
    EXPECT_EQ(sentRequests(), std::vector<std::string>{"player.runeHandler.list {}"});
    auto* first = dynamic_cast<ZRTechnologyTabelCell*>(panel->getResearchTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getSelectionFrame()->isVisible());
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getResearchTable()), 4u);
}

// Only the inlay tab asks the server again; the page stays busy until the list is answered.
TEST_F(ZRTechnologyPanelTest, EachPressOfTheInlayTabSendsANewList)
{
    // The opening list is answered here, so the mask is down and the first tab can be tapped.
    ZRTechnologyPanel* panel = openWithRunes("[]", "[]");
    ASSERT_NE(panel, nullptr);
    // The inlay tab comes twice to show that an answered list is not reused: the second press
    // sends a request again.
    const struct {
        int tab;
        std::size_t lists;
    } presses[] = {{ZRTechnologyPanel::ResearchPageTag, 0}, {ZRTechnologyPanel::RuneInlayPageTag, 1},
                   {ZRTechnologyPanel::RuneFusionPageTag, 0}, {ZRTechnologyPanel::RuneInlayPageTag, 1}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.tab);
        tap(panel->getTabButton(press.tab));
        // Taking the requests empties the queue, so each round counts only its own, and keeps the
        // request at hand for the answer below.
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), press.lists);
        EXPECT_EQ(panel->getBusyMask() != nullptr, press.lists == 1);
        // The answer lifts the mask. Without it the tap of the next round would not reach its tab.
        if (press.lists == 1)
            deliver(*sent[0], R"({"code": 200, "ret": {"runes": [], "packages": []}})");
        EXPECT_EQ(panel->getBusyMask(), nullptr);
    }
}

TEST_F(ZRTechnologyPanelTest, ARowShowsItsNameAndItsLevelAboveZero)
{
    const struct {
        int level;
        const char* label;
    } cases[] = {{0, "采集科技"}, {3, "采集科技3级"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        setTechnologies(c.level, 50);
        ZRTechnologyPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        auto* row = dynamic_cast<ZRTechnologyTabelCell*>(panel->getResearchTable()->cellAtIndex(0));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getLabel()->getString(), c.label);
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

// Below the last level the areas show the next level; at it, and past it (a level the
// configuration does not know), they show the last level as reached.
TEST_F(ZRTechnologyPanelTest, TheAreasShowTheNextLevelOrTheLastOneAsReached)
{
    // Level 0 shows the effect of level 1, +5%, and level 9 that of level 10, +50%. Levels 10 and
    // 12 both show level 10, now as reached.
    const struct {
        int level;
        bool reached;
        const char* effect;
    } cases[] = {{0, false, "资源产量+5%"}, {9, false, "资源产量+50%"}, {10, true, "资源产量+50%"},
                 {12, true, "资源产量+50%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setTechnologies(c.level, 40);
        ZRTechnologyPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> detail = areaTexts(ZRTechnologyPanel::DetailAreaTag);
        const std::vector<std::string> option = areaTexts(ZRTechnologyPanel::OptionAreaTag);
        EXPECT_TRUE(contains(detail, c.effect));
        EXPECT_EQ(panel->getStartButton()->isVisible(), !c.reached);
        const int nextLevel = c.level + 1;
        // Capped at 10, the last level there is to look up. For levels 10 and 12 the cost found
        // this way must not be drawn, as nothing is left to buy.
        const std::string cost =
            "atlas:" + std::to_string(technologyLevel(0, std::min(nextLevel, 10))->intForKey("cost_count"));
        EXPECT_EQ(contains(detail, cost), !c.reached);
        EXPECT_EQ(contains(detail, "提升效果：                所需金币："), !c.reached);
        EXPECT_EQ(contains(option, "已满级"), c.reached);
        EXPECT_EQ(contains(option, "40%"), !c.reached);
        // At the last level the button is left out altogether, unlike at the highest chance, where
        // it stays but is grey.
        EXPECT_EQ(optionButton() != nullptr, !c.reached);
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

TEST_F(ZRTechnologyPanelTest, AtTheHighestChanceTheButtonIsGreyAndTaggedZero)
{
    // The technology is at level 0, so the limit that applies is that of level 1, the level being
    // researched.
    const int highest = technologyLevel(0, 1)->intForKey("max_probablility");
    const struct {
        int per;
        bool raisable;
    } cases[] = {{highest - 10, true}, {highest, false}, {highest + 5, false}};
    // A chance already above the limit is treated like one that is exactly at it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.per);
        setTechnologies(0, c.per);
        ZRTechnologyPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        ZRButton* button = optionButton();
        ASSERT_NE(button, nullptr);
        // The button exists in each case; the tag 0 is what tells that the chance cannot be
        // raised.
        EXPECT_EQ(button->getTag() != 0, c.raisable);
        EXPECT_EQ(contains(areaTexts(ZRTechnologyPanel::OptionAreaTag), "无法提升"), !c.raisable);
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

// The train line lists the troop kinds of the next level's savings in kind order; a saving
// larger than the training time shows no time left.
TEST_F(ZRTechnologyPanelTest, TheTrainLineShowsTheTimeLeftForEachListedKind)
{
    // The savings are replaced in the shared configuration before the panel is opened, so the area
    // is drawn from these two entries.
    eng::Dictionary* savings = technologyLevel(MAIN_TECHNOLOGY_TRAIN, 1)->dictionaryForKey("effect_intro");
    ASSERT_NE(savings, nullptr);
    savings->removeAllObjects();
    // Kind 2 is put in before kind 1, so the order expected below cannot come from the order of
    // insertion.
    savings->setObject(eng::String::create("5"), "2");
    savings->setObject(eng::String::create("999999"), "1");
    ZRTechnologyPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The panel opens with the collect row selected, so the train row has to be chosen before its
    // line is drawn.
    selectRow(MAIN_TECHNOLOGY_TRAIN);
    EXPECT_EQ(panel->getSelectedIndex(), static_cast<unsigned>(MAIN_TECHNOLOGY_TRAIN));

    const std::vector<std::string> detail = areaTexts(ZRTechnologyPanel::DetailAreaTag);
    std::vector<std::string> times;
    for (const std::string& text : detail) {
        // Drops the two captions and the cost digits; what is left are the times, still in the
        // order in which they are drawn.
        if (text != "提升速度：" && text != "所需圣水:" && text.rfind("atlas:", 0) != 0)
            times.push_back(text);
    }
    const int trainingTime = [] {
        eng::Dictionary* role = ZRRoleConfigCache::getInstance()->getRoleConfigDict(2, 1);
        return role->dictionaryForKey("property_base")->intForKey("training_time");
    }();
    // Shadow labels and TTF labels alike: kind 1 first, with nothing left, then kind 2.
    ASSERT_EQ(times.size(), 2u);
    // The saving of 999999 exceeds the training time, so the time left stops at 0 and does not
    // become negative.
    EXPECT_EQ(times[0], timeConvert(0, 2));
    // Kind 2 saves 5, which is taken off the training time of its first level.
    EXPECT_EQ(times[1], timeConvert(trainingTime - 5, 2));
    EXPECT_TRUE(contains(detail, "所需圣水:"));
}

// A dialog or the busy mask claims every touch but the dialog's own buttons: the tabs, the
// tables and the close button beneath do nothing.
TEST_F(ZRTechnologyPanelTest, ADialogOrTheBusyMaskBlocksThePanel)
{
    ZRTechnologyPanel* panel = openWithRunes("[]", "[]");
    ASSERT_NE(panel, nullptr);
    // Put into the running scene beside the panel, it would count a touch that the dialog or the
    // mask lets through.
    TouchProbe* beneath = TouchProbe::create(-130);
    eng::Director::getInstance()->getRunningScene()->addChild(beneath);
    step();

    panel->showDialog("测试");
    tap(panel->getTabButton(ZRTechnologyPanel::RuneInlayPageTag));
    EXPECT_TRUE(sentRequests().empty());
    EXPECT_EQ(beneath->began, 0);
    const std::vector<eng::Node*> buttons = dialogButtons();
    // A plain message has a single button. It is the one place that still answers a touch, and it
    // closes the dialog.
    ASSERT_EQ(buttons.size(), 1u);
    tap(buttons[0]);
    EXPECT_EQ(panel->getDialog(), nullptr);

    // Brings up the busy mask without a request, for the second half of the test.
    panel->showResearchAnim();
    // Empties the queue, so a request found after the taps below could only come from them.
    takeQueuedRequests();
    tap(panel->getCloseBtn());
    // The panel still has its parent, so the tap on the close button had no effect.
    EXPECT_NE(panel->getParent(), nullptr);
    tap(panel->getTabButton(ZRTechnologyPanel::RuneInlayPageTag));
    EXPECT_TRUE(sentRequests().empty());
    // Still 0 after the taps under the dialog and under the mask.
    EXPECT_EQ(beneath->began, 0);
}

} // namespace
