/*
 * Swaps a static function in as the pomelo log sink and gathers its lines in function-local
 * statics behind one mutex, which the searches lock too. The lines belong to the class, not to an
 * object, so each new capture empties what an earlier one gathered, and nested captures must end
 * in reverse order to put the right sink back.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "pomelo/PomeloLog.h"

// Collects the client's log lines while alive, so a test can check why a connection closed.
class PomeloLogCapture {
public:
    PomeloLogCapture() { previous_ = pomelo::setLogSink(&PomeloLogCapture::collect); clear(); }
    ~PomeloLogCapture() { pomelo::setLogSink(previous_); }
    PomeloLogCapture(const PomeloLogCapture&) = delete;
    PomeloLogCapture& operator=(const PomeloLogCapture&) = delete;

    // Lines are searched one by one, so a fragment that spans two of them is not found.
    bool contains(const std::string& fragment) const
    {
        std::lock_guard<std::mutex> lock(mutex());
        for (const std::string& line : lines())
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::string all() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        std::string text;
        for (const std::string& line : lines())
            text += line + "\n";
        return text;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> instance;
        return instance;
    }
    static void collect(pomelo::LogLevel, const char* line)
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().push_back(line);
    }
    static void clear()
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().clear();
    }

    pomelo::LogSink previous_ = nullptr;
};
