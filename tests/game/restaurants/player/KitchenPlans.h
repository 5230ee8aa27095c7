#pragma once
// The kitchen each restaurant's scripted player buys on its upgrade screen, in one place for its
// whole-restaurant run and for the whole game in one process: the steps and the level each is
// wanted from, and how the run pays for them.

#include <span>

#include "game/app/GameConstants.h"
#include "game/upgrades/BurgerKitchen.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/HotdogKitchen.h"
#include "game/upgrades/SandwichKitchen.h"
#include "game/upgrades/SteakKitchen.h"
#include "tests/game/restaurants/player/Shop.h"

namespace player {

// clang-format off

// Burger: a third plate, pan and juice machine for the timed stages from level 4, second-level
// ingredients for the coin goals from level 8 (the cheese once its cloche lifts after level 10),
// and the whole kitchen from level 20.
inline constexpr KitchenStep kBurgerPlan[] = {
    {4, {"Burger_NoOfPlate", 3}},         {4, {"Burger_NoOfFrayer", 3}},
    {4, {"Burger_JuiceMachineValue", 2}}, {8, {"Burger_BurgerNo", 2}},
    {8, {"Burger_TikkiValue", 2}},        {8, {"Burger_TomatoValue", 2}},
    {8, {"Burger_LettuceValue", 2}},      {11, {"Burger_CheeseValue", 2}},
    {8, {"Burger_NoOfGlassUpgade", 2}},   {20, {"Burger_NoOfPlate", 4}},
    {20, {"Burger_NoOfFrayer", 4}},       {20, {"Burger_JuiceMachineValue", 3}},
    {20, {"Burger_BurgerNo", 3}},         {20, {"Burger_TikkiValue", 3}},
    {20, {"Burger_TomatoValue", 3}},      {20, {"Burger_LettuceValue", 3}},
    {20, {"Burger_CheeseValue", 3}},      {20, {"Burger_NoOfGlassUpgade", 3}},
};

// Steak: each step at the level where the upgrade screen's badge first recommends it.
inline constexpr KitchenStep kSteakPlan[] = {
    {3, {"Steak_JuiceMachineValue", 2}},  {4, {"Steak_NoOfFrayer", 3}},
    {6, {"Steak_NoOfPlate", 3}},          {7, {"Steak_SteakNo", 2}},
    {8, {"Steak_LimeValue", 2}},          {9, {"Steak_NoOfGlassUpgade", 2}},
    {10, {"Steak_CabbageValue", 2}},      {11, {"Steak_JuiceMachineValue", 3}},
    {12, {"Steak_NoOfFrayer", 4}},        {13, {"Steak_LimePestoValue", 2}},
    {15, {"Steak_NoOfPlate", 4}},         {15, {"Steak_NoOfGlassUpgade", 3}},
    {16, {"Steak_CabbagePestoValue", 2}}, {17, {"Steak_SteakNo", 3}},
    {18, {"Steak_LimeValue", 3}},         {19, {"Steak_CabbageValue", 3}},
    {20, {"Steak_LimePestoValue", 3}},    {21, {"Steak_CabbagePestoValue", 3}},
};

// Donut: each step on the first level the upgrade screen recommends it, but the fourth plate and
// fryer slot and the third donut bought on level 11 already (recommended from 14, 13 and 17):
// without them the quick player misses likes on 11/1 (25 of 26) and coins on 11/3 (956 of 970).
inline constexpr KitchenStep kDonutPlan[] = {
    {3, {"Donut_JuiceMachineValue", 2}}, {4, {"Donut_NoOfFrayer", 3}},
    {5, {"Donut_NoOfPlate", 3}},         {6, {"Donut_DonutNo", 2}},
    {7, {"Donut_NoOfGlassUpgade", 2}},   {8, {"Donut_BowlValue1", 2}},
    {10, {"Donut_BowlValue2", 2}},       {11, {"Donut_BowlValue3", 2}},
    {11, {"Donut_NoOfFrayer", 4}},       {11, {"Donut_NoOfPlate", 4}},
    {11, {"Donut_DonutNo", 3}},          {12, {"Donut_JuiceMachineValue", 3}},
    {15, {"Donut_NoOfGlassUpgade", 3}},  {18, {"Donut_SprinkleBoxValue", 2}},
    {19, {"Donut_BowlValue1", 3}},       {20, {"Donut_BowlValue2", 3}},
    {21, {"Donut_BowlValue3", 3}},       {22, {"Donut_SprinkleBoxValue", 3}},
};

// Hotdog: each step from the level on which the screen recommends it (the fries fryer and the
// fries once their cloche lifts after level 18).
inline constexpr KitchenStep kHotdogPlan[] = {
    {2, {"Hotdog_JuiceMachineValue", 2}}, {3, {"Hotdog_TikkiValue", 2}},
    {4, {"Hotdog_NoOfPlate", 3}},         {4, {"Hotdog_NoOfFrayer", 3}},
    {7, {"Hotdog_HotdogNo", 2}},          {9, {"Hotdog_NoOfGlassUpgade", 2}},
    {11, {"Hotdog_MayonnaiseValue", 2}},  {15, {"Hotdog_JuiceMachineValue", 3}},
    {17, {"Hotdog_LettuceValue", 2}},     {19, {"Hotdog_FriesBoxNo", 2}},
    {21, {"Hotdog_FriesBoxValue", 2}},    {22, {"Hotdog_NoOfPlate", 4}},
    {22, {"Hotdog_NoOfFrayer", 4}},       {23, {"Hotdog_NoOfGlassUpgade", 3}},
    {24, {"Hotdog_HotdogNo", 3}},         {25, {"Hotdog_TikkiValue", 3}},
    {26, {"Hotdog_FriesBoxNo", 3}},       {28, {"Hotdog_MayonnaiseValue", 3}},
    {31, {"Hotdog_FriesBoxValue", 3}},    {32, {"Hotdog_LettuceValue", 3}},
};

// Sandwich: bought in this order as the coins held allow, each item once it is out from under its
// cloche. The first kitchen pays too little for most coin stages (1/2's orders pay 120 of its
// 130), so the coins go first to what the orders hold most: coffee and bread and a second plate,
// grill slot and cup; a second ice cream bowl (ice cream is slow); the toppings' coins as they are
// sold; the whole kitchen for the last levels.
inline constexpr KitchenStep kSandwichPlan[] = {
    {1, {"Sandwich_NoOfGlassUpgade", 2}},   {1, {"Sandwich_SandwichNo", 2}},
    {1, {"Sandwich_NoOfGlassUpgade", 3}},   {1, {"Sandwich_SandwichNo", 3}},
    {1, {"Sandwich_NoOfPlate", 2}},         {1, {"Sandwich_NoOfFrayer", 2}},
    {1, {"Sandwich_JuiceMachineValue", 2}}, {1, {"Sandwich_IceCreamMachineNo", 2}},
    {1, {"Sandwich_SauceValue", 2}},        {1, {"Sandwich_SauceValue", 3}},
    {1, {"Sandwich_EggValue", 2}},          {1, {"Sandwich_EggValue", 3}},
    {1, {"Sandwich_IceCreamValue", 2}},     {1, {"Sandwich_IceCreamBowlValue", 2}},
    {1, {"Sandwich_ChocolateValue", 2}},    {1, {"Sandwich_FruitValue", 2}},
    {1, {"Sandwich_IceCreamValue", 3}},     {1, {"Sandwich_IceCreamBowlValue", 3}},
    {1, {"Sandwich_ChocolateValue", 3}},    {1, {"Sandwich_FruitValue", 3}},
    {21, {"Sandwich_NoOfPlate", 3}},        {21, {"Sandwich_NoOfFrayer", 3}},
    {21, {"Sandwich_JuiceMachineValue", 3}}, {21, {"Sandwich_IceCreamMachineNo", 3}},
};

// clang-format on

// A restaurant's kitchen, its plan and how its run pays; [1..5] by restaurant.
struct RunKitchen {
    const KitchenTable* table;
    std::span<const KitchenStep> plan;
    Paying paying;
};
inline const RunKitchen kRunKitchens[kRestaurantCount + 1] = {
    {},
    {&kBurgerKitchen, kBurgerPlan, Paying::TopUp},
    {&kSteakKitchen, kSteakPlan, Paying::TopUp},
    {&kDonutKitchen, kDonutPlan, Paying::TopUp},
    {&kHotdogKitchen, kHotdogPlan, Paying::TopUp},
    {&kSandwichKitchen, kSandwichPlan, Paying::AsEarned},
};

// The restaurant's kitchen plan, bought on its upgrade screen (KitchenPlan::Shop on each
// level-start popup).
inline KitchenPlan RunPlan(headless::HeadlessGame& game, int restaurant) {
    const RunKitchen& k = kRunKitchens[restaurant];
    return KitchenPlan(game, *k.table, k.plan, k.paying);
}

}  // namespace player
