/*
 * Formats printf-style lines and hands them to the installed sink, or to standard error when there
 * is none. The log functions wrap their arguments in a va_list and meet in emit, which formats
 * outside the lock and delivers inside it, so lines from several threads come out one at a time.
 * setLogSink changes the sink under the same mutex and updates the flag that lets emit skip
 * formatting.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {

// Logging is allowed from the network threads too, so the sink is guarded.
std::mutex sinkMutex;
// Guarded by sinkMutex; empty means standard error.
LogSink currentSink;
// Read without the lock: a line that races a change of sink may still be formatted, never lost
// to a sink that keeps lines.
std::atomic<bool> discarding{false};

using LineFunction = void (*)(LogLevel, const std::string&);

void discardLine(LogLevel, const std::string&) {}

// target() answers only for the exact stored type, so a lambda that merely calls discardLine is
// not recognised and still receives formatted lines.
bool isDiscarding(const LogSink& sink)
{
    const LineFunction* target = sink.target<LineFunction>();
    return target && *target == &discardLine;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list arguments)
{
    if (discarding.load(std::memory_order_relaxed))
        return;
    // Measuring uses up a va_list, so it works on a copy and leaves the original for the real
    // formatting.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return;
    // One more than the length for the terminator: "hp 42" measures 5, needs 6 bytes and becomes a
    // line of 5.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    std::string line(buffer.data(), static_cast<size_t>(length));

    std::lock_guard<std::mutex> lock(sinkMutex);
    if (currentSink) {
        // Called with the mutex held, which is not recursive: a sink must neither log nor call
        // setLogSink.
        currentSink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s%s", levelName(level), line.c_str(),
                 line.empty() || line.back() != '\n' ? "\n" : "");
}

} // namespace

void log(LogLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    emit(level, format, arguments);
    va_end(arguments);
}

// A variadic function cannot pass its "..." on, so each level needs these va_list steps itself.
#define ENG_DEFINE_LEVEL_LOG(name, level) \
    void name(const char* format, ...) \
    { \
        va_list arguments; \
        va_start(arguments, format); \
        emit(level, format, arguments); \
        va_end(arguments); \
    }

ENG_DEFINE_LEVEL_LOG(logDebug, LogLevel::Debug)
ENG_DEFINE_LEVEL_LOG(logInfo, LogLevel::Info)
ENG_DEFINE_LEVEL_LOG(logWarning, LogLevel::Warning)
ENG_DEFINE_LEVEL_LOG(logError, LogLevel::Error)

#undef ENG_DEFINE_LEVEL_LOG

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex);
    LogSink previous = std::move(currentSink);
    currentSink = std::move(sink);
    discarding.store(isDiscarding(currentSink), std::memory_order_relaxed);
    return previous;
}

LogSink discardingLogSink()
{
    return LogSink(&discardLine);
}

void reportAssertion(const char* file, const char* function, int line, const char* message)
{
    log(LogLevel::Error, "Assert failed: %s (%s, %s, line %d)", message, file, function, line);
}

} // namespace eng
