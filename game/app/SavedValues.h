#pragma once
// Saved integers as the game may use them. The store is the player's file: a restored backup, an
// older build or a hand edit can leave any integer in any key, so every family of keys is read
// through one helper here that clamps the stored value to the family's range before any
// arithmetic sees it. (The wallet and the lives are read through Wallet.h, with the same rule.)

#include <string>
#include <string_view>

// The largest count any counter, owned booster or balance may hold: far above what play reaches,
// far enough below INT_MAX that adding a stage's worth can never overflow.
constexpr int kMaxSavedCount = 1'000'000'000;
// The top kitchen level: places up to 4, levels and boxes up to 3.
constexpr int kTopKitchenLevel = 4;

// Kitchen levels ("Burger_NoOfPlate", "Sandwich_SauceValue", ...): 0..kTopKitchenLevel.
int SavedKitchenLevel(std::string_view key);

// Progress keys, each in its own range: "WhichLevel" 1..145, "LevelValue%d" 0..4 (4: all three
// stages won), "LevelStarValue%d" 0..3, "KeyValue%d" 0..35, "isGiftOpen%d" 0..1,
// "TaskClaimCount%d" 0..3, "DayClaimNo%d" 0..1, "NextClaimNo" 0..7, "MistyLevelNo" 0..5, the
// poster rotation's slot "getPosterTurnIndex" 1..5 and "lastPosterWas" 0..6. Any other key:
// 0..kMaxSavedCount.
int SavedProgress(std::string_view key);

// Counters that only grow (task counters such as "ALL_PlateCount", owned boosters "BoosterNo%d"):
// 0..kMaxSavedCount.
int SavedCounter(std::string_view key);

// Clock keys: hours ("StoreHour...") 0..23, minutes and seconds 0..59, days of the month
// ("StoreDate", "BonusStoreDate") 0..31, months ("BonusStoreMonth", "StoreMonth") 0..11, years
// since 1900 ("BonusStoreYear", "Storeyear") 0..8099, day numbers of waits ("StoreDayForLife")
// up to the last day of the year 9999.
int SavedClock(std::string_view key);
