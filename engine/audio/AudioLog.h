#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class AudioOperation {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    PlayEffect,
    StopEffect,
    SetMusicVolume,
    SetEffectsVolume,
};

// One line of the audio log: what the engine asked of the sound device, and when.
struct AudioEvent {
    AudioOperation operation = AudioOperation::PlayMusic;
    std::string path = {};     // as the caller named it; empty for operations without a file
    bool loop = false;         // music only; effects never loop
    unsigned effectId = 0;     // effects only
    float volume = 0;          // volume settings only
    double time = 0;           // eng::Clock::current().monotonicSeconds() when it happened
};

// The latest events, oldest first, in a ring of fixed capacity: once full, the next event
// is written over the oldest one in place, keeping the room its path already has.
class AudioLog {
public:
    class Iterator {
    public:
        Iterator(const AudioLog& log, std::size_t index) : log_(&log), index_(index) {}
        const AudioEvent& operator*() const { return (*log_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const AudioLog* log_;
        std::size_t index_;
    };

    explicit AudioLog(std::size_t capacity);

    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    // 0 is the oldest event.
    const AudioEvent& operator[](std::size_t index) const;
    const AudioEvent& front() const { return (*this)[0]; }
    const AudioEvent& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }
    void clear();

    // The slot of the next event, now the newest: a new one, or once full the oldest one,
    // still holding what it held.
    AudioEvent& next();

private:
    std::size_t capacity_;
    std::vector<AudioEvent> events_;
    std::size_t oldest_ = 0;
};

} // namespace eng
