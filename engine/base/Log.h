#pragma once
// The engine's log: printf-style lines to standard error and to a ring buffer that the headless
// host dumps. Safe from any thread. A line costs its formatting only when something takes it: with
// the echo off, the ring keeps the line's format and a copy of its arguments, and lines() formats
// what it has not formatted yet.

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

class Log {
public:
    // The newest lines, oldest first, as vsnprintf would have written each (at most kLineLength
    // characters).
    static std::vector<std::string> lines();
    static void clear();
    static void setEchoToStderr(bool echo);
    static constexpr size_t kCapacity = 4096;
    static constexpr size_t kLineLength = 4095;
};

}  // namespace engine
