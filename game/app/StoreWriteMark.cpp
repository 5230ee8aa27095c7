/*
 * Compares the store's address and write count with the remembered pair, then remembers the new
 * one.
 */
#include "game/app/StoreWriteMark.h"

#include "engine/platform/SavedSettings.h"

bool StoreWriteMark::moved(const engine::SavedSettings& settings) {
    const uint64_t writes = settings.writeCount();
    const bool moved = store_ != &settings || writes_ != writes;
    store_ = &settings;
    writes_ = writes;
    return moved;
}
