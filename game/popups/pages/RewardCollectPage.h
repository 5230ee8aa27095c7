#pragma once
// The reward of a watched video: a random amount of coins or diamonds, collected with one button
// that starts the 15-minute cool-down and flies the reward to the wallet.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RewardCollectPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    int CoinRewards[21] = {};     // [1..20]
    int DiamondRewards[14] = {};  // [1..13]
    int RewardAmount = 0;
    engine::Label* RewardLabel = nullptr;
    engine::Sprite* ConfirmButton = nullptr;

private:
    void flyIn(AllAlert& alert);
};
