/*
 * Stores the customers' orders of each stage as short digit strings and turns one row into checked
 * records for play. Each digit is an item code from 1 to 6, and each word is one customer's order.
 * Apply splits a row, adds three spare customers or, on a timed stage, twelve extras from a level
 * band, then repairs whatever doesn't fit. Faults are collected as text in the result and never
 * stop the stage. The tables are constant, so calls share no changing state and may come in any
 * order.
 */
#include "game/restaurants/hotdog/HotdogOrderTable.h"

#include <algorithm>

#include "game/app/Text.h"
#include "game/restaurants/common/OrderRow.h"

namespace {

// Columns are level, stage, customers, seconds and orders. The words before "+" are the stage's
// own customers, and their number must equal the third column; the three after it are the spares.
// In {4, 1, 9, 0, "31 2 32 ..."} the first of nine customers orders code 3 (M_H) and code 1 (S_H),
// the second only code 2 (Juice). Seconds are 0 on a stage that isn't timed. A code may not appear
// before its FirstLevel, so 4 and 5 need level 11 and 6 needs level 18; Apply would turn an
// earlier one into 1.
const std::vector<HotdogStageRow> kRows = {
    {1, 1, 7, 0, "12 2 1 12 1 2 11 + 11 12 1"},
    {1, 2, 9, 0, "12 1 22 1 12 2 11 1 12 + 11 12 1"},
    {1, 3, 7, 0, "12 1 11 1 2 12 1 + 11 12 1"},
    {2, 1, 7, 0, "12 1 11 2 1 22 11 + 11 12 1"},
    {2, 2, 8, 0, "11 2 1 22 1 1 11 22 + 11 12 1"},
    {2, 3, 7, 0, "22 1 11 1 2 12 1 + 11 12 1"},
    {3, 1, 8, 0, "12 2 11 22 1 2 11 22 + 11 12 1"},
    {3, 2, 10, 0, "22 1 12 2 11 2 22 12 12 22 + 11 12 1"},
    {3, 3, 7, 0, "22 1 12 11 2 12 1 + 11 12 1"},
    {4, 1, 9, 0, "31 2 32 1 32 22 13 2 32 + 11 12 1"},
    {4, 2, 8, 30, "12 2 13 22 3 2 13 22"},
    {4, 3, 10, 0, "32 12 32 1 12 22 32 12 2 32 + 11 12 1"},
    {5, 1, 10, 30, "32 1 13 1 13 2 13 11 2 32"},
    {5, 2, 9, 0, "13 2 32 1 12 2 32 13 2 + 11 12 1"},
    {5, 3, 10, 0, "12 3 22 3 13 2 32 12 2 13 + 11 12 1"},
    {6, 1, 11, 0, "13 2 32 1 12 2 32 13 32 11 32 + 11 12 1"},
    {6, 2, 11, 0, "13 2 32 1 12 2 32 13 2 11 22 + 11 12 1"},
    {6, 3, 12, 0, "13 3 22 1 13 2 32 12 13 33 32 22 + 11 12 1"},
    {7, 1, 10, 0, "13 22 12 3 13 12 13 22 2 13 + 11 12 1"},
    {7, 2, 13, 0, "13 3 22 1 13 2 32 12 2 13 3 11 22 + 11 12 1"},
    {7, 3, 12, 0, "22 13 22 13 32 12 13 22 32 13 13 33 + 11 12 1"},
    {8, 1, 11, 0, "2 13 32 1 12 2 32 13 2 13 22 + 11 12 1"},
    {8, 2, 12, 0, "13 32 11 12 12 32 13 22 11 13 32 13 + 11 12 1"},
    {8, 3, 11, 30, "22 13 12 3 2 12 13 22 13 2 12"},
    {9, 1, 12, 35, "32 13 22 3 2 1 13 22 13 3 12 2"},
    {9, 2, 11, 32, "22 13 3 32 1 32 2 13 3 12 33"},
    {9, 3, 12, 0, "3 32 32 3 2 1 13 22 13 2 12 3 + 11 12 1"},
    {10, 1, 11, 0, "13 22 3 32 32 3 2 13 12 3 22 + 11 12 1"},
    {10, 2, 12, 0, "32 12 3 22 2 1 13 22 13 2 12 2 + 11 12 1"},
    {10, 3, 11, 32, "22 13 12 32 3 22 3 13 13 3 22"},
    {11, 1, 13, 0, "42 1 42 32 44 22 3 32 14 22 3 4 42 + 14 32 1"},
    {11, 2, 12, 35, "4 12 32 34 1 22 3 2 14 22 3 4"},
    {11, 3, 13, 0, "22 1 34 122 34 2 3 12 14 3 22 4 12 + 14 32 1"},
    {12, 1, 14, 0, "13 2 32 4 342 2 3 12 14 3 22 4 12 4 + 14 32 1"},
    {12, 2, 13, 0, "33 2 34 4 32 122 3 12 14 4 22 3 12 + 14 32 1"},
    {12, 3, 13, 35, "13 2 42 3 22 1 2 12 14 3 22 14 42"},
    {13, 1, 13, 42, "32 1 42 32 12 422 3 12 13 3 22 3 42"},
    {13, 2, 15, 0, "22 1 142 32 12 42 3 12 13 4 22 3 422 1 3 + 11 12 1"},
    {13, 3, 14, 35, "14 322 4 32 132 3 2 12 34 1 22 42 4 3"},
    {14, 1, 15, 0, "42 1 12 4 33 12 32 4 112 3 22 4 3 411 1 + 14 32 1"},
    {14, 2, 16, 42, "12 34 22 11 342 1 2 32 44 1 322 12 4 3 12 34"},
    {14, 3, 18, 0, "11 342 12 13 422 1 2 13 44 1 342 12 4 3 12 34 1 32 + 15 32 4"},
    {15, 1, 17, 65, "52 132 52 5 422 1 2 15 33 2 342 52 1 3 12 342 5"},
    {15, 2, 16, 0, "15 34 22 15 342 5 2 12 25 1 32 42 4 5 13 2 + 15 32 4"},
    {15, 3, 17, 0, "22 13 522 5 34 1 52 11 5 42 44 342 4 4 12 52 5 + 15 32 4"},
    {16, 1, 18, 0, "5 132 12 5 422 1 32 13 35 2 342 52 1 5 12 342 1 22 + 15 13 4"},
    {16, 2, 19, 0, "22 12 522 52 42 12 522 12 52 22 42 3 12 52 122 54 52 22 12 + 15 13 4"},
    {16, 3, 21, 0, "5 22 13 34 422 1 52 13 5 2 342 1 3 42 12 52 1 152 32 12 5 + 15 13 4"},
    {17, 1, 19, 0, "12 52 42 5 422 1 14 32 2 35 1 13 52 1 5 12 34 22 13 + 15 13 4"},
    {17, 2, 22, 63, "52 42 1 342 52 1 52 13 2 5 342 5 3 32 22 15 3 152 32 5 12 34"},
    {17, 3, 20, 68, "13 52 322 14 5 1 34 13 112 5 1 35 52 1 5 112 34 22 13 52"},
    {18, 1, 23, 0, "6 52 1 342 52 6 52 16 6 5 522 5 3 162 22 15 36 152 32 6 52 62 55 + 65 32 4"},
    {18, 2, 21, 75, "62 162 35 6 42 16 5 562 5 62 3 162 22 5 32 152 32 6 52 13 162"},
    {18, 3, 24, 0, "62 52 46 352 52 6 52 16 5 462 6 5 22 56 3 152 52 6 52 15 16 5 622 44 + 65 32 4"},
    {19, 1, 23, 0, "56 122 35 6 42 1 5 562 5 62 5 162 22 5 32 152 32 6 52 13 162 5 12 + 65 32 4"},
    {19, 2, 21, 65, "35 6 52 16 5 562 62 3 112 22 5 36 152 32 6 52 13 162 5 34 62"},
    {19, 3, 24, 0, "6 122 35 56 42 12 5 462 3 22 3 16 22 5 32 152 32 6 52 13 162 5 12 6 + 65 32 4"},
    {20, 1, 25, 0, "66 162 35 56 462 16 5 46 3 66 3 162 66 2 36 562 32 6 62 136 16 5 16 662 13 + 65 32 4"},
    {20, 2, 23, 0, "6 12 35 52 42 12 5 46 3 66 3 162 22 5 36 152 32 6 52 13 162 5 12 + 65 32 4"},
    {20, 3, 24, 70, "62 12 35 56 42 12 5 462 3 22 3 162 22 5 36 152 32 6 52 13 162 5 12 6"},
    {21, 1, 26, 75, "52 562 35 16 42 12 5 462 3 22 5 162 62 5 36 152 32 6 52 13 162 5 12 66 52 1"},
    {21, 2, 27, 0,
     "36 162 45 42 42 16 5 42 3 162 22 3 5 62 36 152 32 6 52 13 162 5 12 66 13 462 5 + 65 32 4"},
    {21, 3, 25, 0, "46 35 16 42 12 5 462 3 22 5 16 62 5 36 152 32 2 52 13 162 5 12 66 34 12 + 65 32 4"},
    {22, 1, 26, 0, "36 162 45 56 42 162 5 42 3 16 22 3 5 62 36 562 32 6 52 13 562 5 12 66 13 462 + 65 32 4"},
    {22, 2, 27, 75, "66 162 35 56 46 12 5 462 3 66 5 162 56 2 36 562 32 6 62 136 162 5 16 662 13 1 36"},
    {22, 3, 25, 0, "12 362 35 56 42 162 5 42 3 452 62 3 5 62 36 562 32 6 52 35 162 5 12 66 34 + 65 32 4"},
    {23, 1, 26, 75, "3 162 45 56 42 162 5 42 3 162 22 3 5 62 36 52 32 6 52 14 162 5 12 66 13 462"},
    {23, 2, 24, 72, "13 362 14 56 42 162 5 42 3 162 22 3 5 62 36 562 32 6 52 13 162 5 12 46"},
    {23, 3, 28, 85, "5 146 15 56 35 162 5 42 34 352 62 3 15 62 14 52 32 136 52 13 162 5 12 45 13 462 5 12"},
    {24, 1, 27, 0, "62 3 45 56 42 162 5 42 3 162 22 3 5 62 36 52 32 6 52 13 162 5 12 66 13 462 5 + 65 32 4"},
    {24, 2, 29, 0,
     "62 32 45 22 45 162 42 5 22 162 3 22 5 62 36 52 36 22 52 13 162 5 12 22 13 462 5 32 62 + 65 32 4"},
    {24, 3, 30, 85, "562 3 45 56 42 162 5 42 5 162 22 3 5 62 36 52 32 6 52 14 162 5 12 66 13 462 5 13 46 22"},
    {25, 1, 27, 75, "56 3 452 56 42 162 5 42 5 162 22 3 5 62 36 52 32 6 52 14 162 5 12 66 13 462 52"},
    {25, 2, 28, 0,
     "1 45 362 56 42 162 5 42 3 162 22 3 5 62 36 52 32 6 52 13 162 5 12 22 13 462 5 13 + 65 32 4"},
    {25, 3, 30, 85,
     "15 3 542 56 42 162 5 42 3 162 22 3 5 62 36 52 32 6 52 14 162 5 12 66 13 462 52 13 452 16"},
    {26, 1, 29, 85, "62 45 362 56 42 162 5 42 3 162 22 3 5 62 36 52 32 52 6 14 162 5 12 66 13 462 5 13 46"},
    {26, 2, 32, 0,
     "1 452 36 56 42 162 5 42 3 162 22 3 5 62 36 52 32 6 52 14 162 5 12 62 13 462 5 13 156 22 55 52 + 65 32 "
     "4"},
    {26, 3, 30, 0,
     "22 45 362 56 42 16 5 42 5 362 22 5 5 62 36 52 32 6 52 14 162 5 12 66 13 462 5 35 46 46 + 65 32 4"},
    {27, 1, 31, 0,
     "45 22 36 15 42 162 5 42 5 162 22 3 5 62 36 52 32 1 62 14 162 5 12 66 13 462 5 13 46 12 52 + 65 32 4"},
    {27, 2, 32, 90,
     "15 36 22 15 22 52 52 52 32 162 22 32 55 62 36 52 32 14 62 12 162 5 12 66 13 462 56 13 46 16 52 16"},
    {27, 3, 28, 80, "156 66 36 12 46 166 56 42 36 16 66 3 56 62 36 46 32 1 62 14 162 5 12 66 13 462 5 22"},
    {28, 1, 30, 90,
     "15 162 15 162 22 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 13 5 12 36 46 12"},
    {28, 2, 32, 90,
     "13 462 3 5 14 62 1 5 162 13 5 12 36 46 12 15 36 22 15 162 5 42 42 3 162 22 3 5 62 11 42 62"},
    {28, 3, 31, 90,
     "36 46 12 15 46 22 15 162 5 42 42 3 162 22 3 5 62 36 13 462 3 5 14 62 1 5 162 13 5 12 52"},
    {29, 1, 27, 0, "33 5 32 36 346 12 35 36 22 35 462 5 32 12 3 162 22 3 46 5 53 62 1 5 562 13 5 + 65 32 4"},
    {29, 2, 29, 0,
     "15 162 15 262 22 36 5 32 46 22 152 42 42 3 36 5 22 36 13 462 3 5 14 62 1 5 162 13 5 + 65 32 4"},
    {29, 3, 30, 85,
     "15 162 15 162 22 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 13 5 12 36 46 12"},
    {30, 1, 31, 85,
     "15 62 1 4 162 13 5 12 36 42 12 15 162 15 162 22 36 5 32 46 22 152 42 42 5 62 5 112 46 13 22"},
    {30, 2, 33, 0,
     "12 562 14 162 22 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 6 1 5 162 13 5 12 36 46 12 5 22 13 + 65 32 "
     "4"},
    {30, 3, 30, 85, "62 14 142 16 22 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 13 5 12 36 46 12"},
    {31, 1, 32, 85,
     "62 35 162 14 22 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 22 5 12 36 46 12 5 13"},
    {31, 2, 31, 0,
     "14 622 1 5 162 13 5 12 46 46 12 15 162 15 52 22 36 5 32 46 22 152 42 42 3 62 5 112 46 13 22 + 65 32 4"},
    {31, 3, 33, 0,
     "1 262 45 22 14 36 5 32 46 22 152 42 42 3 66 13 462 3 5 14 62 5 5 162 22 5 12 36 46 12 5 13 22 + 65 32 "
     "4"},
    {32, 1, 30, 0,
     "35 22 162 1 14 36 5 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 22 5 12 36 46 12 + 65 32 4"},
    {32, 2, 32, 85,
     "62 35 162 14 36 66 52 32 46 66 156 42 46 3 66 13 462 3 6 14 66 16 5 162 22 5 16 36 46 12 5 16"},
    {32, 3, 31, 85,
     "52 12 3 162 14 36 5 32 46 22 156 42 42 3 62 13 462 3 5 14 62 1 5 162 22 5 12 36 46 12 35"},
    {33, 1, 33, 85,
     "62 14 5 14 162 5 36 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 22 5 16 36 46 12 35 22 16"},
    {33, 2, 32, 85,
     "35 12 3 162 14 36 5 32 46 22 156 42 46 3 62 13 462 3 5 14 62 1 5 162 22 5 12 36 46 52 12 44"},
    {33, 3, 30, 80, "62 5 13 362 14 5 36 32 46 22 156 42 46 3 62 13 46 3 5 14 62 1 5 162 22 5 12 36 46 152"},
    {34, 1, 35, 0,
     "56 112 3 166 5 14 36 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 22 5 12 36 46 52 12 44 16 22 35 "
     "+ 65 32 4"},
    // a customer stage, as the stage goals have it: 34 customers and the spares of levels 18-35
    {34, 2, 34, 0,
     "14 22 5 142 52 3 62 13 462 3 5 142 62 1 5 163 22 5 12 36 46 122 5 44 16 22 16 3 66 15 42 36 12 44 + 65 "
     "32 4"},
    {34, 3, 34, 90,
     "5 142 5 22 13 5 62 52 4 362 5 14 62 1 5 163 22 5 12 36 46 122 5 44 16 22 16 3 66 15 42 36 52 1"},
    {35, 1, 32, 85,
     "55 22 5 142 52 3 62 13 142 3 5 142 62 1 5 162 22 5 12 36 46 122 5 44 16 22 16 3 66 15 42 36"},
    {35, 2, 35, 0,
     "56 112 3 166 5 14 36 32 46 22 152 42 42 3 62 13 462 3 5 14 62 1 5 162 52 5 12 36 46 52 12 44 16 22 35 "
     "+ 65 32 4"},
    {35, 3, 34, 90,
     "5 146 22 3 13 62 5 12 4 36 5 14 62 5 5 562 22 5 52 36 46 122 5 44 16 22 16 3 66 15 42 36 52 5"},
};

// Customers whose record holds a code past their order: level, stage, customer, whole record.
struct LongRecord {
    // The customer number counts from 1 and runs on into the spares and extras: stage 3 of level
    // 22 has 25 customers, so its customer 26 is the first spare.
    int level, stage, customer;
    const char* record;
};
// Each record must begin with the order that the stage row gives this customer. On level 12, stage
// 2, customer 4 orders "4" and the record "42" adds an unread 2. When a row is edited so that the
// beginning no longer matches, the entry is skipped without a report.
constexpr LongRecord kLongRecords[] = {
    {12, 2, 4, "42"},   {14, 1, 3, "122"},  {15, 2, 11, "322"}, {15, 2, 15, "132"}, {16, 2, 12, "342"},
    {16, 2, 18, "222"}, {17, 1, 12, "132"}, {19, 1, 6, "12"},   {19, 3, 12, "162"}, {20, 1, 8, "462"},
    {20, 1, 21, "162"}, {20, 2, 8, "462"},  {21, 2, 6, "162"},  {21, 3, 1, "462"},  {21, 3, 11, "162"},
    {22, 1, 10, "162"}, {22, 2, 5, "462"},  {26, 2, 3, "362"},  {26, 3, 6, "162"},  {27, 2, 5, "222"},
    {27, 3, 10, "162"}, {27, 3, 16, "466"}, {30, 2, 21, "62"},  {33, 3, 17, "462"}, {35, 3, 10, "362"},
    {22, 3, 26, "652"},
};

// Extra customers added to a timed stage. It must agree with the length of kTimeExtraDishes and
// the number of words in each run below.
constexpr int kTimeExtras = 12;
constexpr int kSpares = 3;
// Limit for own customers and spares or extras together: it leaves room for 49 - 12 = 37 own
// customers on a timed stage and 49 - 3 = 46 on any other. The largest row has 35, so the table
// stays within it.
constexpr int kMaxCustomerNumber = 49;
// Dishes of each extra customer, in order. The words of every run below have these lengths, as in
// "45 6 25", which gives 2, 1, 2; a word of another length is cut or padded by Apply and reported.
constexpr int kTimeExtraDishes[kTimeExtras] = {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};

// The twelve extra customers' orders by level band (first level of the band, the run).
struct ExtraRun {
    // The band reaches from this level up to the one before the next higher band.
    int fromLevel;
    const char* orders;
};
// Kept from the highest level down, because the search takes the first band that the level
// reaches. Level 16 skips 18 and stops at 15; in ascending order every level from 4 on would get
// the lowest band. Each run uses only codes already open at the first level of its band.
constexpr ExtraRun kExtraRuns[] = {
    {18, "45 6 25 45 6 43 32 6 41 65 4 52"},
    {15, "45 2 25 45 2 43 32 1 41 35 4 52"},
    {11, "43 2 23 41 2 43 32 1 41 32 4 12"},
    {4, "13 2 23 11 2 33 32 1 11 32 2 12"},
};

}  // namespace

