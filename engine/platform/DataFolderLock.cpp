#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr const char* kLockName = "game.lock";
}

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kLockName).string();
    // Not handed to a program the game starts (a link opener): it would keep the folder after the game.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fd_ = folder.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // a lock file the game cannot write still locks: a read-only folder is shared no better
    if (fd_ < 0 && !folder.empty() && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd_ < 0) {
        problem_ = "cannot open the lock of the data folder " + folder + ": " +
                   (folder.empty() ? std::string("no folder") : std::strerror(errno));
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::InUse;
        problem_ = "the data folder " + folder + " is in use by another game";
    } else {
        problem_ = "cannot lock the data folder " + folder + ": " + std::strerror(error);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
