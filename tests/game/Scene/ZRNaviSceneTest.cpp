#include "tests/game/Scene/ScreensFixture.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Platform/ZRJniSupport.h"
#include "Scene/ZRNaviScene.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/Taps.h"

namespace {

constexpr float Frame = 1.0f / 60;

// A Java side that only answers what the bridge asks of a void activity method, and
// records each call by method name.
class RecordingJava {
public:
    RecordingJava()
    {
        // JNI functions are plain function pointers, so these lambdas cannot capture and find the
        // recorder through this static pointer. It has to be set before the VM is handed over, and
        // it allows one recorder at a time.
        current = this;
        // Whatever class is asked for, the answer is the address of a member: a handle that is not
        // null and that can be passed back but not looked into.
        envTable_.FindClass = [](JNIEnv*, const char*) { return reinterpret_cast<jclass>(&current->activityClass_); };
        // No exception is ever pending, so the bridge sees each lookup and call as successful.
        envTable_.ExceptionOccurred = [](JNIEnv*) -> jthrowable { return nullptr; };
        envTable_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
        envTable_.ExceptionClear = [](JNIEnv*) {};
        envTable_.DeleteLocalRef = [](JNIEnv*, jobject) {};
        // The method ID is the one-based position of the name in methods_, because a null ID means
        // "not found" in JNI. The first lookup, say of sdkLogin, gives 1, and a call with ID 1
        // reads methods_[0]. Looking a name up again adds another entry, so one name can have
        // several IDs.
        envTable_.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char*) {
            current->methods_.push_back(name);
            return reinterpret_cast<jmethodID>(current->methods_.size());
        };
        // Records the name alone; the arguments are dropped.
        envTable_.CallStaticVoidMethodA = [](JNIEnv*, jclass, jmethodID method, const jvalue*) {
            current->calls.push_back(current->methods_[reinterpret_cast<std::size_t>(method) - 1]);
        };
        env_.functions = &envTable_;
        // Answering JNI_OK makes the calling thread count as already attached, so the bridge has
        // no need of AttachCurrentThread, which is not filled in here.
        vmTable_.GetEnv = [](JavaVM*, void** env, jint) -> jint {
            *env = &current->env_;
            return JNI_OK;
        };
        vm_.functions = &vmTable_;
        ZRJniSupport::setJavaVM(&vm_);
    }
    // The VM is withdrawn before the tables go away, so the bridge is not left with a pointer into
    // a destroyed object.
    ~RecordingJava()
    {
        ZRJniSupport::setJavaVM(nullptr);
        current = nullptr;
    }
    // env_, vm_ and ZRJniSupport hold addresses inside this object, so a copied or moved recorder
    // would leave them pointing at the old one.
    RecordingJava(const RecordingJava&) = delete;
    RecordingJava& operator=(const RecordingJava&) = delete;

    int count(const std::string& method) const { return static_cast<int>(std::count(calls.begin(), calls.end(), method)); }

    std::vector<std::string> calls;

private:
    static inline RecordingJava* current = nullptr;

    // The braces zero both tables. A JNI function not set in the constructor is a null pointer, so
    // a bridge that starts to use another one needs it added there.
    JNINativeInterface_ envTable_{};
    JNIInvokeInterface_ vmTable_{};
    JNIEnv env_{};
    JavaVM vm_{};
    int activityClass_ = 0;
    std::vector<std::string> methods_;
};

class ZRNaviSceneTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // Starts from no step at all, so that LOGIN_STEP_START_LAYER in the first test must have
        // been set by the screen and not left over.
        ZRResourcesManager::getInstance()->setLoginStep(LOGIN_STEP_NONE);
    }

    void TearDown() override
    {
        ScreensFixture::TearDown();
        ZRResourcesManager::getInstance()->setSwitchAccount(false);
    }

    // The start screen as ZRNaviActivity shows it.
    static ZRNaviScene* showStartScreen()
    {
        ZRNaviScene* scene = ZRNaviScene::create();
        EXPECT_NE(scene, nullptr);
        scene->showNaviLayer();
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // Gives null unless the start layer has exactly one child and it is the label, so an extra
    // node fails the callers just as a missing label does.
    static ZRShadowLabel* supportLine(ZRNaviScene* scene)
    {
        const std::vector<eng::Node*>& children = scene->getStartLayer()->getChildren();
        return children.size() == 1 ? dynamic_cast<ZRShadowLabel*>(children[0]) : nullptr;
    }

    RecordingJava java_;
};

TEST_F(ZRNaviSceneTest, ShowsPictureStartButtonAndSupportLine)
{
    ZRNaviScene* scene = showStartScreen();

    const std::vector<eng::Node*>& children = scene->getChildren();
    ASSERT_EQ(children.size(), 3u);
    auto* background = dynamic_cast<eng::Sprite*>(children[0]);
    ASSERT_NE(background, nullptr);
    // splash_bg.jpg is 800 high; 576 design units of height show on this frame.
    EXPECT_FLOAT_EQ(background->getScale(), 576.0f / 800);
    EXPECT_EQ(background->getPosition(), VisibleArea::center());
    EXPECT_EQ(children[1], scene->getLayerStack());
    // The button stands on the scene, above the stack.
    EXPECT_EQ(children[2], scene->getStartButton());

    ASSERT_EQ(scene->getLayerStack()->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getStartLayer()->getTag(), ZRNaviScene::StartLayerTag);
    ZRButton* start = scene->getStartButton();
    EXPECT_EQ(start->getTouchPriority(), -130);
    EXPECT_TRUE(start->isEnabled());
    // 0.3 x 768 = 230.4: the height is a share of the whole design height, not of the 576 units
    // that show.
    EXPECT_EQ(start->getPosition(), eng::Point(512, 0.3f * 768));

    ZRShadowLabel* support = supportLine(scene);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->getLabel()->getPosition(), eng::Point(512, 50));
    EXPECT_EQ(support->getLabel()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(ZRResourcesManager::getInstance()->getLoginStep(), LOGIN_STEP_START_LAYER);
}

