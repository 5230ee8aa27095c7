#pragma once
// The engine's log: printf-style lines to standard error and to a ring buffer that the headless
// host dumps. Safe from any thread.

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

class Log {
public:
    static std::vector<std::string> lines();
    static void clear();
    static void setEchoToStderr(bool echo);
    static constexpr size_t kCapacity = 4096;
};

}  // namespace engine