// Hands out the table itself, not a copy, and the reference stays good for as long as the program
// runs.
const std::vector<HotdogStageRow>& HotdogOrderTable::rows() {
    return kRows;
}

// Searches the rows in order and returns a copy of the match, so changing the result leaves the
// table alone. The result is empty when no row has this level and stage, so test it before use.
std::optional<HotdogStageRow> HotdogOrderTable::find(int level, int stage) {
    for (const HotdogStageRow& row : kRows)
        if (row.level == level && row.stage == stage) return row;
    return std::nullopt;
}

// The index is the item code, so the order of the names is fixed by the digits in the rows. Code 0
// or one above 6 gives an empty string rather than null.
const char* HotdogOrderTable::DishKey(int code) {
    static constexpr const char* kKeys[kItemCodes + 1] = {"", "S_H", "Juice", "M_H", "L_H", "ML_H", "Fries"};
    return code >= 1 && code <= kItemCodes ? kKeys[code] : "";
}

// Returns 0 for a code outside 1 to 6. That would pass as open at any level, so a caller has to
// check the range separately, as Apply does.
int HotdogOrderTable::FirstLevel(int code) {
    // mayonnaise comes at level 4, the leaf at 11 (with it the hot dog with both), fries at 18
    static constexpr int kFirst[kItemCodes + 1] = {0, 1, 1, 4, 11, 11, 18};
    return code >= 1 && code <= kItemCodes ? kFirst[code] : 0;
}

