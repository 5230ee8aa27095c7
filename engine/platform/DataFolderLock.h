#pragma once
// One game holds its data folder alone: an exclusive lock on the folder itself, taken before the saved
// settings open and given back by the system when the process ends, a kill included. The hosts take it
// and refuse the game unless it is held; a store opened beside the game (a reader, a tool) does not.

#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,        // this game has the folder
        InUse,       // another game has it
        Unavailable  // it cannot be taken (no folder, no access, no locks there): no game may run on it
    };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // One line naming the folder when the lock is not held ("the data folder DIR is in use by another
    // game", "cannot lock the data folder DIR: REASON"); empty when it is.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace engine
