#pragma once
// The counter most restaurants share: four seats, the fifteen customer looks standing at their
// heights with their boards, the order icons' places and the reward flights' starts by seat.

#include "game/restaurants/common/CustomerLine.h"

// The shared counter with the restaurant's own way to name an order picture's dish (null when
// the restaurant hands the names in with its orders).
CustomerLayout CounterLayout(std::string (*dishKeyOf)(const std::string& picture));
