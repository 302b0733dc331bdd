#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

// The sound device through SDL's audio: 44.1 kHz 16-bit stereo, mixed by AudioMixer on SDL's
// audio thread. Files are WAV data of any layout SDL reads, converted once to the device's
// format; effects stay decoded by path for the next play, music is dropped when it stops.
// SDL picks the driver (SDL_AUDIODRIVER names one, e.g. "disk" writes the samples to a file).
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int SampleRate = 44100;

    // Null, with a warning, when SDL has no audio device to open: the game then stays silent.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(unsigned id, const std::string& fullPath) override;
    void stopEffect(unsigned id) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    // Holds the device's lock, so the mixing thread never sees the mixer half changed.
    class DeviceLock {
    public:
        explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    explicit SdlAudioBackend(SDL_AudioDeviceID device) : device_(device) {}
    static void fill(void* backend, Uint8* stream, int bytes);
    // The file's samples in the device's format; null (logged) when SDL cannot read it.
    static AudioMixer::Sound decode(const std::string& fullPath);

    SDL_AudioDeviceID device_;
    AudioMixer mixer_;
    std::unordered_map<std::string, AudioMixer::Sound> effects_;
};

} // namespace eng
