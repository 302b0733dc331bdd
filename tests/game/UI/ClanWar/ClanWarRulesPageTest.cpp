// The clan-war rules page: the sections of "ClanWarInfo.plist" read from the top in file
// order, the list's place by the display's shape, switching to and from the main page, and
// the empty list of a missing file or list.
#include <algorithm>
#include <string>
#include <vector>

#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/ClanWar/ZRGroupAttackLayer.h"
#include "Widget/ZRScrollView.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ClanWindowFixture.h"

namespace {

// Builds the clan-war rules list from fixture files and checks its texts, its place and when it is
// shown. Most tests open the attack menu's page through openAttackPage, and one looks at the same
// list inside the clan window. textsFromTheTop turns the list's labels into a sorted sequence, so
// order and gaps can be checked by index. Display size and rules folder have to be set before the
// page is opened, since the page is built from them.
class ClanWarRulesPageTest : public ClanWindowFixture {
protected:
    ZRGroupAttackLayer* openAttackPage()
    {
        setPlayer(kPlayer, 55);
        ZRGroupAttackLayer* layer = ZRGroupAttackLayer::create(eng::Size(1024, 668));
        // A fatal assertion cannot be used in a function that returns a value, so a null layer is
        // reported here, handed back, and stopped by the caller's ASSERT_NE.
        EXPECT_NE(layer, nullptr);
        if (layer)
            scene_->addChild(layer, 10);
        step(0);
        dropQueuedRequests();
        return layer;
    }

    // One label of the list; y is its lower edge, so y + height is its upper edge.
    struct Text {
        std::string text;
        float y = 0;
        float height = 0;
    };

    // The list's texts from its top down.
    static std::vector<Text> textsFromTheTop(const ZRScrollView* list)
    {
        std::vector<Text> texts;
        // The container may hold other children too, so only shadow labels are taken. The position
        // is read from the inner label, the height from the outer one.
        for (const eng::Node* child : list->getContainer()->getChildren())
            if (const auto* label = dynamic_cast<const ZRShadowLabel*>(child))
                texts.push_back({label->getString(), label->getLabel()->getPositionY(), label->getContentSize().height});
        // Heights grow upwards, so the greatest y comes first.
        std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.y > b.y; });
        return texts;
    }

    static void useRulesFolder(const char* folder)
    {
        eng::FileUtils::getInstance().setSearchPaths(
            {std::string(ZR_SOURCE_DIR "/tests/fixtures/clan_war_rules/") + folder, "android-img"});
    }
};

TEST_F(ClanWarRulesPageTest, TheSectionsReadFromTheTopInFileOrderAndTheListOpensOnTheFirst)
{
    ZRGroupAttackLayer* layer = openAttackPage();
    ASSERT_NE(layer, nullptr);
    const ZRScrollView* list = layer->getPage().getRulesList();
    ASSERT_NE(list, nullptr);
    const std::vector<Text> texts = textsFromTheTop(list);
    // Three sections give six texts in turn, title then body: 0, 2 and 4 are titles, 1, 3 and 5
    // bodies.
    ASSERT_EQ(texts.size(), 6u);
    const std::vector<std::string> titles = {texts[0].text, texts[2].text, texts[4].text};
    EXPECT_EQ(titles, (std::vector<std::string>{"报名", "匹配与开战", "奖励"}));
    EXPECT_NE(texts[1].text.find("主城4级"), std::string::npos);
    // The last body rests on the bottom of the content, and everything else is stacked above it.
    EXPECT_FLOAT_EQ(texts[5].y, 0);

    // The long middle section wraps, and the sections above stand above all its lines.
    const float oneLine = texts[5].height;
    // The last body serves as the measure of a single line, so more than one and a half times its
    // height means a wrapped text.
    EXPECT_GT(texts[3].height, 1.5f * oneLine);
    const float H = VisibleArea::getVisibleRect().size.height;
    // Read upwards: a body's full height and a gap of 0.014 H lead to its own title, then the
    // title's height and 0.037 H lead to the body of the section before.
    EXPECT_NEAR(texts[2].y, texts[3].y + texts[3].height + 0.014f * H, 0.01);
    EXPECT_NEAR(texts[1].y, texts[2].y + texts[2].height + 0.037f * H, 0.01);

    const float contentHeight = list->getContentSize().height;
    EXPECT_NEAR(contentHeight, texts[0].y + texts[0].height + 17, 0.01);
    // The content is taller than the view, so this offset brings its top to the view's top. A view
    // of 400 over a content of 1000, for example, gives -600.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, list->getViewSize().height - contentHeight);
}

