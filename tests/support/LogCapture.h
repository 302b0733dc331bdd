#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

// Collects the engine's and the game's log lines while alive and puts the previous sink back
// when it goes. Lines may come from any thread, so every read returns a copy.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(level, line);
        });
    }
    ~LogCapture() { eng::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line, whatever its level.
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> every;
        for (const auto& entry : lines_)
            every.push_back(entry.second);
        return every;
    }
    std::vector<std::string> errors() const { return linesOf(eng::LogLevel::Error); }
    std::vector<std::string> warnings() const { return linesOf(eng::LogLevel::Warning); }

    // True when a line of any level holds `fragment`.
    bool contains(const std::string& fragment) const
    {
        for (const std::string& line : lines())
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    // Every line, one a line, for a failure message.
    std::string all() const
    {
        std::string text;
        for (const std::string& line : lines())
            text += line + "\n";
        return text;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    std::vector<std::string> linesOf(eng::LogLevel level) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> chosen;
        for (const auto& [lineLevel, line] : lines_)
            if (lineLevel == level)
                chosen.push_back(line);
        return chosen;
    }

    mutable std::mutex mutex_;
    std::vector<std::pair<eng::LogLevel, std::string>> lines_;
    eng::LogSink previous_;
};
