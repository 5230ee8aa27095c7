// Saved integers clamped at the read, family by family, on a real store.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Wallet.h"
#include "tests/support/HeadlessTest.h"

namespace {

class SavedValuesTest : public testsupport::HeadlessTest {};

// Names the four clamping readers, so that one table can hold cases for all of them.
enum class Family { Kitchen, Progress, Counter, Clock };

// The switch has no default, which lets the compiler warn when a Family is added without its
// reader. The return after it is there for the compiler and is not reached by the four values.
int Read(Family family, const std::string& key) {
    switch (family) {
        case Family::Kitchen:
            return SavedKitchenLevel(key);
        case Family::Progress:
            return SavedProgress(key);
        case Family::Counter:
            return SavedCounter(key);
        case Family::Clock:
            return SavedClock(key);
    }
    return 0;
}

// The odd value is stored as it is and only the read is clamped. Within a family the range still
// depends on the key: "WhichLevel" runs from 1 to 145, so 0 reads as 1 and 146 as 145, while
// "LevelStarValue3" stops at 3. Rows with a value inside the range, such as 77, show that it
// passes unchanged.
TEST_F(SavedValuesTest, EachFamilyClampsToItsRange) {
    struct Case {
        Family family;
        const char* key;
        int stored, read;
    };
    // clang-format off
    const Case cases[] = {
        {Family::Kitchen,  "Sandwich_SauceValue", INT_MIN,       0},
        {Family::Kitchen,  "Burger_NoOfPlate",    3,             3},
        {Family::Kitchen,  "Burger_NoOfPlate",    INT_MAX,       4},
        {Family::Progress, "WhichLevel",          0,             1},
        {Family::Progress, "WhichLevel",          146,           145},
        {Family::Progress, "WhichLevel",          77,            77},
        {Family::Progress, "LevelValue12",        -1,            0},
        {Family::Progress, "LevelValue12",        INT_MAX,       4},
        {Family::Progress, "LevelStarValue3",     4,             3},
        {Family::Progress, "KeyValue2",           INT_MAX,       35},
        {Family::Progress, "TaskClaimCount9",     INT_MIN,       0},
        {Family::Progress, "MistyLevelNo",        INT_MAX,       5},
        {Family::Progress, "getPosterTurnIndex",  INT_MAX,       5},
        {Family::Progress, "getPosterTurnIndex",  0,             1},
        {Family::Counter,  "ALL_PlateCount",      INT_MAX,       kMaxSavedCount},
        {Family::Counter,  "BoosterNo2",          -1,            0},
        {Family::Counter,  "BoosterNo2",          12,            12},
        {Family::Clock,    "StoreHourForLife",    24,            23},
        {Family::Clock,    "StoreMinForVideoAd",  -1,            0},
        {Family::Clock,    "StoreSecForLife",     INT_MAX,       59},
        {Family::Clock,    "StoreDate",           INT_MIN,       0},
        {Family::Clock,    "BonusStoreMonth",     12,            11},
        {Family::Clock,    "BonusStoreYear",      INT_MAX,       8099},
        {Family::Clock,    "StoreMonth",          12,            11},
        {Family::Clock,    "Storeyear",           INT_MAX,       8099},
        {Family::Clock,    "StoreDayForLife",     INT_MAX,       2'932'896},
        {Family::Clock,    "StoreDayForVideoAd",  -1,            0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All rows share one loop and one game, so a failure needs the key and the stored value to
        // tell which row it was.
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        game().setInt(c.key, c.stored);
        EXPECT_EQ(Read(c.family, c.key), c.read);
    }
}

// The seeds lie outside the range on either side: too many coins, negative diamonds, and 9 lives
// where 5 is the most.
TEST_F(SavedValuesTest, TheWalletNeverLeavesItsRange) {
    game().setInt("TotalCoin", INT_MAX);
    game().setInt("TotalDiamond", INT_MIN);
    game().setInt("TotalLife", 9);
    EXPECT_EQ(Wallet::Coins(), kMaxSavedCount);
    EXPECT_EQ(Wallet::Diamonds(), 0);
    EXPECT_EQ(Wallet::Lives(), 5);

    Wallet::AddCoins(INT_MAX);  // no overflow: the sum is clamped before it is written
    EXPECT_EQ(Wallet::Coins(), kMaxSavedCount);
    // A change goes to the store and to the global that mirrors it, and both must hold the clamped
    // value.
    EXPECT_EQ(TotalCoin, kMaxSavedCount);
    // From 0 diamonds, taking 6 stays at 0 instead of going to -6.
    Wallet::AddDiamonds(-6);
    EXPECT_EQ(Wallet::Diamonds(), 0);
    // Lives already read as 5, so one more changes nothing, and the global must show 5 and not 6
    // or the stored 9.
    Wallet::AddLives(1);
    EXPECT_EQ(TotalLife, 5);
    Wallet::SetLives(-3);
    EXPECT_EQ(Wallet::Lives(), 0);
    EXPECT_EQ(TotalLife, 0);
}

}  // namespace
