/*
 * Keeps the play state, volumes and log of the game's audio, and passes each accepted request on
 * to the backend if there is one. Play requests first go through resolve, which turns a name into
 * a full path and remembers the relative ones; a name that is not found never reaches the backend.
 * State and log are updated with or without a backend, so callers see much the same behaviour when
 * silent. Volumes are kept here too, so that setBackend can hand them to a new device.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot()
{
    // Built on first use and shared by getInstance and resetInstance. After a reset, references
    // from an earlier getInstance dangle, so callers should not keep them across one.
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

} // namespace

AudioEngine& AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<AudioEngine>();
    return *instance;
}

void AudioEngine::resetInstance()
{
    instanceSlot().reset();
}

AudioEngine::AudioEngine() = default;

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    const std::string* fullPath = resolve(path, "music");
    if (!fullPath) {
        // A missing file still ends the current music. When none is on, nothing is sent or logged.
        if (musicState_ != MusicState::Stopped)
            stopBackgroundMusic();
        return;
    }
    if (backend_)
        backend_->playMusic(*fullPath, loop);
    musicState_ = MusicState::Playing;
    record({.operation = AudioOperation::PlayMusic, .path = path, .loop = loop});
}

void AudioEngine::stopBackgroundMusic()
{
    if (backend_)
        backend_->stopMusic();
    musicState_ = MusicState::Stopped;
    record({.operation = AudioOperation::StopMusic});
}

void AudioEngine::pauseBackgroundMusic()
{
    if (musicState_ != MusicState::Playing)
        return;
    if (backend_)
        backend_->pauseMusic();
    musicState_ = MusicState::Paused;
    record({.operation = AudioOperation::PauseMusic});
}

void AudioEngine::resumeBackgroundMusic()
{
    if (musicState_ != MusicState::Paused)
        return;
    if (backend_)
        backend_->resumeMusic();
    musicState_ = MusicState::Playing;
    record({.operation = AudioOperation::ResumeMusic});
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // musicState_ stays Playing when music that does not loop runs out, so the backend is asked as
    // well. With no backend such music counts as playing until it is stopped or paused.
    return musicState_ == MusicState::Playing && (!backend_ || backend_->isMusicPlaying());
}

unsigned AudioEngine::playEffect(const std::string& path)
{
    const std::string* fullPath = resolve(path, "sound effect");
    if (!fullPath)
        return 0;
    // Incremented before use, so the first id is 1 and 0 stays free to mean that nothing plays.
    const unsigned id = ++lastEffectId_;
    if (backend_)
        backend_->playEffect(id, *fullPath);
    // Written field by field into the recycled event, whose path keeps its room: every shot in
    // a battle plays an effect.
    AudioEvent& event = log_.next();
    // The slot may still hold an older event, so every field has to be set here; one left out
    // would show that event's value.
    event.operation = AudioOperation::PlayEffect;
    event.path.assign(path);
    event.loop = false;
    event.effectId = id;
    event.volume = 0;
    event.time = Clock::current().monotonicSeconds();
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    // After three effects, ids 1 to 3 pass and 4 is ignored. An effect that has already ended
    // still passes and is logged.
    if (id == 0 || id > lastEffectId_)
        return;
    if (backend_)
        backend_->stopEffect(id);
    record({.operation = AudioOperation::StopEffect, .effectId = id});
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Clamps the local copy in place, so the stored value, the backend and the log all get the
    // same clamped volume.
    if (!clampVolume(volume, "music"))
        return;
    musicVolume_ = volume;
    if (backend_)
        backend_->setMusicVolume(volume);
    record({.operation = AudioOperation::SetMusicVolume, .volume = volume});
}

void AudioEngine::setEffectsVolume(float volume)
{
    if (!clampVolume(volume, "effects"))
        return;
    effectsVolume_ = volume;
    if (backend_)
        backend_->setEffectsVolume(volume);
    record({.operation = AudioOperation::SetEffectsVolume, .volume = volume});
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The previous backend is destroyed here, before the new one is given its volumes.
    backend_ = std::move(backend);
    if (!backend_)
        return;
    // A device installed late plays at the volumes already set.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

const std::string* AudioEngine::resolve(const std::string& path, const char* kind)
{
    // Read before the lookup, so a change made meanwhile drops what the lookup found.
    const unsigned long revision = FileUtils::lookupRevision();
    // Paths found under another revision may no longer hold, so all of them are dropped together.
    if (revision != resolvedAt_) {
        resolvedPaths_.clear();
        resolvedAt_ = revision;
    }
    const auto known = resolvedPaths_.find(path);
    if (known != resolvedPaths_.end())
        return &known->second;

    std::string fullPath = path.empty() ? "" : FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logWarning("audio: no %s file \"%s\"; nothing plays", kind, path.c_str());
        return nullptr;
    }
    // An absolute name is kept out of the map, so every call looks it up afresh; the next one
    // overwrites this single slot, which is why the returned pointer is short-lived. front() is
    // valid because an empty path has returned above.
    if (path.front() == '/') {
        absolutePath_ = std::move(fullPath);
        return &absolutePath_;
    }
    return &resolvedPaths_.emplace(path, std::move(fullPath)).first->second;
}

void AudioEngine::record(AudioEvent event)
{
    // Stamped here, so callers leave the time out. The whole slot is then replaced, and fields a
    // caller did not name fall back to their defaults.
    event.time = Clock::current().monotonicSeconds();
    log_.next() = std::move(event);
}

bool AudioEngine::clampVolume(float& volume, const char* kind) const
{
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would let it
    // through.
    if (std::isnan(volume)) {
        logWarning("audio: %s volume is not a number; kept at its value", kind);
        return false;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

} // namespace eng
