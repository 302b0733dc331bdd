/*
 * Sums all sounding voices into 32-bit integers, then scales and clips the result to 16 bits. The
 * play and stop methods only set up or drop voices; mix does the work, and through addVoice moves
 * each voice's position on. Calls must not overlap, since they share the voices and sum_.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::int32_t AudioMixer::gainOf(float volume)
{
    // Rounds to the nearest step of 1/256: a volume of 0.5 becomes 128.
    return static_cast<std::int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * GainOne));
}

void AudioMixer::playMusic(Sound sound, bool loop)
{
    music_ = {0, std::move(sound), 0};
    musicLoops_ = loop;
    musicPaused_ = false;
}

void AudioMixer::stopMusic()
{
    music_ = {};
    musicPaused_ = false;
}

bool AudioMixer::isMusicPlaying() const
{
    return music_.sound && !musicPaused_ && music_.position < music_.sound->size();
}

void AudioMixer::playEffect(unsigned id, Sound sound)
{
    if (!sound || sound->empty())
        return;
    // Effects are appended as they start, so the first is the oldest.
    if (effects_.size() == MaxEffects)
        effects_.erase(effects_.begin());
    effects_.push_back({id, std::move(sound), 0});
}

void AudioMixer::stopEffect(unsigned id)
{
    std::erase_if(effects_, [id](const Voice& voice) { return voice.id == id; });
}

bool AudioMixer::addVoice(Voice& voice, std::int32_t gain, bool loop, std::size_t samples)
{
    // The sound must not be null: mix checks the music, and playEffect refuses null effects.
    const std::vector<std::int16_t>& data = *voice.sound;
    std::size_t written = 0;
    // Each pass copies one unbroken run. A looping sound of 6 samples at position 4, asked for 8,
    // adds runs of 2 and 6 and is back at 0. An empty sound adds nothing, so looping it cannot
    // hang.
    while (written < samples && voice.position < data.size()) {
        const std::size_t run = std::min(samples - written, data.size() - voice.position);
        const std::int16_t* from = data.data() + voice.position;
        std::int32_t* to = sum_.data() + written;
        for (std::size_t index = 0; index < run; ++index)
            to[index] += from[index] * gain;
        written += run;
        voice.position += run;
        if (loop && voice.position == data.size())
            voice.position = 0;
    }
    return voice.position < data.size();
}

void AudioMixer::mix(std::int16_t* out, std::size_t frames)
{
    const std::size_t samples = frames * 2;
    // Sized and zeroed before any voice is added, because addVoice writes through the raw pointer.
    sum_.assign(samples, 0);
    // Silenced music goes on in time, as a voice turned down would.
    if (music_.sound && !musicPaused_)
        addVoice(music_, musicGain_, musicLoops_, samples);
    // Each voice is mixed while it is tested, so one that ends now is still heard to its last
    // sample before it is dropped.
    std::erase_if(effects_, [&](Voice& voice) { return !addVoice(voice, effectsGain_, false, samples); });
    // Dividing by GainOne undoes the gain's scale. Two samples of 30000 at full volume come to
    // 60000 and are clipped to 32767.
    for (std::size_t index = 0; index < samples; ++index)
        out[index] = static_cast<std::int16_t>(std::clamp(sum_[index] / GainOne, -32768, 32767));
}

} // namespace eng
