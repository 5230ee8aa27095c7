#pragma once
// The Donut's order table: for each of its 75 stages the customer count, the clock of a timed
// stage and every customer's order as item codes (1 donut, 2 juice, 3 chocolate, 4 strawberry,
// 5 grape donut, 6 to 9 the sprinkled kinds of 1, 3, 4 and 5), plus the orders of the customers
// after the last one.

#include <array>
#include <optional>
#include <string>
#include <vector>

struct DonutStageRow {
    int level, stage;
    int customers;  // N
    int seconds;    // 0 on a stage without clock
    // Customers 1..N, blank separated; each customer's codes run together ("12": donut, juice).
    const char* orders;
    // The three spares of a stage without clock ("" on a timed one).
    const char* spares;
};

// The kitchen levels an order picture is drawn at.
struct DonutPictureLevels {
    int donut = 1, glass = 1, sprinkle = 0;
    int bowl[4] = {0, 1, 1, 1};  // [1] chocolate, [2] strawberry, [3] grape
};

// The stage's applied row: customers 1..N plus their extras.
struct DonutStageOrders {
    int customers = 0;
    int seconds = 0;
    std::vector<int> dishCounts;              // [0] customer 1
    std::vector<std::array<int, 3>> records;  // slots 1..3 of each customer's order record
    std::vector<std::string> problems;        // what the check found wrong and mended
};

class DonutOrderTable {
public:
    static constexpr int kItemCodes = 9;

    static std::optional<DonutStageRow> find(int level, int stage);
    static const std::vector<DonutStageRow>& rows();

    // The level from which a code can be made: its cream bowl or the sprinkle box comes then.
    static int FirstLevel(int code);
    // The dish name of a code ("" outside 1..9).
    static const char* DishKey(int code);
    // The order-icon picture of a code at the kitchen levels ("" outside 1..9).
    static std::string Picture(int code, const DonutPictureLevels& levels);
    // The dish name an order picture carries ("" for a picture of no dish at levels 1..3).
    static std::string DishKeyOf(const std::string& picture);
    // The twelve orders of the extra customers of a timed stage at this level ("" below level 4).
    static const char* TimeExtraOrders(int level);

    // Applies a row, run with or without a clock as the stage goal says; the result is checked
    // so that the customers fit the scene's tables and every code can be made at the level.
    static DonutStageOrders Apply(const DonutStageRow& row, bool timed);
};
