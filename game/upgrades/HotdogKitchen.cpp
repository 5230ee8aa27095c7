#include "game/upgrades/HotdogKitchen.h"

namespace {

using C = CardKind;

// The levels the restaurant gives its mayonnaise, its cabbage leaf and its fries station on.
constexpr int kMayonnaiseLevel = 4, kLeafLevel = 11, kFriesLevel = 18;

// clang-format off
// title, key, first level, top level, step prices, coins at levels 1..3, task, recommended above,
// card, place, place while locked, badge, close button y
constexpr KitchenItemRow kItems[] = {
    {"Hotdog Plate", "Hotdog_NoOfPlate",         2, 4, {4700, 6200}, {},           35, {4, 22},  C::Count,      {213, 600}, {213, 600},  {100, 158}, 340},
    {"Hotdog Fryer", "Hotdog_NoOfFrayer",        2, 4, {3700, 5200}, {},           34, {4, 22},  C::CookTimed,  {495, 588}, {495, 588},  {140, 155}, 365},
    {"Tea Kettle",   "Hotdog_JuiceMachineValue", 1, 3, {2700, 4200}, {},           36, {2, 15},  C::DrinkTimed, {769, 602}, {769, 602},  {102, 162}, 365},
    // the restaurant grants the fries fryer (0 -> 1) on kFriesLevel; the screen shows a 0 as 1
    {"Fries Fryer",  "Hotdog_FriesBoxNo",        1, 3, {4200, 5700}, {},           42, {19, 26}, C::DrinkTimed, {211, 388}, {211, 3880}, {90, 152},  355},
    {"Tea Cup",      "Hotdog_NoOfGlassUpgade",   1, 3, {3200, 4700}, {10, 15, 20}, 37, {9, 23},  C::Coins,      {497, 392}, {497, 392},  {94, 156},  340},
    {"Fries",        "Hotdog_FriesBoxValue",     1, 3, {4200, 5700}, {15, 20, 25}, 43, {21, 31}, C::Coins,      {770, 398}, {770, 3980}, {102, 156}, 340},
    {"Hotdog Bun",   "Hotdog_HotdogNo",          1, 3, {5200, 6700}, {6, 8, 10},   38, {7, 24},  C::Coins,      {169, 192}, {169, 192},  {100, 147}, 340},
    {"Sausage",      "Hotdog_TikkiValue",        1, 3, {5700, 7200}, {6, 8, 10},   39, {3, 25},  C::Coins,      {385, 186}, {385, 186},  {116, 141}, 340},
    {"Cabbage Leaf", "Hotdog_LettuceValue",      1, 3, {7700, 9200}, {12, 14, 16}, 40, {17, 32}, C::Coins,      {598, 185}, {598, 1850}, {100, 144}, 340},
    {"Mayonnaise",   "Hotdog_MayonnaiseValue",   1, 3, {7200, 8700}, {10, 12, 14}, 41, {11, 28}, C::Coins,      {812, 195}, {812, 1950}, {92, 139},  340},
};

// each 35 above the item it covers: the fries fryer, the fries, the cabbage leaf, the mayonnaise
constexpr ClocheRow kCloches[] = {
    {{211, 423}, kFriesLevel},
    {{770, 433}, kFriesLevel},
    {{598, 220}, kLeafLevel},
    {{812, 230}, kMayonnaiseLevel},
};

// "WhichLevel" above, key, items, cloches
constexpr UnlockGroup kGroups[] = {
    {78, "Hotdog_UnlockItem1", {10},   {4}},
    {85, "Hotdog_UnlockItem2", {9},    {3}},
    {92, "Hotdog_UnlockItem3", {4, 6}, {1, 2}},
};

// key, levels
constexpr StationUnlockRow kStationUnlocks[] = {
    {"Hotdog_NoOfDecoration", {kMayonnaiseLevel, kLeafLevel}},
    {"Hotdog_FriesBoxNo", {kFriesLevel}},
};
// clang-format on

}  // namespace

const KitchenTable kHotdogKitchen = {
    4, "upgrade_hotdog%d_%d.png", kItems, kCloches, kGroups, 18, true, kStationUnlocks,
};
