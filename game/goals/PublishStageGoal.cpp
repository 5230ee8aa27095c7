/*
 * Moves the selected stage's goal out of StageGoalTable into the shared goal flags. It clears the
 * flags first, then looks up the level's key stage and last the stage itself, returning early when
 * either lookup finds nothing.
 */
#include "game/goals/PublishStageGoal.h"

#include <algorithm>

#include "game/app/GameState.h"
#include "game/goals/StageGoalTable.h"

namespace {

// digits of the number: -, 1, 2, 3, 4
constexpr int kDigitShiftLeft[5] = {0, 15, 25, 32, 39};
constexpr int kDigitShiftRight[5] = {0, 17, 25, 34, 43};

}  // namespace

void PublishStageGoal(int (&digitShiftLeft)[5], int (&digitShiftRight)[5], int& keyStarNo) {
    // Copying starts at index 1, so slot 0 of the caller's arrays keeps whatever it held.
    std::copy(std::begin(kDigitShiftLeft) + 1, std::end(kDigitShiftLeft), digitShiftLeft + 1);
    std::copy(std::begin(kDigitShiftRight) + 1, std::end(kDigitShiftRight), digitShiftRight + 1);

    // clear first, so nothing of the previous stage survives a stage with fewer marks
    isCoinTarget = false;
    isPlateTarget = false;
    isLikeTarget = false;
    isKeyLevel = false;
    isTimer = false;
    ConditionNo = 0;
    keyStarNo = 0;

    // Needs only the restaurant and level, so a stage number outside 1..3 still yields the level's
    // key star.
    const std::optional<int> keyStage = StageGoalTable::keyStage(MainLevelNumber, LevelNumber);
    if (!keyStage) return;
    keyStarNo = *keyStage;

    const std::optional<StageGoal> goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);
    if (!goal) return;
    isCoinTarget = goal->kind == TargetKind::Coin;
    isPlateTarget = goal->kind == TargetKind::Plate;
    isLikeTarget = goal->kind == TargetKind::Like;
    isKeyLevel = goal->key;
    isTimer = goal->timer;
    ConditionNo = goal->conditionCount;
}