// The runs hold no "+", so all twelve words come back in the own part. Levels below 4 reach no
// band and give an empty list, which Apply reports on a timed stage.
std::vector<std::string> HotdogOrderTable::TimeOutExtraRecords(int level) {
    for (const ExtraRun& run : kExtraRuns)
        if (level >= run.fromLevel) return SplitOrderRow(run.orders).own;
    return {};
}

// Gives a fresh copy of the counts in the order of the extra customers.
std::vector<int> HotdogOrderTable::TimeExtraDishCounts() {
    return {std::begin(kTimeExtraDishes), std::end(kTimeExtraDishes)};
}

// Builds the orders of one stage. Records and dish counts come out with equal length, one for each
// own customer followed by the spares or extras: the row for level 1, stage 1 gives 7 + 3 = 10 of
// each. The result is filled even when the row has faults, so a caller that cares must look at the
// problems list.
HotdogStageOrders HotdogOrderTable::Apply(const HotdogStageRow& row, bool timed) {
    HotdogStageOrders out;
    out.seconds = row.seconds;
    // the stage goal table decides whether the stage is timed
    if (timed && row.seconds <= 0) out.problems.push_back("a timed stage without seconds");
    // The seconds were copied above either way; a mismatch with the goal table is only reported.
    if (!timed && row.seconds > 0) out.problems.push_back("seconds on a customer stage");

    const OrderWords words = SplitOrderRow(row.orders);
    const std::vector<std::string>& orders = words.own;
    const std::vector<std::string>& after = words.after;
    if (static_cast<int>(orders.size()) != row.customers)
        out.problems.push_back(
            Format("%d orders for %d customers", static_cast<int>(orders.size()), row.customers));

    const int extras = timed ? kTimeExtras : kSpares;
    // Room for the spares or extras is set aside first, so they are always added, and a row that
    // is too long loses own customers from its end.
    out.customers = std::clamp(row.customers, 0, kMaxCustomerNumber - extras);
    if (out.customers != row.customers) out.problems.push_back("more customers than the scene holds");

    // A timed stage takes its additional orders from the level band and ignores any words after
    // "+"; other stages use exactly those words.
    std::vector<std::string> extraOrders;
    if (timed) {
        extraOrders = TimeOutExtraRecords(row.level);
        if (extraOrders.empty()) out.problems.push_back("a timed stage below the first band");
    } else {
        extraOrders = after;
        if (after.size() != kSpares) out.problems.push_back("the spares' orders are not three");
    }
    // Keeps the records in step with the customer count: missing orders become a single code 1,
    // which is open from level 1, and surplus words are left out.
    for (int m = 0; m < out.customers; ++m)
        out.records.push_back(m < static_cast<int>(orders.size()) ? orders[m] : "1");
    // Missing spares or extras are filled with "1" too. Where two dishes are expected, the loop
    // below pads it to "11" and reports the length.
    for (int i = 0; i < extras; ++i)
        out.records.push_back(i < static_cast<int>(extraOrders.size()) ? extraOrders[i] : "1");

    for (size_t m = 0; m < out.records.size(); ++m) {
        std::string& record = out.records[m];
        // Negative for the stage's own customers. With 7 of them, index 6 gives -1 and index 7
        // gives 0, the first spare.
        const int extra = static_cast<int>(m) - out.customers;  // 0 for the first spare or extra
        const bool own = extra < 0;
        // the spares order 2, 2 and 1 dishes
        const int dishes = own         ? static_cast<int>(record.size())
                           : timed     ? kTimeExtraDishes[extra]
                           : extra < 2 ? 2
                                       : 1;
        // Own customers can't fail this test, since their dish count is read from the record's
        // length. For the others the fixed count wins over the word.
        if (!own && static_cast<int>(record.size()) != dishes)
            out.problems.push_back(Format("customer %d orders %d dishes for %d", static_cast<int>(m) + 1,
                                          static_cast<int>(record.size()), dishes));
        // An order has one to three dishes, so a longer word is cut to its first three codes.
        out.dishCounts.push_back(std::clamp(dishes, 1, 3));
        // Brings the record to exactly that many codes: "32" becomes "3" for a single dish, and
        // "3" becomes "31" for two.
        record.resize(static_cast<size_t>(out.dishCounts.back()), '1');
        for (char& c : record) {
            const int code = c - '0';
            // The range test comes first because FirstLevel answers 0 for an unknown code. A known
            // code may still be too early: 4 on level 10 fails because 11 > 10, is reported and
            // becomes 1.
            if (code < 1 || code > kItemCodes || FirstLevel(code) > row.level) {
                out.problems.push_back(Format("customer %d: code %c is no dish of level %d",
                                              static_cast<int>(m) + 1, c, row.level));
                c = '1';
            }
        }
    }
    // the few records that carry a code past the order keep it, unread
    for (const LongRecord& r : kLongRecords) {
        // This pass has to follow the loop above, which would cut the additional code off again.
        // The dish count isn't touched, so "652" for the spare on level 22, stage 3 still counts
        // as two dishes.
        const size_t m = static_cast<size_t>(r.customer - 1);
        // The size test guards the index, as a shortened row may no longer have that customer.
        if (r.level != row.level || r.stage != row.stage || m >= out.records.size()) continue;
        // Finding the order at position 0 means the long record begins with it, as "42" does with
        // "4". The added code doesn't pass the level check above, so it has to be right in the
        // table.
        if (std::string(r.record).rfind(out.records[m], 0) == 0) out.records[m] = r.record;
    }
    return out;
}
