#pragma once
// The goal board of the level-failed page: the number reached, "/", the goal number, the goal
// kind's picture and the stage's conditions, each with a mark that pulses when it broke.

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelFailedGoalBoard {
public:
    // Draws the board of the current stage on the panel. The digit shifts are indexed by the
    // number of characters of a number's text, [1..4].
    void build(engine::Sprite* panel, const int (&digitShiftLeft)[5], const int (&digitShiftRight)[5]);

    engine::Label* GoalReachedLabel = nullptr;
    engine::Label* GoalSlashLabel = nullptr;
    engine::Label* GoalTargetLabel = nullptr;
    engine::Sprite* GoalIcon = nullptr;
    engine::Sprite* ConditionIcon[3] = {};  // [1..2]
    engine::Sprite* ConditionMark[3] = {};  // [1..2]
};
