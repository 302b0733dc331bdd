/*
 * Formats each log line into a fixed buffer and hands it to the installed sink, or prints it to
 * standard error when none is set.
 */
#include "pomelo/PomeloLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace pomelo {

namespace {

std::atomic<LogSink> currentSink{nullptr};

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

} // namespace

LogSink setLogSink(LogSink sink)
{
    return currentSink.exchange(sink);
}

void log(LogLevel level, const char* format, ...)
{
    // Lines are short (routes, ids, reasons); longer ones are cut rather than allocated.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);

    // Loaded once, so a setLogSink on another thread cannot turn the pointer null between the test
    // and the call.
    const LogSink sink = currentSink.load();
    if (sink) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[pomelo %s] %s\n", levelName(level), line);
}

} // namespace pomelo
