#pragma once
// The 67 tasks: the saved value each one measures and how its progress is read. An upgrade task
// watches a kitchen item's level and is claimed once; a count task watches a counter that only
// grows, in three stages, each claim opening the next.

enum class TaskRule {
    PlateOrFryer,          // levels 2-4
    SandwichPlateOrFryer,  // levels 1-3
    Item,                  // top level 3
    Count,                 // three stages
};

struct AchievementTask {
    int taskNo;
    const char* key;
    TaskRule rule;
    int goals[3];  // count tasks: the goal of stages 1, 2, 3
};

constexpr int kAchievementTaskCount = 67;

// The row of task n, 1..67 (clamped into the table).
const AchievementTask& FindAchievementTask(int n);
// A count task's stage s (1..3): the counter value the stage starts from, the sum of the goals
// before it.
int StageOffset(const AchievementTask& task, int stage);
int StageGoal(const AchievementTask& task, int stage);
