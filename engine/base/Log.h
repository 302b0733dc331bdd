#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Every diagnostic of the engine and the game goes through here. By default lines go to
// standard error; tests and the desktop shell may install their own sink.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; an empty sink restores the default. Returns the previous one.
LogSink setLogSink(LogSink sink);

// A sink that keeps no line. While it is installed lines are not even formatted: a headless
// battle logs every hit and keeps none.
LogSink discardingLogSink();

// A failed check is logged with its place and execution goes on: the game never aborts on one.
void reportAssertion(const char* file, const char* function, int line, const char* message);

} // namespace eng

#define ENG_ASSERT(condition, message) \
    do { \
        if (!(condition)) ::eng::reportAssertion(__FILE__, __func__, __LINE__, (message)); \
    } while (false)
