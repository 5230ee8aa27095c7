#pragma once
// The customers of a stage and the four counter seats: every customer built off the screen at
// set-up with its look, order board, patience bar, coin and order icons; arrivals into the seats,
// patience and moods, leaving served or unserved, the first-match search of serving and the
// completion of an order. The restaurant supplies its pictures, places and dish names.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/restaurants/common/KeptActions.h"

namespace engine {
class Node;
class ProgressBar;
class Skeleton;
class Sprite;
}  // namespace engine

class RestaurantFrame;
class StageEvents;

// The standing y and the board place inside the skeleton of the fifteen customer looks [1..15]:
// the same figures serve every restaurant.
extern const float kLookStandY[16];
extern const engine::Vec2 kLookBoardOffset[16];

constexpr int kCustomerSlots = 50;  // customer numbers 1..49
constexpr int kSeats = 4;

// Where a restaurant's customers stand and how their boards look (design points).
struct CustomerLayout {
    float seatX[kSeats + 1];                   // [1..4] x of the seat
    float seatStartX[kSeats + 1];              // [1..4] where the seat's first customer comes from
    engine::Vec2 coinPoint[kSeats + 1];        // [1..4] where a seated customer's coin shows
    const float* lookY;                        // [1..15] standing y of each look
    const engine::Vec2* boardOffset;           // [1..15] board place inside the skeleton
    engine::Vec2 iconAt[4][4];                 // [dishes 1..3][dish 1..3] icon place on the board
    engine::Vec2 plateFlightFrom[kSeats + 1];  // [seat] design start of a plate flight
    engine::Vec2 likeFlightFrom[kSeats + 1];   // [seat] start of a like flight, header points
    // The dish name an order picture carries ("" when it names no dish); null when the frame's
    // OrderKeys name every dish.
    std::string (*dishKeyOf)(const std::string& picture);
    float laterStartX = -500;  // where customers 5..N wait until their entry places them
};

// The counter every restaurant shares: four seats, fifteen looks with their board places, the
// coin places and the flight starts; the restaurant adds its icon places and dish names.
CustomerLayout CounterLayout(const engine::Vec2 (&iconAt)[4][4],
                             std::string (*dishKeyOf)(const std::string&));

class CustomerLine {
public:
    explicit CustomerLine(RestaurantFrame& frame);

    // Builds customers 1..count off the screen, taking their icons from the frame's OrderQueue.
    void Build(const CustomerLayout& layout, int count);
    // The pictures the line shows in play: boards, bars, coins, likes, ticks and every order icon.
    void Pictures(std::vector<std::string>& pictures) const;
    // LookPool[0..14] = 0..14 in a random order.
    void generateNumber(int n);

    void CharcterEntry(int customer);
    void EnterNewChracter(int leaving);
    void ExtraCharcterEntry(int customer);
    void DecreaseCustomer();
    void StartProgress(int customer);
    void PlayAnimation(int customer);
    void PatienceTimeout(int customer);

    // Pauses or resumes every customer's bar and skeleton.
    void Pause(bool pause);

    // The first waiting customer (by arrival, neither served nor gone) with an icon named `key`;
    // false when none.
    bool FindWaitingOrder(const std::string& key, int* customer, int* dish) const;
    // Books a served dish on the icon; true when that completes the customer's order.
    bool ServeDish(int customer, int dish, int coins);
    // The order is complete: like, leaving walk, next customer, coins, judgement.
    void CompleteOrder(int customer);
    // The customer's patience in percent (0..100).
    float PatiencePercent(int customer) const;
    int SeatOf(int customer) const { return Seat[customer]; }
    int Dishes(int customer) const;
    bool Valid(int customer) const { return customer >= 1 && customer <= count_; }
    int Count() const { return count_; }
    const CustomerLayout& Layout() const { return *layout_; }

    // --- per customer, [1..49]
    engine::Skeleton* CustomerSkeleton[kCustomerSlots] = {};
    engine::Sprite* OrderBoard[kCustomerSlots] = {};
    engine::ProgressBar* PatienceBar[kCustomerSlots] = {};
    engine::Sprite* CustomerCoin[kCustomerSlots] = {};
    engine::Sprite* LikeIcon[kCustomerSlots] = {};
    engine::Sprite* OrderIcon[kCustomerSlots][4] = {};
    engine::Sprite* ServedTick[kCustomerSlots][4] = {};
    int CustomerLook[kCustomerSlots] = {};
    int Seat[kCustomerSlots] = {};
    int MoodStage[kCustomerSlots] = {};
    int ServedDishCount[kCustomerSlots] = {};
    int PendingCoins[kCustomerSlots] = {};
    bool OrderDone[kCustomerSlots] = {};
    bool CustomerSettled[kCustomerSlots] = {};
    bool Gone[kCustomerSlots] = {};  // left unserved and counted

    // --- line-up
    int LookPool[15] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int LookPoolCount = 0;
    int LookCycle[16] = {};
    float CustomerX[kCustomerSlots] = {};
    int LastCustomerNo = 4;
    int ArrivalCount = 0;
    int ArrivalOrder[kCustomerSlots] = {};
    int ExtraSeatNo = 0;
    int LastGoneCustomer = 0;

private:
    void Arrive(int customer);
    void WalkIn(int customer, int seat, float seconds, bool tutorial);
    void Settle(int customer);

    // A served customer's leaving, board and next arrival, each built once and run again.
    KeptActions leaves_, boards_, arrivals_;
    // a customer's walk to a seat (with and without the mood timer after it), the board's and the
    // patience bar's start, and the mood timer's quarters
    KeptActions walks_, tutorialWalks_, boardShows_, patience_, moods_;

    RestaurantFrame& frame_;
    StageEvents& events_;  // what happened to a customer: the frame keeps the score
    const CustomerLayout* layout_ = nullptr;
    int count_ = 0;
};
