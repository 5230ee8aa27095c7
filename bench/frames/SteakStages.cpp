// Steak stages with the whole kitchen, played to their end by the scripted player: level 25
// stage 1 (35 customers and 12 more, 115 s) and the restaurant's last stage, level 25 stage 3.

#include "bench/frames/FrameRun.h"
#include "tests/game/restaurants/player/SteakPlayer.h"

namespace {

const framebench::PlayedStage<player::SteakPlayer> kSteak25_1{"Steak25_1", 2, 25, 1};
const framebench::PlayedStage<player::SteakPlayer> kSteak25_3{"Steak25_3", 2, 25, 3};

}  // namespace
