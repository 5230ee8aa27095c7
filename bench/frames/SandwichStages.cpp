// The Sandwich's last and biggest stage, level 35 stage 3 (35 customers and 12 more, 125 s), with
// every station at its top level, played to its end by the scripted player so that all 47
// customers come.

#include "bench/frames/FrameRun.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"

namespace {

const framebench::PlayedStage<player::SandwichPlayer> kSandwich35_3{"Sandwich35_3", 5, 35, 3};

}  // namespace
