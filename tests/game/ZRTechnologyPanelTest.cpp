/*
 * Feeds research replies straight to a ZRTechnologyPanel in a running scene and watches what comes
 * out of it. A reply is held while the animation runs, so its effects show only after the Director
 * has been stepped past the animation's end. They are read from posted notifications, caught by
 * observer objects, and from the technology levels in ZRResourcesManager. That manager outlives
 * each test, so the fixture saves its technology list and puts it back.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "UI/VisibleArea.h"
#include "UI/ZRTechnologyPanel.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace {

// Entry i is the tag expected when line i is selected, so the order has to follow the panel's
// selection index. Observers are matched by these strings, which must equal the posted ones
// character for character.
const char* const kTechnologyTags[] = {
    "NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED",
};

// Counts the posts of any technology tag, and keeps the toasts.
class TagListener : public eng::Object {
public:
    TagListener()
    {
        eng::NotificationCenter& center = eng::NotificationCenter::getInstance();
        // All four tags share one callback, so posts is their sum and a post of a wrong line's tag
        // is counted as well.
        for (const char* tag : kTechnologyTags)
            center.addObserver(this, eng::selector(&TagListener::onTag), tag);
        center.addObserver(this, eng::selector(&TagListener::onToast), "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT");
    }
    // Listeners live on the stack of a test, so their registration has to end with them, or a
    // later post would reach a destroyed object.
    ~TagListener() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    void onTag(eng::Object*) { ++posts; }
    void onToast(eng::Object* text)
    {
        // A toast whose payload is not a string is left out of the list.
        if (auto* message = dynamic_cast<eng::String*>(text))
            toasts.push_back(message->text());
    }

    int posts = 0;
    std::vector<std::string> toasts;
};

// Counts the posts of one tag.
class OneTagCounter : public eng::Object {
public:
    explicit OneTagCounter(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&OneTagCounter::onTag), tag);
    }
    ~OneTagCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    void onTag(eng::Object*) { ++posts; }
    int posts = 0;
};

// Builds a reply with four technologies at level 1, except type 2, which gets defendLevel:
// researchReply(200, 7) gives levels 1, 1, 7, 1. The caller owns the result and has to json_decref
// it. json_pack returns null when its format and arguments disagree, so both have to be edited
// together.
json_t* researchReply(int code, int defendLevel)
{
    json_t* reply = json_pack("{s:i, s:[{s:i, s:i}, {s:i, s:i}, {s:i, s:i}, {s:i, s:i}], s:{}, s:i}", "code", code,
                              "main_tech", "type", 0, "level", 1, "type", 1, "level", 1, "type", 2, "level",
                              defendLevel, "type", 3, "level", 1, "player", "rst", 1);
    EXPECT_NE(reply, nullptr);
    return reply;
}

class ZRTechnologyPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_normal_3.plist");
        TechnologyConfigCache::getInstance()->purge();
        eng::Director::resetInstance();
        VisibleArea::reset();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        // Takes a reference of its own, so the list survives when a test makes the store replace
        // it. Jansson's incref and decref both accept null, so an unset list needs no special
        // case.
        previousTechnologies_ = json_incref(ZRResourcesManager::getInstance()->getMainTech());
    }

    void TearDown() override
    {
        // The list goes back to the store before the fixture's reference is dropped; the other way
        // round, the decref could free it first.
        ZRResourcesManager::getInstance()->setMainTech(previousTechnologies_);
        json_decref(previousTechnologies_);
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        VisibleArea::reset();
        TechnologyConfigCache::getInstance()->purge();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    ZRTechnologyPanel* openPanel()
    {
        ZRTechnologyPanel* panel = ZRTechnologyPanel::createWithConfig();
        EXPECT_NE(panel, nullptr);
        if (panel)
            eng::Director::getInstance()->getRunningScene()->addChild(panel);
        return panel;
    }

    // Advances in whole frames of 0.1 s until at least the given time has passed, so the total may
    // run slightly over: 2.3 s takes about 23 frames.
    static void stepSeconds(float seconds)
    {
        for (float elapsed = 0; elapsed < seconds; elapsed += 0.1f)
            eng::Director::getInstance()->stepFrame(0.1f);
    }

    json_t* previousTechnologies_ = nullptr;
};

TEST_F(ZRTechnologyPanelTest, AMissingConfigurationIsReportedAndMakesNoPanel)
{
    // Leaves out the ZRConfig folder. SetUp has emptied the configuration cache, so no dictionary
    // loaded earlier can stand in for the file.
    eng::FileUtils::getInstance().setSearchPaths({"android-img"});
    LogCapture log;
    EXPECT_EQ(ZRTechnologyPanel::createWithConfig(), nullptr);
    EXPECT_TRUE(log.contains("科技配置文件读取错误")) << log.all();
}

TEST_F(ZRTechnologyPanelTest, ThePanelKeepsTheFourTechnologies)
{
    ZRTechnologyPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Compares pointers: the panel has to use the cache's own dictionary, not a copy.
    EXPECT_EQ(panel->getConfig(), TechnologyConfigCache::getInstance()->getTechnologyConfigDict());
    EXPECT_EQ(panel->getConfig()->count(), 4u);
    EXPECT_EQ(panel->getSelectedIndex(), 0u);
}

// A successful research reply is shown after the animation's 2.5 s: the store takes the new
// technology list and the researched line's tag (only that one) is posted.
TEST_F(ZRTechnologyPanelTest, ASuccessfulResearchPostsTheTagOfItsLineAfterTheAnimation)
{
    for (unsigned line = 0; line < 4; ++line) {
        SCOPED_TRACE(kTechnologyTags[line]);
        ZRTechnologyPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        // The reply is the same for all four lines, so the selected index is what decides which
        // tag is posted.
        panel->setSelectedIndex(line);
        TagListener all;
        OneTagCounter researched(kTechnologyTags[line]);
        json_t* reply = researchReply(200, 7);
        panel->resultOfResearch(*reply);
        // The reply is released while the animation is still to run, so the panel has to keep hold
        // of what it needs from it.
        json_decref(reply);

        // 2.3 s is two frames short of the 2.5 s animation, and the further 0.4 s ends about two
        // frames after it, so rounding of the frame times cannot tip either check.
        stepSeconds(2.3f);
        EXPECT_EQ(all.posts, 0);
        EXPECT_TRUE(panel->hasHeldResearchReply());
        stepSeconds(0.4f);
        EXPECT_EQ(researched.posts, 1);
        // One post in all, together with one of the researched tag, rules out a post for any other
        // line.
        EXPECT_EQ(all.posts, 1);
        EXPECT_FALSE(panel->hasHeldResearchReply());
        EXPECT_EQ(ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND), 7);
        panel->removeFromParent();
    }
}

TEST_F(ZRTechnologyPanelTest, ARefusedResearchChangesNothingAndSaysSo)
{
    ZRTechnologyPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->setSelectedIndex(MAIN_TECHNOLOGY_DEFEND);
    const int before = ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND);
    TagListener all;
    // The refused reply carries a level 3 above the present one, so storing it by mistake would
    // show in the final level check.
    json_t* reply = researchReply(500, before + 3);
    panel->resultOfResearch(*reply);
    json_decref(reply);
    // Runs past the moment at which a successful reply takes effect, so a late post would be
    // caught too.
    stepSeconds(2.7f);

    EXPECT_EQ(all.posts, 0);
    EXPECT_EQ(all.toasts, std::vector<std::string>{"研究出错"});
    EXPECT_EQ(ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND), before);
    EXPECT_FALSE(panel->hasHeldResearchReply());
}

} // namespace
