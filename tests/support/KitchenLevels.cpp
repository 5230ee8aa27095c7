#include "tests/support/KitchenLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameConstants.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/upgrades/Kitchen.h"

namespace testsupport {
namespace {

// The level the item holds: a stored value below its first counts as the first, except for a
// station the restaurant gives, whose first level comes from the stage and never from the shop.
int Held(const KitchenTable& table, const KitchenItemRow& row) {
    const int saved = Settings().getIntegerForKey(row.key);
    for (const StationUnlockRow& f : table.stationUnlocks)
        if (std::string_view(f.key) == row.key) return saved;
    return std::max(saved, row.firstLevel);
}

// Raises item `item` of `table` to `level`, paying each step with coins put there for it.
void Raise(const KitchenTable& table, int item, int level) {
    engine::SavedSettings& settings = Settings();
    const bool hadCoins = settings.hasKey("TotalCoin");
    const int coins = settings.getIntegerForKey("TotalCoin");
    const KitchenItemRow& row = table.items[item - 1];
    while (std::max(settings.getIntegerForKey(row.key), row.firstLevel) < level) {
        const int price = Kitchen::NextPrice(table, item);
        if (price <= 0) break;
        settings.setIntegerForKey("TotalCoin", price);
        if (Kitchen::Buy(table, item).price == 0) break;
    }
    // the test's own balance, as it stood (an odd value included)
    if (hadCoins || coins != 0) settings.setIntegerForKey("TotalCoin", coins);
    Wallet::Reload();
    EXPECT_EQ(Held(table, row), level) << row.key << " not bought up to " << level;
}

}  // namespace

const KitchenTable& KitchenOf(int restaurant) {
    return *Kitchen::TableOf(restaurant);
}

void BuyKitchenLevel(const char* key, int level) {
    for (int restaurant = 1; restaurant <= kRestaurantCount; ++restaurant) {
        const KitchenTable& table = KitchenOf(restaurant);
        for (size_t i = 0; i < table.items.size(); ++i)
            if (std::string_view(key) == table.items[i].key)
                return Raise(table, static_cast<int>(i) + 1, level);
    }
    ADD_FAILURE() << key << " is not sold on any upgrade screen";
}

void BuyWholeKitchen(int restaurant) {
    const KitchenTable& table = KitchenOf(restaurant);
    for (size_t i = 0; i < table.items.size(); ++i)
        Raise(table, static_cast<int>(i) + 1, table.items[i].maxLevel);
}

}  // namespace testsupport
