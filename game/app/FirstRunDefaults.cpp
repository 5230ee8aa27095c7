#include "game/app/FirstRunDefaults.h"

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/SavedSettings.h"
#include "game/app/TutorialTable.h"

namespace {

enum class Kind { Int, Bool };
constexpr Kind Int = Kind::Int;
constexpr Kind Bool = Kind::Bool;

// One key and its first-run value (a boolean is 0 or 1).
struct SavedDefault {
    const char* key;
    Kind kind;
    int value;
};

// A numbered family: the number in decimal takes the place of %d, for every number from..to.
struct SavedFamily {
    const char* pattern;
    Kind kind;
    int from, to;
    int value;
};

// key, kind, first run
constexpr SavedDefault kWalletKeys[] = {
    {"TotalCoin", Int, 0},
    {"TotalDiamond", Int, 50},
    {"TotalLife", Int, 5},
};

// key, kind, first run
constexpr SavedDefault kLevelProgressKeys[] = {
    {"WhichLevel", Int, 1},
    {"isAllLevelDone", Bool, 0},
    {"isAllLevelShow", Bool, 0},
};
// pattern, kind, numbers, first run
constexpr SavedFamily kLevelProgressFamilies[] = {
    {"LevelValue%d", Int, 1, 1, 1},  // level 1 is open from the start
    {"LevelValue%d", Int, 2, 145, 0}, {"LevelStarValue%d", Int, 1, 145, 0},
    {"KeyValue%d", Int, 1, 5, 0},     {"isGiftOpen%d", Bool, 1, 5, 0},
};

// key, kind, first run
constexpr SavedDefault kKitchenUpgradeKeys[] = {
    {"Burger_NoOfPlate", Int, 2},
    {"Burger_NoOfFrayer", Int, 2},
    {"Burger_JuiceMachineValue", Int, 1},
    {"Burger_NoOfGlassUpgade", Int, 1},
    {"Burger_NoOfDecoration", Int, 0},
    {"Burger_BurgerNo", Int, 1},
    {"Burger_TikkiValue", Int, 1},
    {"Burger_TomatoValue", Int, 1},
    {"Burger_LettuceValue", Int, 1},
    {"Burger_CheeseValue", Int, 1},

    {"Steak_NoOfPlate", Int, 2},
    {"Steak_NoOfFrayer", Int, 2},
    {"Steak_JuiceMachineValue", Int, 1},
    {"Steak_NoOfGlassUpgade", Int, 1},
    {"Steak_NoOfDecoration", Int, 0},
    {"Steak_SteakNo", Int, 1},
    {"Steak_LimeValue", Int, 1},
    {"Steak_CabbageValue", Int, 1},
    {"Steak_LimePestoValue", Int, 1},
    {"Steak_CabbagePestoValue", Int, 1},

    {"Donut_NoOfPlate", Int, 2},
    {"Donut_NoOfFrayer", Int, 2},
    {"Donut_JuiceMachineValue", Int, 1},
    {"Donut_DonutNo", Int, 1},
    {"Donut_NoOfGlassUpgade", Int, 1},
    {"Donut_NoOfBowl", Int, 0},
    {"Donut_SprinkleBoxValue", Int, 0},
    {"Donut_BowlValue1", Int, 1},
    {"Donut_BowlValue2", Int, 1},
    {"Donut_BowlValue3", Int, 1},

    {"Hotdog_NoOfPlate", Int, 2},
    {"Hotdog_NoOfFrayer", Int, 2},
    {"Hotdog_JuiceMachineValue", Int, 1},
    {"Hotdog_NoOfDecoration", Int, 0},
    {"Hotdog_HotdogNo", Int, 1},
    {"Hotdog_MayonnaiseValue", Int, 1},
    {"Hotdog_LettuceValue", Int, 1},
    {"Hotdog_NoOfGlassUpgade", Int, 1},
    {"Hotdog_TikkiValue", Int, 1},
    {"Hotdog_FriesBoxNo", Int, 0},
    {"Hotdog_FriesBoxValue", Int, 1},

    // the sandwich kitchen starts with one plate and one pan
    {"Sandwich_NoOfPlate", Int, 1},
    {"Sandwich_NoOfFrayer", Int, 1},
    {"Sandwich_JuiceMachineValue", Int, 1},
    {"Sandwich_NoOfDecoration", Int, 0},
    {"Sandwich_SandwichNo", Int, 1},
    {"Sandwich_SauceValue", Int, 1},
    {"Sandwich_EggValue", Int, 1},
    {"Sandwich_NoOfGlassUpgade", Int, 1},
    {"Sandwich_IceCreamMachineNo", Int, 0},
    {"Sandwich_IceCreamBowlValue", Int, 1},
    {"Sandwich_IceCreamValue", Int, 1},
    {"Sandwich_IceCreamNoOfDecoration", Int, 0},
    {"Sandwich_ChocolateValue", Int, 1},
    {"Sandwich_FruitValue", Int, 1},
};

// key, kind, first run
constexpr SavedDefault kTaskProgressKeys[] = {
    {"Burger_BurgerCount", Int, 0},     {"Burger_JuiceCount", Int, 0},   {"Steak_SteakCount", Int, 0},
    {"Steak_JuiceCount", Int, 0},       {"Donut_DonutCount", Int, 0},    {"Donut_JuiceCount", Int, 0},
    {"Hotdog_HotdogCount", Int, 0},     {"Hotdog_TeaCount", Int, 0},     {"Hotdog_FriesCount", Int, 0},
    {"Sandwich_SandwichCount", Int, 0}, {"Sandwich_CoffeCount", Int, 0}, {"Sandwich_ICCount", Int, 0},
    {"ALL_CustomerCount", Int, 0},      {"ALL_LikeCount", Int, 0},       {"ALL_PlateCount", Int, 0},
    {"InstantCookCount", Int, 0},       {"DoubleCoinCount", Int, 0},     {"UltraCookerCount", Int, 0},
};
// pattern, kind, numbers, first run
constexpr SavedFamily kTaskProgressFamilies[] = {
    {"TaskClaimCount%d", Int, 1, 67, 0},
    {"isTaskDone%d", Bool, 1, 67, 0},
    {"Alert_Open%d", Bool, 1, 67, 0},
};

// key, kind, first run
constexpr SavedDefault kBoosterKeys[] = {
    {"WhichBooster", Int, 0},
    {"MistyLevelNo", Int, 0},
};
// pattern, kind, numbers, first run
constexpr SavedFamily kBoosterFamilies[] = {
    {"BoosterNo%d", Int, 1, 3, 0},
};

// key, kind, first run; beside the restaurants' tutorials, each of whose keys starts false
constexpr SavedDefault kTutorialHintKeys[] = {
    {"isUpgradeFirstTime", Bool, 0},
};

// key, kind, first run
constexpr SavedDefault kStoredClockKeys[] = {
    {"StoreHourForLife", Int, 0},    {"StoreMinForLife", Int, 0},    {"StoreSecForLife", Int, 0},
    {"StoreHourForVideoAd", Int, 0}, {"StoreMinForVideoAd", Int, 0}, {"StoreSecForVideoAd", Int, 0},
};

// key, kind, first run; today's offer of the bonus, which the progress reset leaves alone
constexpr SavedDefault kDailyBonusOfferKeys[] = {
    {"isToadayBonus", Bool, 0},
};
// key, kind, first run; "BonusStoreYear" is not written on a first run
constexpr SavedDefault kDailyBonusKeys[] = {
    {"StoreDate", Int, 0},       {"NextClaimNo", Int, 0},   {"BonusStoreDate", Int, 0},
    {"BonusStoreMonth", Int, 0}, {"isBonusReset", Bool, 0},
};
// pattern, kind, numbers, first run
constexpr SavedFamily kDailyBonusFamilies[] = {
    {"DayClaimNo%d", Int, 1, 7, 0},
};

// key, kind, first run; "isStartBgSound" is the launch's own
constexpr SavedDefault kSoundKeys[] = {
    {"isSound", Bool, 1},
    {"isBgSound", Bool, 1},
};

// key, kind, first run; "DisplayAdTime" and "V4VC_PlayVideo%d" are not written on a first run
constexpr SavedDefault kVideoAdKeys[] = {
    {"V4VC_VideoAdd", Bool, 0},
    {"ShowVideoForDiamond", Bool, 0},
};

// key, kind, first run; the rest of the poster cache is written only once a poster came
constexpr SavedDefault kPosterCacheKeys[] = {
    {"getPosterTurnIndex", Int, 1},
};

// every single key of a first run, "isFirstTime" included
static_assert(std::size(kWalletKeys) + std::size(kLevelProgressKeys) + std::size(kKitchenUpgradeKeys) +
                  std::size(kTaskProgressKeys) + std::size(kBoosterKeys) + std::size(kTutorials) +
                  std::size(kTutorialHintKeys) + std::size(kStoredClockKeys) +
                  std::size(kDailyBonusOfferKeys) + std::size(kDailyBonusKeys) + std::size(kSoundKeys) +
                  std::size(kVideoAdKeys) + std::size(kPosterCacheKeys) + 1 ==
              112);

// Keys a first run never writes that the progress reset puts back to a new game's state as well:
// leftovers of the daily bonus, the spin clock, the life video, hints and the customers' stay.
// key, kind, reset
constexpr SavedDefault kResetOnlyKeys[] = {
    {"BonusClaimNo", Int, 0},
    {"BonusStoreyear", Int, 0},
    {"isTodayBonusClaim", Bool, 0},
    {"isBonusDay1Done", Bool, 0},
    {"StoreHourForSpin", Int, 0},
    {"StoreMinForSpin", Int, 0},
    {"StoreSecForForSpin", Int, 0},
    {"ShowVideoForLife", Bool, 0},
    {"isUpgradeFyerIndication", Bool, 0},
    {"isUpgradePlateIndication", Bool, 0},
    {"CharacterStayTime", Int, 1},
    {"AddShowCount", Int, 0},
    {"isStoreTime", Bool, 0},
    {"isDeleteHint", Bool, 0},
    {"Steak_TikkiValue", Int, 1},
};
// pattern, kind, numbers, reset
constexpr SavedFamily kResetOnlyFamilies[] = {
    {"isDailyBonusClaim%d", Bool, 1, 6, 0},
};

void write(engine::SavedSettings& settings, const std::string& key, Kind kind, int value) {
    if (kind == Kind::Bool) {
        settings.setBoolForKey(key, value != 0);
    } else {
        settings.setIntegerForKey(key, value);
    }
}

void writeAll(engine::SavedSettings& settings, std::span<const SavedDefault> keys) {
    for (const SavedDefault& d : keys)
        write(settings, d.key, d.kind, d.value);
}

void writeTutorialKeys(engine::SavedSettings& settings) {
    for (const TutorialRow& row : kTutorials)
        settings.setBoolForKey(row.doneKey, false);
    writeAll(settings, kTutorialHintKeys);
}

std::string numbered(std::string_view pattern, int number) {
    std::string key(pattern);
    key.replace(key.find("%d"), 2, std::to_string(number));
    return key;
}

void writeAll(engine::SavedSettings& settings, std::span<const SavedFamily> families) {
    for (const SavedFamily& f : families)
        for (int n = f.from; n <= f.to; ++n)
            write(settings, numbered(f.pattern, n), f.kind, f.value);
}

}  // namespace

