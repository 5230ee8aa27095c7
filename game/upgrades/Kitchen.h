#pragma once
// A restaurant's kitchen as its saved keys hold it, read and raised through its KitchenTable alone:
// the restaurant reads its levels, coin values and free stations here, and Buy is the one code that
// raises a kitchen level for coins (the upgrade screen's purchase is a call to it).

#include "game/upgrades/KitchenTable.h"

namespace Kitchen {

// The kitchen table of restaurant 1..5 (null for another number).
const KitchenTable* TableOf(int restaurant);

// The levels a restaurant builds `key` for: an item's first..top level (from 0 when the restaurant
// grants its first level for free), a free station's 0..its number of steps. Both 0 for a key the
// table does not hold.
struct Range {
    int lo = 0, hi = 0;
};
Range RangeOf(const KitchenTable& table, const char* key);

// The saved level of `key` as the restaurant builds it: a missing, zero or out-of-range value is
// clamped into its range (and logged).
int Level(const KitchenTable& table, const char* key);

// The coins the item of `key` earns at its saved level (0 outside levels 1..3, or for a station).
int ItemCoinValue(const KitchenTable& table, const char* key);

// Entering local level `level`: the free station step due there, if the one before it is owned.
void GrantFreeStations(const KitchenTable& table, int level);
// The local level the restaurant gives step 1.. of the free station `key` on, which also unlocks
// its card (0: never given).
int StationUnlock(const KitchenTable& table, const char* key, int step);

// What a buy did: the level now saved, and the coins it took (0: nothing bought).
struct Purchase {
    int level = 0;
    int price = 0;
};
// Buys the next level of item 1..N with saved coins. The saved balance and level decide: a stored
// level below the item's first (a station not granted yet) counts as the first, as its card shows
// it; at the top level, or when the coins are short, nothing changes (the wallet's mirror is
// refreshed). Reaching the top level marks the item's task done.
Purchase Buy(const KitchenTable& table, int item);

// The price of the item's next level from its saved level (0 at the top).
int NextPrice(const KitchenTable& table, int item);

}  // namespace Kitchen
