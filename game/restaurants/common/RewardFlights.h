#pragma once
// The flights after a serve: a plate icon to the header for every dish on a dish-goal stage, a
// like for every liked order, and the coin pop whose landing credits the customer's coins. Each kind
// of flight builds its actions once and runs them again on the next dish: a serve's frame makes
// sprites, not action trees.

#include <string>
#include <vector>

#include "game/restaurants/common/KeptActions.h"
#include "game/restaurants/common/StageLayers.h"

class RestaurantFrame;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class RewardFlights {
public:
    explicit RewardFlights(RestaurantFrame& frame) : frame_(frame) {}

    // The pictures the flights show.
    static void Pictures(std::vector<std::string>& pictures);

    void PlateMoveAction(int customer);
    // A served dish flies from the finger onto its order icon `item` while the icon's tick pops up
    // and shrinks away; on landing the frame hears of it (StageEvents::DishLanded).
    void DishFlight(engine::Sprite* flying, int customer, int item, bool complete);
    // The same for a glass or cup, which shows no tick.
    void GlassFlight(engine::Sprite* flying, int customer, int item, bool complete);
    // Whether a counted dish writes its "TargetDoneNo" log line (the Steak and Sandwich do not).
    bool LogDishes = true;
    void MoveLike(int customer);
    // The customer's coin pops and flies; 0.9 s later the frame hears that it landed
    // (StageEvents::CoinsLanded) and credits it.
    void CoinAction(int customer);
    // 1 the coin sound, 99 every effect stops; anything else nothing.
    void DelaySound(int kind);

    // A served glass's or dish's flying sprite: one picture, or a dish on its plate (DishOnPlate),
    // drawn at global z `globalZ` and kept and flown again once its last flight has ended.
    engine::Sprite* FlyingSprite(const std::string& picture, int globalZ = kFlyingFoodGlobalZ);
    engine::Sprite* FlyingDish(const std::string& plate, const std::string& dish,
                               int globalZ = kFlyingFoodGlobalZ, const std::string& under = "");

private:
    void Flight(engine::Sprite* flying, int customer, int item, bool tick, bool complete);
    // The popped coin's trail to the header.
    void CoinTrail(engine::Node* coin);

    RestaurantFrame& frame_;
    KeptActions plates_, likes_, ticks_, dishes_, icons_, coins_, trails_, credits_;
    KeptSprites sprites_;
};
