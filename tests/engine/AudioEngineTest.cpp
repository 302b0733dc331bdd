/*
 * Drives the audio engine through music, effects and volumes and checks what it reports, logs and
 * passes on. Without a backend the engine still keeps its state and its event log, so most tests
 * read just those; others install a fake backend that writes each call down. Paths are resolved
 * through FileUtils against the audio fixtures, and event times come from a clock the test moves
 * itself. Engine, file look-ups, clock and log sink are shared by the whole program, so they are
 * reset or put back around the tests that change them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::AudioOperation;

const std::string Hometown = "music/background-hometown.mp3";
const std::string BattleWin = "music/battle_win.mp3";
const std::string Click = "music/btn_pickup_1.wav";
const std::string Missing = "music/not-there.mp3";

// Records what the device was asked, to check what reaches a real backend.
class FakeBackend : public eng::AudioBackend {
public:
    // The list belongs to the test, which reads it after the backend has been handed over to the
    // engine.
    explicit FakeBackend(std::vector<std::string>* calls) : calls_(calls) {}
    void playMusic(const std::string& fullPath, bool loop) override
    {
        calls_->push_back("music " + fullPath + (loop ? " loop" : " once"));
    }
    void stopMusic() override { calls_->push_back("stop"); }
    void pauseMusic() override { calls_->push_back("pause"); }
    void resumeMusic() override { calls_->push_back("resume"); }
    // Pause and stop do not change the answer: it tells only whether the track has run out, which
    // the test decides through the finished field.
    bool isMusicPlaying() const override { return !finished; }
    void playEffect(unsigned id, const std::string& fullPath) override
    {
        calls_->push_back("effect " + std::to_string(id) + " " + fullPath);
    }
    void stopEffect(unsigned id) override { calls_->push_back("stop effect " + std::to_string(id)); }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }

    bool finished = false;
    // Starts outside the 0 to 1 range the engine clamps to, so a volume that was not passed on
    // cannot be mistaken for a set one.
    float musicVolume = -1;
    float effectsVolume = -1;

private:
    std::vector<std::string>* calls_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resource root is set on the fresh instance, so it has to follow the reset. The
        // engine is reset last, when the files and the clock it works with are in place.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/audio");
        eng::Clock::setCurrent(&clock);
        eng::AudioEngine::resetInstance();
    }

    void TearDown() override
    {
        // The engine goes first, while its clock and files still exist. The clock is a member of
        // the fixture, so it must stop being the current one before the fixture is destroyed.
        eng::AudioEngine::resetInstance();
        eng::Clock::setCurrent(nullptr);
        eng::FileUtils::resetInstance();
    }

    // Fetches the instance on each call, so no test keeps a reference to an engine that a reset
    // has replaced.
    eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }

    eng::ManualClock clock;
};

TEST_F(AudioEngineTest, BackgroundMusicFollowsPlayPauseResumeStop)
{
    struct Step {
        std::string name;
        std::function<void(eng::AudioEngine&)> action;
        bool playingAfter;
        bool logs;                 // whether the step reaches the device (and the log)
        AudioOperation operation;
        std::string path;
        bool loop;
    };
    // One continuous story: each row starts in the state the row before left. Pausing or resuming
    // has no effect and logs nothing unless there is music in the matching state, while a stop is
    // logged even when nothing plays. After a stop there is nothing left to resume.
    const Step steps[] = {
        {"pause with no music", [](auto& a) { a.pauseBackgroundMusic(); }, false, false, AudioOperation::PauseMusic, "", false},
        {"resume with no music", [](auto& a) { a.resumeBackgroundMusic(); }, false, false, AudioOperation::ResumeMusic, "", false},
        {"play looping", [](auto& a) { a.playBackgroundMusic(Hometown, true); }, true, true, AudioOperation::PlayMusic, Hometown, true},
        {"resume while playing", [](auto& a) { a.resumeBackgroundMusic(); }, true, false, AudioOperation::ResumeMusic, "", false},
        {"pause", [](auto& a) { a.pauseBackgroundMusic(); }, false, true, AudioOperation::PauseMusic, "", false},
        {"pause again", [](auto& a) { a.pauseBackgroundMusic(); }, false, false, AudioOperation::PauseMusic, "", false},
        {"resume", [](auto& a) { a.resumeBackgroundMusic(); }, true, true, AudioOperation::ResumeMusic, "", false},
        {"play once replaces", [](auto& a) { a.playBackgroundMusic(BattleWin, false); }, true, true, AudioOperation::PlayMusic, BattleWin, false},
        {"stop", [](auto& a) { a.stopBackgroundMusic(); }, false, true, AudioOperation::StopMusic, "", false},
        {"stop when stopped", [](auto& a) { a.stopBackgroundMusic(); }, false, true, AudioOperation::StopMusic, "", false},
        {"resume after stop", [](auto& a) { a.resumeBackgroundMusic(); }, false, false, AudioOperation::ResumeMusic, "", false},
    };
    // Adds up the same steps as the clock, so the time expected for an event carries the same
    // rounding.
    double now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clock.advance(1.0 / 60);
        now += 1.0 / 60;
        const std::size_t before = audio().audioLog().size();
        step.action(audio());
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), step.playingAfter);
        ASSERT_EQ(audio().audioLog().size(), before + (step.logs ? 1 : 0));
        // A quiet step has no event of its own: back() would be that of an earlier step, or there
        // would be none at all in the first two rows.
        if (!step.logs)
            continue;
        const eng::AudioEvent& event = audio().audioLog().back();
        EXPECT_EQ(event.operation, step.operation);
        EXPECT_EQ(event.path, step.path);
        EXPECT_EQ(event.loop, step.loop);
        EXPECT_DOUBLE_EQ(event.time, now);
    }
}

TEST_F(AudioEngineTest, MissingFilesPlayNothingAndSayWhy)
{
    std::vector<std::string> warnings;
    // Keeps warnings alone, in a local list the sink refers to. The previous sink therefore
    // returns before the assertions, any of which may leave the test early.
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Warning)
            warnings.push_back(line);
    });
    audio().playBackgroundMusic(Hometown, true);
    audio().playBackgroundMusic(Missing, true);
    const unsigned effect = audio().playEffect(Missing);
    // An empty name is refused like a missing file, with id 0 and a warning.
    const unsigned unnamed = audio().playEffect("");
    eng::setLogSink(previous);

    // The old music gives way even though the new one cannot play.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The first event is the start of Hometown and the second the stop that the missing music
    // caused. The two refused effects log no event, but together with that music they make three
    // warnings.
    ASSERT_EQ(audio().audioLog().size(), 2u);
    EXPECT_EQ(audio().audioLog()[1].operation, AudioOperation::StopMusic);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(unnamed, 0u);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find(Missing), std::string::npos) << warnings[0];
}

TEST_F(AudioEngineTest, EffectsPlayOnceWithTheirOwnIds)
{
    const unsigned first = audio().playEffect(Click);
    const unsigned second = audio().playEffect(Click);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    audio().stopEffect(first);
    // Neither 0 nor an id not handed out yet stops anything or is logged, which leaves two plays
    // and one stop: three events.
    audio().stopEffect(0);
    audio().stopEffect(second + 100);

    const auto& log = audio().audioLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].operation, AudioOperation::PlayEffect);
    EXPECT_EQ(log[0].path, Click);
    EXPECT_FALSE(log[0].loop);
    EXPECT_EQ(log[0].effectId, first);
    EXPECT_EQ(log[1].effectId, second);
    EXPECT_EQ(log[2].operation, AudioOperation::StopEffect);
    EXPECT_EQ(log[2].effectId, first);
}

TEST_F(AudioEngineTest, BackendGetsResolvedPathsAndEndsMusic)
{
    std::vector<std::string> calls;
    auto backend = std::make_unique<FakeBackend>(&calls);
    // The engine takes ownership on the next line, so this plain pointer is the test's way to
    // reach the fake afterwards.
    FakeBackend* device = backend.get();
    audio().setBackend(std::move(backend));
    const std::string root = ZR_TEST_FIXTURES "/audio/";

    audio().playBackgroundMusic(BattleWin, false);
    const unsigned effect = audio().playEffect(Click);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The track runs out by itself. The engine was not told to stop, so it has to ask the device
    // to give the right answer.
    device->finished = true;
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().stopEffect(effect);
    // Still reaches the device although the music has already ended, as the last entry of the
    // expected calls shows.
    audio().stopBackgroundMusic();

    EXPECT_EQ(calls, (std::vector<std::string>{
        "music " + root + BattleWin + " once",
        "effect " + std::to_string(effect) + " " + root + Click,
        "pause",
        "resume",
        "stop effect " + std::to_string(effect),
        "stop",
    }));
}

// The settings made while the engine was silent hold for the device installed after them.
TEST_F(AudioEngineTest, ABackendInstalledLatePlaysAtTheVolumesSet)
{
    audio().setBackgroundMusicVolume(0.25f);
    audio().setEffectsVolume(0.5f);
    std::vector<std::string> calls;
    auto backend = std::make_unique<FakeBackend>(&calls);
    FakeBackend* device = backend.get();
    audio().setBackend(std::move(backend));
    // The engine passes both volumes on as soon as the backend is installed, with no further
    // volume call or play.
    EXPECT_EQ(device->musicVolume, 0.25f);
    EXPECT_EQ(device->effectsVolume, 0.5f);
}

// Effects reach the file FileUtils would give: a relative name keeps its file until the
// lookups are purged or replaced, an absolute one is checked on every play.
TEST_F(AudioEngineTest, EffectsFollowTheFileLookups)
{
    std::vector<std::string> calls;
    audio().setBackend(std::make_unique<FakeBackend>(&calls));
    std::vector<std::string> warnings;
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) { warnings.push_back(line); });
    const std::string root = ZR_TEST_FIXTURES "/audio/";
    // mkdtemp writes the final name over the X characters, so this has to be a writable array, and
    // the strings built from it come after the call.
    char scratch[] = "/tmp/zr-audio-XXXXXX";
    ASSERT_NE(::mkdtemp(scratch), nullptr);
    const std::string download = std::string(scratch) + "/";
    const std::string newer = download + "click.wav";
    // The scratch folder is searched first: a file placed there wins over the fixture of the same
    // name, but only once a look-up is made afresh.
    eng::FileUtils::getInstance().setSearchPaths({download, ""});
    // Returns the path that reached the device, or an empty string when the effect was refused.
    // The call reads "effect <id> <path>", so cutting at the first slash leaves the absolute path.
    const auto play = [&](const std::string& path) {
        calls.clear();
        return audio().playEffect(path) != 0 ? calls.at(0).substr(calls.at(0).find('/')) : "";
    };

    EXPECT_EQ(play(Click), root + Click);
    ::mkdir((download + "music").c_str(), 0700);
    // The scratch folder now has this name as well, yet the next play keeps the fixture found
    // before, because the look-up is remembered.
    std::ofstream(download + Click) << "newer";
    EXPECT_EQ(play(Click), root + Click);

    std::ofstream(newer) << "newer";
    EXPECT_EQ(play("click.wav"), newer);
    EXPECT_EQ(play(newer), newer);
    // With the file gone, the absolute path is refused at once, while the relative name still
    // gives the remembered path.
    std::remove(newer.c_str());
    EXPECT_EQ(play(newer), "");
    EXPECT_EQ(play("click.wav"), newer);

    // After the purge both names are searched anew: the click in the scratch folder now wins, and
    // click.wav is found nowhere.
    eng::FileUtils::getInstance().purgeCachedEntries();
    EXPECT_EQ(play(Click), download + Click);
    EXPECT_EQ(play("click.wav"), "");
    // New search paths drop the remembered files too, so the play goes back to the fixture. The
    // new root further down does the same and leads to the scratch folder again, given here
    // without its closing slash.
    eng::FileUtils::getInstance().setSearchPaths({""});
    EXPECT_EQ(play(Click), root + Click);
    eng::FileUtils::getInstance().setResourceRoot(scratch);
    EXPECT_EQ(play(Click), download + Click);

    eng::setLogSink(previous);
    // One warning for each of the two plays that gave an empty path; playing a remembered file
    // that is gone gives none.
    EXPECT_EQ(warnings.size(), 2u);
    // Files go before their folders, since rmdir removes empty folders only.
    std::remove((download + Click).c_str());
    ::rmdir((download + "music").c_str());
    ::rmdir(scratch);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndNotANumberIsRefused)
{
    struct Case {
        float given;
        float expected;
    };
    // Values outside 0 to 1 move to the nearer end. NaN has no nearer end and is refused, which
    // leaves the volume as it was.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.given);
        // Gives each row a known volume to start from; it is this 1 that the NaN row expects to
        // find again.
        audio().setBackgroundMusicVolume(1.0f);
        audio().setEffectsVolume(1.0f);
        audio().setBackgroundMusicVolume(test.given);
        audio().setEffectsVolume(test.given);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), test.expected);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), test.expected);
    }
}

TEST_F(AudioEngineTest, LogKeepsTheLatestEvents)
{
    unsigned last = 0;
    for (std::size_t i = 0; i < eng::AudioEngine::LogCapacity + 10; ++i)
        last = audio().playEffect(Click);
    const auto& log = audio().audioLog();
    ASSERT_EQ(log.size(), eng::AudioEngine::LogCapacity);
    EXPECT_EQ(log.back().effectId, last);
    // A fresh engine hands out ids from 1. Ten plays more than the log holds push out ids 1 to 10,
    // so the oldest one left is 11.
    EXPECT_EQ(log.front().effectId, 11u);
}

TEST_F(AudioEngineTest, AnEffectLoggedOverAnOlderEventKeepsNothingOfIt)
{
    // Lays down events whose fields differ from those of an effect: looping music with two other
    // paths in turn, and a volume of 0.5.
    for (std::size_t i = 0; i < eng::AudioEngine::LogCapacity; ++i) {
        if (i % 2 == 0)
            audio().playBackgroundMusic(i % 4 == 0 ? Hometown : BattleWin, true);
        else
            audio().setEffectsVolume(0.5f);
    }
    // As many effects as the log holds push out everything older. A path, loop flag or volume left
    // over from an event in the same place would show in the checks below.
    for (std::size_t i = 0; i < eng::AudioEngine::LogCapacity; ++i)
        audio().playEffect(Click);
    const auto& log = audio().audioLog();
    ASSERT_EQ(log.size(), eng::AudioEngine::LogCapacity);
    for (const eng::AudioEvent& event : log) {
        EXPECT_EQ(event.operation, AudioOperation::PlayEffect);
        EXPECT_EQ(event.path, Click);
        EXPECT_FALSE(event.loop);
        EXPECT_EQ(event.volume, 0.0f);
    }
    // Ids rise by one for each play, so a log full of effects without gaps spans its capacity less
    // one.
    EXPECT_EQ(log.back().effectId - log.front().effectId, eng::AudioEngine::LogCapacity - 1);
}

} // namespace
