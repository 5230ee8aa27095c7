#pragma once
// The flights after a serve: a plate icon to the header for every dish on a dish-goal stage, a
// like for every liked order, and the coin pop whose landing credits the customer's coins.

class RestaurantFrame;

namespace engine {
class Sprite;
struct Vec2;
}  // namespace engine

class RewardFlights {
public:
    explicit RewardFlights(RestaurantFrame& frame) : frame_(frame) {}

    void PlateMoveAction(int customer);
    // A dish or glass was served to the customer: on a dish-goal stage it counts and flies.
    void DishServed(int customer);
    void MoveLike(int customer);
    // The customer's pending coins reach TotalLocalCoin 0.9 s later, then the judgement runs.
    void CoinAction(int customer);
    // 1 the coin sound, 99 every effect stops; anything else nothing.
    void DelaySound(int kind);

private:
    RestaurantFrame& frame_;
};
