#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) {
    if (folder.empty()) {
        problem_ = "cannot lock the data folder: no folder";
        return;
    }
    // The folder's own descriptor: no file inside it (deleted, replaced, a link, another owner's) can
    // undo the lock, and a "game.lock" an older build left there is never opened. Not handed to a
    // program the game starts (a link opener): it would keep the folder after the game.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    if (fd_ >= 0) ::close(fd_);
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
