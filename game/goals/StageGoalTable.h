#pragma once
// The goals of all 435 stages: 145 levels of three stages in five restaurants, each level with
// one key stage. Restaurant 1..5, level within the restaurant 1..25 (1..35 in restaurants 4 and 5),
// stage 1..3.

#include <optional>

#include "game/goals/StageGoal.h"

class StageGoalTable {
public:
    // Levels of a restaurant: 25 or 35; 0 for a number that names no restaurant.
    static int levelCount(int restaurant);
    // The goal of a stage, or none when the triple lies outside the table.
    static std::optional<StageGoal> find(int restaurant, int level, int stage);
    // The stage 1..3 that earns the level's key, or none when the level is not in the table.
    static std::optional<int> keyStage(int restaurant, int level);
};

// Writes every stage's goal number into LevelTarget[restaurant][level][stage]; the rest stays as it is.
void FillLevelTarget();
