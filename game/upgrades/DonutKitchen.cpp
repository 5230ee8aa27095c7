#include "game/upgrades/DonutKitchen.h"

namespace {

using C = CardKind;

// The levels the restaurant gives its cream bowls on (chocolate, strawberry, grape) and its
// sprinkle box.
constexpr int kChocolateLevel = 3, kStrawberryLevel = 7, kGrapeLevel = 11, kSprinkleLevel = 15;

// clang-format off
// title, key, first level, top level, step prices, coins at levels 1..3, task, recommended above,
// card, place, place while locked, badge, close button y, done title
// The restaurant grants the sprinkles (0 -> 1) on entering kSprinkleLevel, the level that unlocks
// their card here, and hides the box on every level below it whatever the key: so a purchase
// made from the stored 0 counts it as the level 1 the card shows and gives level 2.
constexpr KitchenItemRow kItems[] = {
    {"Donut Plate",      "Donut_NoOfPlate",         2, 4, {3700, 5200}, {},           23, {4, 13},  C::Count,      {213, 600}, {213, 600},  {102, 160}, 340},
    {"Donut Fryer",      "Donut_NoOfFrayer",        2, 4, {4200, 5700}, {},           24, {3, 12},  C::CookTimed,  {495, 588}, {495, 588},  {77, 151},  365},
    {"Juice Machine",    "Donut_JuiceMachineValue", 1, 3, {3700, 5200}, {},           25, {2, 11},  C::DrinkTimed, {769, 602}, {769, 602},  {96, 169},  365},
    {"Donut",            "Donut_DonutNo",           1, 3, {4700, 6200}, {8, 10, 12},  27, {5, 16},  C::Coins,      {214, 382}, {214, 382},  {100, 142}, 355},
    {"Juice Glass",      "Donut_NoOfGlassUpgade",   1, 3, {3700, 5200}, {16, 20, 24}, 26, {6, 14},  C::Coins,      {495, 402}, {495, 402},  {100, 149}, 340, "Juice Glass "},
    {"Sprinkles",        "Donut_SprinkleBoxValue",  1, 3, {6700, 8200}, {12, 14, 16}, 31, {17, 21}, C::Coins,      {772, 384}, {772, 3840}, {104, 148}, 340},
    {"Chocolate Cream",  "Donut_BowlValue1",        1, 3, {3700, 5200}, {10, 12, 14}, 28, {7, 18},  C::Coins,      {210, 188}, {210, 1880}, {106, 160}, 340},
    {"Strawberry Cream", "Donut_BowlValue2",        1, 3, {4700, 6200}, {12, 14, 16}, 29, {9, 19},  C::Coins,      {495, 191}, {495, 1910}, {104, 154}, 340},
    {"Grape Cream",      "Donut_BowlValue3",        1, 3, {5700, 7200}, {14, 16, 18}, 30, {10, 20}, C::Coins,      {771, 191}, {771, 1910}, {104, 155}, 340},
};

// each 35 above the item it covers
constexpr ClocheRow kCloches[] = {
    {{772, 419}, kSprinkleLevel},
    {{210, 223}, kChocolateLevel},
    {{495, 226}, kStrawberryLevel},
    {{771, 226}, kGrapeLevel},
};

// "WhichLevel" above, key, items, cloches: the creams first, the sprinkles last
constexpr UnlockGroup kGroups[] = {
    {52, "Donut_UnlockItem1", {7}, {2}},
    {56, "Donut_UnlockItem2", {8}, {3}},
    {60, "Donut_UnlockItem3", {9}, {4}},
    {64, "Donut_UnlockItem4", {6}, {1}},
};

// key, levels
constexpr StationUnlockRow kStationUnlocks[] = {
    {"Donut_NoOfBowl", {kChocolateLevel, kStrawberryLevel, kGrapeLevel}},
    {"Donut_SprinkleBoxValue", {kSprinkleLevel}},
};
// clang-format on

}  // namespace

const KitchenTable kDonutKitchen = {
    3, "upgrade_donut%d_%d.png", kItems, kCloches, kGroups, 3, true, kStationUnlocks,
};
