#pragma once
// The Steak kitchen's nine items as its upgrade screen sells them.

#include "game/upgrades/KitchenTable.h"

extern const KitchenTable kSteakKitchen;
