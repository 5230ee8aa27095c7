#pragma once
// The flights after a serve: a plate icon to the header for every dish on a dish-goal stage, a
// like for every liked order, and the coin pop whose landing credits the customer's coins. Each kind
// of flight builds its actions once and runs them again on the next dish: a serve's frame makes
// sprites, not action trees.

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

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

private:
    void Flight(engine::Sprite* flying, int customer, int item, bool tick, bool complete);
    // The popped coin's trail to the header.
    void CoinTrail(engine::Node* coin);

    // Retained actions of one kind, each taken again once nothing runs it (the action manager lets
    // go of an action that ended or was stopped): as many as ever flew at once.
    struct Kept {
        engine::Vec2 at;   // where a flight of this kind lands, for those that land in many places
        int customer = 0;  // whom a credit is for, read when it fires
        engine::RefPtr<engine::Action> action;
    };
    template <class Make>
    Kept& Free(std::vector<std::unique_ptr<Kept>>& kind, engine::Vec2 at, Make make);

    RestaurantFrame& frame_;
    std::vector<std::unique_ptr<Kept>> plates_, likes_, ticks_, dishes_, icons_, coins_, trails_, credits_;
};
