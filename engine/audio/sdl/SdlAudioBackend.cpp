/*
 * Plays sound through an SDL audio device whose callback pulls samples from the mixer. open sets
 * up the subsystem and the device, and the destructor takes them down in the opposite order. Files
 * are decoded to the mixer's format on the calling thread; effects are then kept by path, while
 * music is decoded on each play. The callback runs on SDL's own thread, so every other use of the
 * mixer holds a DeviceLock.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr int Channels = 2;
// 1024 frames a callback: 23 ms of sound, short enough that a tap is heard at once.
constexpr Uint16 FramesPerCallback = 1024;

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio: no sound device (%s); the game plays silent", SDL_GetError());
        return nullptr;
    }
    // Made before the device, because the callback needs its address. device_ stays 0 until the
    // open succeeds, which tells the destructor that there is nothing to close.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0));
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Channels;
    wanted.samples = FramesPerCallback;
    wanted.callback = &SdlAudioBackend::fill;
    // SDL keeps this bare pointer, so the backend must stay at the same address until its device
    // is closed.
    wanted.userdata = backend.get();
    // No changes allowed: SDL converts to whatever the device plays.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (backend->device_ == 0) {
        logWarning("audio: the sound device does not open (%s); the game plays silent", SDL_GetError());
        // Needed here because the destructor does nothing while device_ is 0; it balances the
        // SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    logInfo("audio: playing through SDL's %s driver", SDL_GetCurrentAudioDriver());
    // SDL opens devices paused; the callback starts only with this call.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (device_ == 0)
        return;
    // Closing comes first: once it returns the callback no longer runs, so the mixer can be
    // destroyed after it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::fill(void* backend, Uint8* stream, int bytes)
{
    // SDL holds the device's lock around this call.
    auto* self = static_cast<SdlAudioBackend*>(backend);
    // SDL counts in bytes and the mixer in frames of 4 bytes, two 16-bit samples: 4096 bytes are
    // 1024 frames.
    self->mixer_.mix(reinterpret_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(bytes) / (Channels * sizeof(std::int16_t)));
}

// Loads a WAV file and converts it to 16-bit stereo at SampleRate. Gives null, after a warning,
// when the file cannot be read or converted.
AudioMixer::Sound SdlAudioBackend::decode(const std::string& fullPath)
{
    SDL_AudioSpec fileSpec{};
    Uint8* fileSamples = nullptr;
    Uint32 fileBytes = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &fileSpec, &fileSamples, &fileBytes)) {
        logWarning("audio: %s is not a sound SDL reads (%s); nothing plays", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT conversion;
    std::vector<Uint8> converted;
    // Negative when SDL cannot convert this format; converted then stays empty and is caught
    // below.
    const int built = SDL_BuildAudioCVT(&conversion, fileSpec.format, fileSpec.channels, fileSpec.freq, AUDIO_S16SYS,
                                        Channels, SampleRate);
    if (built >= 0) {
        // SDL converts in place and may need more room on the way than the source takes, so the
        // buffer is enlarged by len_mult before the samples are copied in.
        converted.resize(static_cast<std::size_t>(fileBytes) * static_cast<std::size_t>(conversion.len_mult));
        std::memcpy(converted.data(), fileSamples, fileBytes);
        conversion.buf = converted.data();
        conversion.len = static_cast<int>(fileBytes);
        if (conversion.needed && SDL_ConvertAudio(&conversion) != 0)
            converted.clear();
        else
            converted.resize(conversion.needed ? static_cast<std::size_t>(conversion.len_cvt) : fileBytes);
    }
    // The loaded samples are SDL's to free, and both the converted and the failed case pass
    // through here.
    SDL_FreeWAV(fileSamples);
    if (converted.empty()) {
        logWarning("audio: %s cannot be converted for the device (%s); nothing plays", fullPath.c_str(),
                   SDL_GetError());
        return nullptr;
    }
    // Whole stereo frames only.
    auto samples = std::make_shared<std::vector<std::int16_t>>(converted.size() / (Channels * sizeof(std::int16_t)) * Channels);
    // Copies only what the rounding kept: 10 converted bytes hold 2 whole frames, so 4 samples, or
    // 8 bytes, are taken.
    std::memcpy(samples->data(), converted.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop)
{
    // Decoded before the lock is taken, so the device never waits for the file.
    AudioMixer::Sound music = decode(fullPath);
    // The lock lasts to the end of the scope. Music that failed to decode is passed on as null,
    // which silences the previous piece.
    const DeviceLock lock(device_);
    mixer_.playMusic(std::move(music), loop);
}

void SdlAudioBackend::stopMusic()
{
    const DeviceLock lock(device_);
    mixer_.stopMusic();
}

void SdlAudioBackend::pauseMusic()
{
    const DeviceLock lock(device_);
    mixer_.pauseMusic();
}

void SdlAudioBackend::resumeMusic()
{
    const DeviceLock lock(device_);
    mixer_.resumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const
{
    // Even this read needs the lock, since the callback moves the music's position.
    const DeviceLock lock(device_);
    return mixer_.isMusicPlaying();
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& fullPath)
{
    // Each path is decoded once, on its first play. A failure is stored as null, so a bad file is
    // neither read nor warned about again. The callback does not touch this map, so it is used
    // without the lock.
    auto known = effects_.find(fullPath);
    if (known == effects_.end())
        known = effects_.emplace(fullPath, decode(fullPath)).first;
    if (!known->second)
        return;
    const DeviceLock lock(device_);
    // The mixer shares the decoded samples with the map, so playing one effect many times over
    // copies no sound data.
    mixer_.playEffect(id, known->second);
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    const DeviceLock lock(device_);
    mixer_.stopEffect(id);
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    const DeviceLock lock(device_);
    mixer_.setMusicVolume(volume);
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    const DeviceLock lock(device_);
    mixer_.setEffectsVolume(volume);
}

} // namespace eng
