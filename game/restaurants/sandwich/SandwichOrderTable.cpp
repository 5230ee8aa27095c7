/*
 * Turns a stage's row of numbers into the full list of customer orders, and gives each item code
 * its icon name, key and coins. find picks the row by level and stage; Apply takes that row, gets
 * the regular orders from RegularOrders, adds those of TimeOutExtraOrders or SpareOrders, then
 * mends what does not fit and notes it in problems. All of it works from constant tables, so the
 * same row and timed flag give the same result on every call.
 */
#include "game/restaurants/sandwich/SandwichOrderTable.h"

#include <algorithm>
#include <array>

#include "game/app/Text.h"

namespace {

// level, stage, N, seconds (0 no clock), customers with one, two and three dishes
const std::vector<SandwichStageRow> kRows = {
    {1, 1, 8, 0, 3, 5, 0},      {1, 2, 9, 0, 4, 5, 0},      {1, 3, 10, 0, 5, 5, 0},
    {2, 1, 11, 0, 5, 6, 0},     {2, 2, 11, 0, 5, 6, 0},     {2, 3, 9, 0, 6, 3, 0},
    {3, 1, 10, 0, 3, 7, 0},     {3, 2, 11, 0, 3, 8, 0},     {3, 3, 10, 0, 2, 8, 0},
    {4, 1, 9, 0, 0, 9, 0},      {4, 2, 9, 35, 4, 5, 0},     {4, 3, 9, 0, 3, 6, 0},
    {5, 1, 11, 40, 3, 8, 0},    {5, 2, 11, 0, 4, 7, 0},     {5, 3, 12, 0, 4, 8, 0},
    {6, 1, 11, 0, 2, 9, 0},     {6, 2, 11, 0, 3, 8, 0},     {6, 3, 12, 0, 0, 12, 0},
    {7, 1, 13, 0, 2, 11, 0},    {7, 2, 13, 0, 5, 8, 0},     {7, 3, 13, 0, 5, 8, 0},
    {8, 1, 11, 0, 5, 6, 0},     {8, 2, 12, 0, 3, 9, 0},     {8, 3, 11, 40, 3, 8, 0},
    {9, 1, 13, 42, 3, 8, 2},    {9, 2, 12, 45, 3, 7, 2},    {9, 3, 12, 0, 2, 8, 2},
    {10, 1, 13, 0, 2, 11, 0},   {10, 2, 13, 0, 0, 13, 0},   {10, 3, 13, 45, 3, 9, 1},
    {11, 1, 12, 43, 3, 7, 2},   {11, 2, 12, 43, 1, 9, 2},   {11, 3, 14, 0, 2, 10, 2},
    {12, 1, 15, 0, 2, 11, 2},   {12, 2, 14, 0, 1, 11, 2},   {12, 3, 15, 50, 1, 12, 2},
    {13, 1, 15, 50, 1, 10, 4},  {13, 2, 16, 0, 1, 12, 3},   {13, 3, 15, 53, 0, 13, 2},
    {14, 1, 16, 0, 0, 12, 4},   {14, 2, 16, 53, 0, 14, 2},  {14, 3, 18, 0, 0, 18, 0},
    {15, 1, 18, 55, 0, 15, 3},  {15, 2, 19, 0, 0, 14, 5},   {15, 3, 18, 0, 0, 16, 2},
    {16, 1, 18, 0, 0, 14, 4},   {16, 2, 19, 60, 0, 15, 4},  {16, 3, 20, 0, 0, 16, 4},
    {17, 1, 19, 0, 0, 15, 4},   {17, 2, 20, 65, 0, 15, 5},  {17, 3, 21, 70, 0, 12, 9},
    {18, 1, 20, 90, 0, 13, 7},  {18, 2, 21, 90, 0, 12, 9},  {18, 3, 22, 0, 0, 13, 9},
    {19, 1, 19, 0, 0, 12, 7},   {19, 2, 20, 90, 0, 11, 9},  {19, 3, 22, 0, 0, 13, 9},
    {20, 1, 23, 0, 0, 23, 0},   {20, 2, 22, 0, 0, 13, 9},   {20, 3, 22, 90, 0, 13, 9},
    {21, 1, 23, 90, 0, 14, 9},  {21, 2, 24, 93, 0, 15, 9},  {21, 3, 25, 0, 0, 14, 11},
    {22, 1, 24, 0, 0, 13, 11},  {22, 2, 25, 100, 0, 17, 8}, {22, 3, 23, 0, 0, 14, 9},
    {23, 1, 24, 95, 0, 17, 7},  {23, 2, 25, 100, 0, 25, 0}, {23, 3, 27, 110, 0, 20, 7},
    {24, 1, 26, 0, 0, 26, 0},   {24, 2, 27, 0, 0, 27, 0},   {24, 3, 28, 110, 4, 24, 0},
    {25, 1, 28, 0, 4, 17, 7},   {25, 2, 29, 0, 4, 25, 0},   {25, 3, 30, 115, 2, 28, 0},
    {26, 1, 30, 115, 0, 30, 0}, {26, 2, 32, 0, 1, 31, 0},   {26, 3, 33, 0, 0, 28, 5},
    {27, 1, 34, 0, 0, 32, 2},   {27, 2, 33, 120, 5, 27, 1}, {27, 3, 35, 0, 5, 29, 1},
    {28, 1, 33, 120, 5, 28, 0}, {28, 2, 34, 120, 4, 30, 0}, {28, 3, 34, 120, 4, 30, 0},
    {29, 1, 33, 0, 4, 29, 0},   {29, 2, 35, 0, 5, 30, 0},   {29, 3, 34, 120, 3, 28, 3},
    {30, 1, 35, 120, 5, 30, 0}, {30, 2, 34, 0, 4, 30, 0},   {30, 3, 35, 120, 5, 30, 0},
    {31, 1, 32, 120, 2, 26, 4}, {31, 2, 32, 0, 2, 26, 4},   {31, 3, 33, 0, 2, 26, 5},
    {32, 1, 35, 0, 5, 30, 0},   {32, 2, 35, 125, 4, 30, 1}, {32, 3, 35, 0, 3, 31, 1},
    {33, 1, 33, 120, 3, 29, 1}, {33, 2, 34, 125, 3, 30, 1}, {33, 3, 34, 125, 3, 30, 1},
    {34, 1, 33, 0, 1, 29, 3},   {34, 2, 35, 0, 1, 30, 4},   {34, 3, 34, 125, 1, 29, 4},
    {35, 1, 35, 125, 1, 30, 4}, {35, 2, 34, 0, 1, 29, 4},   {35, 3, 35, 125, 1, 30, 4},
};

// The five stages whose orders are written out.
struct WrittenStage {
    int level, stage;
    // One entry per customer, customer 1 first. The count has to equal the row's N, 8 for stage
    // 1/1 and 13 for 9/1, or Apply reports it.
    std::vector<SandwichOrder> orders;
};
const std::vector<WrittenStage> kWritten = {
    {1, 1, {{1, 2}, {1}, {2, 2}, {2}, {1, 1}, {1, 2}, {1}, {1, 2}}},
    {4, 2, {{1}, {2}, {1, 3}, {1, 2}, {1, 2}, {1, 2}, {3}, {1, 3}, {1}}},
    {9,
     1,
     {{4, 2}, {1, 2}, {3, 4}, {1}, {1, 3, 2}, {3, 4}, {1}, {3, 4}, {3}, {4, 2, 2}, {1, 1}, {4, 4}, {2, 2}}},
    {20, 1, {{6, 7}, {1, 4}, {3, 5}, {6, 3}, {1, 6}, {3, 2}, {5, 5}, {3, 6}, {3, 7}, {6, 3}, {1, 2}, {6, 5},
             {6, 7}, {3, 2}, {4, 5}, {1, 3}, {3, 7}, {5, 7}, {3, 6}, {1, 4}, {3, 5}, {3, 7}, {6, 2}}},
    {35, 3, {{2, 2}, {7, 9}, {8},    {1, 6, 2}, {8, 7},    {6, 8}, {9, 2},    {4, 2}, {6, 8},
             {1, 6}, {6, 9}, {6, 2}, {8, 2, 2}, {4, 2},    {9, 2}, {8, 7},    {4, 8}, {6, 7},
             {8, 7}, {8, 9}, {1, 6}, {1, 6},    {6, 8, 2}, {2, 2}, {4, 5},    {2, 2}, {4, 2},
             {9, 2}, {8, 7}, {4, 8}, {6, 8},    {9, 9},    {6, 8}, {2, 2, 2}, {9, 9}}},
};

// Indexed by item code: code 3 opens at level 4, code 9 at level 24. From code 3 on no two codes
// share a level, so a level brings at most one new dish, which RegularOrders relies on.
constexpr int kFirstLevel[10] = {0, 1, 1, 4, 7, 11, 16, 20, 22, 24};

// The twelve extras' runs by level band, and the bands' bounds (both inclusive).
const std::array<std::vector<SandwichOrder>, 5> kExtraRuns = {{
    {{1, 3}, {2}, {2, 3}, {1, 1}, {2}, {3, 3}, {3, 2}, {1}, {1, 1}, {3, 2}, {2}, {1, 2}},
    {{1, 3}, {4}, {2, 3}, {4, 1}, {2}, {3, 4}, {3, 2}, {1}, {4, 1}, {3, 2}, {4}, {1, 2}},
    {{3, 5}, {4}, {2, 3}, {4, 5}, {2}, {3, 4}, {3, 2}, {5}, {4, 1}, {3, 5}, {4}, {1, 2}},
    {{6, 5}, {4}, {2, 3}, {4, 5}, {6}, {6, 4}, {3, 2}, {5}, {4, 1}, {3, 6}, {4}, {1, 2}},
    {{7, 5}, {4}, {2, 3}, {4, 5}, {7}, {6, 4}, {3, 2}, {5}, {4, 1}, {3, 6}, {4}, {7, 2}},
}};
// The bands join without a gap from 4 to 199, and one index serves both bounds and kExtraRuns.
// Level 12 lies in 11..15, so it gets run 2.
constexpr int kBandLo[5] = {4, 7, 11, 16, 20};
constexpr int kBandHi[5] = {6, 10, 15, 19, 199};

// Has to equal the length of each run above, since Apply reports a different count and cuts or
// pads the list to this one.
constexpr int kTimeExtras = 12;
constexpr int kSpares = 3;
// Regular customers and the orders after them share this limit: at most 37 regulars on a timed
// stage and 46 on a customer stage.
constexpr int kMaxCustomerNumber = 49;

}  // namespace

