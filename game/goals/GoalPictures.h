#pragma once
// What the goal boards draw for a goal kind and a condition: picture, node name and sentences.

#include "game/goals/StageGoal.h"

struct GoalLook {
    TargetKind kind;
    const char* picture;
    const char* sentence;  // formatted with the goal number
};

struct ConditionLook {
    LevelCondition condition;
    const char* picture;
    const char* name;
    const char* hint;
};

// The look of the published goal kind (isCoinTarget, isPlateTarget, isLikeTarget, first true one),
// or null when none is published.
const GoalLook* PublishedGoalLook();
// The look of a condition, or null for None.
const ConditionLook* FindConditionLook(LevelCondition condition);
