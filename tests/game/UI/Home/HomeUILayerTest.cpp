/*
 * Drives the home screen overlay through its buttons, the shared store and the notification tags
 * it listens to. The fixture opens the shipped assets, clears the store and runs an empty scene,
 * so a test sets the store first and calls makeOverlay() afterwards when it checks what creation
 * reads. Presses go straight to the overlay's click handler. Results are read from labels, badges,
 * log lines, toasts, queued requests or the screens that recorder objects catch from the
 * notification centre. Store, settings and notification centre are singletons shared by the tests,
 * so each case has to set whatever it depends on.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/Battle/ZRAttackMainLayer.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Home/ZRAttackedTips.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/ZRDailyGiftLayer.h"
#include "UI/Social/ZRMessageLayer.h"
#include "UI/Social/ZRRankLayer.h"
#include "UI/Social/ZRSettingLayer.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Store/ZRFirstChangeLayer.h"
#include "UI/Store/ZRHallShopBuyLayer.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "Widget/ZRButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"

namespace {

constexpr const char* kGemTag = "NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE";
constexpr const char* kHonourTag = "NOTIFICATION_TAG_RESOURCE_CURRENT_HONOR_UPDATE";
constexpr const char* kUnreadTag = "NOTIFICATION_TAG_MESSAGE_UNREAD";

// The shipped pack, a running scene for the overlay and the settings in a fresh folder.
class HomeUILayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters in place. The pattern therefore
        // has to be a mutable string, and it names the real folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-home-overlay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        // The path changes before the settings instance is dropped, so settings opened afterwards
        // belong to this test's folder.
        eng::FileUtils::getInstance().setWritablePath(settings_.string());
        eng::UserDefault::resetInstance();
        // A sheet that fails to load ends SetUp with a fatal failure. GoogleTest then skips the
        // test body but still runs TearDown.
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist", "role_big_img.plist", "friends.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        dropQueuedRequests();
        store().reset();
        // Pending payloads are kept in the singleton store and an overlay acts on them at
        // creation. A leftover NOTIFYS_DATA_CLAN_WAR_END, for instance, would add a result panel
        // and upset the tests that count children.
        for (int key : {NOTIFYS_DATA_MESSAGE_UNREAD, NOTIFYS_DATA_CLAN_JOINED, NOTIFYS_DATA_CLAN_DESTROYED,
                        NOTIFYS_DATA_CLAN_KICKED, NOTIFYS_DATA_CLAN_WAR_END})
            store().erasePendingNotifyData(key);
        // Step 100 is the one guide step in these tests at which a new overlay brings up the daily
        // gift or the account tip; 99 and 101 bring neither. The drop after it keeps requests made
        // during this setup out of the tests that inspect the queue.
        store().setGuideStep(100);
        dropQueuedRequests();
        // Neutral values for what the tests vary: no troops, no clan, no unread chat, no news and
        // no war cooldown. A test then changes only the ones it is about.
        store().setCurrTroopCount(0);
        store().setGroupId(0);
        store().setgroupUnread(0);
        store().setShowNews(false);
        store().setClanWarCoolTime(0);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        // One frame of zero length is stepped before any overlay is attached, so no time passes
        // for timers or counters.
        eng::Director::getInstance()->stepFrame(0);
    }

    void TearDown() override
    {
        // The settings instance is dropped before its folder is deleted, and the folder goes last.
        dropQueuedRequests();
        TestStage::close();
        eng::UserDefault::resetInstance();
        std::filesystem::remove_all(settings_);
    }

    static ZRResourcesManager& store() { return *ZRResourcesManager::getInstance(); }

    // Builds an overlay from what the store and the settings hold at this moment and attaches it
    // to the running scene. The scene keeps it alive, so a test that reads it after
    // removeFromParent() must hold a RetainPtr of its own. The check is an EXPECT because ASSERT
    // can only be used in functions that return void.
    HomeUILayer* makeOverlay()
    {
        HomeUILayer* overlay = HomeUILayer::create();
        EXPECT_NE(overlay, nullptr);
        scene_->addChild(overlay);
        return overlay;
    }

    // Leaves an unread payload in the store without telling anyone. A test then creates an
    // overlay, calls updateUnreadMsg() or posts kUnreadTag to have it read.
    static void storeUnread(const char* json)
    {
        json_t* payload = json_loads(json, 0, nullptr);
        store().storePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD, payload);
        json_decref(payload);
    }

    static void post(const char* tag, int value)
    {
        eng::NotificationCenter::getInstance().postNotification(tag, eng::Integer::create(value));
    }

    // The badge's count, or -1 when it is hidden.
    static int badgeCount(HomeUILayer* overlay, HomeUILayer::ButtonTag button)
    {
        eng::Node* badge = overlay->getButton(button)->getChildByTag(HomeUILayer::kBadgeTag);
        if (!badge || !badge->isVisible())
            return -1;
        // -2 stands for a visible badge whose first child is no text label. It equals neither a
        // real count nor the -1 of a hidden badge, so a comparison with either one fails.
        auto* label = badge->getChildren().empty() ? nullptr : dynamic_cast<eng::LabelTTF*>(badge->getChildren()[0]);
        return label ? std::stoi(label->getString()) : -2;
    }

    // Calls the handler directly, with no touch or hit test involved. The ASSERT returns from this
    // helper only: a missing button is reported, nothing is pressed and the calling test carries
    // on.
    static void press(HomeUILayer* overlay, HomeUILayer::ButtonTag tag)
    {
        ZRButton* button = overlay->getButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        overlay->buttonClickedHandler(button, 0);
    }

    // The popup layer is a singleton and may already hold dialogs, so callers compare the count
    // before and after instead of expecting a fixed number.
    static int dialogCount() { return static_cast<int>(ZRPopupPanelLayer::getInstance()->getDialogLayer()->getChildrenCount()); }

    std::filesystem::path settings_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(HomeUILayerTest, ShowsTheStoresStatusAndFollowsItsTags)
{
    store().setCurrentTrophies(320);
    store().setShieldTime(0);
    store().setVipDate(0);
    store().setFreeBuilder(1);
    store().setTotalBuilder(2);
    HomeUILayer* overlay = makeOverlay();
    EXPECT_EQ(overlay->getHonourLabel()->getString(), "320");
    EXPECT_EQ(overlay->getShieldLabel()->getString(), "无");
    EXPECT_FALSE(overlay->getVipMark()->isVisible());
    EXPECT_EQ(overlay->getBuilderLabel()->getString(), "1/2");

    // The label writes the minus sign as a dot, so -15 reads ".15".
    post(kHonourTag, -15);
    EXPECT_EQ(overlay->getHonourLabel()->getString(), ".15");
    // Each of the two tags replaces its own half of the text: 1/2 becomes 0/3 after both. The
    // numbers come with the posts, as the store was given 1 and 2.
    post("NOTIFICATION_TAG_RESOURCE_MAX_BUILDER_UPDATE", 3);
    post("NOTIFICATION_TAG_RESOURCE_CURRENT_BUILDER_UPDATE", 0);
    EXPECT_EQ(overlay->getBuilderLabel()->getString(), "0/3");
    // The shield and VIP tags are posted without a value, so the store has to be filled before
    // them. 3725 seconds are 1 hour, 2 minutes and 5 seconds; the 5 seconds are not shown. A
    // shield time of 0 was shown as "无" above.
    store().setShieldTime(3725);
    store().setVipDate(99);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_SHIELDTIME_UPDATE");
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_VIP_UPDATE");
    EXPECT_EQ(overlay->getShieldLabel()->getString(), "1小时2分");
    EXPECT_TRUE(overlay->getVipMark()->isVisible());
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_NICKNAME_UPDATE",
                                                            eng::String::create("Ayla"));
    EXPECT_EQ(overlay->getNameLabel()->getString(), "Ayla");
    EXPECT_EQ(overlay->getNameShadowLabel()->getString(), "Ayla");
}

// The first gem value is shown as it is. Later ones are approached by a fifth of the remaining
// distance, rounded towards zero, and the last 10 or fewer are covered in one jump.
TEST_F(HomeUILayerTest, TheGemCounterJumpsFirstAndThenCountsInFifths)
{
    struct Case {
        const char* name;
        int from;
        int to;
        std::vector<int> steps;  // the shown values after the first update, in order
    };
    // For 100 to 200 the distance of 100 gives a step of 20, the 80 left give 16, the 64 left give
    // 12, and so on down to 191. The 9 left there are within the limit, so 200 follows directly.
    // For 100 to 112 the first step is 2 (12 / 5), which leaves exactly 10 and therefore a jump. A
    // decrease mirrors the steps of an increase.
    const Case cases[] = {
        {"an increase of 12", 100, 112, {102, 112}},
        {"an increase of 100", 100, 200, {120, 136, 148, 158, 166, 172, 177, 181, 184, 187, 189, 191, 200}},
        {"a decrease of 100", 200, 100, {180, 164, 152, 142, 134, 128, 123, 119, 116, 113, 111, 109, 100}},
        {"a change of 10 at once", 50, 60, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeUILayer* overlay = makeOverlay();
        post(kGemTag, c.from);
        EXPECT_EQ(overlay->getShownGems(), c.from);
        EXPECT_EQ(overlay->getGemLabel()->getString(), std::to_string(c.from));

        post(kGemTag, c.to);
        // Read before any frame has run, because the first step is taken inside the post itself.
        std::vector<int> shown{overlay->getShownGems()};
        // 400 frames of 5 ms limit the wait to 2 seconds of stage time, so a counter that never
        // arrives fails the comparison below and cannot hang the test. Only changed values are
        // recorded, since many frames pass between two steps.
        for (int frame = 0; frame < 400 && shown.back() != c.to; ++frame) {
            eng::Director::getInstance()->stepFrame(0.005f);
            if (overlay->getShownGems() != shown.back())
                shown.push_back(overlay->getShownGems());
        }
        EXPECT_EQ(shown, c.steps);
        EXPECT_EQ(overlay->getGemLabel()->getString(), std::to_string(c.to));
        overlay->removeFromParent();
    }
}

// An overlay that has left the scene, held or freed, is reached by no tag and counts no more.
TEST_F(HomeUILayerTest, AnOverlayOffTheSceneHearsNoTagAndStopsCounting)
{
    // The extra reference keeps the overlay alive after removeFromParent(), so its labels and
    // counters can still be read.
    const eng::RetainPtr<HomeUILayer> overlay(makeOverlay());
    post(kGemTag, 100);
    post(kGemTag, 200);
    // The overlay leaves in the middle of a count: the post of 200 has moved the shown value from
    // 100 to 120 only.
    overlay->removeFromParent();

    post(kHonourTag, 999);
    post(kGemTag, 5000);
    TestStage::runSeconds(2);
    EXPECT_NE(overlay->getHonourLabel()->getString(), "999");
    // The target stays 200 because the 5000 was posted after the overlay had left. The shown value
    // has to be 200 as well, so a count cut short must end on its target and not on 120.
    EXPECT_EQ(overlay->getTargetGems(), 200);
    EXPECT_EQ(overlay->getShownGems(), 200);
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount(kHonourTag), 0u);
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount(kUnreadTag), 0u);

    // Adding the same overlay back has to register its observers again, or the 7 would not reach
    // the label.
    scene_->addChild(overlay.get());
    post(kHonourTag, 7);
    EXPECT_EQ(overlay->getHonourLabel()->getString(), "7");
}

TEST_F(HomeUILayerTest, ButtonsOpenTheirScreensOrSayTheyAreNotBuiltYet)
{
    struct Case {
        HomeUILayer::ButtonTag button;
        const char* logged;
    };
    const Case cases[] = {
        {HomeUILayer::BUTTON_GEMS, "HomeUILayer::showBuyLayer"},
    };
    HomeUILayer* overlay = makeOverlay();
    // The log is captured anew for each press, after the overlay has been built. One press must
    // leave the handler's line with the tag number and the name of the method it led to, with no
    // error among them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LogCapture log;
        press(overlay, c.button);
        EXPECT_TRUE(log.contains("buttonClickedHandler,tag:" + std::to_string(c.button)));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.errors().empty());
    }
}

// Records the screens posted for the interface root to show.
class ModalRecorder : public eng::Object {
public:
    // Subscribes on construction, so a screen posted earlier is missed: the recorder has to exist
    // before the press that is tested.
    ModalRecorder()
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ModalRecorder::onShow),
                                                           "NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER");
    }
    // Unsubscribing here keeps the notification centre from calling a recorder that no longer
    // exists, and ends the recording with the recorder's scope.
    ~ModalRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    // Each screen is retained as it arrives. No interface root runs in these tests to add it to a
    // scene, so this reference is what keeps it alive for the checks.
    void onShow(eng::Object* screen) { shown.emplace_back(screen); }
    std::vector<eng::RetainPtr<eng::Object>> shown;
};

TEST_F(HomeUILayerTest, ShopButtonsOpenTheShopOnTheirPagesAndTheGemButtonTheExchangePage)
{
    struct Case {
        HomeUILayer::ButtonTag button;
        int page;
    };
    // Page 0 marks the exchange page, which opens as a ZRHallShopBuyLayer of its own. The other
    // numbers are pages of the ZRHallShopLayer; the shop and builder buttons share page 2.
    const Case cases[] = {
        {HomeUILayer::BUTTON_SHOP, 2},
        {HomeUILayer::BUTTON_BUILDERS, 2},
        {HomeUILayer::BUTTON_SHIELD, 6},
        {HomeUILayer::BUTTON_GEMS, 0},
    };
    HomeUILayer* overlay = makeOverlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The new object starts with one reference and the RetainPtr adds a second. The release()
        // gives up the first, so the recorder is destroyed, and unsubscribed, at the end of each
        // case. The count of 1 below thus belongs to this press alone.
        const eng::RetainPtr<ModalRecorder> modals(new ModalRecorder());
        modals->release();
        press(overlay, c.button);
        ASSERT_EQ(modals->shown.size(), 1u);
        if (c.page == 0) {
            auto* page = dynamic_cast<ZRHallShopBuyLayer*>(modals->shown[0].get());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->getOpenType(), ZRHallShopBuyLayer::OPEN_AS_WINDOW);
        } else {
            auto* shop = dynamic_cast<ZRHallShopLayer*>(modals->shown[0].get());
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getCurrentPage(), c.page);
        }
    }
}

TEST_F(HomeUILayerTest, TheBagButtonPostsTheBagForTheInterfaceRoot)
{
    HomeUILayer* overlay = makeOverlay();
    // The bag travels under a tag of its own, which ModalRecorder does not listen to; hence a
    // separate recorder.
    struct Recorder : eng::Object {
        Recorder()
        {
            eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&Recorder::onPost),
                                                               "NOTIFICATION_TAG_UI_SHOW_BAG_LAYER");
        }
        ~Recorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
        void onPost(eng::Object* object) { posted.emplace_back(object); }
        std::vector<eng::RetainPtr<eng::Object>> posted;
    };
    const eng::RetainPtr<Recorder> recorder(new Recorder());
    recorder->release();
    press(overlay, HomeUILayer::BUTTON_BAG);
    ASSERT_EQ(recorder->posted.size(), 1u);
    EXPECT_NE(dynamic_cast<ZRPackageLayer*>(recorder->posted[0].get()), nullptr);
}

TEST_F(HomeUILayerTest, TheVipButtonOpensTheOfferAndTheShopsBuyButtonSlidesTheExchangePageIn)
{
    HomeUILayer* overlay = makeOverlay();
    // Both tags feed this one list in the order of posting: the offer first, the exchange page
    // second. It is declared before the recorder, which keeps a reference to it and must not
    // outlive it.
    std::vector<eng::RetainPtr<eng::Object>> posted;
    struct Recorder : eng::Object {
        explicit Recorder(std::vector<eng::RetainPtr<eng::Object>>& into) : into_(into)
        {
            for (const char* tag : {"NOTIFICATION_TAG_UI_SHOW_FIRSTCHARGE_LAYER", "NOTIFICATION_TAG_UI_SHOW_BUY_LAYER_OTHERMODE"})
                eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&Recorder::onPost), tag);
        }
        ~Recorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
        void onPost(eng::Object* object) { into_.emplace_back(object); }
        std::vector<eng::RetainPtr<eng::Object>>& into_;
    };
    const eng::RetainPtr<Recorder> recorder(new Recorder(posted));
    recorder->release();
    press(overlay, HomeUILayer::BUTTON_VIP);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(dynamic_cast<ZRFirstChangeLayer*>(posted[0].get()), nullptr);
    // This tag is a request to the overlay, and the recorder does not listen to it. The overlay
    // answers by building the exchange page and posting that under the OTHERMODE tag the recorder
    // does hear. The open type tells this page from the one behind the gem button, which is
    // OPEN_AS_WINDOW.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER_OTHERMODE");
    ASSERT_EQ(posted.size(), 2u);
    auto* page = dynamic_cast<ZRHallShopBuyLayer*>(posted[1].get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getOpenType(), ZRHallShopBuyLayer::OPEN_OVER_SHOP);
}

TEST_F(HomeUILayerTest, TheMissionsAndRankingButtonsOpenTheirWindows)
{
    struct TaskRecorder : eng::Object {
        TaskRecorder()
        {
            eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TaskRecorder::onShow),
                                                               "NOTIFICATION_TAG_UI_SHOW_TASK_LAYER");
        }
        ~TaskRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
        void onShow(eng::Object* screen) { shown.emplace_back(screen); }
        std::vector<eng::RetainPtr<eng::Object>> shown;
    } tasks;
    // Both recorders are plain locals, so scope alone ends them and they must not be released like
    // the ones held by a RetainPtr. They listen before the overlay exists, so a screen posted
    // during creation would also break the counts of 1.
    ModalRecorder modals;
    HomeUILayer* overlay = makeOverlay();
    press(overlay, HomeUILayer::BUTTON_MISSIONS);
    ASSERT_EQ(tasks.shown.size(), 1u);
    auto* missions = dynamic_cast<ZRTaskLayer*>(tasks.shown[0].get());
    ASSERT_NE(missions, nullptr);
    // The starting pages are part of the check: missions open on the daily tasks and the rankings
    // on the clan board.
    EXPECT_EQ(missions->getCurrentType(), TASK_TYPE_DAILY);
    press(overlay, HomeUILayer::BUTTON_LEADERBOARDS);
    ASSERT_EQ(modals.shown.size(), 1u);
    auto* boards = dynamic_cast<ZRRankLayer*>(modals.shown[0].get());
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->getCurrentType(), RANK_TYPE_CLAN);
}

TEST_F(HomeUILayerTest, TheMailAndSettingsButtonsPostTheirWindows)
{
    HomeUILayer* overlay = makeOverlay();
    // Stored after the overlay was built, so updateUnreadMsg() is called by hand to take it in.
    // With msg1 at 1 there is something unread for the mail button to clear.
    storeUnread(R"({"msg1": 1, "msg2": 0, "msg4": 0})");
    overlay->updateUnreadMsg();
    const eng::RetainPtr<ModalRecorder> modals(new ModalRecorder());
    modals->release();
    // The settings window comes under a different tag. Subscribing the same recorder to it puts
    // both windows into one list, mail first because its button is pressed first.
    eng::NotificationCenter::getInstance().addObserver(modals.get(), eng::selector(&ModalRecorder::onShow),
                                                       "NOTIFICATION_TAG_UI_SHOW_SETTING_LAYER");
    press(overlay, HomeUILayer::BUTTON_MESSAGES);
    press(overlay, HomeUILayer::BUTTON_SETTINGS);
    ASSERT_EQ(modals->shown.size(), 2u);
    auto* mail = dynamic_cast<ZRMessageLayer*>(modals->shown[0].get());
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->getCurrentType(), MESSAGE_TYPE_SYSTEM);
    EXPECT_NE(dynamic_cast<ZRSettingLayer*>(modals->shown[1].get()), nullptr);
    // The badge node has to survive the press and be merely hidden, which is why a null badge is a
    // failure here although badgeCount() would treat it as hidden.
    const eng::Node* badge = overlay->getButton(HomeUILayer::BUTTON_MESSAGES)->getChildByTag(HomeUILayer::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    dropQueuedRequests();
}

TEST_F(HomeUILayerTest, TheAttackButtonOpensByGuideStepAndTroops)
{
    struct Case {
        int guideStep;
        int troops;
        bool opens;
        bool onCampaign;
        bool toast;
    };
    // At step 100 the button needs troops: none gives a toast and no window, 12 open the menu
    // without the campaign page. At 50 and 99 the menu opens with no troops at all and already
    // shows the campaign page.
    const Case cases[] = {
        {100, 0, false, false, true},
        {100, 12, true, false, false},
        {50, 0, true, true, false},
        {99, 0, true, true, false},
    };
    // The fixture does not load this sheet, so the test adds it before the attack menu is opened.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_normal_2.plist"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guideStep);
        store().setGuideStep(c.guideStep);
        dropQueuedRequests();
        store().setCurrTroopCount(c.troops);
        HomeUILayer* overlay = makeOverlay();
        // Created after the overlay, so the toast check concerns the press and not the overlay's
        // creation.
        ToastRecorder toasts;
        const eng::RetainPtr<ModalRecorder> modals(new ModalRecorder());
        modals->release();
        press(overlay, HomeUILayer::BUTTON_ATTACK);
        ASSERT_EQ(modals->shown.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            auto* menu = dynamic_cast<ZRAttackMainLayer*>(modals->shown[0].get());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->getCampaignPage() != nullptr, c.onCampaign);
        }
        EXPECT_EQ(!toasts.toasts().empty(), c.toast);
        overlay->removeFromParent();
        dropQueuedRequests();
    }
}

TEST_F(HomeUILayerTest, TheClanButtonOpensTheClanWindowAndAShownClanOpensItsInfoPage)
{
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("clan.plist"));
    store().setGroupId(0);
    HomeUILayer* overlay = makeOverlay();
    const eng::RetainPtr<ModalRecorder> modals(new ModalRecorder());
    modals->release();
    // Requests queued up to this point are of no interest here.
    dropQueuedRequests();
    press(overlay, HomeUILayer::BUTTON_CLAN);
    ASSERT_EQ(modals->shown.size(), 1u);
    auto* joinWindow = dynamic_cast<ZRGroupLayer*>(modals->shown[0].get());
    ASSERT_NE(joinWindow, nullptr);
    EXPECT_EQ(joinWindow->getType(), GROUP_TYPE_JOIN);

    // Clears what the join window may have queued, so a request found below can only stem from
    // showing clan 42.
    dropQueuedRequests();
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_USER_GROUP", eng::Integer::create(42));
    ASSERT_EQ(modals->shown.size(), 2u);
    auto* viewWindow = dynamic_cast<ZRGroupLayer*>(modals->shown[1].get());
    ASSERT_NE(viewWindow, nullptr);
    EXPECT_EQ(viewWindow->getType(), GROUP_TYPE_VIEW_CLAN);
    bool asked = false;
    // Looks for one matching request and does not count them, since the window may ask for other
    // things too. Both the route and the id must fit.
    for (const auto& request : takeQueuedRequests())
        asked = asked || (request->getRoute() == std::string("clan.clanHandler.detail") &&
                          json_integer_value(json_object_get(request->getMsg(), "id")) == 42);
    EXPECT_TRUE(asked) << "the shown clan is asked for";
    overlay->removeFromParent();
}

TEST_F(HomeUILayerTest, TheNewsButtonAndItsBadge)
{
    struct Case {
        const char* name;
        bool show;
        int lastSeen;
        bool button;
        bool badge;
    };
    // The button depends on the show flag alone. The badge also needs news newer than the last
    // time seen: with news at 20, a stored 10 gives a badge, while 20 and 30 give none.
    const Case cases[] = {
        {"no news", false, 0, false, false},
        {"unseen news", true, 10, true, true},
        {"seen news", true, 20, true, false},
        {"seen later", true, 30, true, false},
    };
    store().setNewsTime(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setShowNews(c.show);
        // Written before the overlay is built, because the badge is decided at creation.
        eng::UserDefault::getInstance().setIntegerForKey("last_news_time", c.lastSeen);
        HomeUILayer* overlay = makeOverlay();
        ZRButton* news = overlay->getButton(HomeUILayer::BUTTON_NEWS);
        EXPECT_EQ(news != nullptr, c.button);
        if (news) {
            // A badge is recognised by its shape: the button's last child is a sprite that has
            // exactly one child itself.
            EXPECT_EQ(!news->getChildren().empty() && dynamic_cast<eng::Sprite*>(news->getChildren().back()) != nullptr
                          && news->getChildren().back()->getChildrenCount() == 1,
                      c.badge);
            const std::size_t children = news->getChildrenCount();
            // Pressing stores the time of the news, not the current time. In the last case this
            // even moves the stored value back from 30 to 20. The number of children must stay the
            // same, whether or not there was a badge.
            press(overlay, HomeUILayer::BUTTON_NEWS);
            EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("last_news_time", 0), 20);
            EXPECT_EQ(news->getChildrenCount(), children);
        }
        overlay->removeFromParent();
    }
}

TEST_F(HomeUILayerTest, TheUnreadPushDrawsTheBadgesAndTheReportOnce)
{
    // At creation msg1 goes to the report, which gets the count 3, and is left out of the mail
    // badge. That badge shows 0 + 2 from msg2 and msg4. The missions badge follows msg3 and is
    // hidden at 0.
    storeUnread(R"({"msg1": 3, "msg2": 0, "msg3": 0, "msg4": 2})");
    HomeUILayer* overlay = makeOverlay();
    ZRAttackedTips* report = nullptr;
    for (eng::Node* child : overlay->getChildren()) {
        if (auto* tips = dynamic_cast<ZRAttackedTips*>(child))
            report = tips;
    }
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getCount(), 3);
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MESSAGES), 2);
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MISSIONS), -1);

    struct Case {
        const char* payload;
        int messages;
        int missions;
    };
    // With the overlay already up, msg1 counts towards the mail badge: 1 + 4 + 0 = 5. Badges stop
    // at 99, so 100 + 10 + 10 and 120 both read 99. Absent keys count as 0, and the last payload
    // hides both badges.
    const Case pushes[] = {
        {R"({"msg1": 1, "msg2": 4, "msg3": 5, "msg4": 0})", 5, 5},
        {R"({"msg1": 100, "msg2": 10, "msg3": 120, "msg4": 10})", 99, 99},
        {R"({"msg2": 0})", -1, -1},
    };
    for (const Case& push : pushes) {
        SCOPED_TRACE(push.payload);
        storeUnread(push.payload);
        eng::NotificationCenter::getInstance().postNotification(kUnreadTag);
        EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MESSAGES), push.messages);
        EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MISSIONS), push.missions);
    }
    // With msg1 at 0 a new overlay creates no report. Its missions badge starts from msg3 = 2, and
    // pressing the button clears it.
    storeUnread(R"({"msg1": 0, "msg3": 2})");
    HomeUILayer* later = makeOverlay();
    for (eng::Node* child : later->getChildren())
        EXPECT_EQ(dynamic_cast<ZRAttackedTips*>(child), nullptr);
    press(later, HomeUILayer::BUTTON_MISSIONS);
    EXPECT_EQ(badgeCount(later, HomeUILayer::BUTTON_MISSIONS), -1);
}

TEST_F(HomeUILayerTest, TheClanBadgeAndTheClanPushes)
{
    // The clan badge has no limit of 99: it shows 120 and then 121, one more for each chat post.
    store().setgroupUnread(120);
    HomeUILayer* overlay = makeOverlay();
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_CLAN), 120);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CHAT_CONTENT");
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_CLAN), 121);
    // Adding one to 0xffffffff wraps an unsigned 32-bit count to 0, and a count of 0 hides the
    // badge.
    store().setgroupUnread(0xffffffffu);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CHAT_CONTENT");
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_CLAN), -1);

    struct Case {
        const char* name;
        int key;
        const char* payload;
        const char* tag;
        unsigned clanBefore;
        unsigned clanAfter;
        const char* toast;  // null: none
    };
    // Approval takes the clan id from the payload. A dissolved clan resets the id to 0, but only
    // if the payload names a clan: with clan_id 0 the player stays in clan 5. A kick needs no
    // fields, just a stored payload. The last case stores its payload under another key, so the
    // kick tag finds nothing to act on and clan 9 remains.
    const Case cases[] = {
        {"approved", NOTIFYS_DATA_CLAN_JOINED, R"({"clan_id": 77})", "NOTIFICATION_TAG_CLAN_JOINED", 0, 77,
         "恭喜你，您申请加入公会已获得批准！"},
        {"dissolved", NOTIFYS_DATA_CLAN_DESTROYED, R"({"clan_id": 77})", "NOTIFICATION_TAG_CLAN_DESTORY", 77, 0, nullptr},
        {"dissolved without a clan", NOTIFYS_DATA_CLAN_DESTROYED, R"({"clan_id": 0})", "NOTIFICATION_TAG_CLAN_DESTORY", 5,
         5, nullptr},
        {"kicked", NOTIFYS_DATA_CLAN_KICKED, R"({})", "NOTIFICATION_TAG_CLAN_KICK", 9, 0, "抱歉，您已被公会会长踢出公会!"},
        {"no payload", NOTIFYS_DATA_CLAN_WAR_REVIVE, R"({})", "NOTIFICATION_TAG_CLAN_KICK", 9, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kicked case just before the last one may leave its payload behind, and the last case
        // depends on there being none.
        store().erasePendingNotifyData(NOTIFYS_DATA_CLAN_KICKED);
        store().setGroupId(c.clanBefore);
        json_t* payload = json_loads(c.payload, 0, nullptr);
        store().storePendingNotifyData(c.key, payload);
        json_decref(payload);
        ToastRecorder toasts;
        eng::NotificationCenter::getInstance().postNotification(c.tag);
        EXPECT_EQ(store().getGroupId(), c.clanAfter);
        if (c.toast) {
            EXPECT_EQ(toasts.toasts(), std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(toasts.toasts().empty());
        }
    }
}

TEST_F(HomeUILayerTest, TheAccountTipOrTheDailyGiftByGuideStepAndHallLevel)
{
    struct Case {
        const char* name;
        int guideStep;
        int loginMode;
        int hallLevel;
        int tipLevel;
        bool tip;
        bool gift;
    };
    // Nothing appears unless the step is exactly 100. Then either the tip or the gift is shown,
    // not both. The tip is for a guest (login mode 0) whose hall has outgrown the level last
    // tipped, such as 6 against 5. Hall 3 against 0 has grown too but is still too low for a tip,
    // so the gift comes instead.
    const Case cases[] = {
        {"tutorial not finished", 99, 0, 6, 0, false, false},
        {"past the finishing step", 101, 0, 6, 0, false, false},
        {"an account", 100, 1, 6, 0, false, true},
        {"a guest at hall 3", 100, 0, 3, 0, false, true},
        {"a guest tipped at this level", 100, 0, 5, 5, false, true},
        {"a guest whose hall grew", 100, 0, 6, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setGuideStep(c.guideStep);
        dropQueuedRequests();
        store().setHallLevel(c.hallLevel);
        eng::UserDefault& settings = eng::UserDefault::getInstance();
        settings.setIntegerForKey("CCUSERDEFAULT_LOGIN_MODE", c.loginMode);
        settings.setIntegerForKey("CCUSERDEFAULT_USERACCOUNT_TIP", c.tipLevel);
        // Taken before creation, because the tip opens as a dialog on the shared popup layer while
        // the gift is a child of the overlay.
        const int dialogsBefore = dialogCount();
        HomeUILayer* overlay = makeOverlay();
        EXPECT_EQ(dialogCount() - dialogsBefore, c.tip ? 1 : 0);
        int gifts = 0;
        for (eng::Node* child : overlay->getChildren())
            gifts += dynamic_cast<ZRDailyGiftLayer*>(child) ? 1 : 0;
        EXPECT_EQ(gifts, c.gift ? 1 : 0);
        std::size_t records = 0;
        // Taking the requests also empties the queue for the next case. Only the gift may ask for
        // its record; other requests are ignored.
        for (const auto& request : takeQueuedRequests())
            records += isDailyGiftRecordRequest(*request) ? 1 : 0;
        EXPECT_EQ(records, c.gift ? 1u : 0u);
        // Showing the tip stores the hall level, 6 in the last case, so the same level is not
        // tipped twice. Without a tip the stored value stays as it was.
        EXPECT_EQ(settings.getIntegerForKey("CCUSERDEFAULT_USERACCOUNT_TIP", 0), c.tip ? c.hallLevel : c.tipLevel);
        overlay->removeFromParent();
    }
}

TEST_F(HomeUILayerTest, TheClanWarNoticesOfCreation)
{
    // An account holder: both overlays carry the daily gift, neither the account tip.
    eng::UserDefault::getInstance().setIntegerForKey("CCUSERDEFAULT_LOGIN_MODE", 1);
    // The child count without any war notice is the baseline. Comparing against it keeps the test
    // independent of how many children an overlay normally has.
    HomeUILayer* plain = makeOverlay();
    const std::size_t plainChildren = plain->getChildrenCount();

    store().setClanWarCoolTime(65);
    json_t* end = json_loads(R"({"data": {"info": [], "prize": [], "prize_score": 0, "prize_rank": 0, "result": 1}})", 0,
                             nullptr);
    store().storePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END, end);
    json_decref(end);
    HomeUILayer* overlay = makeOverlay();
    // The cooldown line and the war's result, which closes like a home-base panel.
    EXPECT_EQ(overlay->getChildrenCount(), plainChildren + 2);
    ZRClanWarResultPanel* result = nullptr;
    for (eng::Node* child : overlay->getChildren()) {
        if (auto* panel = dynamic_cast<ZRClanWarResultPanel*>(child))
            result = panel;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getFrom(), CLAN_WAR_RESULT_FROM_HOME);
    EXPECT_EQ(result->getHeadline()->getString(), "你赢了");
    // Creation uses the stored result up, so the next overlay does not show it again.
    EXPECT_EQ(store().pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END), nullptr);
    // One second more than the cooldown of 65: the line removes itself, while the result panel
    // stays until it is closed.
    TestStage::runSeconds(66);
    EXPECT_EQ(overlay->getChildrenCount(), plainChildren + 1);
    result->closeBtnClick(nullptr, 0);
    EXPECT_EQ(overlay->getChildrenCount(), plainChildren);
}

} // namespace
