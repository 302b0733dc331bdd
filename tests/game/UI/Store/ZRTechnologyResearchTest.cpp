/*
 * Drives the technology panel's research page from the pressed start button to the announced
 * result, over a store the tests fill and requests they answer by hand. A test opens the panel,
 * sets stock and gems, then presses a button or calls the panel directly. takeQueuedRequests hands
 * over what the panel queued, deliver answers it and step moves time on. The order matters: a
 * research reply takes effect about 2.5 seconds later, while a chance or top-up reply takes effect
 * at once. Tests that open a panel per round remove it and clear panel_ before the next.
 */
#include "tests/game/UI/Store/LaboratoryFixture.h"

#include <cstdio>

#include "Widget/ZRButton.h"
#include "engine/base/Value.h"
#include "engine/label/LabelProtocol.h"

namespace {

// The index is the technology line as setSelectedIndex takes it, with collect at 0, so reordering
// the entries would make the tests wait for another line's tag.
const char* const kTechnologyTags[] = {
    "NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED",
};

// Counts the posts of any technology tag.
class AnyTechnologyTag : public eng::Object {
public:
    AnyTechnologyTag()
    {
        // One handler serves the four tags, so posts is their sum: a count of 1 beside a
        // TagCounter's 1 shows that no other line was announced.
        for (const char* tag : kTechnologyTags)
            eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&AnyTechnologyTag::onTag), tag);
    }
    // The counter lives on the test's stack, in some tests for one round of a loop, so it must
    // leave the center before it goes out of scope.
    ~AnyTechnologyTag() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    void onTag(eng::Object*) { ++posts; }
    int posts = 0;
};

// The first main_tech entry, the collect line, gets the level and a chance of 40; the other three
// stand at level 0. The default player block sets gold to 5, which tells a test whether that block
// was applied.
std::string researchReply(int code, int level, int result, const std::string& player = R"({"gold": 5})")
{
    // snprintf cuts what does not fit, so a player block of several hundred characters would leave
    // broken JSON here.
    char text[512];
    // The arguments follow the placeholders, not the parameters: result comes second and level
    // last.
    std::snprintf(text, sizeof text,
                  R"({"code": %d, "rst": %d, "player": %s, "main_tech": [{"level": %d, "per": 40}, {"level": 0},)"
                  R"( {"level": 0}, {"level": 0}]})",
                  code, result, player.c_str(), level);
    return text;
}

// chanceButton looks through panel_, so a panel must have been opened before it is called.
class ZRTechnologyResearchTest : public LaboratoryFixture {
protected:
    // The panel on the research page of the collect line at that level (its next level costs
    // gold), the rune list answered.
    ZRTechnologyPanel* openResearch(int level, int per)
    {
        // The levels go into the store before the panel is opened over them. A null panel is
        // handed back as it is, and the caller's ASSERT_NE ends the test there.
        setTechnologies(level, per);
        ZRTechnologyPanel* panel = openWithRunes("[]", "[]");
        if (panel)
            panel->switchTabBtnHandler(panel->getTabButton(ZRTechnologyPanel::ResearchPageTag), 0);
        return panel;
    }

    static void setGold(unsigned gold, unsigned capacity, unsigned gems)
    {
        store()->setMaxGoldStorage(capacity);
        store()->setCurrentGold(gold);
        store()->setCurrentDiamond(gems);
    }

    // Presses the dialog's button with that label.
    void pressDialogButton(const std::string& label)
    {
        // Matches the caption's text exactly and skips nodes that are not buttons or have no
        // label. A missing button is recorded as a failure but does not stop the test.
        for (eng::Node* node : dialogButtons()) {
            auto* button = dynamic_cast<ZRButton*>(node);
            auto* caption = button ? dynamic_cast<eng::LabelProtocol*>(button->getTitleLabel()) : nullptr;
            if (caption && caption->getString() == label) {
                tap(button);
                // The press may close the dialog and take the remaining buttons with it, so the
                // walk over the list ends here.
                return;
            }
        }
        ADD_FAILURE() << "no dialog button " << label;
    }

    ZRButton* chanceButton() const
    {
        // Takes the first button among the area's direct children, or null when there is no area
        // or no button in it. A successful chance reply rebuilds the area, so ask again afterwards
        // instead of keeping the pointer.
        eng::Node* area = panel_->getResearchPage()->getChildByTag(ZRTechnologyPanel::OptionAreaTag);
        for (eng::Node* child : area ? area->getChildren() : std::vector<eng::Node*>{}) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                return button;
        }
        return nullptr;
    }
};

