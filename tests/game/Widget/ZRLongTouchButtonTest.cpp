/*
 * Drives ZRLongTouchButton with simulated touches and fixed time steps, and checks what it reports
 * to its owner. While a press is held, the button calls the apply callback at regular intervals
 * with a running count; the end of the press calls the commit callback once with the final count,
 * if anything was counted. The fixture puts one button on a running scene and an Owner records the
 * calls. Several tests remove the button, its parent or its owner in the middle of a press, so the
 * order of those steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Widget/ZRLongTouchButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TouchProbe.h"

namespace {

const char* const RepeatSound = "music/btn_pickup_1.wav";
// Small against the repeat interval of 0.15 s, so that a frame holds at most one repeat.
constexpr float Frame = 0.01f;

// Records what the button reports and can act on the button from inside its callbacks.
class Owner : public eng::Object {
public:
    bool onApply(eng::Object*, int count)
    {
        // The count is recorded before the owner acts on it, so the call that triggers an
        // invalidation or a removal is itself in the list.
        applies.push_back(count);
        if (button && invalidateAt != 0 && count == invalidateAt)
            button->setValid(false);
        if (removeOnApply) {
            removeOnApply->removeFromParent();
            // Cleared so that the removal is done once, and so that a test can tell that it took
            // place.
            removeOnApply = nullptr;
        }
        return true;
    }
    void onCommit(eng::Object* sender, int count)
    {
        commits.push_back(count);
        // The button pointer is compared before use; a test that lets the button go by other means
        // sets it to null first.
        if (sender == button && removeOnCommit)
            button->removeFromParent();
    }

    // Forgets what was reported and every instruction, for the next press.
    void reset(ZRLongTouchButton* watched)
    {
        applies.clear();
        commits.clear();
        button = watched;
        invalidateAt = 0;
        removeOnApply = nullptr;
        removeOnCommit = false;
    }

    std::vector<int> applies;
    std::vector<int> commits;
    ZRLongTouchButton* button = nullptr;
    // Zero means that the button is not invalidated, which is why a count of 0 cannot be used as
    // the trigger.
    int invalidateAt = 0;
    eng::Node* removeOnApply = nullptr;
    bool removeOnCommit = false;
};

class ZRLongTouchButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
        // afterwards it holds the path of a new directory private to this test.
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-longtouch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        // The engine's singletons outlive a single test, so each is reset here. The file paths are
        // set before the sprite frames are loaded, because the plist is looked up under the
        // resource root.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/widgets2");
        eng::FileUtils::getInstance().setWritablePath(settings_.string());
        eng::UserDefault::resetInstance();
        eng::AudioEngine::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("widgets2.plist"));
        eng::Director::resetInstance();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);

        // btn_soldier.png is 60 x 60; the button's lower-left corner stands at (100, 100).
        button_ = ZRLongTouchButton::createWithImage("btn_soldier.png");
        ASSERT_NE(button_, nullptr);
        button_->setAnchorPoint(eng::Point(0, 0));
        button_->setPosition(eng::Point(100, 100));
        button_->setApplySelector(&owner_, static_cast<ZRLongTouchButton::ApplySelector>(&Owner::onApply));
        button_->setCommitSelector(&owner_, static_cast<ZRLongTouchButton::CommitSelector>(&Owner::onCommit));
        owner_.button = button_;
        scene_->addChild(button_);
    }

    void TearDown() override
    {
        // The director is reset before the pool is drained and the caches go, so the scene is let
        // go first. The fixture's owner_ is a member and lives until after this method, so it is
        // still there while the button is being taken down.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::AudioEngine::resetInstance();
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(settings_);
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    static void hold(float seconds)
    {
        // Adding a half rounds to the nearest frame; plain truncation would lose a frame whenever
        // the division comes out just below a whole number.
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->stepFrame(Frame);
    }

    // Counts the plays of the repeat sound since the log was last cleared; other sounds and other
    // audio operations are left out.
    static int clicks()
    {
        int count = 0;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            count += event.operation == eng::AudioOperation::PlayEffect && event.path == RepeatSound;
        return count;
    }

    std::filesystem::path settings_;
    eng::Scene* scene_ = nullptr;
    // A plain pointer that keeps nothing alive: the node tree holds the button, so tests that have
    // it removed must not use this afterwards.
    ZRLongTouchButton* button_ = nullptr;
    Owner owner_;
};

TEST_F(ZRLongTouchButtonTest, PressesCountTheirRepeatsAndCommitOnce)
{
    struct Case {
        const char* name;
        float heldSeconds;
        std::vector<int> applies;
        int pulses;
    };
    // Repeats every 0.15 s from the press; the release is one more repeat. Repeats with an
    // even count before them pulse.
    const Case cases[] = {
        {"tap", 0.05f, {1}, 1},
        {"hold 0.5 s", 0.5f, {1, 2, 3, 4}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner_.reset(button_);
        eng::AudioEngine::getInstance().clearAudioLog();
        int pulses = 0;
        touches().touchesBegan({1}, {eng::Point(130, 130)});
        // The frames are stepped here rather than through hold() because a pulse has to be looked
        // for right after the frame that brought a repeat.
        for (int i = 0; i < static_cast<int>(c.heldSeconds / Frame + 0.5f); ++i) {
            const std::size_t before = owner_.applies.size();
            eng::Director::getInstance()->stepFrame(Frame);
            if (owner_.applies.size() > before && button_->numberOfRunningActions() > 0)
                ++pulses;
        }
        touches().touchesEnded({1}, {eng::Point(130, 130)});
        EXPECT_EQ(owner_.applies, c.applies);
        // One commit per press, carrying the same count as the last apply.
        EXPECT_EQ(owner_.commits, std::vector<int>{c.applies.back()});
        EXPECT_EQ(clicks(), static_cast<int>(c.applies.size()));
        // The release repeat of a tap pulses too; of a hold of four it does not.
        if (button_->numberOfRunningActions() > 0)
            ++pulses;
        EXPECT_EQ(pulses, c.pulses);

        // A full second would hold six more repeats if the timer were still running.
        hold(1);
        EXPECT_EQ(owner_.applies.size(), c.applies.size()) << "repeats stop with the commit";
    }
}

TEST_F(ZRLongTouchButtonTest, SlidingOffCommitsTheAppliedCountAndNothingMore)
{
    touches().touchesBegan({1}, {eng::Point(130, 130)});
    // Long enough for the repeats at 0.15 and 0.30, but not for a third.
    hold(0.32f);
    ASSERT_EQ(owner_.applies, (std::vector<int>{1, 2}));
    // The picture ends at x 160, so this leaves it. The commit comes at once, with 2 and not 3,
    // since sliding off adds no repeat of its own.
    touches().touchesMoved({1}, {eng::Point(300, 130)});
    EXPECT_EQ(owner_.commits, std::vector<int>{2});

    // Back inside, held on and released: no restart, no further apply, no second commit.
    touches().touchesMoved({1}, {eng::Point(130, 130)});
    hold(0.5f);
    touches().touchesEnded({1}, {eng::Point(130, 130)});
    EXPECT_EQ(owner_.applies, (std::vector<int>{1, 2}));
    EXPECT_EQ(owner_.commits, std::vector<int>{2});
    EXPECT_EQ(button_->getApplyCount(), 2);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(ZRLongTouchButtonTest, InvalidRepeatsCallBackWithoutCounting)
{
    struct Case {
        const char* name;
        bool validAtPress;
        int invalidateAt;
        std::vector<int> applies;
        std::vector<int> commits;
    };
    // Half a second with its release makes four calls in either case. An invalid button still
    // calls apply, but with the count unchanged. In the second case the owner invalidates it
    // inside the call for 2, so the two later calls repeat 2 and the commit carries 2; in the
    // first nothing was counted and no commit follows.
    const Case cases[] = {
        {"invalid from the start", false, 0, {0, 0, 0, 0}, {}},
        {"made invalid at 2", true, 2, {1, 2, 2, 2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner_.reset(button_);
        owner_.invalidateAt = c.invalidateAt;
        button_->setValid(c.validAtPress);
        eng::AudioEngine::getInstance().clearAudioLog();
        touches().touchesBegan({1}, {eng::Point(130, 130)});
        hold(0.5f);
        touches().touchesEnded({1}, {eng::Point(130, 130)});
        EXPECT_EQ(owner_.applies, c.applies);
        EXPECT_EQ(owner_.commits, c.commits);
        // The sound goes with counted repeats alone, so the number of plays equals the committed
        // count, or 0 without a commit.
        EXPECT_EQ(clicks(), c.commits.empty() ? 0 : c.commits.back());
        // Both cases share one button, so validity is restored for the next press.
        button_->setValid(true);
    }
}

TEST_F(ZRLongTouchButtonTest, TouchesOutsideThePictureReachWhatLiesBeneath)
{
    TouchProbe* floor = TouchProbe::create(0);
    scene_->addChild(floor);

    // The picture covers 100 to 160 both ways: x 170 lies past it, while (101, 159) is one unit
    // inside its upper-left corner. The probe's count staying at 1 shows that the button keeps the
    // second touch to itself.
    touches().touchesBegan({1}, {eng::Point(170, 130)});
    touches().touchesEnded({1}, {eng::Point(170, 130)});
    touches().touchesBegan({2}, {eng::Point(101, 159)});
    touches().touchesEnded({2}, {eng::Point(101, 159)});
    EXPECT_EQ(floor->began, 1);
    EXPECT_EQ(owner_.commits, std::vector<int>{1});
}

TEST_F(ZRLongTouchButtonTest, CancellingCommitsWithoutTheReleaseRepeat)
{
    touches().touchesBegan({1}, {eng::Point(130, 130)});
    hold(0.2f);
    touches().touchesCancelled({1}, {eng::Point(130, 130)});
    // One repeat fits into 0.2 s. An ordinary release would have added a second, whereas a
    // cancelled touch commits just what had been applied.
    EXPECT_EQ(owner_.applies, std::vector<int>{1});
    EXPECT_EQ(owner_.commits, std::vector<int>{1});
}

TEST_F(ZRLongTouchButtonTest, CommitMayRemoveTheButton)
{
    // The removal happens inside the button's own commit call, so the button must get through the
    // rest of that call without its parent. The later hold shows that no timer goes on calling the
    // owner.
    owner_.removeOnCommit = true;
    touches().touchesBegan({1}, {eng::Point(130, 130)});
    hold(0.2f);
    touches().touchesEnded({1}, {eng::Point(130, 130)});
    hold(0.5f);
    EXPECT_EQ(owner_.applies, (std::vector<int>{1, 2}));
    EXPECT_EQ(owner_.commits, std::vector<int>{2});
}

TEST_F(ZRLongTouchButtonTest, RepeatMayRemoveTheRowHoldingTheButton)
{
    // A queue row that empties removes itself, and with it the button, from inside a repeat.
    eng::Layer* row = eng::Layer::create();
    scene_->addChild(row);
    // Taking the button off the scene gives up the scene's hold on it, so this extra reference
    // carries it over until the row has it.
    button_->retain();
    button_->removeFromParent();
    row->addChild(button_);
    button_->release();
    // The button may go away with the row, so the owner must not keep a pointer to it.
    owner_.button = nullptr;
    owner_.removeOnApply = row;

    touches().touchesBegan({1}, {eng::Point(130, 130)});
    hold(0.2f);
    // Null shows that the first repeat, at about 0.15 s, did remove the row; without this the
    // checks below could pass for the wrong reason.
    ASSERT_EQ(owner_.removeOnApply, nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The touch ends after its button has left the stage, so neither a release repeat nor a commit
    // may come from it.
    touches().touchesEnded({1}, {eng::Point(130, 130)});
    hold(0.5f);
    EXPECT_EQ(owner_.applies, std::vector<int>{1}) << "a button off the stage repeats no more";
}

TEST_F(ZRLongTouchButtonTest, APressHeldWhileItsOwnerGoesCallsItNoMore)
{
    // An owner that goes as owners do: dropping itself from the buttons first. What it was
    // told outlives it, so calls after its end would show.
    struct Calls {
        int applies = 0;
        int commits = 0;
    };
    class GoingOwner : public eng::Object {
    public:
        explicit GoingOwner(Calls& calls) : calls_(calls) {}
        // Runs while the press is still held; from here on the button must not call through this
        // pointer, which is about to become invalid.
        ~GoingOwner() override { ZRLongTouchButton::forgetTarget(this); }
        bool onApply(eng::Object*, int)
        {
            ++calls_.applies;
            return true;
        }
        void onCommit(eng::Object*, int) { ++calls_.commits; }

    private:
        Calls& calls_;
    };
    struct Case {
        const char* name;
        bool ownsApply;
        bool ownsCommit;
    };
    // The second case leaves the apply callback with owner_, which shows that forgetting one
    // target does not silence the other.
    const Case cases[] = {{"both callbacks", true, true}, {"the commit only", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner_.reset(button_);
        Calls calls;
        auto* going = new GoingOwner(calls);
        if (c.ownsApply)
            button_->setApplySelector(going, static_cast<ZRLongTouchButton::ApplySelector>(&GoingOwner::onApply));
        if (c.ownsCommit)
            button_->setCommitSelector(going, static_cast<ZRLongTouchButton::CommitSelector>(&GoingOwner::onCommit));
        touches().touchesBegan({1}, {eng::Point(130, 130)});
        hold(0.2f);
        ASSERT_EQ(button_->getApplyCount(), 1);
        // Gives up the reference from new, which ends the owner one repeat into the press.
        going->release();
        const int appliesBefore = calls.applies;
        hold(0.5f);
        touches().touchesEnded({1}, {eng::Point(130, 130)});
        hold(0.5f);
        EXPECT_EQ(calls.applies, appliesBefore);
        EXPECT_EQ(calls.commits, 0);
        // The press itself ran to its end: counted on, then stopped.
        EXPECT_EQ(button_->getApplyCount(), 5);
        // An owner that stays keeps being told.
        EXPECT_EQ(owner_.applies.size(), c.ownsApply ? 0u : 5u);
        // Points both callbacks back at owner_, so that the next case does not start with one
        // already dropped.
        button_->setApplySelector(&owner_, static_cast<ZRLongTouchButton::ApplySelector>(&Owner::onApply));
        button_->setCommitSelector(&owner_, static_cast<ZRLongTouchButton::CommitSelector>(&Owner::onCommit));
    }
}

TEST_F(ZRLongTouchButtonTest, APartOfThePictureClippedOutOfAListTakesNoTouch)
{
    struct Case {
        bool clipping;
        eng::Point at;
        bool pressed;
    };
    // The list shows x from 0 to 130: the button's right half lies past its edge.
    const Case cases[] = {
        {true, {115, 130}, true},
        {true, {145, 130}, false},
        {false, {145, 130}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clipping " << c.clipping << " at x " << c.at.x);
        eng::ScrollView* list = eng::ScrollView::create(eng::Size(130, 300), nullptr);
        ASSERT_NE(list, nullptr);
        list->setClippingToBounds(c.clipping);
        scene_->addChild(list);
        // Held across the move for the same reason as above: between the two parents nothing else
        // is sure to keep the button alive.
        button_->retain();
        button_->removeFromParent();
        list->getContainer()->addChild(button_);
        button_->release();
        owner_.reset(button_);

        touches().touchesBegan({1}, {c.at});
        touches().touchesEnded({1}, {c.at});
        // A tap on the visible part commits 1 through its release repeat, while a touch on the
        // hidden part must leave no trace.
        EXPECT_EQ(owner_.commits, c.pressed ? std::vector<int>{1} : std::vector<int>{});
        list->removeFromParent();
    }
}

} // namespace
