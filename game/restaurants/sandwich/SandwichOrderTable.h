#pragma once
// The Sandwich's order table: for each of its 105 stages the customer count, the clock of a timed
// stage and the mix of one-, two- and three-dish customers, with every customer's order as item
// codes (1 plain sandwich, 2 coffee, 3 plain ice cream, 4 sauce sandwich, 5 chocolate ice cream,
// 6 egg sandwich, 7 fruit ice cream, 8 egg and sauce sandwich, 9 chocolate and fruit ice cream).

#include <optional>
#include <string>
#include <vector>

struct SandwichStageRow {
    int level, stage;
    int customers;  // N
    int seconds;    // 0 on a customer stage
    int oneDish, twoDish, threeDish;
};

// The kitchen levels an order icon is drawn at.
struct SandwichPictureLevels {
    int bread = 1, glass = 1, sauce = 1, egg = 1, bowl = 1, mix = 1, chocolate = 1, fruit = 1;
};

using SandwichOrder = std::vector<int>;  // one customer's item codes in board order

struct SandwichStageOrders {
    int customers = 0;
    int seconds = 0;
    std::vector<SandwichOrder> orders;  // [0] customer 1; the spares or time extras follow N
    std::vector<std::string> problems;  // what the check found wrong and mended
};

class SandwichOrderTable {
public:
    static constexpr int kItemCodes = 9;

    static const std::vector<SandwichStageRow>& rows();
    static std::optional<SandwichStageRow> find(int level, int stage);
    // The level at which an item code is first ordered (0 for a code that names no dish).
    static int FirstLevel(int code);

    // The orders of customers 1..N: written out for five stages, made by the table's rules for
    // the others (codes of the level only, coffee last, the stage's dish mix, each new code first
    // ordered by customer 1 of its first level).
    static std::vector<SandwichOrder> RegularOrders(const SandwichStageRow& row);
    // The three spares of a customer stage by level.
    static std::vector<SandwichOrder> SpareOrders(int level, int stage);
    // The twelve extras of a timed stage by the level's band; none outside the bands.
    static std::vector<SandwichOrder> TimeOutExtraOrders(int level);

    // Applies a row: the regular orders and the spares or extras (timed as the goal table says),
    // checked so that the customers fit the scene's tables and every order has 1..3 dishes.
    static SandwichStageOrders Apply(const SandwichStageRow& row, bool timed);

    // The icon picture and the DishKey of an item code.
    static std::string Picture(int code, const SandwichPictureLevels& levels);
    static std::string DishKey(int code);
    // The coins a dish earns: the sum of its parts' values.
    struct Coins {
        int bread, sauce, egg, cup, liquid, bowl, chocolate, fruit;
    };
    static int DishCoins(int code, const Coins& coins);
};