TEST_F(ZRTechnologyResearchTest, AtOneHundredPercentTheStartButtonGoesStraightToTheAnimation)
{
    ZRTechnologyPanel* panel = openResearch(0, 100);
    ASSERT_NE(panel, nullptr);
    // The stock covers the cost, so neither a top-up nor a shop dialog can come between the press
    // and the animation.
    setGold(100000, 100000, 0);
    tap(panel->getStartButton());
    EXPECT_EQ(panel->getDialog(), nullptr);
    ZRMaskLayer* mask = panel->getBusyMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->getShowLoading());
    for (int sprite = 1; sprite <= 6; ++sprite)
        EXPECT_EQ(mask->getChildByTag(sprite)->isVisible(), sprite == 1 || sprite == 3) << sprite;
    // The request leaves as the animation starts, without waiting for its end, and names just the
    // line: neither level nor price is sent.
    EXPECT_EQ(sentRequests(), std::vector<std::string>{R"(player.techHandler.update {"tech":"collect"})"});
    // No reply was delivered, and the mask is still read after 2.5 seconds, now with the four
    // sprites that were hidden at first showing too.
    step(2.5f);
    for (int sprite = 1; sprite <= 6; ++sprite)
        EXPECT_TRUE(mask->getChildByTag(sprite)->isVisible()) << sprite;
}

// Each check lets equality pass: a cost equal to the capacity, a cost equal to the stock
// (no top-up) and a gem price equal to the gems.
TEST_F(ZRTechnologyResearchTest, CapacityStockAndGemsLetEqualityPass)
{
    // The panel opens at level 0, so the price is that of level 1. It is unsigned and must be at
    // least 300, or cost - 300 below would wrap around.
    const auto cost = static_cast<unsigned>(technologyLevel(0, 1)->intForKey("cost_count"));
    // Two cases hold cost - 300 gold and so lack exactly 300; this is the price of that gap in
    // gems.
    const int gemsFor300 = ZRResourcesManager::conversionGoldToDiamond(300);
    // A null toast means none is expected, and an empty dialog text means no dialog. The first
    // case has gold enough and still gets the toast, so the capacity is checked even when the
    // stock covers the cost.
    const struct {
        const char* name;
        unsigned gold, capacity, gems;
        const char* toast;
        std::string dialog;
    } cases[] = {
        {"capacity short", cost, cost - 1, 0, "金币容量不够，请升级或建造更多的金库", ""},
        {"cost is the capacity and stock", cost, cost, 0, nullptr, "当前成功率为40%,是否确认研究？"},
        {"gems are the price", cost - 300, cost, static_cast<unsigned>(gemsFor300), nullptr,
         "金币不够,是否使用" + std::to_string(gemsFor300) + "个宝石兑换？"},
        {"gems short", cost - 300, cost, static_cast<unsigned>(gemsFor300 - 1), nullptr, "宝石不够啦，去商店买点？"},
    };
    ZRTechnologyPanel* panel = openResearch(0, 40);
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setGold(c.gold, c.capacity, c.gems);
        // Made anew in each round, so it holds the toasts of this press alone.
        ToastRecorder toasts;
        tap(panel->getStartButton());
        EXPECT_EQ(toasts.toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        EXPECT_EQ(dialogText(), c.dialog);
        // Nothing is sent even where the research is affordable, because it still waits for the
        // confirmation.
        EXPECT_TRUE(sentRequests().empty());
        // The panel serves all four cases, so a dialog left open would be read as the next case's.
        // After the capacity case this runs with no dialog up.
        panel->closeDialog();
    }
}

TEST_F(ZRTechnologyResearchTest, CrystalIsNeverBoughtAndShortCrystalSendsNothing)
{
    // The attack line costs crystal from level 6 on.
    setTechnologies(5, 40, MAIN_TECHNOLOGY_ATTACK);
    ZRTechnologyPanel* panel = openWithRunes("[]", "[]");
    ASSERT_NE(panel, nullptr);
    panel->setSelectedIndex(MAIN_TECHNOLOGY_ATTACK);
    const int cost = technologyLevel(MAIN_TECHNOLOGY_ATTACK, 6)->intForKey("cost_count");
    // Stops the test if the configuration no longer gives this level the cost type that the rest
    // relies on.
    ASSERT_EQ(technologyLevel(MAIN_TECHNOLOGY_ATTACK, 6)->intForKey("cost_type"), 101);
    // Plenty of gems, so a missing top-up offer cannot be put down to a lack of them.
    store()->setCurrentDiamond(100000);

    // One short of the price is refused; the exact price, set further down, leads to the
    // confirmation.
    store()->setCurrentQuartz(static_cast<unsigned>(cost - 1));
    ToastRecorder toasts;
    // Called directly with no sender, which also spares the test from switching to the research
    // page.
    panel->onApplyResearch(nullptr, 0);
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"水晶不足，无法完成研究。"});
    EXPECT_EQ(panel->getDialog(), nullptr);

    store()->setCurrentQuartz(static_cast<unsigned>(cost));
    panel->onApplyResearch(nullptr, 0);
    EXPECT_EQ(dialogText(), "当前成功率为40%,是否确认研究？");
    EXPECT_TRUE(sentRequests().empty());
}