// Hands out the table itself, not a copy. It is filled during static initialisation, so a static
// initialiser in another source file must not count on it being ready.
const std::vector<SandwichStageRow>& SandwichOrderTable::rows() {
    return kRows;
}

std::optional<SandwichStageRow> SandwichOrderTable::find(int level, int stage) {
    for (const SandwichStageRow& row : kRows)
        if (row.level == level && row.stage == stage) return row;
    return std::nullopt;
}

int SandwichOrderTable::FirstLevel(int code) {
    return code >= 1 && code <= kItemCodes ? kFirstLevel[code] : 0;
}

// Written stages return their list as it stands and ignore the row's customer count and mix. Other
// stages are built in passes: the dishes open at the level, a dish count per customer, then the
// codes.
std::vector<SandwichOrder> SandwichOrderTable::RegularOrders(const SandwichStageRow& row) {
    for (const WrittenStage& w : kWritten)
        if (w.level == row.level && w.stage == row.stage) return w.orders;

    // The dishes the level can make, dearest first; coffee only ever closes an order.
    static constexpr int kByPrice[8] = {9, 8, 7, 5, 6, 4, 3, 1};
    std::vector<int> food;
    // Code 1 opens at level 1, so food has an entry for any level from 1 up, and the % span below
    // needs that. At level 4 it is {3, 1}.
    for (int code : kByPrice)
        if (kFirstLevel[code] <= row.level) food.push_back(code);
    int newest = 0;
    // Codes 1 and 2 both open at level 1 and are left out, so that level forces no dish. Stage 7/1
    // gives 4, while stages 7/2 and 7/3 leave newest at 0.
    for (int code = 1; code <= kItemCodes; ++code)
        if (kFirstLevel[code] == row.level && row.stage == 1 && code != 1 && code != 2) newest = code;

    // Dish counts spread through the line: three-dish customers first among every few, then
    // two, then one, so that each kind comes early in the stage.
    std::vector<int> counts;
    int left[4] = {0, row.oneDish, row.twoDish, row.threeDish};
    while (static_cast<int>(counts.size()) < row.customers) {
        bool any = false;
        // A round hands out a two, a three, a two and a one while they last. Stage 9/2, with 3, 7
        // and 2 customers, gives 2 3 2 1, 2 3 2 1, 2 2 1, 2. The size is tested inside the round
        // too, so a mix larger than N cannot overrun it.
        for (int k : {2, 3, 2, 1}) {
            if (left[k] > 0 && static_cast<int>(counts.size()) < row.customers) {
                counts.push_back(k);
                --left[k];
                any = true;
            }
        }
        // Without this filler a round that places nothing would repeat for ever.
        if (!any) counts.push_back(1);  // a row whose mix is short of N: plain one-dish orders
    }

    // A fixed walk through the level's dishes: every dish of the level comes up in turn, and
    // about one order in three ends with a coffee.
    std::vector<SandwichOrder> out;
    unsigned pick = static_cast<unsigned>(row.level * 7 + row.stage * 3);
    for (int m = 0; m < row.customers; ++m) {
        SandwichOrder order;
        const int dishes = counts[m];
        // m counts from 0, so coffeeOnly can fall on customers 4, 11, 18 and coffeeLast on 2, 5,
        // 8. A two-dish coffeeOnly order becomes {2, 2}. Customer 1 meets neither test, which the
        // newest dish below depends on.
        const bool coffeeOnly = dishes <= 2 && m % 7 == 3;
        const bool coffeeLast = !coffeeOnly && dishes >= 2 && m % 3 == 1;
        for (int d = 1; d <= dishes; ++d) {
            if (coffeeOnly || (coffeeLast && d == dishes)) {
                // A coffee does not advance pick, so the walk through the food carries on where it
                // stopped.
                order.push_back(2);
                continue;
            }
            // mostly the level's four dearest dishes, every fourth pick any of them
            const size_t span = pick % 4 == 3 ? food.size() : std::min<size_t>(food.size(), 4);
            // The factor 5/4 skips one value after every four picks, which shifts the walk against
            // a span of four. Stage 24/1 starts at 171: 171 % 4 is 3, so span is all 8 dishes, 171
            // * 5 / 4 is 213, and 213 % 8 = 5 gives code 4.
            order.push_back(food[(pick++ * 5 / 4) % span]);
        }
        out.push_back(std::move(order));
    }
    // Overwrites a food dish, never a coffee. In stage 24/1 the {4, 5} built above becomes {9, 5}.
    if (newest != 0 && !out.empty()) out[0][0] = newest;
    return out;
}

