#pragma once

#include <string>

namespace eng {

// The sound device the audio engine drives. The engine has already resolved every path to
// an existing file and keeps the play state itself; a backend only makes the sound. With no
// backend installed the engine stays silent and only keeps its audio log.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces whatever music was playing.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    // Stops the music and frees its decoded data.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once music that does not loop has played to its end.
    virtual bool isMusicPlaying() const = 0;

    // Plays the file once; the id is the engine's and names the effect in stopEffect.
    virtual void playEffect(unsigned id, const std::string& fullPath) = 0;
    virtual void stopEffect(unsigned id) = 0;

    // 0 (silent) to 1.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace eng
