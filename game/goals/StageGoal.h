#pragma once
// The goal of one stage: what the player must collect and how much, whether it earns the level's
// key, whether it runs against a clock, and its extra fail conditions.

#include <array>

// Goal kinds and conditions carry the picture number that the goal boards draw for them.
enum class TargetKind { Coin = 2, Plate = 3, Like = 4 };
enum class LevelCondition { None = 0, Timer = 1, Dustbin = 5, Burn = 6, Angry = 7 };

struct StageGoal {
    TargetKind kind = TargetKind::Coin;
    int target = 0;      // coins, dishes or likes to reach
    bool key = false;    // winning the stage earns the level's key
    bool timer = false;  // the stage runs against a clock; then Timer is condition 1
    int conditionCount = 0;
    // Condition 1 and 2 (the slots of isCondition1Fail and isCondition2Fail); the first
    // conditionCount are valid, the others None.
    std::array<LevelCondition, 2> conditions{};
};