// Stage 4/1 must be tested before the 1..10 range that also holds it; its spares use code 3, which
// opens there. Each list needs kSpares orders. The last return also takes a level below 1.
std::vector<SandwichOrder> SandwichOrderTable::SpareOrders(int level, int stage) {
    if (level == 4 && stage == 1) return {{1, 3}, {1, 2}, {3}};
    if (level >= 1 && level <= 10) return {{1, 1}, {1, 2}, {1}};
    if (level >= 11 && level <= 15) return {{1, 5}, {3, 2}, {4}};
    if (level >= 16 && level <= 19) return {{6, 5}, {3, 2}, {4}};
    if (level >= 20 && level <= 27) return {{6, 5}, {3, 7}, {4}};
    return {{6, 5}, {9, 7}, {4}};  // 28 (which has no customer stage) to 35
}

std::vector<SandwichOrder> SandwichOrderTable::TimeOutExtraOrders(int level) {
    for (int band = 0; band < 5; ++band)
        if (level >= kBandLo[band] && level <= kBandHi[band]) return kExtraRuns[band];
    // Levels under 4 end here. Apply then pads the list to twelve empty orders, and its last loop
    // turns each into {1}.
    return {};
}

// The result holds the clamped N regulars followed by exactly 12 or 3 more orders, so the first
// extra sits at index customers. Problems are collected and never stop the build.
SandwichStageOrders SandwichOrderTable::Apply(const SandwichStageRow& row, bool timed) {
    SandwichStageOrders out;
    out.seconds = row.seconds;
    // the stage goal table decides whether the stage is timed
    if (timed && row.seconds <= 0) out.problems.push_back("a timed stage without seconds");
    if (!timed && row.seconds > 0) out.problems.push_back("seconds on a customer stage");

    const int extras = timed ? kTimeExtras : kSpares;
    // The lower bound keeps a negative N from becoming a huge size_t in the resize below; the
    // upper one leaves room for the extras. A row of 35 fits either way, with 47 or 38 orders in
    // all.
    out.customers = std::clamp(row.customers, 0, kMaxCustomerNumber - extras);
    if (out.customers != row.customers) out.problems.push_back("more customers than the scene holds");

    std::vector<SandwichOrder> regular = RegularOrders(row);
    if (static_cast<int>(regular.size()) != row.customers)
        out.problems.push_back(
            Format("%d orders for %d customers", static_cast<int>(regular.size()), row.customers));
    // Cuts or fills the list to the clamped count, after the check against the row's own N. Filled
    // places are empty orders for the last loop to mend.
    regular.resize(static_cast<size_t>(out.customers));
    std::vector<SandwichOrder> after =
        timed ? TimeOutExtraOrders(row.level) : SpareOrders(row.level, row.stage);
    if (static_cast<int>(after.size()) != extras)
        out.problems.push_back(
            Format("%d orders after the regular customers", static_cast<int>(after.size())));
    after.resize(static_cast<size_t>(extras));

    out.orders = std::move(regular);
    out.orders.insert(out.orders.end(), after.begin(), after.end());
    // Runs last so that it also sees the orders that resize added. all_of is true for an empty
    // order, so emptiness needs its own test. One bad code replaces the whole order: {3, 12}
    // becomes {1}.
    for (SandwichOrder& order : out.orders) {
        const bool codesValid =
            std::all_of(order.begin(), order.end(), [](int c) { return c >= 1 && c <= kItemCodes; });
        if (order.empty() || order.size() > 3 || !codesValid) {
            out.problems.push_back("an order outside 1..3 known dishes, taken as a plain sandwich");
            order = {1};
        }
    }
    return out;
}

