// Donut stages with the whole kitchen, played to their end by the scripted player: a timed stage
// of level 17 and the restaurant's last stage, level 25 stage 3.

#include "bench/frames/FrameRun.h"
#include "tests/game/restaurants/player/DonutPlayer.h"

namespace {

const framebench::PlayedStage<player::DonutPlayer> kDonut17_2{"Donut17_2", 3, 17, 2};
const framebench::PlayedStage<player::DonutPlayer> kDonut25_3{"Donut25_3", 3, 25, 3};

}  // namespace
