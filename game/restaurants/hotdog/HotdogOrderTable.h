#pragma once
// The Hotdog's order table: for each of its 105 stages the customer count, the clock of a timed
// stage and every customer's order as item codes (1 hot dog, 2 tea, 3 mayonnaise hot dog, 4 leaf
// hot dog, 5 mayonnaise and leaf hot dog, 6 fries), and the twelve extra customers' runs of the
// timed stages by level band.

#include <optional>
#include <string>
#include <vector>

struct HotdogStageRow {
    int level, stage;
    int customers;  // N
    int seconds;    // 0 on a customer stage
    // The orders, blank separated, one word a customer; a customer stage's three spares follow a "+".
    const char* orders;
};

// The stage's applied row: per customer 1..N + extras its dish count and its record (the codes of
// its dishes, and on a few customers a further code that is never ordered).
struct HotdogStageOrders {
    int customers = 0;
    int seconds = 0;
    std::vector<int> dishCounts;        // [0] customer 1
    std::vector<std::string> records;   // [0] customer 1, one digit a code
    std::vector<std::string> problems;  // what the check found wrong and mended
};

class HotdogOrderTable {
public:
    static constexpr int kItemCodes = 6;

    static std::optional<HotdogStageRow> find(int level, int stage);
    static const std::vector<HotdogStageRow>& rows();

    // The dish name an item code carries on the order boards ("" for no dish).
    static const char* DishKey(int code);
    // The level at which the kitchen can first make the item (its topping or station is granted).
    static int FirstLevel(int code);
    // The twelve extra customers' records of a timed stage by the level's band (none below 4).
    static std::vector<std::string> TimeOutExtraRecords(int level);
    static std::vector<int> TimeExtraDishCounts();

    // Applies a row: dish counts and records of customers 1..N and of the spares or time extras,
    // checked so that the customers fit the scene's tables and every ordered code is a dish the
    // kitchen makes on that level.
    static HotdogStageOrders Apply(const HotdogStageRow& row, bool timed);
};
