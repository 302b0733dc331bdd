/*
 * Keeps the latest events in a vector that grows to its capacity and then wraps, with oldest_
 * marking where reading starts.
 */
#include "engine/audio/AudioLog.h"

namespace eng {

AudioLog::AudioLog(std::size_t capacity) : capacity_(capacity)
{
    events_.reserve(capacity);
}

const AudioEvent& AudioLog::operator[](std::size_t index) const
{
    // The index must be below size(). With 4 events and oldest_ at 3, index 2 gives slot 5, which
    // wraps to 1.
    const std::size_t slot = oldest_ + index;
    return events_[slot < events_.size() ? slot : slot - events_.size()];
}

void AudioLog::clear()
{
    events_.clear();
    oldest_ = 0;
}

AudioEvent& AudioLog::next()
{
    if (events_.size() < capacity_)
        return events_.emplace_back();
    AudioEvent& slot = events_[oldest_];
    oldest_ = oldest_ + 1 == capacity_ ? 0 : oldest_ + 1;
    return slot;
}

} // namespace eng
