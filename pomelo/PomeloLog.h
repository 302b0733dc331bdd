#pragma once

namespace pomelo {

enum class LogLevel { Debug, Info, Warning, Error };

// The client reports what went wrong on the wire (a refused connect, a protocol error, a
// dropped message) as log lines. By default they go to standard error; the game installs a
// sink that forwards them to its own log. The sink is called from any thread, one line at a
// time, and must not call back into a client.
using LogSink = void (*)(LogLevel level, const char* line);

// Replaces the sink; null restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace pomelo
