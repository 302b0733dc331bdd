/*
 * Mixes constant or short hand-written sounds and compares the 16-bit stereo output sample by
 * sample. Each test builds its own mixer, starts music and effects, and pulls frames through
 * mixFrames. A pull moves the playing sounds on, so later expectations in a test depend on the
 * pulls before them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using eng::AudioMixer;

// A sound of `frames` stereo frames, every sample `value`.
AudioMixer::Sound constantSound(std::size_t frames, std::int16_t value)
{
    return std::make_shared<const std::vector<std::int16_t>>(frames * 2, value);
}

std::vector<std::int16_t> mixFrames(AudioMixer& mixer, std::size_t frames)
{
    // Starts from 123 rather than 0, so a mixer that adds to the buffer or leaves frames unwritten
    // fails the comparison, even where silence is expected.
    std::vector<std::int16_t> out(frames * 2, 123);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VoicesAddUpAtTheirVolumesAndClipAtFullScale)
{
    struct Case {
        const char* name;
        std::int16_t music;
        std::int16_t effect;
        float musicVolume;
        float effectsVolume;
        std::int16_t expected;
    };
    // The volumes row gives 1000 * 0.5 + 2000 * 0.25 = 1000. The clipped rows would sum to 50000
    // and -50000, which do not fit in 16 bits and must stop at the limits instead of wrapping
    // round.
    const Case cases[] = {
        {"sum", 1000, 2000, 1, 1, 3000},
        {"volumes", 1000, 2000, 0.5f, 0.25f, 1000},
        {"music off", 1000, 2000, 0, 1, 2000},
        {"clipped above", 30000, 20000, 1, 1, 32767},
        {"clipped below", -30000, -20000, 1, 1, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        mixer.setMusicVolume(c.musicVolume);
        mixer.setEffectsVolume(c.effectsVolume);
        mixer.playMusic(constantSound(100, c.music), true);
        mixer.playEffect(1, constantSound(100, c.effect));
        EXPECT_EQ(mixFrames(mixer, 10), std::vector<std::int16_t>(20, c.expected));
    }
}

TEST(AudioMixerTest, EffectsEndAfterTheirSoundAndLoopingMusicStartsAgain)
{
    AudioMixer mixer;
    mixer.playMusic(constantSound(3, 100), true);
    mixer.playEffect(7, constantSound(2, 1000));
    // Two values make a frame. The effect covers the first two frames, 100 + 1000, and the music
    // plays alone after it; its fourth frame is already the first of the second round.
    EXPECT_EQ(mixFrames(mixer, 4), (std::vector<std::int16_t>{1100, 1100, 1100, 1100, 100, 100, 100, 100}));
    EXPECT_EQ(mixer.effectsPlaying(), 0u);
    // The music wrapped after its third frame and is in its second round.
    EXPECT_EQ(mixFrames(mixer, 3), std::vector<std::int16_t>(6, 100));
    EXPECT_TRUE(mixer.isMusicPlaying());
}

TEST(AudioMixerTest, MusicPlayedOnceEndsAndPausedMusicHoldsItsPlace)
{
    AudioMixer mixer;
    auto music = std::make_shared<const std::vector<std::int16_t>>(std::vector<std::int16_t>{1, 1, 2, 2, 3, 3});
    mixer.playMusic(music, false);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<std::int16_t>{1, 1}));
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<std::int16_t>{0, 0, 0, 0}));
    mixer.resumeMusic();
    // The pause used up no music, so it goes on at its second frame. Two frames are left, the
    // third one asked for is silence, and the music has then ended.
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<std::int16_t>{2, 2, 3, 3, 0, 0}));
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.playMusic(music, true);
    mixer.stopMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(AudioMixerTest, StoppingAnEffectLeavesTheOthersAndTheOldestMakesWayPastTheLimit)
{
    AudioMixer mixer;
    mixer.playEffect(1, constantSound(10, 1));
    mixer.playEffect(2, constantSound(10, 10));
    mixer.stopEffect(1);
    // No effect has the id 99, so this must change nothing and effect 2 plays on.
    mixer.stopEffect(99);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<std::int16_t>{10, 10}));

    mixer.stopEffect(2);
    // Starts one effect more than the limit. If effect 1 stayed, its 1000 would show in the sum;
    // without it the remaining voices of 1 add up to MaxEffects.
    for (unsigned id = 1; id <= AudioMixer::MaxEffects + 1; ++id)
        mixer.playEffect(id, constantSound(10, static_cast<std::int16_t>(id == 1 ? 1000 : 1)));
    EXPECT_EQ(mixer.effectsPlaying(), AudioMixer::MaxEffects);
    // Effect 1, the loud one, was the oldest.
    const std::int16_t rest = static_cast<std::int16_t>(AudioMixer::MaxEffects);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<std::int16_t>{rest, rest}));
    // An empty sound plays nothing and takes no voice.
    mixer.playEffect(50, constantSound(0, 0));
    mixer.playEffect(51, nullptr);
    EXPECT_EQ(mixer.effectsPlaying(), AudioMixer::MaxEffects);
}

} // namespace
