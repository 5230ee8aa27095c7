// The Burger's last stage, level 25 stage 3 (35 customers and 12 more, 120 s), with the whole
// kitchen, played to its end by the scripted player.

#include "bench/frames/FrameRun.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"

namespace {

const framebench::PlayedStage<player::BurgerPlayer> kBurger25_3{"Burger25_3", 1, 25, 3};

}  // namespace
