/*
 * Keeps the stage goals in compile-time tables, one table per restaurant and one row per level,
 * and answers lookups from them. Cell turns the short notation of a row into a StageGoal during
 * compilation, and static_asserts then check the rows and the totals, so a bad edit fails the
 * build instead of reaching a game. At run time find and keyStage share findLevel for the range
 * check, while levelCount does its own. FillLevelTarget copies the goal numbers into the shared
 * LevelTarget array, so it has to run before anything reads goals from there.
 */
#include "game/goals/StageGoalTable.h"
#include "game/app/GameConstants.h"

#include <concepts>
#include <iterator>
#include <span>
#include <type_traits>

#include "game/app/GameState.h"

namespace {

// What a cell of the tables below may say after its goal number: K for the key stage, then the
// conditions in slot order.
enum class Mark { Key, Timer, Dustbin, Burn, Angry };

// The aliases keep a level on one line: {C, 180, K} builds Cell(TargetKind::Coin, 180, Mark::Key).
constexpr TargetKind C = TargetKind::Coin;
constexpr TargetKind P = TargetKind::Plate;
constexpr TargetKind L = TargetKind::Like;
constexpr Mark K = Mark::Key;
// Mark and LevelCondition are scoped enums, so their enumerators do not collide with these
// constants; a bare Timer in a row is this Mark.
constexpr Mark Timer = Mark::Timer;
constexpr Mark Dustbin = Mark::Dustbin;
constexpr Mark Burn = Mark::Burn;
constexpr Mark Angry = Mark::Angry;

// Translates the table notation into the public enum. The switch names every Mark and has no
// default, which lets a compiler warn when a new Mark is added without a case here.
constexpr LevelCondition conditionOf(Mark mark) {
    switch (mark) {
        case Mark::Timer:
            return LevelCondition::Timer;
        case Mark::Dustbin:
            return LevelCondition::Dustbin;
        case Mark::Burn:
            return LevelCondition::Burn;
        case Mark::Angry:
            return LevelCondition::Angry;
        case Mark::Key:
            break;
    }
    // Reached for Key, which is no condition; add handles Key before it calls this function, so
    // None never lands in a counted slot.
    return LevelCondition::None;
}

// One cell of a table, read into a StageGoal; a malformed cell stops the build.
struct Cell {
    // Holds the finished goal; the marks themselves are not kept after construction.
    StageGoal goal;

    // Takes any number of marks, each of which must be exactly a Mark, and adds them from left to
    // right, so the written order becomes the slot order. {C, 1300, K, Timer, Dustbin} gives key
    // true, conditions {Timer, Dustbin}, conditionCount 2 and timer true.
    constexpr Cell(TargetKind kind, int target, std::same_as<Mark> auto... marks) {
        goal.kind = kind;
        goal.target = target;
        (add(marks), ...);
        // Derived after all marks are added, and from the first slot alone. That is enough because
        // wellFormed rejects a Timer in the second slot.
        goal.timer = goal.conditionCount > 0 && goal.conditions[0] == LevelCondition::Timer;
    }

private:
    // Appends one mark to the goal. K sets the flag and uses no condition slot, so a key stage can
    // still have two conditions.
    constexpr void add(Mark mark) {
        if (mark == Mark::Key) {
            // A throw cannot be part of a constant expression, so reaching it while a constexpr
            // table is built is a compile error. Both {C, 180, K, K} and {C, 180, Timer, K} end
            // here.
            if (goal.key || goal.conditionCount > 0) throw "K stands once, before the conditions";
            goal.key = true;
            return;
        }
        // Has to come before the write below, because conditions has just two elements and a third
        // mark would index past them.
        if (goal.conditionCount == 2) throw "a stage has at most two conditions";
        // The count serves as the next free slot and is raised afterwards: the first condition
        // goes to index 0, the second to index 1.
        goal.conditions[goal.conditionCount++] = conditionOf(mark);
    }
};

// One level of a restaurant. The level number is stored only so that it can be checked against the
// row's position and used as an index by FillLevelTarget.
struct LevelRow {
    int level;
    Cell stage1, stage2, stage3;

