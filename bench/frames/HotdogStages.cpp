// Hotdog stages with the whole kitchen (the fries station too), played to their end by the
// scripted player: level 11 stage 3 and the restaurant's last stage, level 35 stage 3 (34
// customers and 12 more, 90 s).

#include "bench/frames/FrameRun.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"

namespace {

const framebench::PlayedStage<player::HotdogPlayer> kHotdog11_3{"Hotdog11_3", 4, 11, 3};
const framebench::PlayedStage<player::HotdogPlayer> kHotdog35_3{"Hotdog35_3", 4, 35, 3};

}  // namespace
