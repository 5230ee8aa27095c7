#include "game/upgrades/BurgerKitchen.h"

namespace {

using C = CardKind;

// The levels the restaurant gives its topping trays on: tomato, lettuce, cheese.
constexpr int kTomatoLevel = 3, kLettuceLevel = 7, kCheeseLevel = 11;

// clang-format off
// title, key, first level, top level, step prices, coins at levels 1..3, task, recommended above,
// card, place, place while locked, badge, close button y
constexpr KitchenItemRow kItems[] = {
    {"Burger Plate", "Burger_NoOfPlate",         2, 4, {2000, 3500}, {},           1, {3, 15},  C::Count,      {209, 602}, {209, 602},  {102, 158}, 340},
    {"Patty Fryer",  "Burger_NoOfFrayer",        2, 4, {1500, 3000}, {},           2, {3, 14},  C::CookTimed,  {500, 600}, {500, 600},  {116, 156}, 365},
    {"Juice Mixer",  "Burger_JuiceMachineValue", 1, 3, {1500, 3000}, {},           3, {2, 17},  C::DrinkTimed, {772, 614}, {772, 614},  {116, 178}, 365},
    {"Burger Bun",   "Burger_BurgerNo",          1, 3, {2500, 4000}, {6, 8, 10},   5, {6, 17},  C::Coins,      {213, 388}, {213, 388},  {100, 153}, 355},
    {"Beef Patty",   "Burger_TikkiValue",        1, 3, {3500, 5000}, {6, 8, 10},   6, {11, 21}, C::Coins,      {500, 380}, {500, 380},  {100, 137}, 340},
    {"Juice Glass",  "Burger_NoOfGlassUpgade",   1, 3, {3000, 4500}, {12, 14, 16}, 4, {9, 16},  C::Coins,      {762, 398}, {762, 398},  {102, 160}, 340},
    {"Tomato",       "Burger_TomatoValue",       1, 3, {3500, 5000}, {8, 10, 12},  7, {7, 18},  C::Coins,      {212, 185}, {2120, 185}, {100, 135}, 340},
    {"Lettuce",      "Burger_LettuceValue",      1, 3, {4000, 5500}, {10, 12, 14}, 8, {10, 19}, C::Coins,      {500, 191}, {5000, 191}, {100, 141}, 340},
    {"Cheese",       "Burger_CheeseValue",       1, 3, {5000, 7500}, {12, 14, 16}, 9, {13, 22}, C::Coins,      {772, 189}, {7720, 189}, {98, 136},  340},
};

// each 35 above the item it covers
constexpr ClocheRow kCloches[] = {
    {{212, 220}, kTomatoLevel},
    {{500, 226}, kLettuceLevel},
    {{772, 224}, kCheeseLevel},
};

// "WhichLevel" above, key, items, cloches
constexpr UnlockGroup kGroups[] = {
    {2,  "Burger_UnlockItem1", {7}, {1}},
    {6,  "Burger_UnlockItem2", {8}, {2}},
    {10, "Burger_UnlockItem3", {9}, {3}},
};

// key, levels
constexpr StationUnlockRow kStationUnlocks[] = {
    {"Burger_NoOfDecoration", {kTomatoLevel, kLettuceLevel, kCheeseLevel}},
};
// clang-format on

}  // namespace

const KitchenTable kBurgerKitchen = {
    1, "upgrade_burger%d_%d.png", kItems, kCloches, kGroups, 3, true, kStationUnlocks,
};