    // Any number other than 1 or 2 selects stage 3, so callers must keep s within 1..3 themselves.
    // The reference points into the row and lives as long as it does.
    constexpr const StageGoal& stage(int s) const {
        return s == 1 ? stage1.goal : s == 2 ? stage2.goal : stage3.goal;
    }
};

// level, stage 1, stage 2, stage 3

// Burger: levels 1-25 are global levels 1-25
constexpr LevelRow kBurgerGoals[] = {
    {1, {C, 180, K}, {P, 10}, {L, 8}},
    {2, {C, 240, Dustbin}, {P, 15}, {L, 10, K}},
    {3, {P, 18}, {L, 11, K, Burn}, {C, 264, Angry}},
    {4, {C, 360, K}, {P, 25, Timer}, {C, 330, Burn}},
    {5, {L, 14, Timer}, {C, 450, Dustbin}, {C, 400, K}},
    {6, {L, 15, K, Timer}, {P, 37, Angry}, {C, 640}},
    {7, {P, 36, Dustbin}, {C, 700, K, Timer}, {L, 19}},
    {8, {C, 690, K, Angry}, {L, 22, Dustbin}, {C, 1000, Timer}},
    {9, {C, 910, Angry}, {C, 935, K, Timer}, {P, 48, Angry}},
    {10, {C, 1000, Angry}, {P, 54, Burn}, {C, 1200, K, Timer}},
    {11, {L, 24, K, Burn}, {C, 1200, Timer}, {P, 60}},
    {12, {P, 50, Angry}, {L, 19, K, Dustbin}, {C, 1000}},
    {13, {C, 1000, Burn}, {P, 50, K}, {L, 23, Timer}},
    {14, {C, 1130, Angry}, {P, 50, Timer}, {L, 25, K, Angry}},
    {15, {C, 1400}, {P, 65, Dustbin}, {L, 27, K}},
    {16, {P, 57, Burn}, {C, 1300, K, Timer, Dustbin}, {C, 1200, Angry}},
    {17, {C, 1450, Timer}, {P, 55, Timer}, {L, 26, K, Dustbin}},
    {18, {P, 60, K, Timer, Burn}, {C, 1400, Timer, Angry}, {C, 1500, Burn}},
    {19, {C, 1500, Angry}, {P, 60, K, Timer, Angry}, {L, 28, Dustbin}},
    {20, {C, 1830}, {P, 60, K, Angry}, {L, 29, Timer, Dustbin}},
    {21, {L, 30, K, Timer, Dustbin}, {C, 1850, Angry}, {C, 1870}},
    {22, {C, 1900, K}, {P, 62, Timer, Angry}, {L, 32, Timer, Burn}},
    {23, {L, 32}, {P, 62, K, Timer, Angry}, {C, 1960, Timer, Dustbin}},
    {24, {C, 2000, K, Angry}, {C, 2100, Burn}, {L, 30, Timer}},
    {25, {P, 65, Timer}, {L, 32, Dustbin}, {C, 2200, K, Timer, Angry}},
};

// Steak: global levels 26-50
constexpr LevelRow kSteakGoals[] = {
    {1, {C, 150, K}, {P, 11}, {L, 9}},
    {2, {C, 170, K, Dustbin}, {P, 13}, {L, 7}},
    {3, {P, 15, Angry}, {L, 10, K, Burn}, {C, 220}},
    {4, {C, 300, K, Angry}, {P, 20, Timer}, {C, 260, Burn}},
    {5, {L, 13, Timer}, {C, 410, Dustbin}, {C, 340, K}},
    {6, {L, 14, K, Burn}, {P, 31, Angry}, {C, 460}},
    {7, {P, 33, Dustbin}, {C, 430, K}, {L, 17}},
    {8, {C, 590, Burn}, {P, 37}, {C, 600, K, Timer}},
    {9, {P, 37, Timer, Angry}, {C, 800, K, Timer}, {L, 21, Dustbin}},
    {10, {C, 1110, K, Angry}, {P, 50, Burn}, {C, 980, Timer, Angry}},
    {11, {L, 26, K, Burn, Angry}, {P, 51, Timer, Burn}, {C, 1050}},
    {12, {P, 50}, {L, 26, K, Dustbin}, {P, 51, Timer, Dustbin}},
    {13, {C, 1400, K, Timer, Burn}, {P, 52}, {L, 23, Timer}},
    {14, {C, 1200, Angry}, {P, 42, Timer}, {L, 24, K, Angry, Dustbin}},
    {15, {C, 1200, Timer, Angry}, {P, 50, Dustbin}, {L, 26, K}},
    {16, {P, 50, Burn}, {C, 1300, K, Timer, Dustbin}, {C, 1350, Angry}},
    {17, {L, 28, Dustbin}, {P, 56, Timer}, {C, 1600, K, Timer}},
    {18, {P, 53, Timer, Burn}, {C, 1630, K, Timer, Dustbin}, {C, 1700, Burn}},
    {19, {L, 30, Dustbin}, {P, 53, Timer, Angry}, {C, 1650, K, Angry}},
    {20, {L, 32}, {P, 56, K, Angry}, {C, 1850, Timer, Dustbin}},
    {21, {L, 31, Timer, Dustbin}, {C, 1870, Angry}, {C, 2020, K}},
    {22, {L, 34}, {P, 54, K, Timer, Angry}, {C, 2100, Dustbin}},
    {23, {L, 33, Timer}, {C, 2200, Timer, Angry}, {P, 61, K, Timer, Burn}},
    {24, {C, 2000, Angry}, {C, 1900, K, Angry}, {L, 33, Timer}},
    {25, {P, 63, Timer}, {L, 34, Dustbin}, {C, 2250, K, Timer, Angry}},
};

// Donut: global levels 51-75
constexpr LevelRow kDonutGoals[] = {
    {1, {C, 134}, {C, 144, K}, {P, 10}},
    {2, {C, 160, Dustbin}, {P, 12}, {L, 8, K}},
    {3, {P, 14, Angry}, {L, 10, Burn}, {C, 240, K, Angry}},
    {4, {C, 270}, {P, 17, K, Timer}, {C, 260, Burn}},
    {5, {L, 13, Timer}, {C, 290, Dustbin}, {C, 310, K}},
    {6, {L, 14, Burn}, {C, 380, K, Angry}, {C, 390}},
    {7, {P, 27, Dustbin}, {L, 15}, {C, 525, K}},
    {8, {C, 520, Burn}, {C, 510}, {P, 35, K, Timer}},
    {9, {P, 34, Timer, Angry}, {C, 660, K, Timer}, {L, 22, Dustbin}},
    {10, {C, 920, Angry}, {P, 43, Burn}, {C, 930, K, Timer, Angry}},
    {11, {L, 26, Burn, Angry}, {P, 43, Timer, Burn}, {C, 970, K}},
    {12, {P, 47}, {P, 50, K}, {P, 56, Burn, Dustbin}},
    {13, {C, 1100, Timer, Burn}, {P, 55, K}, {L, 23, Timer}},
    {14, {C, 1150, Angry}, {P, 51, Timer}, {L, 25, K, Angry, Dustbin}},
    {15, {C, 1350, Timer, Angry}, {P, 55, K, Dustbin}, {C, 1320}},
    {16, {P, 55, Burn}, {C, 1500, K, Timer, Dustbin}, {C, 1600, Angry}},
    {17, {L, 28, Dustbin}, {P, 55, Timer}, {C, 1770, K, Timer}},
    {18, {C, 1700, Timer, Burn}, {C, 1680, Timer, Dustbin}, {C, 1830, K, Burn}},
    {19, {L, 30, Dustbin}, {P, 56, K, Timer, Angry}, {C, 1600, Angry}},
    {20, {L, 32}, {C, 1900, K, Angry}, {C, 1740, Timer, Dustbin}},
    {21, {L, 31, Timer, Dustbin}, {P, 54, K, Timer, Angry}, {C, 1800}},
    {22, {L, 34}, {C, 1880, Timer, Angry}, {C, 1700, K, Dustbin}},
    {23, {L, 33, Timer}, {C, 1980, Timer, Angry}, {P, 57, K, Timer, Burn}},
    {24, {C, 2000, Angry}, {C, 2010, Burn}, {L, 34, K, Timer}},
    {25, {P, 70, Timer}, {L, 35, Dustbin}, {C, 2200, K, Timer, Angry}},
};

// Hotdog: global levels 76-110
constexpr LevelRow kHotdogGoals[] = {
    {1, {C, 100}, {C, 145, K}, {P, 8}},
    {2, {C, 112, Dustbin}, {P, 11, K}, {L, 6}},
    {3, {P, 12, Burn}, {L, 9, Angry}, {C, 120, K}},
    {4, {C, 200}, {P, 12, Timer}, {C, 230, K, Burn}},
    {5, {L, 9, Timer}, {C, 180, K, Dustbin}, {C, 225}},
    {6, {L, 10, Burn}, {P, 17, K, Angry}, {C, 300}},
    {7, {P, 17, Dustbin}, {L, 12, K}, {C, 340}},
    {8, {C, 260, Burn}, {C, 370, K}, {P, 18, Timer}},
    {9, {P, 19, Timer, Angry}, {C, 300, K, Timer}, {L, 11, Dustbin}},
    {10, {P, 18, Burn}, {C, 315, Angry}, {C, 340, K, Timer, Angry}},
    {11, {L, 12, Burn, Angry}, {P, 17, Timer, Burn}, {C, 400, K}},
    {12, {P, 21}, {C, 425, K, Dustbin}, {P, 20, Timer, Dustbin}},
    {13, {C, 430, Timer, Burn}, {P, 25, K}, {L, 13, Timer}},
    {14, {C, 470, Angry}, {P, 27, Timer}, {C, 670, K, Angry, Dustbin}},
    {15, {C, 720, Timer, Angry}, {P, 27, K, Dustbin}, {L, 16}},
    {16, {P, 32, Burn}, {L, 18, K, Dustbin}, {C, 820, Angry}},
    {17, {L, 18, Dustbin}, {P, 39, Timer}, {C, 850, K, Timer}},
    {18, {P, 40, Burn}, {C, 860, Timer, Dustbin}, {C, 1070, K, Burn}},
    {19, {L, 22, Dustbin}, {P, 38, K, Timer, Angry}, {C, 950, Angry}},
    {20, {L, 24, Angry}, {P, 42, K, Angry}, {C, 960, Timer, Dustbin}},
    {21, {L, 25, Timer, Dustbin}, {C, 900, Angry}, {C, 1020, K}},
    {22, {L, 25}, {C, 1200, Timer, Angry}, {P, 49, K, Dustbin}},
    {23, {L, 25, Timer}, {C, 1050, K, Timer, Angry}, {P, 56, Timer, Burn}},
    {24, {C, 1150, Angry}, {C, 1370, K, Angry}, {L, 29, Timer}},
    {25, {P, 50, Timer}, {L, 27, K, Dustbin}, {C, 1530, Timer, Angry}},
    {26, {L, 27, Timer, Dustbin}, {C, 1700, K, Angry}, {C, 1580}},
    {27, {L, 30}, {C, 1700, Timer, Angry}, {P, 55, K, Timer, Angry}},
    {28, {L, 29, Timer}, {C, 1530, Timer, Angry}, {P, 56, K, Timer, Burn}},
    {29, {C, 1450, Angry}, {C, 1500, Angry}, {L, 29, K, Timer}},
    {30, {P, 60, Timer}, {L, 32, K, Dustbin}, {C, 1480, Timer, Angry}},
    {31, {L, 32, Timer, Dustbin}, {C, 1620, K, Angry}, {C, 1680}},
    {32, {L, 30}, {C, 1730, K, Timer, Angry}, {P, 57, Timer, Angry}},
    {33, {L, 32, Timer}, {C, 1720, K, Timer, Angry}, {P, 56, Timer, Burn}},
    {34, {C, 1870, Burn}, {C, 1800, Angry}, {L, 33, K, Timer}},
    {35, {P, 60, Timer}, {L, 35, Dustbin}, {C, 1840, K, Timer, Angry}},
};

// Sandwich: global levels 111-145
constexpr LevelRow kSandwichGoals[] = {
    {1, {C, 120}, {C, 130, K}, {P, 14}},
    {2, {C, 150, Dustbin}, {P, 15, K}, {L, 8}},
    {3, {P, 16, Angry}, {L, 10, Burn}, {C, 170, K}},
    {4, {C, 190}, {P, 13, Timer}, {C, 130, K, Burn}},
    {5, {L, 10, Timer}, {C, 190, K, Dustbin}, {C, 210}},
    {6, {L, 10, Burn}, {P, 18, K, Angry}, {C, 260}},
    {7, {C, 320, Dustbin}, {L, 12}, {C, 260, K}},
    {8, {C, 260, Burn}, {C, 270}, {P, 18, K, Timer}},
    {9, {P, 25, Timer, Angry}, {C, 340, K, Timer}, {L, 11, Dustbin}},
    {10, {C, 350, Angry}, {P, 25, K, Burn}, {C, 380, Timer, Angry}},
    {11, {L, 12, Timer, Burn}, {P, 24, Timer, Burn}, {C, 450, K}},
    {12, {P, 29}, {L, 14}, {P, 29, K, Timer, Dustbin}},
    {13, {C, 540, Timer, Burn}, {P, 34}, {L, 14, K, Timer}},
    {14, {C, 600, Angry}, {P, 33, K, Timer}, {L, 17, Angry, Dustbin}},
    {15, {C, 610, Timer, Angry}, {P, 42, K, Dustbin}, {L, 18}},
    {16, {P, 39, Burn}, {C, 720, K, Timer, Dustbin}, {C, 760, Angry}},
    {17, {C, 860, Dustbin}, {P, 44, Timer}, {C, 950, K, Timer}},
    {18, {P, 46, Timer, Burn}, {C, 1000, Timer, Dustbin}, {C, 1020, K, Burn}},
    {19, {L, 19, Dustbin}, {P, 48, Timer, Angry}, {C, 1100, K, Angry}},
    {20, {L, 22}, {P, 53, Angry}, {C, 900, K, Timer, Dustbin}},
    {21, {L, 22, Timer, Dustbin}, {P, 57, K, Timer, Angry}, {C, 1100}},
    {22, {L, 23}, {P, 58, K, Timer, Angry}, {C, 1020, Dustbin}},
    {23, {L, 24, Timer}, {C, 1100, K, Timer, Angry}, {P, 61, Timer, Burn}},
    {24, {C, 970, Angry}, {C, 960, K, Angry}, {L, 27, Timer}},
    {25, {P, 58}, {L, 29, K, Dustbin}, {C, 1090, Timer, Angry}},
    {26, {L, 30, Timer, Dustbin}, {C, 1230, K, Angry}, {C, 1280}},
    {27, {L, 34}, {P, 61, Timer, Angry}, {C, 2000, K, Dustbin}},
    {28, {L, 33, Timer}, {C, 1850, Timer, Angry}, {P, 62, K, Timer, Burn}},
    {29, {C, 1840, Angry}, {C, 1950, Angry}, {L, 33, K, Timer}},
    {30, {P, 60, Timer}, {L, 34, Dustbin}, {C, 2000, K, Timer, Angry}},
    {31, {L, 31, Timer, Dustbin}, {C, 2100, K, Angry}, {C, 2200}},
    {32, {L, 34}, {P, 65, K, Timer, Angry}, {C, 1930, Dustbin}},
    {33, {L, 33, Timer}, {C, 1900, K, Timer, Angry}, {P, 68, Timer, Burn}},
    {34, {C, 2150, Angry}, {C, 2250, Angry}, {L, 33, K, Timer}},
    {35, {P, 63, Timer}, {L, 34, Dustbin}, {C, 2230, K, Timer, Angry}},
};

// indexed by restaurant 1..5
constexpr std::span<const LevelRow> kRestaurants[] = {
    {}, kBurgerGoals, kSteakGoals, kDonutGoals, kHotdogGoals, kSandwichGoals,
};

// --- what every row must hold; a slip in the tables above stops the build

constexpr bool wellFormed(const StageGoal& g) {
    // Holds the rules that need the whole finished goal; the order and number of marks were
    // already enforced by Cell::add.
    const auto& c = g.conditions;
    if (g.target <= 0) return false;
    // Were it allowed, the goal would list a Timer condition while its timer flag stayed false,
    // since Cell sets the flag from slot 0.
    if (c[1] == LevelCondition::Timer) return false;  // a clock is always condition 1
    // Compared only when both slots are in use: a stage such as {P, 10} has None in both, and that
    // equality is no mistake.
    if (g.conditionCount == 2 && c[0] == c[1]) return false;
    return true;
}

// Walks all tables and reports whether each row sits at its place, has three well-formed stages
// and exactly one key. The lookups below rely on these rules without testing them again.
constexpr bool tablesHold() {
    for (int m = 1; m <= kRestaurantCount; ++m) {
        const auto rows = kRestaurants[m];
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const LevelRow& row = rows[i];
            // Levels must run 1, 2, 3 and so on without gaps or repeats, because findLevel takes a
            // row by position instead of searching for its number.
            if (row.level != i + 1) return false;
            int keys = 0;
            for (int s = 1; s <= kStageCount; ++s) {
                if (!wellFormed(row.stage(s))) return false;
                keys += row.stage(s).key ? 1 : 0;
            }
            // With no K, keyStage would find nothing for a valid level; with two, it would report
            // the first and hide the second.
            if (keys != 1) return false;
        }
    }
    return true;
}
// Forces the check during compilation. An index past the end of kRestaurants is no constant
// expression either, so a kRestaurantCount larger than the table list also fails here.
static_assert(tablesHold());

