#pragma once
// The Hotdog kitchen's ten items as its upgrade screen sells them.

#include "game/upgrades/KitchenTable.h"

extern const KitchenTable kHotdogKitchen;
