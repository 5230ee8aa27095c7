/*
 * Turns saved integers into kitchen levels, coin values and prices by looking keys up in a
 * KitchenTable and clamping what was stored to the table's limits. Levels are written only by
 * GrantFreeStations and Buy. The two clamps differ: RangeOf lets a station that is not granted yet
 * stay at 0, while Owned lifts it to the item's first level for pricing and buying.
 */
#include "game/upgrades/Kitchen.h"

#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/upgrades/BurgerKitchen.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/HotdogKitchen.h"
#include "game/upgrades/SandwichKitchen.h"
#include "game/upgrades/SteakKitchen.h"

namespace Kitchen {
namespace {

const KitchenItemRow* ItemOf(const KitchenTable& table, std::string_view key) {
    for (const KitchenItemRow& r : table.items)
        if (key == r.key) return &r;
    return nullptr;
}

const StationUnlockRow* FreeStationOf(const KitchenTable& table, std::string_view key) {
    for (const StationUnlockRow& f : table.stationUnlocks)
        if (key == f.key) return &f;
    return nullptr;
}

// Counts the levels before the first 0: {4, 11} is padded with zeros and gives 2, and a full list
// of four gives 4.
int Steps(const StationUnlockRow& f) {
    return static_cast<int>(std::find(std::begin(f.levels), std::end(f.levels), 0) - std::begin(f.levels));
}

// The level the item's card shows and its price row starts from.
int Owned(const KitchenItemRow& r) {
    return std::clamp(SavedKitchenLevel(r.key), r.firstLevel, r.maxLevel);
}

}  // namespace

const KitchenTable* TableOf(int restaurant) {
    static const KitchenTable* const kKitchens[] = {
        nullptr, &kBurgerKitchen, &kSteakKitchen, &kDonutKitchen, &kHotdogKitchen, &kSandwichKitchen,
    };
    return restaurant >= 1 && restaurant < static_cast<int>(std::size(kKitchens)) ? kKitchens[restaurant]
                                                                                  : nullptr;
}

Range RangeOf(const KitchenTable& table, const char* key) {
    const StationUnlockRow* free = FreeStationOf(table, key);
    // A key can be both item and station: Donut_SprinkleBoxValue gives 0..3, since it is 0 until
    // granted, while Donut_DonutNo gives 1..3.
    if (const KitchenItemRow* r = ItemOf(table, key)) return {free ? 0 : r->firstLevel, r->maxLevel};
    if (free) return {0, Steps(*free)};
    return {};
}

int Level(const KitchenTable& table, const char* key) {
    const Range range = RangeOf(table, key);
    const int saved = Settings().getIntegerForKey(key);
    const int level = std::clamp(saved, range.lo, range.hi);
    if (level != saved) engine::log("Kitchen: %s %d taken as %d", key, saved, level);
    return level;
}

int ItemCoinValue(const KitchenTable& table, const char* key) {
    const KitchenItemRow* r = ItemOf(table, key);
    if (!r) return 0;
    const Range range = RangeOf(table, key);
    const int level = std::clamp(Settings().getIntegerForKey(key), range.lo, range.hi);
    // A granted item may still be at 0 and a plate can reach 4; neither has an entry in coins.
    return level >= 1 && level <= 3 ? r->coins[level - 1] : 0;
}

void GrantFreeStations(const KitchenTable& table, int level) {
    engine::SavedSettings& settings = Settings();
    for (const StationUnlockRow& f : table.stationUnlocks) {
        // Read once before the steps, so a call raises a key by one at most: Donut_NoOfBowl at 1
        // becomes 2 on level 7, but at 0 it stays 0 there.
        const int owned = settings.getIntegerForKey(f.key);
        for (int i = 0; i < Steps(f); ++i)
            if (level == f.levels[i] && owned == i) settings.setIntegerForKey(f.key, i + 1);
    }
}

int StationUnlock(const KitchenTable& table, const char* key, int step) {
    const StationUnlockRow* f = FreeStationOf(table, key);
    return f && step >= 1 && step <= Steps(*f) ? f->levels[step - 1] : 0;
}

int NextPrice(const KitchenTable& table, int item) {
    if (item < 1 || item > static_cast<int>(table.items.size())) return 0;
    const KitchenItemRow& r = table.items[item - 1];
    const int owned = Owned(r);
    // Burger Plate starts at 2, so at level 3 it costs prices[1], 3500.
    return owned < r.maxLevel ? r.prices[owned - r.firstLevel] : 0;
}

Purchase Buy(const KitchenTable& table, int item) {
    const int price = NextPrice(table, item);
    // A price of 0 covers both an item number outside the table and the top level, so the row is
    // indexed below only for an item that exists.
    if (price <= 0 || Wallet::Coins() < price) {
        Wallet::Reload();
        return {};
    }
    const KitchenItemRow& r = table.items[item - 1];
    // Sprinkles saved as 0 count as 1, so the purchase costs 6700 and saves 2.
    const int level = Owned(r) + 1;
    Wallet::AddCoins(-price);
    engine::SavedSettings& settings = Settings();
    settings.setIntegerForKey(r.key, level);
    if (level == r.maxLevel) settings.setBoolForKey(Format("isTaskDone%d", r.taskNo).c_str(), true);
    return {level, price};
}

}  // namespace Kitchen