// Counts the stages of all restaurants for which the predicate is true. It is used in the
// static_asserts below, where the lambdas are evaluated at compile time.
template <class Predicate>
constexpr int countStages(Predicate predicate) {
    int count = 0;
    for (int m = 1; m <= kRestaurantCount; ++m)
        for (const LevelRow& row : kRestaurants[m])
            for (int s = 1; s <= kStageCount; ++s)
                count += predicate(row.stage(s)) ? 1 : 0;
    return count;
}

// Fixes the table lengths: 3 * 25 + 2 * 35 = 145 levels, or 435 stages. Adding a level means
// changing this line and the totals below in the same edit.
static_assert(std::size(kBurgerGoals) == 25 && std::size(kSteakGoals) == 25 && std::size(kDonutGoals) == 25 &&
              std::size(kHotdogGoals) == 35 && std::size(kSandwichGoals) == 35);
// The three kinds share out all stages: 199 + 123 + 113 = 435. Turning one C cell into P would
// need 198 here and 124 in the next line.
static_assert(countStages([](const StageGoal& g) { return g.kind == TargetKind::Coin; }) == 199);
static_assert(countStages([](const StageGoal& g) { return g.kind == TargetKind::Plate; }) == 123);
static_assert(countStages([](const StageGoal& g) { return g.kind == TargetKind::Like; }) == 113);
// Independent of the kind totals: a clock can go with any of the three goal kinds, and such a
// stage is also counted below under one or two conditions.
static_assert(countStages([](const StageGoal& g) { return g.timer; }) == 166);
// These three totals cover every stage as well: 103 + 227 + 105 = 435. A mark dropped from a row
// moves one stage between them, even if the row is still well formed.
static_assert(countStages([](const StageGoal& g) { return g.conditionCount == 0; }) == 103);
static_assert(countStages([](const StageGoal& g) { return g.conditionCount == 1; }) == 227);
static_assert(countStages([](const StageGoal& g) { return g.conditionCount == 2; }) == 105);
// LevelTarget is indexed with the numbers themselves, starting at 1, so each dimension must exceed
// the highest index. kRestaurants already has an unused entry 0, hence <= for its size of 6; the
// level and stage counts are themselves the highest index, hence <. The 25-level tables fit
// wherever the 35-level ones do.
static_assert(std::size(kRestaurants) <= std::extent_v<decltype(LevelTarget), 0> &&
              std::size(kHotdogGoals) < std::extent_v<decltype(LevelTarget), 1> &&
              std::size(kSandwichGoals) < std::extent_v<decltype(LevelTarget), 1> &&
              kStageCount < std::extent_v<decltype(LevelTarget), 2>);

