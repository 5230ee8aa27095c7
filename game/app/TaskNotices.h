#pragma once
// The tasks due for their notice on the level map: reached ("isTaskDone%d" true) and not yet
// announced ("Alert_Open%d" false), lowest first.

#include "game/app/StoreWriteMark.h"

// The lowest task due, or 0 when none is: two reads a task.
int LowestPendingTask(const engine::SavedSettings& settings);

// The same for a screen that asks every frame. A look that found none is remembered with the
// store's write count: until anything is written (TaskCounter, an upgrade, a claim, a script's
// set, another thread), the next look reads no key. A task made due before the store opened (an
// earlier run) is found by the first look.
class PendingTaskWatch {
public:
    int lowest(const engine::SavedSettings& settings);

private:
    StoreWriteMark noneSince_;  // the last look that found none
};
