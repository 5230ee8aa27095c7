#pragma once
// Publishes the goal of the stage named by MainLevelNumber, LevelNumber and SubLevelNumber into
// the shared flags (isCoinTarget, isPlateTarget, isLikeTarget, isKeyLevel, isTimer, ConditionNo).
// The popup layer's AllAlert::SetCommonTarget is this call on its own members.

// Also fills the popup's digit shifts ([1..4], by the digit count of a number set beside a "/"
// label) and, when the level exists, its key star. A selection outside the table leaves the flags
// cleared and ConditionNo 0; keyStarNo changes only when the level exists.
void PublishStageGoal(int (&digitShiftLeft)[5], int (&digitShiftRight)[5], int& keyStarNo);