// An empty setting counts as unset: the third row stores two empty strings and expects the same
// default contacts as the first row, which stores nothing.
TEST_F(ZRNaviSceneTest, SupportLineTakesItsContactsFromTheSettings)
{
    struct Case {
        const char* email;
        const char* telephone;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "如果您登录遇到问题，请联系客服，邮箱：support@example.com  电话：400-000-0000"},
        {"help@zr.test", "010-12345678", "如果您登录遇到问题，请联系客服，邮箱：help@zr.test  电话：010-12345678"},
        {"", "", "如果您登录遇到问题，请联系客服，邮箱：support@example.com  电话：400-000-0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both the loaded settings and their file go, so no row sees the contacts stored by the
        // one before.
        eng::UserDefault::resetInstance();
        std::filesystem::remove(writable_ + "/UserDefault.xml");
        if (c.email)
            eng::UserDefault::getInstance().setStringForKey(ZRNaviScene::SupportEmailSettingKey, c.email);
        if (c.telephone)
            eng::UserDefault::getInstance().setStringForKey(ZRNaviScene::SupportTelephoneSettingKey, c.telephone);

        ZRNaviScene* scene = ZRNaviScene::create();
        scene->showNaviLayer();

        ASSERT_NE(supportLine(scene), nullptr);
        EXPECT_EQ(supportLine(scene)->getString(), c.expected);
    }
}

// The first tap disables the button, so the second one does not reach the Java side.
TEST_F(ZRNaviSceneTest, StartAsksForTheSignInOnceAndStaysDisabled)
{
    ZRNaviScene* scene = showStartScreen();
    ZRButton* start = scene->getStartButton();

    tap(start);
    tap(start);

    EXPECT_EQ(java_.count("sdkLogin"), 1);
    EXPECT_FALSE(start->isEnabled());
}

// The tap asks for one sign-in and disables the button. Coming back to the foreground enables it
// again unless StartLoginNotification arrived in between. So the second tap brings the count to 2
// in the first row, while in the second row it stays at 1.
TEST_F(ZRNaviSceneTest, BackInTheForegroundWithoutASignInTheStartButtonWorksAgain)
{
    struct Case {
        bool signInReported;
        bool enabledAfter;
        int signInsAfterSecondTap;
    } cases[] = {
        {false, true, 2},  // cancelled or failed: the player may try again
        {true, false, 1},  // signed in: the activity is moving on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signInReported);
        java_.calls.clear();
        ZRNaviScene* scene = showStartScreen();
        ZRButton* start = scene->getStartButton();
        tap(start);
        if (c.signInReported)
            eng::NotificationCenter::getInstance().postNotification(ZRNaviScene::StartLoginNotification);

        eng::NotificationCenter::getInstance().postNotification(ZRNaviScene::EnterForegroundNotification);
        EXPECT_EQ(start->isEnabled(), c.enabledAfter);
        tap(start);
        EXPECT_EQ(java_.count("sdkLogin"), c.signInsAfterSecondTap);
        eng::Director::resetInstance();
    }
}

TEST_F(ZRNaviSceneTest, EveryEntranceAsksTheJavaSideForAnAccountSwitch)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    for (bool switchAsked : {true, false}) {
        SCOPED_TRACE(switchAsked);
        java_.calls.clear();
        store->setSwitchAccount(switchAsked);
        ZRNaviScene* scene = ZRNaviScene::create();
        scene->showNaviLayer();
        eng::Director* director = eng::Director::getInstance();
        // The first round finds no running scene and starts one; the second replaces it, so a
        // start screen also leaves the stage during the test.
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->stepFrame(Frame);

        // Comparing the whole list rather than one count also rules out any other Java call on
        // entry, such as a sign-in.
        EXPECT_EQ(java_.calls, std::vector<std::string>{"switchAccount"});
        EXPECT_FALSE(store->getSwitchAccount());
    }
    // The screens that left no longer listen.
    eng::NotificationCenter::getInstance().postNotification(ZRNaviScene::EnterForegroundNotification);
}

TEST_F(ZRNaviSceneTest, BackViewShowsTheLayerBelowOrAFreshStartLayer)
{
    ZRNaviScene* scene = showStartScreen();
    eng::Layer* first = scene->getStartLayer();
    eng::Layer* above = eng::Layer::create();
    // switchLayer hides the layer below and keeps it in the stack, which lets backView show the
    // same object again.
    scene->switchLayer(above);
    EXPECT_FALSE(first->isVisible());

    scene->backView();
    ASSERT_EQ(scene->getLayerStack()->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getLayerStack()->getChildren()[0], first);
    EXPECT_TRUE(first->isVisible());

    // On the last layer a fresh start layer goes on top, with a fresh button in place of the old.
    tap(scene->getStartButton());
    // With one layer left, backView adds instead of removing, so the stack grows from 1 to 2. The
    // tap just before has disabled the old button, so the enabled one found at the end has to be
    // new.
    scene->backView();
    ASSERT_EQ(scene->getLayerStack()->getChildrenCount(), 2u);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(scene->getLayerStack()->getChildren()[1], scene->getStartLayer());
    // The button is a child of the scene and not of the layer stack, so it does not leave with a
    // layer. Counting the scene's children shows that the old one was replaced and not merely
    // covered.
    int buttons = 0;
    for (eng::Node* child : scene->getChildren())
        buttons += dynamic_cast<ZRButton*>(child) ? 1 : 0;
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(scene->getStartButton()->isEnabled());
}

} // namespace
