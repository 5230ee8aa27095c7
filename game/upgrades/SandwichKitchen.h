#pragma once
// The Sandwich kitchen's twelve items as its upgrade screen sells them.

#include "game/upgrades/KitchenTable.h"

extern const KitchenTable kSandwichKitchen;
