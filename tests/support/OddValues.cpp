/*
 * Builds the list of saved integer keys with a value just outside each one's range, and turns it
 * into script lines that store odd values. Hand-written keys and numbered families come first,
 * then the integer keys of a new game that are not yet listed. The seeding function draws one
 * value per key from the caller's generator and ends with a restart.
 */
#include "tests/support/OddValues.h"

#include <climits>
#include <iterator>
#include <set>

#include "engine/platform/SavedSettings.h"
#include "game/app/FirstRunDefaults.h"
#include "game/app/GameConstants.h"
#include "game/app/TaskTable.h"
#include "game/app/Text.h"

namespace testsupport {

namespace {

// True only when a prefix stands at the very start of the key. Both spellings, "Steak_" and
// "Steack_", count.
bool isKitchenKey(const std::string& key) {
    for (const char* restaurant : {"Burger_", "Steak_", "Steack_", "Donut_", "Hotdog_", "Sandwich_"})
        if (key.rfind(restaurant, 0) == 0) return true;
    return false;
}

}  // namespace

std::vector<OddKey> OddSavedKeys() {
    std::vector<OddKey> keys = {
        {"TotalCoin", 1'000'000'001},
        {"TotalDiamond", 1'000'000'001},
        {"TotalLife", 6},
        {"WhichLevel", 146},
        {"NextClaimNo", 8},
        {"MistyLevelNo", 6},
        {"StoreHourForLife", 24},
        {"StoreMinForLife", 60},
        {"StoreSecForLife", 60},
        {"StoreHourForVideoAd", 24},
        {"StoreMinForVideoAd", 60},
        {"StoreSecForVideoAd", 60},
        {"StoreDayForLife", 2'932'897},
        {"StoreDayForVideoAd", 2'932'897},
        {"StoreDate", 32},
        {"BonusStoreDate", 32},
        {"BonusStoreMonth", 12},
        {"BonusStoreYear", 8100},
        {"StoreMonth", 12},
        {"Storeyear", 8100},
        {"getPosterTurnIndex", 6},
        {"lastPosterWas", 7},
    };
    for (int g = 1; g <= kLevelCount; ++g) {
        keys.push_back({Format("LevelValue%d", g), 5});
        keys.push_back({Format("LevelStarValue%d", g), 4});
    }
    for (int d = 1; d <= kRestaurantCount; ++d)
        keys.push_back({Format("KeyValue%d", d), 36});
    for (int b = 1; b <= 3; ++b)
        keys.push_back({Format("BoosterNo%d", b), 1'000'000'001});
    for (int day = 1; day <= 7; ++day)
        keys.push_back({Format("DayClaimNo%d", day), 2});
    for (int n = 1; n <= kTaskCount; ++n) {
        const TaskRow& task = FindTask(n);
        // A counting task gets a value past a billion, any other rule a small one.
        keys.push_back({task.key, task.rule == TaskRule::Count ? 1'000'000'001 : 5});
        keys.push_back({Format("TaskClaimCount%d", n), 4});
    }
    // the rest of a new game's int keys: the kitchens (levels 0..4) and the counters
    std::set<std::string> listed;
    // Keys listed above keep their own limit; without this set the loop below would add them again
    // with a general one.
    for (const OddKey& k : keys)
        listed.insert(k.key);
    engine::SavedSettings newGame("");
    WriteFirstRunDefaults(newGame);
    for (const engine::SavedSettings::Entry& entry : newGame.entries())
        if (entry.type == engine::SavedSettings::Type::Integer && !listed.count(entry.key))
            keys.push_back({entry.key, isKitchenKey(entry.key) ? 5 : 1'000'000'001});
    return keys;
}

void SeedOddValues(std::mt19937_64& random, std::vector<std::string>& lines) {
    static const std::vector<OddKey> keys = OddSavedKeys();
    for (const OddKey& k : keys) {
        // One draw per key: a draw of 12 gives 12 % 5 = 2, which picks -1. Adding or moving a key
        // shifts the draws of those after it, so an old seed then gives other values.
        const int odd[] = {INT_MIN, INT_MAX, -1, 0, k.pastRange};
        lines.push_back("set int " + k.key + " " + std::to_string(odd[random() % std::size(odd)]));
    }
    lines.push_back("restart");
}

}  // namespace testsupport
