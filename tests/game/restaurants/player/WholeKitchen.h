#pragma once
// A restaurant's whole kitchen written into the store: every item of its upgrade screen at its top
// level, for runs that measure a stage rather than the shopping before it.

#include "game/app/GameConstants.h"
#include "game/upgrades/BurgerKitchen.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/HotdogKitchen.h"
#include "game/upgrades/SandwichKitchen.h"
#include "game/upgrades/SteakKitchen.h"
#include "hosts/headless/HeadlessGame.h"

namespace player {

inline const KitchenTable& KitchenOf(int restaurant) {
    static const KitchenTable* const kKitchens[kRestaurantCount + 1] = {
        nullptr, &kBurgerKitchen, &kSteakKitchen, &kDonutKitchen, &kHotdogKitchen, &kSandwichKitchen,
    };
    return *kKitchens[restaurant];
}

inline void BuyWholeKitchen(headless::HeadlessGame& game, int restaurant) {
    for (const KitchenItemRow& item : KitchenOf(restaurant).items)
        game.setInt(item.key, item.maxLevel);
}

}  // namespace player