TEST_F(ZRTechnologyResearchTest, TheConfirmationWarnsOfADemotionOnlyWhereTheLevelSaysSo)
{
    const struct {
        int level;
        bool demotion;
    } cases[] = {{0, false}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Ties the table to the configuration: the demotion flag is read from the level aimed at,
        // 1 for a panel at level 0 and 6 for one at level 5.
        ASSERT_EQ(technologyLevel(0, c.level + 1)->intForKey("demotion") != 0, c.demotion);
        ZRTechnologyPanel* panel = openResearch(c.level, 40);
        ASSERT_NE(panel, nullptr);
        // Goes straight to the confirmation, past the cost checks, so no gold needs to be set.
        panel->showResearchConfirm(nullptr);
        const std::vector<std::string> texts = dialogTexts();
        EXPECT_EQ(texts.size(), c.demotion ? 2u : 1u);
        // The size check above does not stop the test, so the second text is read only if it
        // exists.
        if (c.demotion && texts.size() == 2) {
            EXPECT_EQ(texts[1], "研究失败可能会降级！");
        }
        panel->removeFromParent();
        // The panel has left the scene, so the fixture's pointer is cleared before the next round
        // opens another.
        panel_ = nullptr;
    }
}

// The top-up asks for the cost in the resource, and the confirmation follows the reply's
// player block whatever its code.
TEST_F(ZRTechnologyResearchTest, TheTopUpAppliesThePlayerAndAsksForConfirmation)
{
    ZRTechnologyPanel* panel = openResearch(1, 40);
    ASSERT_NE(panel, nullptr);
    // 100 gold is short of the price while the capacity has room, so the press leads to the gem
    // offer.
    setGold(100, 100000, 1000);
    const int cost = technologyLevel(0, 2)->intForKey("cost_count");
    tap(panel->getStartButton());
    pressDialogButton("是");
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "player.playerHandler.reachTo");
    // cnt is the full price, not the price less the 100 gold in stock.
    EXPECT_EQ(requestBody(*sent[0]), R"({"cnt":)" + std::to_string(cost) + R"(,"type":"gold"})");
    EXPECT_EQ(panel->getDialog(), nullptr);
    deliver(*sent[0], R"({"code": 500, "player": {"gold": )" + std::to_string(cost) + R"(, "gem": 900}})");
    EXPECT_EQ(store()->getCurrentGold(), static_cast<unsigned>(cost));
    EXPECT_EQ(store()->getCurrentDiamond(), 900u);
    EXPECT_EQ(dialogText(), "当前成功率为40%,是否确认研究？");
    pressDialogButton("确认");
    EXPECT_NE(panel->getBusyMask(), nullptr);
    // The top-up request was taken from the queue earlier, so the one counted here was sent by the
    // confirmation.
    EXPECT_EQ(sentRequests().size(), 1u);
}

