#pragma once
// How a stage ended, as the level-done and level-failed pages read it. A restaurant fills one
// StageResult when it ends a stage and publishes it, the way PublishStageGoal publishes a goal.

struct StageResult {
    bool won = false;               // the level-done page, else the level-failed page
    int reached = 0;                // DoneTargetValue: coins on a coin goal, else dishes or likes
    int coins = 0;                  // TotalLocalCoin: the coins the stage earned
    bool condition1Broken = false;  // isCondition1Fail: the clock, or the slot-1 condition
    bool condition2Broken = false;  // isCondition2Fail: the slot-2 condition
};

// Writes the result into the globals the end pages and their goal boards read (DoneTargetValue,
// TotalLocalCoin, isCondition1Fail, isCondition2Fail). isLevelDone and isLevelFail stay the
// restaurant's: it sets them when it judges, a second before the page opens.
void PublishStageResult(const StageResult& result);
