/*
 * Copies four fields into the shared globals; won is not among them.
 */
#include "game/goals/StageResult.h"

#include "game/app/GameState.h"

void PublishStageResult(const StageResult& result) {
    DoneTargetValue = result.reached;
    TotalLocalCoin = result.coins;
    isCondition1Fail = result.condition1Broken;
    isCondition2Fail = result.condition2Broken;
}
