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
    if (!noneSince_.moved(settings)) return 0;
    const int task = LowestPendingTask(settings);
    // a task found is looked for again next time: its notice may not be taken yet
    if (task != 0) noneSince_.forget();
    return task;
}
