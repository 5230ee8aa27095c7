/*
 * Holds the donut orders as digit strings and unpacks a stage's row into dish counts and item
 * codes. The scene finds a row by level and stage and passes it to Apply, which splits the
 * strings, adds extra customers, replaces codes the level may not have yet and notes each repair.
 * Picture and DishKey turn a code into an icon name and a dish key, and DishKeyOf goes back from
 * icon to key. There is no changing state here, so calls may come in any order.
 */
#include "game/restaurants/donut/DonutOrderTable.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/app/Text.h"

namespace {

// A row reads level, stage, customers, seconds, orders, spares. Each word is one customer and each
// digit one dish, so 132 asks for codes 1, 3 and 2. The customer number must equal the number of
// words, and a digit may not appear before its FirstLevel. A row needs three spares if it can run
// untimed, and seconds above 0 if it can run against a clock. Apply reports a breach of these
// rules.
const std::vector<DonutStageRow> kRows = {
    {1, 1, 9, 0, "12 1 2 11 22 1 2 1 12", "11 12 1"},
    {1, 2, 9, 0, "22 1 1 2 12 11 12 2 2", "11 12 1"},
    {1, 3, 9, 0, "1 2 12 1 12 2 1 1 2", "11 12 1"},
    {2, 1, 10, 0, "22 1 1 2 12 1 12 2 2 12", "11 12 1"},
    {2, 2, 10, 0, "1 2 12 2 12 2 11 1 22 1", "11 12 1"},
    {2, 3, 10, 0, "22 2 1 2 12 1 12 2 2 12", "11 12 1"},
    {3, 1, 10, 0, "32 3 12 2 32 13 2 1 32 3", "13 12 3"},
    {3, 2, 11, 0, "32 3 33 2 32 13 2 32 3 12 2", "13 12 3"},
    {3, 3, 10, 0, "22 2 32 2 32 32 2 32 2 12", "13 12 3"},
    {4, 1, 12, 0, "22 3 1 3 32 13 2 32 3 12 13 2", "13 12 3"},
    {4, 2, 13, 32, "22 3 2 1 32 3 2 32 2 12 13 2 1", ""},
    {4, 3, 12, 0, "22 32 1 1 32 3 22 32 2 12 13 2", "13 12 3"},
    {5, 1, 14, 45, "13 32 1 2 32 3 22 12 2 12 13 2 12 1", ""},
    {5, 2, 14, 0, "3 22 12 2 12 13 2 1 2 32 3 22 12 3", "13 12 3"},
    {5, 3, 14, 0, "22 32 1 13 32 3 22 32 2 12 13 2 1 2", "13 12 3"},
    {6, 1, 15, 0, "2 32 1 13 3 2 22 3 22 12 3 2 1 2 13", "13 12 3"},
    {6, 2, 15, 0, "2 32 1 13 32 2 22 3 22 12 3 22 1 13 33", "13 12 3"},
    {6, 3, 16, 0, "12 2 32 1 3 32 22 3 22 32 12 22 12 1 33 1", "13 12 3"},
    {7, 1, 17, 0, "34 2 32 1 34 32 42 3 42 32 12 32 42 1 34 1 14", "14 13 2"},
    {7, 2, 15, 0, "4 14 32 1 4 32 32 3 42 32 42 42 22 4 33", "14 13 2"},
    {7, 3, 17, 0, "34 2 32 4 3 42 32 4 22 32 14 32 42 1 33 4 13", "14 13 2"},
    {8, 1, 18, 0, "34 22 34 1 4 32 34 3 42 3 4 32 4 1 34 4 32 4", "14 13 2"},
    {8, 2, 19, 0, "3 22 4 1 42 2 1 34 1 32 34 42 3 14 3 42 3 34 4", "14 13 2"},
    {8, 3, 21, 60, "3 22 34 1 342 42 14 33 1 32 33 22 4 11 4 32 3 13 3 33 22", ""},
    {9, 1, 23, 60, "34 11 3 42 4 34 1 33 22 1 34 2 1 33 4 3 22 4 1 34 13 3 34", ""},
    {9, 2, 22, 60, "12 3 42 3 4 32 14 3 34 3 34 42 1 42 2 4 33 4 11 3 42 34", ""},
    {9, 3, 23, 0, "1 42 13 44 33 4 33 42 1 42 22 4 1 342 3 14 3 34 34 14 4 22 4", "14 13 2"},
    {10, 1, 26, 0, "1 42 342 44 33 4 33 42 1 42 222 4 1 442 3 14 3 34 332 14 4 22 4 2 32 14", "14 13 2"},
    {10, 2, 26, 0, "1 42 342 44 33 4 33 42 1 42 33 4 1 342 3 14 3 34 332 14 4 22 4 2 32 14", "14 13 2"},
    {10, 3, 26, 70, "4 42 132 44 33 4 33 42 1 42 222 4 1 342 3 14 3 34 342 14 4 22 4 2 32 14", ""},
    // timed here, a customer stage in the goal table: then it takes the spares of its levels
    {11, 1, 27, 70, "5 52 132 44 35 4 33 42 1 42 22 4 15 352 3 45 35 34 452 14 4 52 4 2 32 15 5", "54 13 2"},
    {11, 2, 25, 75, "15 32 352 44 35 4 33 42 52 42 5 2 15 342 3 45 35 34 452 45 4 52 4 5 52", ""},
    {11, 3, 23, 0, "5 52 352 32 35 4 33 42 52 42 5 5 15 35 3 45 35 34 342 45 15 52 4", "54 13 2"},
    {12, 1, 25, 0, "5 52 352 32 35 44 33 42 52 42 452 22 15 45 3 45 35 34 34 45 15 52 4 34 22", "54 13 2"},
    {12, 2, 26, 0, "52 5 352 22 52 42 32 42 52 42 452 11 15 322 3 52 52 34 52 45 15 52 4 32 22 52",
     "54 13 2"},
    {12, 3, 28, 0, "42 5 352 32 35 44 33 42 52 5 452 22 15 352 3 45 52 45 35 45 52 442 4 34 22 45 352 55",
     "54 13 2"},
    {13, 1, 25, 80, "352 55 45 32 35 44 33 42 52 42 452 32 35 352 3 45 52 34 35 45 52 442 4 34 22", ""},
    {13, 2, 26, 0, "352 55 45 32 35 44 33 42 52 42 452 55 15 352 3 45 52 34 35 45 52 442 4 34 22 452",
     "54 13 2"},
    {13, 3, 24, 75, "352 22 45 32 35 44 33 42 52 42 452 44 15 352 3 45 52 34 35 45 52 442 34 452", ""},
    {14, 1, 24, 0, "452 22 35 32 35 44 33 42 52 42 452 22 15 352 3 45 52 34 35 45 52 442 34 342", "54 13 2"},
    {14, 2, 24, 75, "32 22 45 32 35 34 33 42 52 42 452 44 15 352 3 45 52 34 5 45 52 442 34 452", ""},
    {14, 3, 26, 0, "352 22 45 32 35 4 33 42 52 42 452 45 15 352 3 45 52 34 5 45 52 442 34 342 42 222",
     "54 13 2"},
    {15, 1, 27, 90, "5 62 562 32 35 44 36 42 52 42 452 66 57 352 55 79 52 34 58 57 52 442 9 34 82 45 59", ""},
    {15, 2, 27, 0, "5 56 372 32 35 46 37 42 52 42 572 62 15 352 58 42 59 88 35 46 52 482 9 34 92 45 39",
     "54 13 2"},
    {15, 3, 25, 0, "9 52 1 69 35 44 69 72 82 42 452 45 78 352 55 92 45 34 35 49 52 44 4 34 82", "54 13 2"},
    {16, 1, 27, 0, "19 62 372 32 38 44 69 62 52 42 582 22 15 352 59 42 59 35 35 45 52 68 9 78 22 45 58",
     "54 13 2"},
    {16, 2, 28, 90, "19 62 572 32 38 44 79 62 52 42 582 22 15 352 59 42 46 34 35 45 52 68 9 78 22 45 58 69",
     ""},
    {16, 3, 28, 0, "72 62 782 62 68 44 69 62 92 42 782 22 69 352 59 62 46 34 35 45 52 68 9 78 22 46 58 79",
     "54 13 2"},
    {17, 1, 29, 0, "49 52 68 9 78 22 46 78 9 42 7 69 32 59 72 46 52 6 67 39 68 44 79 62 92 2 89 3 6",
     "54 13 2"},
    {17, 2, 28, 90, "49 52 682 9 68 322 46 78 9 342 6 69 22 59 62 42 46 6 67 39 68 44 792 62 92 6 89 222",
     ""},
    {17, 3, 29, 105,
     "6 342 67 39 68 44 792 6 89 32 36 78 9 342 7 69 32 49 52 882 68 44 692 62 44 792 69 77 2", ""},
    {18, 1, 29, 105, "6 342 67 39 68 44 72 62 89 322 46 78 9 342 7 69 32 49 52 68 68 44 79 62 44 69 68 77 2",
     ""},
    {18, 2, 30, 105, "8 52 67 39 6 44 72 62 89 22 46 78 9 342 7 69 32 49 342 68 8 44 79 62 44 69 68 77 2 62",
     ""},
    {18, 3, 31, 0,
     "6 42 67 39 68 44 72 62 89 322 46 78 39 342 7 69 32 49 52 68 68 44 79 62 44 79 68 77 2 66 33",
     "54 13 2"},
    {19, 1, 31, 0,
     "6 42 67 39 68 42 72 62 89 32 46 78 9 42 7 69 32 49 52 68 62 44 79 62 44 72 68 77 22 66 33", "54 13 2"},
    {19, 2, 32, 105,
     "69 32 49 92 68 82 4 79 62 44 72 8 77 22 77 33 6 42 67 39 8 42 72 62 89 32 46 78 9 42 62 9", ""},
    {19, 3, 30, 0, "6 42 67 39 8 42 72 89 39 32 46 9 42 62 9 69 32 49 52 68 82 6 69 62 44 62 8 78 66 692",
     "94 83 6"},
    {20, 1, 32, 0,
     "8 42 67 39 6 42 67 89 32 46 88 9 42 62 9 69 32 49 52 66 88 6 42 67 69 8 42 78 62 89 62 78", "54 13 2"},
    {20, 2, 32, 0,
     "78 42 67 39 8 42 67 89 32 46 88 9 42 62 9 69 32 49 52 66 88 6 42 67 69 8 42 78 62 89 62 222",
     "94 86 2"},
    {20, 3, 30, 100, "6 78 67 39 8 42 67 89 32 64 88 9 42 62 9 69 36 49 52 63 88 62 42 67 69 8 42 7 62 89",
     ""},
    {21, 1, 32, 100, "6 78 67 39 8 42 67 89 32 64 88 9 42 62 9 69 32 9 52 66 88 62 42 67 69 8 42 7 62 89 8 4",
     ""},
    {21, 2, 33, 105,
     "6 6 67 39 8 42 67 89 32 4 88 9 42 62 9 69 32 9 52 66 88 62 42 67 69 8 42 7 62 89 8 4 67", ""},
    {21, 3, 33, 0, "6 9 67 39 8 42 67 89 92 4 58 9 42 52 9 69 32 9 52 66 88 62 42 67 69 8 42 7 62 89 5 67 32",
     "94 86 2"},
    {22, 1, 35, 0,
     "6 9 67 39 8 42 67 89 92 4 58 9 42 52 9 69 32 9 52 66 88 62 42 67 69 8 42 5 62 89 9 67 32 52 5",
     "94 86 2"},
    {22, 2, 33, 100,
     "36 9 67 39 8 42 67 89 92 4 59 9 42 52 9 69 32 9 52 66 88 62 42 67 59 8 42 5 62 89 5 67 32", ""},
    {22, 3, 31, 0, "36 9 67 39 8 42 67 89 92 4 58 9 42 52 52 69 32 9 52 66 9 62 9 67 59 8 42 5 62 89 5",
     "94 86 2"},
    {23, 1, 33, 100,
     "68 9 67 39 8 42 67 89 92 4 59 9 42 52 52 69 32 9 52 66 9 62 5 67 59 8 42 5 62 89 7 58 9", ""},
    {23, 2, 34, 100,
     "36 9 67 39 8 42 67 89 92 4 59 9 42 52 52 69 32 9 52 66 9 62 9 67 59 8 42 5 69 89 7 58 9 77", ""},
    {23, 3, 34, 100,
     "66 9 67 39 8 42 67 89 92 4 59 9 42 52 52 69 32 9 52 66 9 62 9 67 59 8 42 5 69 89 7 58 9 77", ""},
    {24, 1, 35, 0,
     "36 8 67 39 8 42 67 89 92 42 58 9 42 52 92 44 32 9 52 66 9 62 9 67 69 8 42 5 69 89 7 58 9 66 8",
     "94 86 2"},
    {24, 2, 35, 0,
     "36 8 67 39 8 42 67 89 92 4 58 9 42 52 92 89 32 9 52 66 9 62 9 67 69 8 42 5 69 89 7 58 9 66 8",
     "94 86 2"},
    {24, 3, 35, 105,
     "36 8 67 39 8 42 67 89 92 4 59 9 42 52 92 69 32 9 52 66 9 62 9 67 59 8 42 5 69 89 7 58 9 77 8", ""},
    {25, 1, 35, 105,
     "36 82 67 39 82 42 67 89 92 42 59 92 42 52 92 69 32 92 52 66 92 62 92 67 59 82 42 52 69 89 72 58 92 77 "
     "82",
     ""},
    {25, 2, 35, 0,
     "36 8 67 39 8 42 67 89 92 4 58 9 42 52 92 89 32 9 52 66 9 62 9 67 69 8 42 5 69 89 7 58 9 66 78",
     "94 86 2"},
    {25, 3, 35, 105,
     "36 82 67 39 82 42 67 89 92 4 59 92 42 52 92 69 32 92 52 68 9 62 9 67 59 8 42 52 69 89 7 58 92 79 69",
     ""},
};

// Records that store one code more than the customer orders; nobody reads the extra code.
struct FurtherCodes {
    // Customers count from 1 in the order of the row's words, so changing the words of such a row
    // can move the entry to another customer.
    int level, stage, customer;
    std::array<int, 3> codes;
};
// Stage 9/3, customer 19 orders 34, and its entry 3, 4, 2 adds a third code. The leading codes
// repeat the order and are not copied.
constexpr FurtherCodes kFurther[] = {
    {9, 3, 19, {3, 4, 2}},  {11, 1, 11, {2, 2, 2}}, {11, 3, 14, {3, 5, 2}}, {12, 1, 12, {2, 2, 2}},
    {12, 1, 14, {4, 5, 2}}, {12, 1, 19, {3, 4, 2}}, {12, 3, 2, {5, 2, 0}},  {15, 3, 3, {1, 5, 2}},
    {17, 3, 10, {3, 2, 2}}, {20, 3, 28, {7, 8, 0}}, {25, 3, 23, {9, 2, 0}}, {25, 3, 31, {7, 2, 0}},
};

// Dishes of the three spares, matching word lengths such as 11 12 1. A new spare string needs the
// same lengths, or Apply notes a short record.
constexpr int kSpareDishes[3] = {2, 2, 1};
// The same for the twelve timed extras: the strings in TimeExtraOrders follow this pattern of word
// lengths, 20 dishes in total.
constexpr int kTimeExtraDishes[12] = {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};
// Leaves room for 46 regular customers beside three spares, or 37 beside twelve timed extras. The
// longest rows have 35.
constexpr int kMaxCustomerNo = 49;

// Splits on any run of spaces. Null and empty text both give no words, which Apply then reports as
// missing orders.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace

const std::vector<DonutStageRow>& DonutOrderTable::rows() {
    return kRows;
}

// Scans from the top and returns the first match, so a second row for the same stage would never
// be used. The empty result tells the scene that the stage has no orders.
std::optional<DonutStageRow> DonutOrderTable::find(int level, int stage) {
    for (const DonutStageRow& row : kRows)
        if (row.level == level && row.stage == stage) return row;
    return std::nullopt;
}

// The level from which a code may be ordered: code 4 from 7, code 5 from 11, codes 6 to 9 from 15.
// An unknown code gives 0, which no level test would reject, so Apply checks the code's range
// first.
int DonutOrderTable::FirstLevel(int code) {
    static constexpr int kFirst[10] = {0, 1, 1, 3, 7, 11, 15, 15, 15, 15};
    return code >= 1 && code <= kItemCodes ? kFirst[code] : 0;
}

// The key names the dish whatever its upgrade level, unlike the picture. An unknown code gives an
// empty key, not null.
const char* DonutOrderTable::DishKey(int code) {
    static constexpr const char* kKeys[10] = {"",    "S_D",  "Juice", "C_D",     "ST_D",
                                              "G_D", "SP_D", "SP_CD", "SP_ST_D", "SP_GD"};
    return code >= 1 && code <= kItemCodes ? kKeys[code] : "";
}

// Codes 1 and 2 follow the donut and glass levels, 3 to 5 the three bowls. Codes 6 to 9 are the
// plain donut and the same three creams with the sprinkle level added. With bowl[1] at 2 and
// sprinkle at 3, code 7 gives thumb_donut_C2_S3.png. DishKeyOf depends on these names differing
// from code to code.
std::string DonutOrderTable::Picture(int code, const DonutPictureLevels& l) {
    switch (code) {
        case 1:
            return Format("thumb_%d.png", l.donut);
        case 2:
            return Format("thumb_juice_%d.png", l.glass);
        case 3:
            return Format("thumb_donut_C%d.png", l.bowl[1]);
        case 4:
            return Format("thumb_st_C%d.png", l.bowl[2]);
        case 5:
            return Format("thumb_grape_C%d.png", l.bowl[3]);
        case 6:
            return Format("thumb_d%d_s%d.png", l.donut, l.sprinkle);
        case 7:
            return Format("thumb_donut_C%d_S%d.png", l.bowl[1], l.sprinkle);
        case 8:
            return Format("thumb_st_C%d_S%d.png", l.bowl[2], l.sprinkle);
        case 9:
            return Format("thumb_grape_C%d_S%d.png", l.bowl[3], l.sprinkle);
        default:
            return "";
    }
}

// Works backwards by building candidate names with Picture until one matches, so the two cannot
// drift apart. It tries 5 x 3 names without sprinkles and 4 x 9 with them, 51 at most. An upgrade
// level above 3 would find no key until the loop limits are raised.
std::string DonutOrderTable::DishKeyOf(const std::string& picture) {
    // the pictures of every code at levels 1..3, sprinkled ones at both levels
    for (int code = 1; code <= kItemCodes; ++code)
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= (code >= 6 ? 3 : 1); ++b) {
                DonutPictureLevels l;
                // One value serves donut, glass and bowls together, because no picture name uses
                // more than one of them.
                l.donut = l.glass = a;
                l.bowl[1] = l.bowl[2] = l.bowl[3] = a;
                l.sprinkle = b;
                if (Picture(code, l) == picture) return DishKey(code);
            }
    return "";
}

