#pragma once
// What the lives and reward pages share around the popup's countdown: the two labels, the enabled
// look of the reward videos and the saved clock keys.

#include "engine/base/Geometry.h"
#include "game/app/GameConstants.h"

class AllAlert;

// The lives page's wait and the reward pages' cool-down, in minutes.
constexpr int kLifeWaitMinutes = 30;
constexpr int kVideoWaitMinutes = 15;

// The countdown's minute and second labels on the panel, showing `minutes`: and 00.
void AddCountdownLabels(AllAlert& alert, const char* minutes, engine::Vec2 minuteAt, engine::Vec2 secondAt);
// The video buttons of the reward page that is up, shown enabled (opacity 255).
void EnableRewardVideoButtons(AllAlert& alert);
// The lives page's heart at the share of the wait gone by, filling toward its last step over the
// minutes still to wait.
void FillHeart(AllAlert& alert);
// The reward pages' 15-minute cool-down, with their video buttons built disabled: counts down
// from the last collect while one may run, else enables the videos.
void RunVideoCooldownGate(AllAlert& alert);
