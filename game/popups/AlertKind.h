#pragma once
// The 22 popup kinds that AlertNo names, with the panel picture the frame makes for each and the
// place of its close button in panel points.

#include <optional>

#include "engine/base/Geometry.h"

constexpr int AlertTag = 999;     // every popup is added under this tag
constexpr int AlertZOrder = 105;  // and at this z-order in its owner's layer

enum class AlertKind {
    LevelStart = 1,
    LevelDone,
    LevelFailed,
    LifeRefill,
    LifeFull,
    FreeReward,
    RewardCollect,
    RewardChoice,
    Achievements,
    AchievementDone,
    LevelNote,
    Pause,
    AddCustomers,
    AddTime,
    NoMoreJob,
    AllLevelsDone,
    BoosterReward,
    DailyBonus,
    UnlockKey,
    Settings,
    RateUs,
    Shop,
};

struct AlertKindInfo {
    AlertKind kind;
    const char* panel;
    engine::Vec2 closeButton;
};

// The row of an AlertNo, or none outside 1..22.
std::optional<AlertKindInfo> FindAlertKind(int alertNo);
