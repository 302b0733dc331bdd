/*
 * Drives the settings window inside a live scene and checks what it stores, sends and plays, and
 * then how the game information page is laid out. The test folder holds its own copy of
 * GameInfo.plist, so a test can rewrite the file without touching the fixture. The link is
 * replaced by a service that counts its closings and notes how much was queued at that moment,
 * which is how the order of a log-out becomes visible. The layout tests reuse this setup, open the
 * information page and measure the nodes they find in its scroll container.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Activity/ZRNaviActivity.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/ZRSettingLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCheckBox.h"
#include "Widget/ZRScrollView.h"
#include "ZRApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/sprites/Scale9Sprite.h"
#include "tests/game/UI/Social/MailFixture.h"
#include "tests/support/ProcessTemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// The link as the settings reach it, and a plain scene for the start screen.
class SettingServices : public ZRAppServices {
public:
    // The queue is read at the very moment of closing, so a request queued after this call is not
    // counted.
    void disconnectServer() override
    {
        ++disconnects;
        // What was queued before the link closed.
        queuedAtDisconnect = takeQueuedRequests().size();
    }
    eng::Scene* createNaviScene() override { return eng::Scene::create(); }

    int disconnects = 0;
    std::size_t queuedAtDisconnect = 0;
};

class ZRSettingLayerTest : public MailFixture {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use window_
    // without checking it.
    void SetUp() override
    {
        MailFixture::SetUp();
        // current_test_info() is null outside a running test, so this name can be built here but
        // not in a static initializer.
        folder_ = fs::path(processTemporaryDirectory()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
        // Without overwrite_existing, a folder left behind by an interrupted run would make
        // copy_file throw.
        fs::copy_file(ZR_TEST_FIXTURES "/game_info/GameInfo.plist", folder_ / "GameInfo.plist",
                      fs::copy_options::overwrite_existing);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // The test's folder is listed first so that its own GameInfo.plist is the one the window
        // reads, also after a test has rewritten it.
        files.setSearchPaths({folder_.string(), "ZRConfig", "android-img"});
        files.setWritablePath(folder_.string());
        // Dropping both instances keeps switches and audio events of an earlier test out of this
        // one.
        eng::UserDefault::resetInstance();
        eng::AudioEngine::resetInstance();
        ZRAppServices::install(&services_);
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("mail.plist"));
        window_ = ZRSettingLayer::create();
        ASSERT_NE(window_, nullptr);
        scene_->addChild(window_);
        step(0);
        // Whatever the opening of the window queued is thrown away, so a later count such as
        // queuedAtDisconnect starts from zero.
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRApplication::dropActivities();
        // services_ is a member and dies with the fixture, so the installed pointer has to be
        // taken back before that.
        ZRAppServices::install(nullptr);
        eng::AudioEngine::resetInstance();
        eng::UserDefault::resetInstance();
        MailFixture::TearDown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(folder_, ignored);
    }

    static eng::UserDefault& settings() { return eng::UserDefault::getInstance(); }

    // The frame the switch shows.
    static std::string shownPicture(const ZRCheckBox* box)
    {
        // Looks at the picture and not at getState(), because the two switches pair their states
        // with pictures in opposite ways. Invisible sprites are skipped, and the result is empty
        // when no visible one shows any of the four frames.
        for (eng::Node* child : box->getChildren()) {
            auto* picture = dynamic_cast<eng::Sprite*>(child);
            if (!picture || !picture->isVisible())
                continue;
            for (const char* frame : {"on_bnt.png", "off_bnt.png", "on_bnt2.png", "off_bnt2.png"})
                if (picture->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame)))
                    return frame;
        }
        return "";
    }

    // The order of the log is kept, so back() is the latest music event. The log is not emptied
    // between calls: events add up from the reset in SetUp.
    std::vector<eng::AudioEvent> musicEvents() const
    {
        std::vector<eng::AudioEvent> events;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            if (event.operation == eng::AudioOperation::PlayMusic || event.operation == eng::AudioOperation::StopMusic)
                events.push_back(event);
        return events;
    }

    // The bodies of the status requests sent since the last take.
    static std::vector<std::string> statusRequests()
    {
        std::vector<std::string> bodies;
        for (auto& request : sentOn("player.pushHandler.setStatus")) {
            EXPECT_EQ(request->getResponse(), nullptr);
            bodies.push_back(requestBody(*request));
        }
        return bodies;
    }

    fs::path folder_;
    SettingServices services_;
    ZRSettingLayer* window_ = nullptr;
};

TEST_F(ZRSettingLayerTest, TheMainPageShowsTheNameAndTheStoredSwitches)
{
    ASSERT_NE(window_->getMainPanel(), nullptr);
    EXPECT_EQ(window_->getMainPanel()->getParent(), window_);
    EXPECT_EQ(window_->getNameLabel()->getString(), "Aster");
    // The switch state means "off". With nothing stored it is false, and the picture is the "on"
    // one.
    EXPECT_FALSE(window_->getMusicSwitch()->getState());
    EXPECT_EQ(shownPicture(window_->getMusicSwitch()), "on_bnt.png");
    // The push switch is built in the reverse picture order.
    EXPECT_EQ(shownPicture(window_->getPushSwitch()), "off_bnt2.png");
    // Here false goes with an "off" picture and true with an "on" picture, so a swapped pair would
    // show up only in the frames.
    window_->getPushSwitch()->setState(true);
    EXPECT_EQ(shownPicture(window_->getPushSwitch()), "on_bnt2.png");
}

TEST_F(ZRSettingLayerTest, ThePushSwitchTellsTheServerOnlyWhenTheDeviceHasAToken)
{
    window_->pushBtnChecked(window_->getPushSwitch(), true);
    EXPECT_TRUE(settings().getBoolForKey(ZRSettingLayer::kPushOffKey));
    // Without a token the choice is still stored; just the request is left out.
    EXPECT_TRUE(statusRequests().empty());
    // From here each call also sends: false gives status 0 and true gives status 1, in the order
    // of the calls.
    settings().setStringForKey("devicetoken", "tok-1");
    window_->pushBtnChecked(window_->getPushSwitch(), false);
    window_->pushBtnChecked(window_->getPushSwitch(), true);
    EXPECT_EQ(statusRequests(), (std::vector<std::string>{R"({"device_token":"tok-1","status":0})",
                                                          R"({"device_token":"tok-1","status":1})"}));
}

TEST_F(ZRSettingLayerTest, MusicOffStopsAndMusicOnRestartsTheHomeMusicFromItsBeginning)
{
    // True means music off, so this call stores the flag and stops the music.
    window_->musicBtnChecked(window_->getMusicSwitch(), true);
    EXPECT_TRUE(settings().getBoolForKey(ZRSettingLayer::kMusicOffKey));
    std::vector<eng::AudioEvent> events = musicEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().operation, eng::AudioOperation::StopMusic);
    window_->musicBtnChecked(window_->getMusicSwitch(), false);
    events = musicEvents();
    // Turning the music on logs a stop and then a play, which is what makes the track start over.
    // The size is checked first because it is unsigned, and size() - 2 would wrap around on a
    // shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].operation, eng::AudioOperation::StopMusic);
    EXPECT_EQ(events.back().operation, eng::AudioOperation::PlayMusic);
    EXPECT_EQ(events.back().path, ZRSettingLayer::kHomeMusic);
    EXPECT_TRUE(events.back().loop);
}

TEST_F(ZRSettingLayerTest, LogOutClearsTheLoginAndSwitchesAndSendsTheStatusBeforeTheLinkCloses)
{
    // Each value is set to something other than what the log-out must leave, so a log-out that
    // skipped one of them would fail.
    settings().setIntegerForKey(ZRSettingLayer::kLoginModeKey, 1);
    settings().setStringForKey(ZRSettingLayer::kTokenKey, "secret");
    settings().setBoolForKey(ZRSettingLayer::kMusicOffKey, true);
    settings().setBoolForKey(ZRSettingLayer::kPushOffKey, true);
    settings().setStringForKey("devicetoken", "tok-9");
    json_t* unread = parseJson(R"({"msg1": 2})");
    ZRResourcesManager::getInstance()->storePendingNotifyData(21, unread);
    // The reference that parseJson handed over is released once the value has been stored.
    json_decref(unread);
    ZRResourcesManager* player = ZRResourcesManager::getInstance();
    json_t* account = parseJson(R"({"name":"首领","id":4242,"vip":99999,"clan_id":17,"init":100})");
    player->verify(*account);
    json_decref(account);
    player->setCurrentGold(500);

    window_->btn2Checked();
    // The defaults passed here differ from the expected values on purpose: a key that was merely
    // missing would give -1, "x" or true and fail.
    EXPECT_EQ(settings().getIntegerForKey(ZRSettingLayer::kLoginModeKey, -1), 0);
    EXPECT_EQ(settings().getStringForKey(ZRSettingLayer::kTokenKey, "x"), "");
    EXPECT_FALSE(settings().getBoolForKey(ZRSettingLayer::kMusicOffKey, true));
    EXPECT_FALSE(settings().getBoolForKey(ZRSettingLayer::kPushOffKey, true));
    EXPECT_TRUE(ZRResourcesManager::getInstance()->getPendingNotifyData().empty());
    EXPECT_EQ(player->getCurrentGold(), 0u);
    // Nothing of the old account is left for whoever logs in next.
    EXPECT_EQ(player->getNickName(), "");
    EXPECT_EQ(player->getPlayerID(), 0);
    EXPECT_EQ(player->getVipDate(), 0u);
    EXPECT_EQ(player->getGroupId(), 0u);
    EXPECT_EQ(player->getGuideStep(), 0);
    EXPECT_EQ(services_.disconnects, 1);
    // The status request was queued before the link was closed.
    EXPECT_EQ(services_.queuedAtDisconnect, 1u);
    // The log-out ends on the start screen, for which SettingServices supplies an empty scene.
    EXPECT_NE(dynamic_cast<ZRNaviActivity*>(ZRApplication::getCurrentActivity()), nullptr);
}

TEST_F(ZRSettingLayerTest, LogOutWithoutADeviceTokenSendsNothing)
{
    // btn1Checked logs out directly, without a dialog. The link is still closed once, but with an
    // empty queue.
    window_->btn1Checked();
    EXPECT_EQ(services_.disconnects, 1);
    EXPECT_EQ(services_.queuedAtDisconnect, 0u);
}

TEST_F(ZRSettingLayerTest, TheLogOutButtonAsksAndNoChangesNothingWhileSwitchAccountDoesNotAsk)
{
    settings().setIntegerForKey(ZRSettingLayer::kLoginModeKey, 1);
    // The interface root carries the popup manager over the scene.
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    scene_->addChild(popups, 50);
    step(0);
    window_->btn2CheckedConfirm();
    // Checked fatally because back() on an empty list is undefined.
    ASSERT_EQ(popups->getDialogLayer()->getChildrenCount(), 1u);
    eng::Node* dialog = popups->getDialogLayer()->getChildren().back();
    auto* no = dynamic_cast<ZRButton*>(dialog->getChildByTag(ZRPopupPanelLayer::DIALOG_BUTTON_NO));
    ASSERT_NE(no, nullptr);
    // convertToWorldSpaceAR maps (0, 0) to the button's anchor point in world coordinates, which
    // is where the tap is aimed.
    tap(no->convertToWorldSpaceAR(eng::Point(0, 0)));
    EXPECT_EQ(popups->getDialogLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(services_.disconnects, 0);
    // The default of -1 shows that the 1 was really kept and does not come from a missing key.
    EXPECT_EQ(settings().getIntegerForKey(ZRSettingLayer::kLoginModeKey, -1), 1);
    EXPECT_NE(window_->getMainPanel(), nullptr);

    // After a "No" the window still works: switching the account closes the link at once, and no
    // dialog appears.
    window_->btn1Checked();
    EXPECT_EQ(popups->getDialogLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(services_.disconnects, 1);
}

TEST_F(ZRSettingLayerTest, BackFromTheGameInformationRebuildsTheMainPageFromTheStore)
{
    ZRMediumBasePanel* first = window_->getMainPanel();
    window_->gameInfoChecked();
    ASSERT_NE(window_->getGameInfoPanel(), nullptr);
    // The two pages replace each other. The pointer of the page that went is null, and the window
    // keeps a single child in both directions.
    EXPECT_EQ(window_->getMainPanel(), nullptr);
    EXPECT_EQ(window_->getChildrenCount(), 1u);
    // The flag and the name change while the main page does not exist, so it can show them only if
    // it is filled from the store again.
    settings().setBoolForKey(ZRSettingLayer::kMusicOffKey, true);
    json_t* renamed = parseJson(R"({"id": 7001, "name": "Bryn"})");
    ZRResourcesManager::getInstance()->verify(*renamed);
    json_decref(renamed);

    window_->showSettingLayer();
    ASSERT_NE(window_->getMainPanel(), nullptr);
    EXPECT_NE(window_->getMainPanel(), first);
    EXPECT_EQ(window_->getGameInfoPanel(), nullptr);
    EXPECT_EQ(window_->getChildrenCount(), 1u);
    EXPECT_EQ(window_->getNameLabel()->getString(), "Bryn");
    EXPECT_TRUE(window_->getMusicSwitch()->getState());
}

// --- Game information -------------------------------------------------------------------------

class GameInfoLayoutTest : public ZRSettingLayerTest {
protected:
    // Finds the scroll view by its type among the panel's children and keeps the panel's height,
    // from which the expected gaps are worked out.
    void openInfo()
    {
        window_->gameInfoChecked();
        ZRMediumBasePanel* panel = window_->getGameInfoPanel();
        ASSERT_NE(panel, nullptr);
        for (eng::Node* child : panel->getChildren())
            if (auto* view = dynamic_cast<ZRScrollView*>(child))
                scroll_ = view;
        ASSERT_NE(scroll_, nullptr);
        panelHeight_ = panel->getContentSize().height;
    }

    // The main (last added) label of that text in the content.
    eng::LabelTTF* label(const std::string& text) const
    {
        // Each match overwrites the one before, so the label added last wins when a text occurs
        // more than once. A missing text records a failure and returns null.
        eng::LabelTTF* found = nullptr;
        for (eng::Node* child : scroll_->getContainer()->getChildren())
            if (auto* candidate = dynamic_cast<eng::LabelTTF*>(child); candidate && candidate->getString() == text)
                found = candidate;
        EXPECT_NE(found, nullptr) << text;
        return found;
    }

    // The bars come in the container's child order, which the tests match against the sections by
    // index.
    std::vector<eng::Scale9Sprite*> bars() const
    {
        std::vector<eng::Scale9Sprite*> found;
        for (eng::Node* child : scroll_->getContainer()->getChildren())
            if (auto* bar = dynamic_cast<eng::Scale9Sprite*>(child))
                found.push_back(bar);
        return found;
    }

    // Takes the position as the node's bottom edge: a node at y 40 with height 10 has its top at
    // 50.
    static float top(const eng::Node* node) { return node->getPositionY() + node->getContentSize().height; }

    ZRScrollView* scroll_ = nullptr;
    float panelHeight_ = 0;
};

TEST_F(GameInfoLayoutTest, TheFirstSectionsTitleIsAtTheTopAndTheViewOpensOnIt)
{
    openInfo();
    const std::vector<eng::Scale9Sprite*> titleBars = bars();
    ASSERT_EQ(titleBars.size(), 2u);
    // Laid out from the last section up: the second bar added is the first section's.
    const float contentHeight = scroll_->getContentSize().height;
    EXPECT_FLOAT_EQ(top(titleBars[1]), contentHeight);
    // This offset brings the top edge of the content to the top of the view. Content of 500 in a
    // view of 300 gives -200.
    EXPECT_FLOAT_EQ(scroll_->getContentOffset().y, scroll_->getViewSize().height - contentHeight);
    // Y grows upwards, so the section further down the page has the smaller value.
    EXPECT_LT(label("Beta")->getPositionY(), label("Alpha")->getPositionY());
}

TEST_F(GameInfoLayoutTest, EverySectionsTitleStandsInsideItsBar)
{
    openInfo();
    const std::vector<eng::Scale9Sprite*> titleBars = bars();
    ASSERT_EQ(titleBars.size(), 2u);
    // The bars were added from the last section up; each title's line hangs from its box's top.
    const char* const titles[] = {"Beta", "Alpha"};
    for (std::size_t index = 0; index < titleBars.size(); ++index) {
        SCOPED_TRACE(titles[index]);
        const eng::LabelTTF* title = label(titles[index]);
        ASSERT_NE(title, nullptr);
        const float lineTop = top(title);
        // The title's first line reaches from its top down by one line height, and both ends have
        // to lie within the bar.
        EXPECT_LE(lineTop, top(titleBars[index]));
        EXPECT_GE(lineTop - title->getLineHeight(), titleBars[index]->getPositionY());
    }
}

TEST_F(GameInfoLayoutTest, GapsOnlyBetweenItemsBeforeSubtitlesAndBetweenSections)
{
    openInfo();
    // Gaps are shares of the panel's height. At a height of 1000 they would be 20 before a
    // subtitle, 30 between items and 100 between sections.
    const float h = panelHeight_;
    // Two items: 0.03 H between them, 0.02 H before each subtitle.
    EXPECT_FLOAT_EQ(label("second head")->getPositionY(), top(label("second paragraph")) + 0.02f * h);
    EXPECT_FLOAT_EQ(label("first paragraph")->getPositionY(), top(label("second head")) + 0.03f * h);
    // 0.1 H above the second section's bar, none above the first.
    const std::vector<eng::Scale9Sprite*> titleBars = bars();
    ASSERT_EQ(titleBars.size(), 2u);
    EXPECT_FLOAT_EQ(label("only paragraph")->getPositionY(), top(titleBars[0]) + 0.1f * h);
    // The single item with an empty subtitle: no item gap and no subtitle gap.
    eng::LabelTTF* empty = label("");
    ASSERT_NE(empty, nullptr);
    // An empty subtitle still gets a label, which stands directly on the paragraph below it.
    EXPECT_FLOAT_EQ(empty->getPositionY(), top(label("only paragraph")));
}

TEST_F(GameInfoLayoutTest, ShortContentStandsAtTheTopOfTheView)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // openInfo() reads it.
    std::ofstream(folder_ / "GameInfo.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>contents</key><array>)"
        << R"(<dict><key>title</key><string>Short</string><key>items</key><array><dict><key>content</key>)"
        << R"(<string>one line</string></dict></array></dict></array></dict></plist>)";
    openInfo();
    const float contentHeight = scroll_->getContentSize().height;
    // If the content were not shorter than the view, the checks below would say nothing about
    // short content.
    ASSERT_LT(contentHeight, scroll_->getViewSize().height);
    EXPECT_GT(scroll_->getContentOffset().y, 0);
    // Content of 100 in a view of 300 has to be lifted by 200 for their top edges to meet.
    EXPECT_FLOAT_EQ(scroll_->getContentOffset().y + contentHeight, scroll_->getViewSize().height);
}

TEST_F(GameInfoLayoutTest, EveryVisitReadsTheFileAnew)
{
    openInfo();
    ZRMediumBasePanel* first = window_->getGameInfoPanel();
    window_->showSettingLayer();
    std::ifstream in(folder_ / "GameInfo.plist");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The fixture must contain "Alpha": find() would otherwise return npos, and replace() would
    // throw.
    text.replace(text.find("Alpha"), 5, "Gamma");
    std::ofstream(folder_ / "GameInfo.plist") << text;
    // Cleared so that the second openInfo() has to find the new page's scroll view and cannot pass
    // on the old pointer.
    scroll_ = nullptr;
    openInfo();
    EXPECT_NE(window_->getGameInfoPanel(), first);
    EXPECT_NE(label("Gamma"), nullptr);
}

} // namespace