TEST_F(ClanWarRulesPageTest, NarrowDisplaysLiftTheAttackMenusList)
{
    const struct {
        eng::Size frame;
        // The list's bottom as a share of the visible height. It is 0.1 at 1024x768 (ratio 1.33),
        // about 0.154 at 1000x650 (1.54) and 0.25 at 1280x720 (1.78).
        float bottomShareOfH;
    } cases[] = {{eng::Size(1024, 768), 0.1f}, {eng::Size(1000, 650), 0.1f / 0.65f}, {eng::Size(1280, 720), 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.toString());
        eng::Director::getInstance()->setFrameSize(c.frame);
        // The visible area is reset after the frame size changes and before the page is built, so
        // page and checks both use the new display.
        VisibleArea::reset();
        ZRGroupAttackLayer* layer = openAttackPage();
        ASSERT_NE(layer, nullptr);
        const eng::Size visible = VisibleArea::getVisibleRect().size;
        const ZRScrollView* list = layer->getPage().getRulesList();
        EXPECT_NEAR(list->getPositionY(), c.bottomShareOfH * visible.height, 0.01);
        // Only the bottom depends on the display's shape; the left edge and the height keep the
        // same shares in all three cases.
        EXPECT_NEAR(list->getPositionX(), 0.07f * visible.width, 0.01);
        EXPECT_NEAR(list->getViewSize().height, 0.57f * visible.height, 0.01);
        layer->removeFromParent();
    }
}

TEST_F(ClanWarRulesPageTest, MoreRulesAndBackSwitchThePagesWithTheList)
{
    ZRGroupAttackLayer* layer = openAttackPage();
    ASSERT_NE(layer, nullptr);
    const ClanWarSignupPage& page = layer->getPage();
    EXPECT_TRUE(page.getMainPage()->isVisible());
    EXPECT_FALSE(page.getRulesPage()->isVisible());
    // The list has a visible flag of its own beside that of the rules page, so the two must be
    // switched together.
    EXPECT_FALSE(page.getRulesList()->isVisible());
    click(page.getMoreRulesButton());
    EXPECT_FALSE(page.getMainPage()->isVisible());
    EXPECT_TRUE(page.getRulesPage()->isVisible());
    EXPECT_TRUE(page.getRulesList()->isVisible());
    click(page.getBackButton());
    EXPECT_TRUE(page.getMainPage()->isVisible());
    EXPECT_FALSE(page.getRulesList()->isVisible());
}

TEST_F(ClanWarRulesPageTest, TheClanWindowsListGoesWithAnotherTabAndTabFiveShowsTheMainPage)
{
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_TOURNAMENT, 55, kPlayer, {kPlayer});
    ASSERT_NE(window, nullptr);
    ClanWarSignupPage* page = window->getSignupPage();
    ASSERT_NE(page, nullptr);
    eng::Node* list = window->getBattleInfoPage()->getChildByTag(ZRGroupLayer::kRulesListTag);
    // In the clan window the list hangs on the battle info page under its own tag, and it is the
    // same node the sign-up page hands out.
    ASSERT_EQ(list, page->getRulesList());
    EXPECT_FALSE(list->isVisible());
    click(page->getMoreRulesButton());
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(window->getPage(GROUP_TYPE_TOURNAMENT)->isVisible());

    // The tab is left while the rules are open. The list must go with it, and coming back shows
    // the main page, not the rules.
    window->switchTabByBtnType(GROUP_TYPE_MY_CLAN);
    EXPECT_FALSE(list->isVisible());
    window->switchTabByBtnType(GROUP_TYPE_TOURNAMENT);
    EXPECT_TRUE(window->getPage(GROUP_TYPE_TOURNAMENT)->isVisible());
    EXPECT_FALSE(window->getBattleInfoPage()->isVisible());
    EXPECT_FALSE(list->isVisible());
    // Its title and place are the clan window's.
    EXPECT_EQ(page->getBackButton()->getTouchPriority(), -130);
    // The clan window places the list at a share of 0.083, lower than any of the attack menu's
    // places tested above.
    EXPECT_NEAR(page->getRulesList()->getPositionY(), 0.083f * VisibleArea::getVisibleRect().size.height, 0.01);
}

TEST_F(ClanWarRulesPageTest, AMissingFileOrListGivesAnEmptyList)
{
    for (const char* folder : {"missing", "no_item", "empty"}) {
        SCOPED_TRACE(folder);
        // The folder has to be in the search paths before the page is opened, because the list is
        // filled when the page is built.
        useRulesFolder(folder);
        ZRGroupAttackLayer* layer = openAttackPage();
        ASSERT_NE(layer, nullptr);
        const ZRScrollView* list = layer->getPage().getRulesList();
        ASSERT_NE(list, nullptr);
        // The list itself still exists in all three cases; it just has no texts and a content
        // height of 0.
        EXPECT_TRUE(textsFromTheTop(list).empty());
        EXPECT_FLOAT_EQ(list->getContentSize().height, 0);
        layer->removeFromParent();
    }
}

}  // namespace
