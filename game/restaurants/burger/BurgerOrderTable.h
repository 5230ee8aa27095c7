#pragma once
// The Burger's order table: for each of its 75 stages the customer count, the clock of a timed
// stage and every customer's order as picture codes (B plain burger, J juice, T tomato, L lettuce,
// C cheese, X tomato and lettuce, Y tomato and cheese, Z lettuce and cheese burger).

#include <optional>
#include <string>
#include <vector>

struct BurgerStageRow {
    int level, stage;
    int customers;  // N
    int seconds;    // 0 on a customer stage
    // The orders, blank separated; a customer stage's three spares follow a "+", the extra
    // pictures of a timed stage a "/".
    const char* orders;
};

// The kitchen levels an order picture is drawn at.
struct BurgerPictureLevels {
    int bun = 1, glass = 1, tomato = 1, lettuce = 1, cheese = 1;
};

// The stage's applied row: dish counts of customers 1..N + extras and the order pictures in
// customer order.
struct BurgerStageOrders {
    int customers = 0;
    int seconds = 0;
    std::vector<int> dishCounts;        // [0] customer 1
    std::vector<std::string> pictures;  // the row's own order pictures
    std::vector<std::string> problems;  // what the check found wrong and mended
};

class BurgerOrderTable {
public:
    static std::optional<BurgerStageRow> find(int level, int stage);
    static const std::vector<BurgerStageRow>& rows();

    // The picture of one code at the kitchen levels ("" for a letter that names no dish).
    static std::string Picture(char code, const BurgerPictureLevels& levels);
    // The dish name an order picture carries ("" for a picture of no dish family).
    static std::string DishKeyOf(const std::string& picture);
    // The twenty pictures of the twelve extra customers of a timed stage, by the level's band.
    static std::vector<std::string> TimeOutExtraPictures(int level, const BurgerPictureLevels& levels);
    // The dish counts of the twelve extra customers of a timed stage.
    static std::vector<int> TimeExtraDishCounts(int level, int stage);

    // Applies a row: dish counts (spares or time extras included) and the row's own pictures,
    // checked so that the customers fit the scene's tables and every letter names a dish.
    static BurgerStageOrders Apply(const BurgerStageRow& row, bool timed, const BurgerPictureLevels& levels);
    // Every dish the counts ask for has a picture: a short queue is filled with plain burgers.
    static void CheckQueue(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                           const BurgerPictureLevels& levels, std::vector<std::string>& problems);
};
