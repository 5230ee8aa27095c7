#include "game/app/SavedValues.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameConstants.h"
#include "game/app/Settings.h"

namespace {

struct Range {
    std::string_view prefix;  // the key, or the part of a numbered family before its number
    int lowest, highest;
};

// clang-format off
constexpr Range kProgressRanges[] = {
    {"WhichLevel",         1, kLevelCount},
    {"LevelValue",         0, kStageCount + 1},
    {"LevelStarValue",     0, kStageCount},
    {"KeyValue",           0, kRestaurantLevels[kRestaurantCount].count},
    {"isGiftOpen",         0, 1},
    {"TaskClaimCount",     0, kStageCount},
    {"DayClaimNo",         0, 1},
    {"NextClaimNo",        0, 7},
    {"MistyLevelNo",       0, 5},
    {"getPosterTurnIndex", 1, 5},
    {"lastPosterWas",      0, 6},
};
// 31 December 9999 as a day number (DayNumber.h)
constexpr int kLastDayNumber = 2'932'896;
constexpr Range kClockRanges[] = {
    {"StoreHour",       0, 23},
    {"StoreMin",        0, 59},
    {"StoreSec",        0, 59},
    {"StoreDate",       0, 31},
    {"BonusStoreDate",  0, 31},
    {"BonusStoreMonth", 0, 11},
    {"BonusStoreYear",  0, 8099},
    {"StoreDay",        0, kLastDayNumber},
    {"StoreMonth",      0, 11},
    {"Storeyear",       0, 8099},
};
// clang-format on

// The key itself, or a numbered member of the family (the prefix then digits only).
bool InFamily(std::string_view key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = key.substr(prefix.size());
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Clamped(std::string_view key, int lowest, int highest) {
    return std::clamp(Settings().getIntegerForKey(key), lowest, highest);
}

template <size_t N>
int ClampedByTable(std::string_view key, const Range (&table)[N], Range fallback) {
    for (const Range& r : table)
        if (InFamily(key, r.prefix)) return Clamped(key, r.lowest, r.highest);
    return Clamped(key, fallback.lowest, fallback.highest);
}

}  // namespace

int SavedKitchenLevel(std::string_view key) {
    return Clamped(key, 0, kTopKitchenLevel);
}

int SavedProgress(std::string_view key) {
    return ClampedByTable(key, kProgressRanges, {"", 0, kMaxSavedCount});
}

int SavedCounter(std::string_view key) {
    return Clamped(key, 0, kMaxSavedCount);
}

int SavedClock(std::string_view key) {
    // "StoreHourForLife" and the like: the family is the key's start, whatever follows
    for (const Range& r : kClockRanges)
        if (key.rfind(r.prefix, 0) == 0) return Clamped(key, r.lowest, r.highest);
    return Clamped(key, 0, 59);
}
