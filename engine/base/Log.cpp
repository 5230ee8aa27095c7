#include "engine/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::string>& ring() {
    static std::deque<std::string> r;
    return r;
}
bool echo = true;
}  // namespace

void logv(const char* format, va_list args) {
    char buffer[4096];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(logMutex());
    if (echo) fprintf(stderr, "%s\n", buffer);
    auto& r = ring();
    r.emplace_back(buffer);
    if (r.size() > Log::kCapacity) r.pop_front();
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

std::vector<std::string> Log::lines() {
    std::lock_guard lock(logMutex());
    return {ring().begin(), ring().end()};
}

void Log::clear() {
    std::lock_guard lock(logMutex());
    ring().clear();
}

void Log::setEchoToStderr(bool e) {
    std::lock_guard lock(logMutex());
    echo = e;
}

}  // namespace engine