// Every result the server answered with 200 is announced with the line's tag; a lowered
// level names the technology, a success is red at size 30 and a failure the plain notice.
TEST_F(ZRTechnologyResearchTest, TheResultNamesADropAFailureOrASuccess)
{
    // The panel starts at level 2 and the reply's level is compared with it. Result 0 with level 1
    // is a drop, result 0 with level 2 a plain failure, and result 1 with level 3 a success.
    const struct {
        const char* name;
        int level;
        int result;
        std::string message;
        float size;
    } cases[] = {{"drop", 1, 0, "研究失败,采集科技等级下降至1级", 24},
                 {"failure", 2, 0, "研究失败。", 24},
                 {"success", 3, 1, "研究成功。", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRTechnologyPanel* panel = openResearch(2, 40);
        ASSERT_NE(panel, nullptr);
        // Both counters start after the panel is open, so posts made while opening it are not
        // counted.
        TagCounter collect(kTechnologyTags[0]);
        AnyTechnologyTag any;
        panel->showResearchAnim();
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        deliver(*sent[0], researchReply(200, c.level, c.result));
        // The reply is already in, yet at 2.4 seconds the mask is still up and nothing is
        // announced; 0.2 seconds later, at 2.6, the result is out.
        step(2.4f);
        EXPECT_NE(panel->getBusyMask(), nullptr);
        EXPECT_EQ(any.posts, 0);
        step(0.2f);
        EXPECT_EQ(panel->getBusyMask(), nullptr);
        EXPECT_EQ(dialogText(), c.message);
        EXPECT_EQ(collect.posts, 1);
        EXPECT_EQ(any.posts, 1);
        EXPECT_EQ(store()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), c.level);
        EXPECT_EQ(store()->getCurrentGold(), 5u);
        const std::vector<eng::Node*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 1u);
        // Rests on the dialog's layout: the message must be the first child of the dialog's first
        // child.
        auto* message = dynamic_cast<eng::LabelTTF*>(panel->getDialog()->getChildren()[0]->getChildren()[0]);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getFontSize(), c.size);
        tap(buttons[0]);
        EXPECT_EQ(panel->getDialog(), nullptr);
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

// Each line's research announces that line alone.
TEST_F(ZRTechnologyResearchTest, ASuccessfulResearchPostsTheTagOfItsLineAfterTheAnimation)
{
    for (unsigned line = 0; line < 4; ++line) {
        SCOPED_TRACE(kTechnologyTags[line]);
        ZRTechnologyPanel* panel = openResearch(0, 40);
        ASSERT_NE(panel, nullptr);
        panel->setSelectedIndex(line);
        AnyTechnologyTag all;
        TagCounter researched(kTechnologyTags[line]);
        // The reply is the same in each round and raises the first line alone, so the tag can only
        // follow the selected line, not the level that changed.
        json_t* reply = parseJson(researchReply(200, 7, 1));
        panel->resultOfResearch(*reply);
        // The caller's reference goes at once, although the reply is used after the animation, so
        // the panel has to keep hold of it itself.
        json_decref(reply);
        step(2.3f);
        EXPECT_EQ(all.posts, 0);
        EXPECT_TRUE(panel->hasHeldResearchReply());
        step(0.4f);
        EXPECT_EQ(researched.posts, 1);
        EXPECT_EQ(all.posts, 1);
        EXPECT_FALSE(panel->hasHeldResearchReply());
        panel->removeFromParent();
        panel_ = nullptr;
    }
}

TEST_F(ZRTechnologyResearchTest, ARefusedResearchChangesNothingAndSaysSo)
{
    ZRTechnologyPanel* panel = openResearch(2, 40);
    ASSERT_NE(panel, nullptr);
    store()->setMaxGoldStorage(1000);
    store()->setCurrentGold(700);
    AnyTechnologyTag all;
    ToastRecorder toasts;
    panel->showResearchAnim();
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Level 9, result 1 and gold 1 look like a success, so a block applied despite the 500 would
    // show against level 2 and 700 gold.
    deliver(*sent[0], researchReply(500, 9, 1, R"({"gold": 1})"));
    step(2.7f);
    EXPECT_EQ(all.posts, 0);
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"研究出错"});
    EXPECT_EQ(store()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), 2);
    EXPECT_EQ(store()->getCurrentGold(), 700u);
    EXPECT_EQ(panel->getBusyMask(), nullptr);
    EXPECT_EQ(panel->getDialog(), nullptr);
}

// A 200 reply changes only the blocks it carries, for a research and a bought chance alike.
TEST_F(ZRTechnologyResearchTest, ASuccessReplyAppliesOnlyTheBlocksItCarries)
{
    // The panel starts at level 2 with 700 gold. The first reply must leave the level at 2, the
    // second the gold at 700.
    const struct {
        const char* name;
        std::string blocks;
        int level;
        unsigned gold;
    } cases[] = {{"without technologies", R"("player": {"gold": 900})", 2, 900},
                 {"without player", R"("main_tech": [{"level": 3, "per": 50}])", 3, 700}};
    for (const char* route : {"player.techHandler.update", "player.techHandler.addPer"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(route) + " " + c.name);
            ZRTechnologyPanel* panel = openResearch(2, 40);
            ASSERT_NE(panel, nullptr);
            store()->setMaxGoldStorage(1000);
            store()->setCurrentGold(700);
            // Enough gems for the chance, so the press sends a request instead of opening the shop
            // dialog.
            store()->setCurrentDiamond(1000);
            // Compared as a string, since comparing two character pointers would compare
            // addresses.
            if (std::string(route) == "player.techHandler.update")
                panel->showResearchAnim();
            else
                tap(chanceButton());
            std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
            ASSERT_EQ(sent.size(), 1u);
            ASSERT_STREQ(sent[0]->getRoute(), route);
            deliver(*sent[0], R"({"code": 200, "rst": 1, )" + c.blocks + "}");
            // Past the end of the research animation, before which the reply would not show. The
            // chance reply needs no wait but shares the step.
            step(2.6f);
            EXPECT_EQ(store()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), c.level);
            EXPECT_EQ(store()->getCurrentGold(), c.gold);
            panel->removeFromParent();
            panel_ = nullptr;
        }
    }
}

