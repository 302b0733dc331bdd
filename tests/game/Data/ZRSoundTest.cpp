/*
 * Calls the sound helpers and reads the outcome back from the audio engine's event log, so a call
 * that plays nothing shows up as an event that is absent. The music switch is a stored setting
 * that the tests write directly and the helpers read. File paths, settings and audio engine are
 * shared singletons, so they are reset around each test, and the counts below start from an empty
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "Data/ZRSound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr const char* ClickSound = "music/btn_pickup_1.wav";

// The shipped click sound, and the settings in a fresh folder.
class ZRSoundHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a
        // writable string, and it names the real folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-sound-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({"android-img"});
        // The writable path is set before the settings are reset, so that settings opened by a
        // test live in its own folder and an earlier test's switch can't leak in.
        eng::FileUtils::getInstance().setWritablePath(settings_.string());
        eng::UserDefault::resetInstance();
        eng::AudioEngine::resetInstance();
    }

    void TearDown() override
    {
        // Arrays and strings made by the test are autoreleased, so they are freed here instead of
        // piling up across tests.
        eng::AutoreleasePool::current().drain();
        eng::AudioEngine::resetInstance();
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        // The folder goes last, once the settings object that uses it has been dropped.
        std::filesystem::remove_all(settings_);
    }

    // Counts over the whole log since SetUp, so a test compares against a running total and not
    // against its latest call.
    static std::size_t effectsPlayed()
    {
        std::size_t count = 0;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            count += event.operation == eng::AudioOperation::PlayEffect;
        return count;
    }

    // The background-music operations that reached the device, in order.
    static std::vector<eng::AudioEvent> musicEvents()
    {
        std::vector<eng::AudioEvent> events;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog()) {
            if (event.operation == eng::AudioOperation::PlayMusic || event.operation == eng::AudioOperation::StopMusic)
                events.push_back(event);
        }
        return events;
    }

    // True means the music is off, so the stored value has the same sense as isCloseMusic and a
    // key not yet written reads as music on.
    static void switchMusic(bool off) { eng::UserDefault::getInstance().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", off); }

    // The caller gets an autoreleased array and must not release it.
    static eng::Array* pathsOf(std::initializer_list<const char*> paths)
    {
        eng::Array* array = eng::Array::create();
        for (const char* path : paths)
            array->addObject(eng::String::create(path));
        return array;
    }

    std::filesystem::path settings_;
};

TEST_F(ZRSoundHelpersTest, MusicIsOnUntilTheSwitchIsSet)
{
    EXPECT_FALSE(isCloseMusic());
    switchMusic(true);
    EXPECT_TRUE(isCloseMusic());
    switchMusic(false);
    EXPECT_FALSE(isCloseMusic());
}

TEST_F(ZRSoundHelpersTest, NothingPlaysWhileTheMusicIsOff)
{
    switchMusic(true);
    playMusicByPath(ClickSound);
    playMusicByArray(pathsOf({ClickSound}));
    EXPECT_EQ(effectsPlayed(), 0u);

    // The same call is repeated with just the switch changed, which shows that the switch alone
    // held the sound back.
    switchMusic(false);
    playMusicByPath(ClickSound);
    // Must be an ASSERT: back() on an empty log is undefined, so the test has to stop here if
    // nothing played.
    ASSERT_EQ(effectsPlayed(), 1u);
    const eng::AudioEvent& played = eng::AudioEngine::getInstance().audioLog().back();
    EXPECT_EQ(played.path, ClickSound);
    EXPECT_FALSE(played.loop);
}

TEST_F(ZRSoundHelpersTest, ASingleElementAlwaysPlays)
{
    eng::Array* paths = pathsOf({ClickSound});
    // Repeated because a pick that only sometimes came out empty could pass a single call.
    for (int i = 0; i < 5; ++i)
        playMusicByArray(paths);
    EXPECT_EQ(effectsPlayed(), 5u);
}

TEST_F(ZRSoundHelpersTest, EmptyNullOrBrokenListsPlayNothing)
{
    playMusicByArray(nullptr);
    playMusicByArray(eng::Array::create());
    eng::Array* notPaths = eng::Array::create();
    // The element is an array where a string is expected, so there is no path to read from it.
    notPaths->addObject(eng::Array::create());
    playMusicByArray(notPaths);
    playMusicByPath(nullptr);
    EXPECT_EQ(effectsPlayed(), 0u);
}

// Whether a sound plays depends on the music switch; what the simulation draws must not.
TEST_F(ZRSoundHelpersTest, PickingASoundDrawsNothingFromTheSimulationsSource)
{
    // The first draw after seeding with 42 is noted, the source is seeded with 42 again, and the
    // sounds are played. If the pick took even one number from this source, the next draw would be
    // a later one in the sequence and would differ from the first.
    eng::Random simulation(42);
    eng::Random::setCurrent(&simulation);
    const double undisturbed = simulation.drand48();
    simulation.seed(42);
    // Two entries make the helper choose between them; both name the same file, so the expected
    // count doesn't depend on the choice.
    eng::Array* paths = pathsOf({ClickSound, ClickSound});
    for (int i = 0; i < 5; ++i)
        playMusicByArray(paths);
    const double afterSounds = simulation.drand48();
    // The source is a local object, so the global pointer to it must be cleared before the test
    // returns.
    eng::Random::setCurrent(nullptr);
    EXPECT_EQ(effectsPlayed(), 5u);
    EXPECT_EQ(afterSounds, undisturbed);
}

TEST_F(ZRSoundHelpersTest, BackgroundMusicLoopsUnlessToldToPlayOnce)
{
    playBackgroundMusicByPath(ClickSound);
    playBackgroundMusicByPath(ClickSound, false);
    playBackgroundMusicByPath(nullptr);
    const std::vector<eng::AudioEvent> events = musicEvents();
    // Three calls give two events, because the null path leaves no trace in the log.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].path, ClickSound);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[1].path, ClickSound);
    EXPECT_FALSE(events[1].loop);
}

TEST_F(ZRSoundHelpersTest, TheSwitchStopsNewMusicButNotWhatPlaysUntilItIsStopped)
{
    playBackgroundMusicByPath(ClickSound);
    switchMusic(true);
    playBackgroundMusicByPath(ClickSound);
    playBackgroundMusicByPath(ClickSound, false);
    // The two calls made with the switch on add nothing, not even a stop, so the log still holds
    // just the first play.
    ASSERT_EQ(musicEvents().size(), 1u);
    EXPECT_TRUE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());

    // Stopping works while the switch is still on, which makes this the way to silence a track
    // that was started earlier.
    stopBackgroundMusic();
    const std::vector<eng::AudioEvent> events = musicEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back().operation, eng::AudioOperation::StopMusic);
    EXPECT_FALSE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

} // namespace
