/*
 * Finds tutorials by a linear search of the shared table and reads or writes their done keys in
 * the saved settings.
 */
#include "game/app/TutorialTable.h"

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"

const TutorialRow* TutorialOf(int restaurant, int level) {
    for (const TutorialRow& row : kTutorials)
        if (row.restaurant == restaurant && row.level == level) return &row;
    return nullptr;
}

const TutorialRow* PendingTutorial(int restaurant, int level) {
    const TutorialRow* row = TutorialOf(restaurant, level);
    // Null means either that the level has no tutorial or that its tutorial is already done; the
    // caller cannot tell which.
    return row && !Settings().getBoolForKey(row->doneKey) ? row : nullptr;
}

void FinishTutorialsBefore(engine::SavedSettings& settings, int globalLevel) {
    for (const TutorialRow& row : kTutorials)
        if (ToGlobalLevel(row.restaurant, row.level) < globalLevel) settings.setBoolForKey(row.doneKey, true);
}
