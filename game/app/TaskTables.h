#pragma once
// The task goals and the cook and drink times, filled into their globals on every launch.

// RunningTaskNo and ClaimCount for tasks 1..67, FoodCookTime and JuiceMakeTime for upgrade levels 1..3.
void FillTaskAndTimingTables();