// Twelve orders per level band, using only codes already open at the band's first level: 4 from
// level 7, 5 from 11, 6 to 9 from 15. Levels below 4 get an empty string, so a timed stage there
// would have its extras filled in by Apply.
const char* DonutOrderTable::TimeExtraOrders(int level) {
    if (level >= 4 && level <= 6) return "13 2 23 11 2 33 32 1 11 32 2 12";
    if (level >= 7 && level <= 10) return "43 2 23 41 2 34 32 1 41 32 4 12";
    if (level >= 11 && level <= 14) return "54 3 23 51 2 54 32 4 41 32 4 12";
    if (level >= 15) return "94 3 27 51 6 54 32 8 41 92 4 16";
    return "";
}

// Builds the stage's orders, regular customers first and extras behind them. Trouble in the data
// never stops it: the order is mended and a line goes to problems, so the caller always gets
// customers plus 12 timed or 3 untimed entries in both dishCounts and records.
DonutStageOrders DonutOrderTable::Apply(const DonutStageRow& row, bool timed) {
    DonutStageOrders out;
    out.seconds = row.seconds;
    // The seconds stay at 0 in that case; only the note is added.
    if (timed && row.seconds <= 0) out.problems.push_back("a timed stage without a clock in the table");

    std::vector<std::string> orders = Words(row.orders);
    // The words decide how many customers come. The number in the row serves only as a check.
    if (static_cast<int>(orders.size()) != row.customers)
        out.problems.push_back(
            Format("%d orders for %d customers", static_cast<int>(orders.size()), row.customers));
    // The caller's flag chooses the extras, not the row's seconds. Stage 11/1 has a clock and
    // spares, so it works both ways.
    const std::vector<std::string> extras = Words(timed ? TimeExtraOrders(row.level) : row.spares);
    const int extraCount = timed ? 12 : 3;
    if (static_cast<int>(extras.size()) != extraCount)
        out.problems.push_back(
            Format("%d extra orders, %d wanted", static_cast<int>(extras.size()), extraCount));

    // every customer with its extras fits the scene's 49 numbers
    out.customers = std::clamp(static_cast<int>(orders.size()), 0, kMaxCustomerNo - extraCount);
    // The cut keeps the first customers, and the extras are then numbered directly behind the last
    // one kept.
    if (out.customers != static_cast<int>(orders.size()))
        out.problems.push_back(
            Format("%d customers cut to %d", static_cast<int>(orders.size()), out.customers));

    // Adds one customer, appending to dishCounts and records together so that one index fits both.
    auto add = [&](const std::string& order, int dishes, int customer) {
        std::array<int, 3> record{};
        // Regular customers pass 0 and order as many dishes as their word has digits; extras pass
        // a fixed count.
        if (dishes == 0) dishes = static_cast<int>(order.size());
        if (dishes > 3 || order.size() > 3) {
            out.problems.push_back(
                Format("customer %d orders %s, more than three dishes", customer, order.c_str()));
            // A record has three slots, so a four-digit order loses its last dish.
            dishes = std::min(dishes, 3);
        }
        if (static_cast<int>(order.size()) < dishes)
            out.problems.push_back(
                Format("customer %d: record %s shorter than %d dishes", customer, order.c_str(), dishes));
        for (int j = 0; j < 3; ++j) {
            if (j >= static_cast<int>(order.size())) {
                // A dish without a digit becomes code 1, and slots past the dish count stay 0. The
                // word 3 for two dishes gives 3, 1, 0.
                if (j < dishes) record[j] = 1;
                continue;
            }
            // A character that is not a digit falls outside 1 to 9 here and is replaced below like
            // any other bad code.
            int code = order[j] - '0';
            // Code 4 at level 6 fails, since it opens at 7, and is served as code 1. The dish
            // count does not change.
            if (code < 1 || code > kItemCodes || FirstLevel(code) > row.level) {
                out.problems.push_back(
                    Format("customer %d: code %c at level %d", customer, order[j], row.level));
                code = 1;
            }
            record[j] = code;
        }
        // Runs after the checks and starts at the first slot past the ordered dishes, so it cannot
        // alter a dish. For 9/3, customer 19, it turns 3, 4, 0 into 3, 4, 2.
        for (const FurtherCodes& f : kFurther)
            if (f.level == row.level && f.stage == row.stage && f.customer == customer)
                for (int j = dishes; j < 3; ++j)
                    record[j] = f.codes[j];
        out.dishCounts.push_back(dishes);
        out.records.push_back(record);
    };

    // The vector counts from 0 and customers from 1, which the problem texts and kFurther rely on.
    for (int i = 0; i < out.customers; ++i)
        add(orders[i], 0, i + 1);
    // Missing extras become the word 1. An untimed row without spares gives three extras with 2, 2
    // and 1 dishes of code 1, and three notes: one for the count and two for the short records.
    // For 1/1 the spares become customers 10, 11 and 12.
    for (int i = 0; i < extraCount; ++i)
        add(i < static_cast<int>(extras.size()) ? extras[i] : "1",
            timed ? kTimeExtraDishes[i] : kSpareDishes[i], out.customers + i + 1);
    return out;
}