TEST_F(ZRTechnologyResearchTest, TheChancePriceDoublesWithEveryStepFromTheBase)
{
    // The base is 30 percent at price 10, in steps of 10. 50 is two steps up, 10 * 2 * 2 = 40; 10
    // is two steps down, 10 / 4 = 2.5. Part steps are cut toward zero, so 35 and 25 both cost 10.
    const struct {
        int per;
        double price;
    } cases[] = {{30, 10}, {40, 20}, {50, 40}, {35, 10}, {20, 5}, {10, 2.5}, {25, 10}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZRTechnologyPanel::successChancePrice(10, c.per, 30, 10), c.price) << c.per;
    // A step of 0 percent counts no steps.
    EXPECT_DOUBLE_EQ(ZRTechnologyPanel::successChancePrice(10, 70, 30, 0), 10);
}

// The button is disabled on the first press, so a second press before the reply sends
// nothing; the reply rebuilds the option area with a new, enabled button.
TEST_F(ZRTechnologyResearchTest, TheChanceButtonSendsOnceUntilTheReply)
{
    ZRTechnologyPanel* panel = openResearch(0, 40);
    ASSERT_NE(panel, nullptr);
    store()->setCurrentDiamond(1000);
    ZRButton* button = chanceButton();
    ASSERT_NE(button, nullptr);
    tap(button);
    tap(button);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(requestBody(*sent[0]), R"({"tech":"collect"})");
    EXPECT_FALSE(button->isEnabled());
    // Checked without a step of time: a chance reply is applied on arrival.
    deliver(*sent[0], R"({"code": 200, "main_tech": [{"level": 0, "per": 50}], "player": {"gem": 990}})");
    EXPECT_EQ(store()->getTechnoloygProbablilityByType(MAIN_TECHNOLOGY_COLLECT), 50);
    EXPECT_EQ(store()->getCurrentDiamond(), 990u);
    ASSERT_NE(chanceButton(), nullptr);
    EXPECT_TRUE(chanceButton()->isEnabled());

    ToastRecorder toasts;
    tap(chanceButton());
    sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    deliver(*sent[0], R"({"code": 500})");
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"提升概率失败"});
    // A refusal does not rebuild the option area with a fresh button, so the one found is still
    // disabled.
    EXPECT_FALSE(chanceButton()->isEnabled());
}

TEST_F(ZRTechnologyResearchTest, TooFewGemsForAChanceOfferTheShop)
{
    // Opened at the level's base chance, so no step is counted and the price is the plain
    // gem_cost.
    const int base = technologyLevel(0, 1)->intForKey("base_probability");
    ZRTechnologyPanel* panel = openResearch(0, base);
    ASSERT_NE(panel, nullptr);
    // Shown as the town hall shows it, so that going to the shop closes it.
    panel->retain();
    // Leaving the parent drops its reference, so the retain keeps the panel alive until the popup
    // layer has taken it.
    panel->removeFromParent();
    ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
    panel->release();
    step();
    const eng::Dictionary* level = technologyLevel(0, 1);
    const double price = ZRTechnologyPanel::successChancePrice(level->intForKey("gem_cost"), base,
                                                               level->intForKey("base_probability"),
                                                               level->intForKey("delta_probability"));
    // One gem below the price, which must be at least 1 or the subtraction would wrap around.
    store()->setCurrentDiamond(static_cast<unsigned>(price) - 1);
    TagCounter shop("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER");
    tap(chanceButton());
    EXPECT_EQ(dialogText(), "宝石不够啦，去商店买点？");
    EXPECT_TRUE(sentRequests().empty());
    pressDialogButton("是");
    // Going to the shop closed the panel, so the fixture must not hold on to it.
    panel_ = nullptr;
    EXPECT_EQ(shop.posts, 1);
    EXPECT_EQ(ZRPopupPanelLayer::getInstance()->getPanelLayer()->getChildrenCount(), 0u);
}

} // namespace
