#pragma once
// The booster shop: six packs for diamonds, the boosters owned of each kind, and the notice that
// confirms a purchase. A purchase is paid from the saved balance and refused when it is short.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ShopPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    // Buys pack BoosterPackNo.
    void PurchaseAction2();

    engine::Sprite* PackButtons[7] = {};  // [1..6]
    engine::Label* OwnedLabels[4] = {};   // [1..3] by BoosterKind
    engine::Sprite* ShopDim = nullptr;
    engine::Sprite* AddedNotice = nullptr;
    engine::Sprite* AddedPicture = nullptr;
    engine::Sprite* AddedOkButton = nullptr;
    int BoosterPackPrice[7] = {};  // [1..6]
    int BoosterPackNo = 0;

private:
    AllAlert* alert_ = nullptr;
};
