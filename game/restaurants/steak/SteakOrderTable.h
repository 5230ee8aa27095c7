#pragma once
// The Steak's order table: for each of its 75 stages the customer count, the clock of a timed
// stage and every customer's order as picture codes (S plain steak, G cola, L lime steak, C steak
// on a lettuce leaf, P lime steak with pesto, K leaf steak with sauce).

#include <optional>
#include <string>
#include <vector>

struct SteakStageRow {
    int level, stage;
    int customers;        // N
    int seconds;          // 0 on a customer stage
    const char* orders;   // the N main customers' orders, blank separated
    const char* spares;   // the three spares' orders of a customer stage ("" on a timed stage)
    const char* surplus;  // pictures the stage pushes past those its customers take ("" none)
};

// The kitchen levels an order picture is drawn at.
struct SteakPictureLevels {
    int steak = 1, glass = 1, lime = 1, cabbage = 1, pesto = 1, sauce = 1;
};

// The stage's applied row: dish counts of customers 1..N + reserve and the order pictures in
// serving order, surplus included (the band run of a timed stage not yet appended).
struct SteakStageOrders {
    int customers = 0;
    int seconds = 0;
    std::vector<int> dishCounts;        // [0] customer 1
    std::vector<std::string> pictures;  // the row's own order pictures
    std::vector<std::string> problems;  // what the check found wrong and mended
};

class SteakOrderTable {
public:
    static constexpr int kSpares = 3;
    static constexpr int kTimeExtras = 12;
    static constexpr int kMaxCustomerNumber = 49;

    static std::optional<SteakStageRow> find(int level, int stage);
    static const std::vector<SteakStageRow>& rows();

    // The picture of one code at the kitchen levels ("" for a letter that names no dish).
    static std::string Picture(char code, const SteakPictureLevels& levels);
    // The dish name an order picture carries ("" for a picture of no dish family).
    static std::string DishKeyOf(const std::string& picture);
    // Appends the twenty pictures of the twelve extra customers of a timed stage, by level band.
    static void AppendExtraRun(std::vector<std::string>& queue, int level, const SteakPictureLevels& levels);
    // Applies a row: dish counts (spares or time extras included) and the row's own pictures,
    // checked so that the customers fit the scene's tables and every letter names a dish.
    static SteakStageOrders Apply(const SteakStageRow& row, bool timed, const SteakPictureLevels& levels);
    // Every dish the counts ask for has a picture: a short queue is filled with plain steaks.
    static void CheckQueue(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                           const SteakPictureLevels& levels, std::vector<std::string>& problems);
};
