#pragma once
// The Donut kitchen's nine items as its upgrade screen sells them.

#include "game/upgrades/KitchenTable.h"

extern const KitchenTable kDonutKitchen;
