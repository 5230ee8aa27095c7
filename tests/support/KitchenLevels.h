#pragma once
// A test's kitchen set up as a player gets one: each level bought through the one buy the upgrade
// screen uses, so the saved levels, task flags and coins follow the shop's rules and no test writes
// a kitchen key around it. Tests whose point is an odd stored value still write that value raw.

#include "game/upgrades/KitchenTable.h"

namespace testsupport {

// The kitchen table of restaurant 1..5.
const KitchenTable& KitchenOf(int restaurant);

// Buys the item of `key` (looked up in the five tables) up to `level`. The coins each step costs
// are put in the wallet just before it and the saved balance is put back afterwards, so the test's
// coins are what it set. A key no table sells, or a level the buy cannot reach (above the top,
// below what is saved, or the first level of a station the stage gives), is a test failure.
void BuyKitchenLevel(const char* key, int level);

// Every item of the restaurant's kitchen at its top level, bought the same way.
void BuyWholeKitchen(int restaurant);

}  // namespace testsupport
