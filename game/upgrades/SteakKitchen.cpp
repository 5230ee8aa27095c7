#include "game/upgrades/SteakKitchen.h"

namespace {

using C = CardKind;

// The levels the restaurant gives its stations on: lime, lettuce leaf, pesto, sauce.
constexpr int kLimeLevel = 3, kLeafLevel = 7, kPestoLevel = 10, kSauceLevel = 13;

// clang-format off
// title, key, first level, top level, step prices, coins at levels 1..3, task, recommended above,
// card, place, place while locked, badge, close button y
// (the Ketchup raises the sauce's key, "Steak_CabbagePestoValue"; the Pesto "Steak_LimePestoValue")
constexpr KitchenItemRow kItems[] = {
    {"Steak Plate",  "Steak_NoOfPlate",         2, 4, {3500, 5000}, {},           12, {5, 14},  C::Count,      {206, 602}, {206, 602},  {98, 156},  340},
    {"Steak Fryer",  "Steak_NoOfFrayer",        2, 4, {4000, 5500}, {},           13, {3, 11},  C::CookTimed,  {491, 594}, {491, 594},  {90, 153},  365},
    {"Cola Machine", "Steak_JuiceMachineValue", 1, 3, {3500, 5000}, {},           15, {2, 10},  C::DrinkTimed, {779, 616}, {779, 616},  {89, 162},  365},
    {"Lime",         "Steak_LimeValue",         1, 3, {4500, 6000}, {10, 12, 14}, 17, {7, 17},  C::Coins,      {210, 396}, {210, 3960}, {104, 158}, 355},
    {"Lettuce Leaf", "Steak_CabbageValue",      1, 3, {5000, 6500}, {12, 14, 16}, 18, {9, 18},  C::Coins,      {493, 396}, {493, 3960}, {92, 164},  340},
    {"Cola Glass",   "Steak_NoOfGlassUpgade",   1, 3, {3500, 5000}, {15, 20, 25}, 16, {8, 14},  C::Coins,      {772, 404}, {772, 404},  {102, 163}, 340},
    {"Ketchup",      "Steak_CabbagePestoValue", 1, 3, {6000, 7500}, {14, 16, 18}, 20, {15, 20}, C::Coins,      {213, 192}, {213, 1920}, {106, 154}, 340},
    {"Pesto",        "Steak_LimePestoValue",    1, 3, {5500, 7000}, {12, 14, 16}, 19, {12, 19}, C::Coins,      {487, 192}, {487, 1920}, {104, 152}, 340},
    {"Steak",        "Steak_SteakNo",           1, 3, {4000, 5500}, {8, 10, 12},  14, {6, 16},  C::Coins,      {774, 192}, {774, 192},  {128, 150}, 340},
};

// each 35 above the item it covers
constexpr ClocheRow kCloches[] = {
    {{210, 431}, kLimeLevel},
    {{493, 431}, kLeafLevel},
    {{213, 227}, kSauceLevel},
    {{487, 227}, kPestoLevel},
};

// "WhichLevel" above, key, items, cloches; the keys keep the restaurant's old spelling
constexpr UnlockGroup kGroups[] = {
    {27, "Steack_UnlockItem1", {4}, {1}},
    {31, "Steack_UnlockItem2", {5}, {2}},
    {34, "Steack_UnlockItem3", {8}, {4}},
    {37, "Steack_UnlockItem4", {7}, {3}},
};

// key, levels
constexpr StationUnlockRow kStationUnlocks[] = {
    {"Steak_NoOfDecoration", {kLimeLevel, kLeafLevel, kPestoLevel, kSauceLevel}},
};
// clang-format on

}  // namespace

// no first-visit gate: this screen never reads "isUpgradeFirstTime"
const KitchenTable kSteakKitchen = {
    2, "upgrade_steak%d_%d.png", kItems, kCloches, kGroups, 3, false, kStationUnlocks,
};
