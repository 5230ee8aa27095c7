#pragma once
// Whether a store was written since the last look: a frame that keeps what it read from the store
// asks this before it reads again, so a frame without writes reads no key.

#include <cstdint>

namespace engine {
class SavedSettings;
}

class StoreWriteMark {
public:
    // True on the first look, for another store, or after any change of a value since the last look;
    // each call remembers the store's write count as of its start, so a write during the read that
    // follows is seen by the next call.
    bool moved(const engine::SavedSettings& settings);
    // The next look is true whatever was written.
    void forget() { store_ = nullptr; }

private:
    const engine::SavedSettings* store_ = nullptr;
    uint64_t writes_ = 0;
};
