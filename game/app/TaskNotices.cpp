#include "game/app/TaskNotices.h"

#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameConstants.h"
#include "game/app/Text.h"

namespace {

// The saved keys of a task's flags, made once.
struct TaskKeys {
    std::string done, announced;
};
const TaskKeys& taskKeys(int task) {
    static const std::vector<TaskKeys> keys = [] {
        std::vector<TaskKeys> all(kTaskCount + 1);
        for (int t = 1; t <= kTaskCount; ++t)
            all[t] = {Format("isTaskDone%d", t), Format("Alert_Open%d", t)};
        return all;
    }();
    return keys[task];
}

}  // namespace

int LowestPendingTask(const engine::SavedSettings& settings) {
    for (int task = 1; task <= kTaskCount; ++task) {
        const TaskKeys& keys = taskKeys(task);
        if (settings.getBoolForKey(keys.done) && !settings.getBoolForKey(keys.announced)) return task;
    }
    return 0;
}

int PendingTaskWatch::lowest(const engine::SavedSettings& settings) {
    // the count is taken before the look: a write during it is seen by the next one
    const uint64_t writes = settings.writeCount();
    if (noneIn_ == &settings && noneAtWrite_ == writes) return 0;
    const int task = LowestPendingTask(settings);
    noneIn_ = task == 0 ? &settings : nullptr;
    noneAtWrite_ = writes;
    return task;
}
