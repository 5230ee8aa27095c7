#include "game/upgrades/SandwichKitchen.h"

namespace {

using C = CardKind;

// The levels the restaurant gives its stations on: the ice cream freezer (with its bowl and
// liquid), the tomato sauce and the egg, the chocolate syrup and the fruit bowl.
constexpr int kFreezerLevel = 4, kSauceLevel = 7, kEggLevel = 16, kChocolateLevel = 11, kFruitLevel = 20;

// clang-format off
// title, key, first level, top level, step prices, coins at levels 1..3, task, recommended above,
// card, place, place while locked, badge, close button y
constexpr KitchenItemRow kItems[] = {
    {"Sandwich Plate",    "Sandwich_NoOfPlate",         1, 3, {4700, 6200}, {},           48, {2, 13},  C::Count,      {164, 594}, {164, 594},  {86, 141},  340},
    {"Sandwich Fryer",    "Sandwich_NoOfFrayer",        1, 3, {4200, 5700}, {},           47, {1, 12},  C::CookTimed,  {380, 602}, {380, 602},  {66, 142},  340},
    {"Coffee Machine",    "Sandwich_JuiceMachineValue", 1, 3, {3700, 5200}, {},           53, {3, 19},  C::DrinkTimed, {597, 598}, {597, 598},  {121, 165}, 340},
    // the restaurant grants the freezer (0 -> 1) on kFreezerLevel; the screen shows a 0 as 1
    {"Ice Cream Freezer", "Sandwich_IceCreamMachineNo", 1, 3, {4200, 5700}, {},           49, {5, 22},  C::DrinkTimed, {823, 602}, {803, 6020}, {99, 164},  340},
    {"Chocolate Syrup",   "Sandwich_ChocolateValue",    1, 3, {4700, 6200}, {10, 12, 14}, 55, {14, 26}, C::Coins,      {164, 388}, {164, 3880}, {92, 139},  340},
    {"Fruit Bowl",        "Sandwich_FruitValue",        1, 3, {5700, 7200}, {12, 14, 16}, 56, {21, 30}, C::Coins,      {377, 388}, {377, 3880}, {84, 137},  340},
    {"Tomato Sauce",      "Sandwich_SauceValue",        1, 3, {4700, 6200}, {8, 10, 12},  57, {9, 24},  C::Coins,      {592, 382}, {592, 3820}, {90, 137},  340},
    {"Egg",               "Sandwich_EggValue",          1, 3, {5700, 7200}, {10, 12, 14}, 58, {17, 28}, C::Coins,      {807, 380}, {807, 3800}, {88, 134},  340},
    {"Ice Cream Bowl",    "Sandwich_IceCreamBowlValue", 1, 3, {4700, 6200}, {4, 6, 8},    50, {6, 23},  C::Coins,      {165, 194}, {165, 1940}, {102, 145}, 340},
    {"Ice Cream Liquid",  "Sandwich_IceCreamValue",     1, 3, {4200, 5700}, {4, 6, 8},    51, {8, 18},  C::Coins,      {370, 179}, {370, 1790}, {102, 138}, 340},
    {"Sandwich Bread",    "Sandwich_SandwichNo",        1, 3, {4200, 5700}, {6, 10, 14},  52, {4, 16},  C::Coins,      {584, 188}, {584, 188},  {78, 139},  340},
    {"Coffee Cup",        "Sandwich_NoOfGlassUpgade",   1, 3, {3700, 5200}, {15, 20, 25}, 54, {7, 20},  C::Coins,      {801, 188}, {801, 188},  {78, 139},  340},
};

// cover n lies on item n + 3
constexpr ClocheRow kCloches[] = {
    {{803, 625}, kFreezerLevel},
    {{164, 423}, kChocolateLevel},
    {{377, 423}, kFruitLevel},
    {{592, 423}, kSauceLevel},
    {{807, 423}, kEggLevel},
    {{165, 227}, kFreezerLevel},
    {{370, 227}, kFreezerLevel},
};

// "WhichLevel" above, key, items, covers
constexpr UnlockGroup kGroups[] = {
    {113, "Sandwich_UnlockItem1", {4, 9, 10}, {1, 6, 7}},
    {116, "Sandwich_UnlockItem2", {7},        {4}},
    {120, "Sandwich_UnlockItem3", {5},        {2}},
    {125, "Sandwich_UnlockItem4", {8},        {5}},
    {129, "Sandwich_UnlockItem5", {6},        {3}},
};

// key, levels
constexpr StationUnlockRow kStationUnlocks[] = {
    {"Sandwich_NoOfDecoration",         {kSauceLevel, kEggLevel}},
    {"Sandwich_IceCreamMachineNo",      {kFreezerLevel}},
    {"Sandwich_IceCreamNoOfDecoration", {kChocolateLevel, kFruitLevel}},
};
// clang-format on

}  // namespace

const KitchenTable kSandwichKitchen = {
    5, "upgrade_sandwich%d_%d.png", kItems, kCloches, kGroups, 3, true, kStationUnlocks,
};
