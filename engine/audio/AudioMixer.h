#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// Mixes the game's sounds into interleaved 16-bit stereo: one music voice, looping or played
// once and pausable, and up to MaxEffects effect voices, each played once. Sounds come decoded
// in the output's format and are shared, so a battle's hundredth shot decodes nothing.
// Not locked: the sound device's owner guards it against its mixing thread.
class AudioMixer {
public:
    // Interleaved left and right samples.
    using Sound = std::shared_ptr<const std::vector<std::int16_t>>;
    // Past this many effects at once the oldest one stops for the newest.
    static constexpr std::size_t MaxEffects = 32;

    void playMusic(Sound sound, bool loop);
    void stopMusic();
    void pauseMusic() { musicPaused_ = true; }
    void resumeMusic() { musicPaused_ = false; }
    // False when there is no music, it is paused, or music played once has ended.
    bool isMusicPlaying() const;

    void playEffect(unsigned id, Sound sound);
    void stopEffect(unsigned id);
    std::size_t effectsPlaying() const { return effects_.size(); }

    // 0 (silent) to 1.
    void setMusicVolume(float volume) { musicGain_ = gainOf(volume); }
    void setEffectsVolume(float volume) { effectsGain_ = gainOf(volume); }

    // Writes `frames` stereo frames (2 x frames samples) of everything playing, moving every
    // voice on; finished effects are dropped.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        unsigned id = 0;
        Sound sound;
        std::size_t position = 0;  // next sample
    };

    // Volume as a fixed-point factor of GainOne; small enough that MaxEffects + 1 loud voices
    // cannot overflow the 32-bit sum.
    static constexpr std::int32_t GainOne = 1 << 8;
    static std::int32_t gainOf(float volume);
    // Adds the voice's next samples, scaled, to the sum; returns false once it has ended.
    bool addVoice(Voice& voice, std::int32_t gain, bool loop, std::size_t samples);

    Voice music_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    std::vector<Voice> effects_;
    std::int32_t musicGain_ = GainOne;
    std::int32_t effectsGain_ = GainOne;
    // The sum of one mix before it is clipped to 16 bits; kept for its room.
    std::vector<std::int32_t> sum_;
};

} // namespace eng
