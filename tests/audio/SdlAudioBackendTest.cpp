#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr std::size_t BytesPerFrame = 4;  // 16-bit stereo
constexpr std::size_t FramesPerCallback = 1024;

// A mono 16-bit WAV file at 22.05 kHz, so the backend's conversion to the device's format is
// part of what is heard.
void writeTone(const std::filesystem::path& path, double seconds, double amplitude)
{
    const int rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t index = 0; index < frames; ++index)
        samples[index] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(index * 2 * 3.14159265 * 440 / rate));
    const auto put32 = [](std::ofstream& out, std::uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [](std::ofstream& out, std::uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(frames * 2));
}

// The audio engine over the SDL backend, played through SDL's "disk" driver: what the device
// would play is written to a file, which the cases read back. The driver waits 2 ms a
// callback instead of the callback's 23 ms, so a second of sound is written in a tenth of one.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory_ = std::filesystem::temp_directory_path() / ("zr-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        writeTone(directory_ / "tone.wav", 1.0, 0.5);
        std::ofstream(directory_ / "noise.wav") << "not a sound at all";
        output_ = (directory_ / "device.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(directory_.string());
        eng::AudioEngine::resetInstance();
        std::unique_ptr<eng::SdlAudioBackend> backend = eng::SdlAudioBackend::open();
        ASSERT_NE(backend, nullptr);
        audio().setBackend(std::move(backend));
    }

    void TearDown() override
    {
        eng::AudioEngine::resetInstance();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(directory_);
    }

    static eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }

    std::size_t writtenBytes() const
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(output_, error);
        return error ? 0 : static_cast<std::size_t>(size);
    }

    // The samples of `frames` frames that the device is sure to have mixed after this call:
    // the two callbacks under way may have started before it, so the window begins past them.
    std::vector<std::int16_t> nextFrames(std::size_t frames, std::size_t skipFrames = 0) const
    {
        const std::size_t from = writtenBytes() + (2 * FramesPerCallback + skipFrames) * BytesPerFrame;
        const std::size_t until = from + frames * BytesPerFrame;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (writtenBytes() < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<std::int16_t> samples(frames * 2);
        std::ifstream in(output_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        EXPECT_EQ(static_cast<std::size_t>(in.gcount()), samples.size() * 2) << "the device wrote too little";
        return samples;
    }

    static int peak(const std::vector<std::int16_t>& samples)
    {
        int loudest = 0;
        for (std::int16_t sample : samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        return loudest;
    }

    std::filesystem::path directory_;
    std::string output_;
};

// The tone's peak is half the full scale, 16383; its 440 Hz swings through it in each window.
constexpr int Heard = 14000;

TEST_F(SdlAudioBackendTest, AnEffectIsHeardWhileItPlaysAndSilenceFollowsIt)
{
    EXPECT_EQ(peak(nextFrames(2048)), 0) << "the device is not silent before anything plays";
    ASSERT_NE(audio().playEffect("tone.wav"), 0u);
    const std::vector<std::int16_t> playing = nextFrames(4096);
    EXPECT_GT(peak(playing), Heard);
    EXPECT_LT(peak(playing), 17000);
    // The one-second effect has ended a second and two callbacks later.
    EXPECT_EQ(peak(nextFrames(2048, eng::SdlAudioBackend::SampleRate)), 0);
}

TEST_F(SdlAudioBackendTest, EffectsAreSilentWhileTheirVolumeIsOff)
{
    audio().setEffectsVolume(0);
    const unsigned muted = audio().playEffect("tone.wav");
    EXPECT_EQ(peak(nextFrames(8192)), 0);
    // The volume is every effect's: the first one would be heard again at the new volume.
    audio().stopEffect(muted);
    audio().setEffectsVolume(0.5f);
    audio().playEffect("tone.wav");
    const int halved = peak(nextFrames(4096));
    EXPECT_GT(halved, Heard / 2);
    EXPECT_LT(halved, Heard * 3 / 5);
}

// As the application does when the phone sends the game to the background and back.
TEST_F(SdlAudioBackendTest, MusicPausedInTheBackgroundIsSilentUntilItResumes)
{
    audio().playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_GT(peak(nextFrames(4096)), Heard);
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(peak(nextFrames(8192)), 0);
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_GT(peak(nextFrames(4096)), Heard);
    // Looping music goes on past its one-second file.
    EXPECT_GT(peak(nextFrames(4096, eng::SdlAudioBackend::SampleRate)), Heard);
    audio().stopBackgroundMusic();
    EXPECT_EQ(peak(nextFrames(4096)), 0);
}

TEST_F(SdlAudioBackendTest, MusicPlayedOnceEndsByItself)
{
    audio().playBackgroundMusic("tone.wav", false);
    EXPECT_GT(peak(nextFrames(2048)), Heard);
    EXPECT_EQ(peak(nextFrames(2048, eng::SdlAudioBackend::SampleRate)), 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(SdlAudioBackendTest, AFileThatIsNoSoundPlaysNothingWithAWarning)
{
    LogCapture log;
    audio().playEffect("noise.wav");
    audio().playBackgroundMusic("noise.wav", true);
    EXPECT_EQ(peak(nextFrames(4096)), 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(log.warnings().size(), 2u);
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