// Gives the row of a level, or null when either number is out of range. The row belongs to the
// static tables, so the pointer stays valid for the whole run and must not be deleted.
const LevelRow* findLevel(int restaurant, int level) {
    if (restaurant < 1 || restaurant > kRestaurantCount) return nullptr;
    const auto rows = kRestaurants[restaurant];
    // The row count depends on the restaurant, so it is tested after the restaurant: level 30
    // exists in restaurant 4 but not in restaurant 1.
    if (level < 1 || level > static_cast<int>(rows.size())) return nullptr;
    // Level 7 is element 6; tablesHold guarantees that this row carries the number 7.
    return &rows[level - 1];
}

}  // namespace

// Lets a caller loop over the levels 1..levelCount; for an unknown restaurant the result 0 makes
// such a loop run zero times.
int StageGoalTable::levelCount(int restaurant) {
    if (restaurant < 1 || restaurant > kRestaurantCount) return 0;
    return static_cast<int>(kRestaurants[restaurant].size());
}

// Returns a copy, so a caller may change its goal without touching the table.
std::optional<StageGoal> StageGoalTable::find(int restaurant, int level, int stage) {
    const LevelRow* row = findLevel(restaurant, level);
    // The stage is tested here because LevelRow::stage would answer a wrong number with stage 3.
    if (!row || stage < 1 || stage > kStageCount) return std::nullopt;
    return row->stage(stage);
}

// Scans the level's three stages for the K mark. Burger level 2 has it on {L, 10, K}, so the
// answer for (1, 2) is 3.
std::optional<int> StageGoalTable::keyStage(int restaurant, int level) {
    const LevelRow* row = findLevel(restaurant, level);
    if (!row) return std::nullopt;
    for (int s = 1; s <= kStageCount; ++s)
        if (row->stage(s).key) return s;
    // Not reached for a row of the tables, as tablesHold requires one key in each; it gives the
    // function a result on every path.
    return std::nullopt;
}

// Copies only the goal number, not the kind or the conditions. Hotdog level 3, stage 3 is {C, 120,
// K}, so LevelTarget[4][3][3] becomes 120. Running it again writes the same values.
void FillLevelTarget() {
    for (int m = 1; m <= kRestaurantCount; ++m)
        for (const LevelRow& row : kRestaurants[m])
            for (int s = 1; s <= kStageCount; ++s)
                LevelTarget[m][row.level][s] = row.stage(s).target;
}
