#pragma once
// The numbers the whole game agrees on: the map, the popups, the restaurants and the upgrade
// screens read them here, so that no screen carries a copy of its own.

constexpr int kLevelCount = 145;     // global levels 1..145
constexpr int kRestaurantCount = 5;  // restaurants 1..5
constexpr int kStageCount = 3;       // stages 1..3 of every level
constexpr int kGiftCount = 4;        // gift boxes 1..4, box d opening restaurant d + 1
constexpr int kTaskCount = 67;       // tasks 1..67
constexpr int kMaxLives = 5;         // the lives cap
constexpr const char* kGameFont = "Arial_Rounded_MT_Bold.ttf";

// RingIndex after a promotion popup went away; the opener resets it to 0 and takes touches again.
constexpr int RingClosed = 20;

// Diamonds for a won stage 1, 2 or 3.
constexpr int kStageDiamonds[kStageCount + 1] = {0, 2, 4, 6};

// Each restaurant's global levels: its first, and how many it has.
struct RestaurantLevels {
    int first = 0;
    int count = 0;
    constexpr int last() const { return first + count - 1; }
};
// clang-format off
constexpr RestaurantLevels kRestaurantLevels[kRestaurantCount + 1] = {
    {},
    {1, 25},
    {26, 25},
    {51, 25},
    {76, 35},
    {111, 35},
};
// clang-format on

// Keys that open gift box d: the level count of the restaurant it closes.
constexpr int GiftKeysNeeded(int d) {
    return d >= 1 && d <= kGiftCount ? kRestaurantLevels[d].count : 0;
}

// The restaurant (1..5) of a global level, and the level within it. A number below the second
// restaurant's range belongs to the first, one past the last to the fifth.
struct LocalLevel {
    int restaurant, level;
};
constexpr LocalLevel ToLocalLevel(int global) {
    for (int r = kRestaurantCount; r > 1; --r)
        if (global >= kRestaurantLevels[r].first) return {r, global - kRestaurantLevels[r].first + 1};
    return {1, global};
}

// The global level of level `level` of restaurant `restaurant`, which must be 1..5.
constexpr int ToGlobalLevel(int restaurant, int level) {
    return kRestaurantLevels[restaurant].first + level - 1;
}

static_assert(kRestaurantLevels[kRestaurantCount].last() == kLevelCount);
static_assert(ToLocalLevel(25).restaurant == 1 && ToLocalLevel(26).restaurant == 2 &&
              ToLocalLevel(26).level == 1);
static_assert(ToLocalLevel(110).restaurant == 4 && ToLocalLevel(110).level == 35 &&
              ToLocalLevel(111).level == 1);
static_assert(ToGlobalLevel(5, 35) == kLevelCount);