// Each number in a name is that part's level, with egg before sauce and chocolate before fruit.
// Code 8 at bread 2, egg 1 and sauce 3 gives icon_sandwich_2_egg1_sauce3.png. A new code needs a
// case here and in DishCoins as well as its array entries.
std::string SandwichOrderTable::Picture(int code, const SandwichPictureLevels& k) {
    switch (code) {
        case 1:
            return Format("icon_sandwich_%d.png", k.bread);
        case 2:
            return Format("icon_coffee_cup%d.png", k.glass);
        case 3:
            return Format("icon_ice_%d_%d.png", k.bowl, k.mix);
        case 4:
            return Format("icon_sandwich_%d_sauce%d.png", k.bread, k.sauce);
        case 5:
            return Format("icon_ice_%d_%d_choco%d.png", k.bowl, k.mix, k.chocolate);
        case 6:
            return Format("icon_sandwich_%d_egg%d.png", k.bread, k.egg);
        case 7:
            return Format("icon_ice_%d_%d_fruit%d.png", k.bowl, k.mix, k.fruit);
        case 8:
            return Format("icon_sandwich_%d_egg%d_sauce%d.png", k.bread, k.egg, k.sauce);
        case 9:
            return Format("icon_ice_%d_%d_choco%d_fruit%d.png", k.bowl, k.mix, k.chocolate, k.fruit);
        default:
            return {};
    }
}

std::string SandwichOrderTable::DishKey(int code) {
    static constexpr const char* kKeys[10] = {"",    "S_S", "Juice", "S_I",  "K_S",
                                              "C_I", "E_S", "F_I",   "KE_S", "CF_I"};
    // The range is tested before the code is used as an index, so no other code reads outside the
    // ten keys.
    return code >= 1 && code <= kItemCodes ? kKeys[code] : "";
}

// With liquid 3, bowl 1, chocolate 2 and fruit 4, code 9 earns 10. An unknown code earns 0.
int SandwichOrderTable::DishCoins(int code, const Coins& c) {
    switch (code) {
        case 1:
            return c.bread;
        case 2:
            return c.cup;
        case 3:
            return c.liquid + c.bowl;
        case 4:
            return c.bread + c.sauce;
        case 5:
            return c.liquid + c.bowl + c.chocolate;
        case 6:
            return c.bread + c.egg;
        case 7:
            return c.liquid + c.bowl + c.fruit;
        case 8:
            return c.bread + c.egg + c.sauce;
        case 9:
            return c.liquid + c.bowl + c.chocolate + c.fruit;
        default:
            return 0;
    }
}
