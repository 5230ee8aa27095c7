/*
 * Gives every caller the same store, installed or in-memory.
 */
#include "game/app/Settings.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"

engine::SavedSettings& Settings() {
    if (engine::SavedSettings* settings = engine::Director::getInstance()->getSavedSettings())
        return *settings;
    static engine::SavedSettings inMemory{""};
    // A static is initialised once, so repeated calls without a store log one line.
    static const bool reported =
        (engine::log("Settings: no saved settings installed; progress is not kept"), true);
    (void)reported;
    return inMemory;
}