void WriteFirstRunDefaults(engine::SavedSettings& settings) {
    // one transaction: a run killed half-way leaves none of it
    engine::SavedSettings::Batch batch(settings);
    writeAll(settings, kWalletKeys);
    writeAll(settings, kLevelProgressKeys);
    writeAll(settings, kLevelProgressFamilies);
    writeAll(settings, kKitchenUpgradeKeys);
    writeAll(settings, kTaskProgressKeys);
    writeAll(settings, kTaskProgressFamilies);
    writeAll(settings, kBoosterKeys);
    writeAll(settings, kBoosterFamilies);
    writeTutorialKeys(settings);
    writeAll(settings, kStoredClockKeys);
    writeAll(settings, kDailyBonusOfferKeys);
    writeAll(settings, kDailyBonusKeys);
    writeAll(settings, kDailyBonusFamilies);
    writeAll(settings, kSoundKeys);
    writeAll(settings, kVideoAdKeys);
    writeAll(settings, kPosterCacheKeys);
    // last: only a store that holds every value above says it has them
    settings.setBoolForKey("isFirstTime", true);
}

void WriteProgressResetDefaults(engine::SavedSettings& settings) {
    engine::SavedSettings::Batch batch(settings);
    writeAll(settings, kWalletKeys);
    writeAll(settings, kLevelProgressKeys);
    writeAll(settings, kLevelProgressFamilies);
    writeAll(settings, kKitchenUpgradeKeys);
    writeAll(settings, kTaskProgressKeys);
    writeAll(settings, kTaskProgressFamilies);
    writeAll(settings, kBoosterKeys);
    writeAll(settings, kBoosterFamilies);
    writeTutorialKeys(settings);
    writeAll(settings, kStoredClockKeys);
    // the bonus calendar stays: a new game started today has had today's bonus
    writeAll(settings, kVideoAdKeys);
    writeAll(settings, kResetOnlyKeys);
    writeAll(settings, kResetOnlyFamilies);
}

bool WriteFirstRunDefaultsIfNew(engine::SavedSettings& settings) {
    if (settings.getBoolForKey("isFirstTime")) return false;
    WriteFirstRunDefaults(settings);
    return true;
}
