#pragma once
// One restaurant's kitchen: its items in card order with their saved keys, levels, prices and coin
// values, the stations the restaurant gives for free and the levels it gives them on, where the
// pictures, badges and cloches stand on the upgrade board, and the unlock groups behind the
// cloches. The restaurant builds its kitchen from this table (Kitchen.h) and the screen frame
// (UpgradeScreen) builds, answers and sells from it, so neither keeps a copy of its own.

#include <span>

#include "engine/base/Geometry.h"

// What an item's card shows. Stations show levels (and, when timed, the seconds of their level);
// ingredients and drinks show the coins they earn.
enum class CardKind {
    Count,       // a number of plates
    CookTimed,   // a cooking station: levels and FoodCookTime
    DrinkTimed,  // a drink (or other) machine: levels and JuiceMakeTime
    Coins,       // ItemCoinValue now and next
};

constexpr bool IsStation(CardKind kind) {
    return kind != CardKind::Coins;
}
constexpr bool IsTimedStation(CardKind kind) {
    return kind == CardKind::CookTimed || kind == CardKind::DrinkTimed;
}

struct KitchenItemRow {
    const char* title;
    const char* key;   // the saved level, a KitchenUpgradeKeys int
    int firstLevel;    // the lowest level (a stored value below it counts as it): 2 or 1
    int maxLevel;      // the top level
    int prices[2];     // the two step prices
    int coins[3];      // ItemCoinValue at levels 1..3 (Coins cards only)
    int taskNo;        // "isTaskDone%d" set when the top level is bought
    int recommend[2];  // the reached levels above which the first and the second step are recommended
    CardKind card;
    engine::Vec2 place;               // on the board
    engine::Vec2 lockedPlace;         // off the board while locked; the place itself for an item never locked
    engine::Vec2 badge;               // on the item's picture
    float closeButtonY;               // the card's close button stands at (468, this)
    const char* doneTitle = nullptr;  // the done card's title when it differs from the card's
};

// A station the restaurant gives for free, a step at a time: entering local level levels[i] with
// the key at i raises it to i + 1, so each step comes only after the one before it. A sold item's
// key here has its first level given (its saved 0 counts as the level its card shows).
struct StationUnlockRow {
    const char* key;
    int levels[4];  // 0 ends the list
};

struct ClocheRow {
    engine::Vec2 place;  // on the board
    int noteLevel;       // the local level the lock note names
};

// Items (1-based) opened together once "WhichLevel" passes the threshold, each under its own cloche.
struct UnlockGroup {
    int threshold;
    const char* key;  // 1 once the opening has been shown
    int items[3];     // 0 ends the list
    int cloches[3];
};

struct KitchenTable {
    int restaurant;           // 1..5
    const char* itemPicture;  // "upgrade_burger%d_%d.png": item, picture step 1..3
    std::span<const KitchenItemRow> items;
    std::span<const ClocheRow> cloches;
    std::span<const UnlockGroup> groups;
    int lockLevelAfterBuild;  // what the lock note's label reads before any cloche is tapped
    bool firstVisitGate;      // cloche taps ignored on local level 3 until "isUpgradeFirstTime"
    std::span<const StationUnlockRow> stationUnlocks;
};
