#include "hosts/headless/FirstFrame.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace headless {

namespace {

// The descriptor is taken as the process starts, before the game has opened a file of its own, and
// only when it is a pipe: a stray number must never make us write into the store or a socket.
int takeSignalDescriptor() {
    const char* text = std::getenv(kFirstFrameVariable);
    if (!text) return -1;
    int fd = -1;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, fd);
    if (error != std::errc() || stop != end || fd < 3) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return -1;
    // Not handed on to what the game starts (a link's browser).
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

std::atomic<int> signalDescriptor{takeSignalDescriptor()};

}  // namespace

void firstFrameDone() {
    if (signalDescriptor.load(std::memory_order_relaxed) < 0) return;
    const int fd = signalDescriptor.exchange(-1);
    if (fd < 0) return;
    // A bench that has gone away must not take the game with it: SIGPIPE is held back for the
    // write, and one it raised is taken off again.
    sigset_t pipe{}, before{};
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    static constexpr char kLine[] = "first frame\n";
    ssize_t wrote = 0;
    do {
        wrote = ::write(fd, kLine, sizeof kLine - 1);
    } while (wrote < 0 && errno == EINTR);
    if (wrote < 0 && errno == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{};
        sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(fd);
}

}  // namespace headless
