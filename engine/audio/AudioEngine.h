#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLog.h"

namespace eng {

// Background music (one piece at a time) and sound effects (each played once). Paths are
// found through eng::FileUtils; a file that is missing plays nothing, with a warning.
//
// Every operation that reaches the device is written to the audio log, which tests read;
// it keeps the latest LogCapacity events. Until a sound backend is installed nothing is
// heard. Main thread only.
class AudioEngine {
public:
    static constexpr std::size_t LogCapacity = 512;

    static AudioEngine& getInstance();
    // Drops the singleton (and its backend) so the next getInstance starts silent and empty.
    static void resetInstance();

    AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces the current music, also when the new file is missing: then there is none.
    void playBackgroundMusic(const std::string& path, bool loop);
    // Stops the music and releases its data; always passed on, playing or not.
    void stopBackgroundMusic();
    // Pause acts only on playing music, resume only on paused music.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Plays the file once. Returns the effect's id, or 0 when nothing plays.
    unsigned playEffect(const std::string& path);
    // Ids that were never handed out are ignored.
    void stopEffect(unsigned id);

    // Clamped to 0..1; a value that is not a number is refused and the volume kept.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Null makes the engine silent again. A new backend gets the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    const AudioLog& audioLog() const { return log_; }
    void clearAudioLog() { log_.clear(); }

private:
    enum class MusicState { Stopped, Playing, Paused };

    // The full path of an existing file, or null (with a warning) when there is none. The
    // path stays valid until the next resolve.
    const std::string* resolve(const std::string& path, const char* kind);
    void record(AudioEvent event);
    bool clampVolume(float& volume, const char* kind) const;

    std::unique_ptr<AudioBackend> backend_;
    MusicState musicState_ = MusicState::Stopped;
    unsigned lastEffectId_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    AudioLog log_{LogCapacity};
    // Full paths of the relative names found, as FileUtils keeps them until its lookup
    // revision moves: a battle plays the same few effects on every shot.
    std::unordered_map<std::string, std::string> resolvedPaths_;
    unsigned long resolvedAt_ = 0;
    // The latest absolute name found, which FileUtils checks anew on every lookup.
    std::string absolutePath_;
};

} // namespace eng
