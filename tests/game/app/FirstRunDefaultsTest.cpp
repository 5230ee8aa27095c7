/*
 * Checks the defaults written to a new game's saved settings: their values and kinds, the exact
 * number of keys, how they survive a process killed while writing, and how many commits they cost.
 * Most cases open a store in a temporary folder, call the writer and look at the entries; some
 * close the store and open it again to see what reached the disk. The total of 623 keys used below
 * is 112 single keys plus 511 numbered ones.
 */
#include "game/app/FirstRunDefaults.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/SavedSettings.h"
#include "tests/support/TempDir.h"

namespace {

using Type = engine::SavedSettings::Type;

// The launch's own first-run step: a store that does not say it has the defaults gets them.
void launchFirstRunStep(engine::SavedSettings& settings) {
    // Despite its name, "isFirstTime" is true once the defaults have been written. In a new store
    // it is absent and reads as false, which is what triggers the write.
    if (!settings.getBoolForKey("isFirstTime")) WriteFirstRunDefaults(settings);
}

// prefix followed by a number from 1 up, "LevelValue12" for "LevelValue"
bool isNumbered(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return false;
    const std::string_view number = key.substr(prefix.size());
    // The empty check has to come first: number[0] needs a character, and all_of accepts an empty
    // range. Refusing a leading 0 rules out "LevelValue0" as well as "LevelValue01".
    return !number.empty() && number[0] != '0' &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class FirstRunDefaults : public ::testing::Test {
protected:
    testsupport::TempDir dir;
};

TEST_F(FirstRunDefaults, WritesTheValuesOfANewGame) {
    {
        // The inner block closes this store before the next one opens the same folder.
        engine::SavedSettings settings(dir.path());
        WriteFirstRunDefaults(settings);
    }
    engine::SavedSettings settings(dir.path());  // read back from the file, not from memory
    std::map<std::string, engine::SavedSettings::Entry> stored;
    for (auto& entry : settings.entries())
        stored[entry.key] = entry;

    struct Case {
        const char* key;
        Type type;
        int value;
    };
    // Values are given as integers for both kinds, a Bool being read as 0 or 1; the kind itself is
    // compared separately.
    for (auto c : {
             Case{"TotalCoin", Type::Integer, 0},
             Case{"TotalDiamond", Type::Integer, 50},
             Case{"TotalLife", Type::Integer, 5},
             Case{"WhichLevel", Type::Integer, 1},
             Case{"LevelValue1", Type::Integer, 1},
             Case{"LevelValue2", Type::Integer, 0},
             Case{"LevelValue145", Type::Integer, 0},
             Case{"LevelStarValue145", Type::Integer, 0},
             Case{"KeyValue5", Type::Integer, 0},
             Case{"isGiftOpen1", Type::Bool, 0},
             Case{"isAllLevelShow", Type::Bool, 0},
             Case{"Burger_NoOfPlate", Type::Integer, 2},
             Case{"Burger_NoOfFrayer", Type::Integer, 2},
             Case{"Burger_NoOfDecoration", Type::Integer, 0},
             Case{"Steak_CabbagePestoValue", Type::Integer, 1},
             Case{"Donut_SprinkleBoxValue", Type::Integer, 0},
             Case{"Hotdog_FriesBoxValue", Type::Integer, 1},
             Case{"Sandwich_NoOfPlate", Type::Integer, 1},
             Case{"Sandwich_NoOfFrayer", Type::Integer, 1},
             Case{"Sandwich_IceCreamNoOfDecoration", Type::Integer, 0},
             Case{"TaskClaimCount67", Type::Integer, 0},
             Case{"isTaskDone1", Type::Bool, 0},
             Case{"Alert_Open67", Type::Bool, 0},
             Case{"Sandwich_CoffeCount", Type::Integer, 0},
             Case{"BoosterNo3", Type::Integer, 0},
             Case{"isICHintDone", Type::Bool, 0},
             Case{"isUpgradeFirstTime", Type::Bool, 0},
             Case{"StoreSecForVideoAd", Type::Integer, 0},
             Case{"isToadayBonus", Type::Bool, 0},
             Case{"DayClaimNo7", Type::Integer, 0},
             Case{"isBonusReset", Type::Bool, 0},
             Case{"isSound", Type::Bool, 1},
             Case{"isBgSound", Type::Bool, 1},
             Case{"V4VC_VideoAdd", Type::Bool, 0},
             Case{"getPosterTurnIndex", Type::Integer, 1},
             Case{"isFirstTime", Type::Bool, 1},
         }) {
        SCOPED_TRACE(c.key);
        // Has to come before stored[c.key], which would insert an empty entry for a missing key.
        ASSERT_TRUE(stored.count(c.key));
        EXPECT_EQ(stored[c.key].type, c.type);
        EXPECT_EQ(settings.getIntegerForKey(c.key), c.value);
    }

    // keys a first run leaves alone, and numbers outside the families
    for (const char* key :
         {"BonusStoreYear", "BonusStoreyear", "DisplayAdTime", "isStartBgSound", "V4VC_PlayVideo1",
          "lastPosterWas", "webPosterGameLink1", "isWebPosterLoadedInCache1", "Burger_UnlockItem1",
          "Steack_UnlockItem1", "Sandwich_UnlockItem5", "LevelValue0", "LevelValue146", "TaskClaimCount68",
          "DayClaimNo8", "KeyValue6", "BoosterNo0"}) {
        // Asks for the key itself, since an absent key reads as 0 and would look like a stored 0.
        EXPECT_FALSE(settings.hasKey(key)) << key;
    }
    EXPECT_EQ(settings.getIntegerForKey("BonusStoreYear"), 0);
}

TEST_F(FirstRunDefaults, WritesTheSingleKeysAndTheNineFamiliesComplete) {
    engine::SavedSettings settings(dir.path());
    WriteFirstRunDefaults(settings);

    struct Family {
        const char* prefix;
        int count;
    };
    // The families add up to 2 * 145 + 3 * 67 + 7 + 2 * 5 + 3 = 511 keys.
    const Family families[] = {{"LevelValue", 145}, {"LevelStarValue", 145}, {"TaskClaimCount", 67},
                               {"isTaskDone", 67},  {"Alert_Open", 67},      {"DayClaimNo", 7},
                               {"KeyValue", 5},     {"isGiftOpen", 5},       {"BoosterNo", 3}};
    std::map<std::string, int> found;
    int single = 0;
    for (const auto& entry : settings.entries()) {
        bool numbered = false;
        for (const Family& f : families) {
            // A prefix counts only when nothing but a number follows it, so a single key that
            // merely begins like a family stays among the single ones.
            if (isNumbered(entry.key, f.prefix)) {
                ++found[f.prefix];
                numbered = true;
            }
        }
        if (!numbered) ++single;
    }
    EXPECT_EQ(single, 112);
    for (const Family& f : families)
        EXPECT_EQ(found[f.prefix], f.count) << f.prefix;
}

TEST_F(FirstRunDefaults, BooleansReadAsIntegersAndBack) {
    engine::SavedSettings settings(dir.path());
    WriteFirstRunDefaults(settings);
    // the keys that other screens read or write with the other kind
    for (const char* key : {"isToadayBonus", "isGiftOpen3", "isTaskDone40"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings.getIntegerForKey(key), 0);
        settings.setBoolForKey(key, true);
        // Setting a Bool over the default has to read as 1 through the integer getter; the lines
        // after the loop go the other way, from a stored integer 0 to false.
        EXPECT_EQ(settings.getIntegerForKey(key), 1);
    }
    settings.setIntegerForKey("isTaskDone40", 0);
    EXPECT_FALSE(settings.getBoolForKey("isTaskDone40"));
}

TEST_F(FirstRunDefaults, ARunKilledHalfWayLeavesAllOrNothingAndTheNextLaunchWritesTheRest) {
    // The child is forked (not started anew) so that it writes into the case's folder. The write that makes
    // a store's file pass the size limit kills the process: in the journal's append of the defaults, or
    // in the writer's commit of them.
    struct Case {
        const char* where;
        rlim_t limit;
        size_t entriesAfterTheKill;
    };
    // The smaller limit stops the append, so nothing of the defaults may be found afterwards. With
    // the larger one the append fits and the commit is stopped, and the next opening has to find
    // all 623 entries.
    for (const Case& c : {Case{"in the append", 8 * 1024, 0}, Case{"in the commit", 24 * 1024, 623}}) {
        SCOPED_TRACE(c.where);
        testsupport::TempDir folder;
        auto firstRunPastTheSizeLimit = [&] {
            engine::SavedSettings settings(folder.path());
            rlimit limit{};
            // The limit is set in the forked child alone, after its store is open, so the test's
            // own process can still write. Going past it raises SIGXFSZ, which ends a process by
            // default.
            limit.rlim_cur = limit.rlim_max = c.limit;
            setrlimit(RLIMIT_FSIZE, &limit);
            launchFirstRunStep(settings);
            settings.sync();
            // Reached only if no write passed the limit; a normal exit then fails the expectation
            // of a kill.
            std::exit(0);
        };
        EXPECT_EXIT(firstRunPastTheSizeLimit(), ::testing::KilledBySignal(SIGXFSZ), "");

        {
            engine::SavedSettings settings(folder.path());
            EXPECT_EQ(settings.entries().size(), c.entriesAfterTheKill) << "a part of the defaults was kept";
            // a value from before the defaults is rewritten too
            if (c.entriesAfterTheKill == 0) settings.setIntegerForKey("TotalCoin", 120);
            launchFirstRunStep(settings);
        }
        engine::SavedSettings settings(folder.path());
        EXPECT_EQ(settings.entries().size(), 623u);
        EXPECT_TRUE(settings.getBoolForKey("isFirstTime"));
        EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 0);
        EXPECT_EQ(settings.getIntegerForKey("TotalDiamond"), 50);
    }
}

TEST_F(FirstRunDefaults, AreOneCommitAndARewriteOfTheSameValuesIsNone) {
    engine::SavedSettings settings(dir.path());
    // Syncs before reading the counter, so that changes still waiting to be written are counted.
    auto commits = [&] {
        settings.sync();
        return settings.commitCount();
    };
    const uint64_t before = commits();
    launchFirstRunStep(settings);
    // Hundreds of keys have to go out as a single commit, which is what lets a killed run leave
    // all or nothing.
    EXPECT_EQ(commits(), before + 1);
    WriteFirstRunDefaults(settings);  // every value already held
    EXPECT_EQ(commits(), before + 1);
    settings.setIntegerForKey("TotalCoin", 0);
    settings.setBoolForKey("isFirstTime", true);
    EXPECT_EQ(commits(), before + 1);
    settings.setIntegerForKey("TotalCoin", 5);
    EXPECT_EQ(commits(), before + 2);
    settings.setBoolForKey("TotalCoin", true);  // another kind is a change
    EXPECT_EQ(commits(), before + 3);
    // The progress reset, too, has to cost one commit however many keys it changes.
    WriteProgressResetDefaults(settings);
    EXPECT_EQ(commits(), before + 4);
}

TEST_F(FirstRunDefaults, WritingAgainPutsProgressBackToANewGame) {
    engine::SavedSettings settings(dir.path());
    WriteFirstRunDefaults(settings);
    settings.setIntegerForKey("TotalCoin", 120);
    settings.setIntegerForKey("LevelValue1", 4);
    settings.setIntegerForKey("LevelValue2", 2);
    settings.setBoolForKey("isAllLevelShow", true);
    settings.setIntegerForKey("Burger_NoOfPlate", 3);

    // Called directly, because the launch step would skip the write now that the flag is set.
    WriteFirstRunDefaults(settings);

    EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 0);
    EXPECT_EQ(settings.getIntegerForKey("LevelValue1"), 1);
    EXPECT_EQ(settings.getIntegerForKey("LevelValue2"), 0);
    EXPECT_FALSE(settings.getBoolForKey("isAllLevelShow"));
    EXPECT_EQ(settings.getIntegerForKey("Burger_NoOfPlate"), 2);
    // The second write replaces values in place, so the number of keys stays the same.
    EXPECT_EQ(settings.entries().size(), 623u);
}

}  // namespace
