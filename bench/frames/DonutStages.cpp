// A Donut stage at play: a timed stage of level 17 with the whole kitchen, the player frying,
// plating and serving glasses for a minute.

#include "bench/frames/FrameRun.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "game/app/GameState.h"
#include "game/restaurants/donut/Donut.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

// The stage opened straight from its scene, both tutorials done, until its goal note has closed.
void onDonutStage(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
    game.setBool("isHintDone2", true);
    game.setBool("isCreamHintDone", true);
    game.setInt("Donut_NoOfPlate", 4);
    game.setInt("Donut_NoOfFrayer", 4);
    game.setInt("Donut_JuiceMachineValue", 3);
    game.setInt("Donut_NoOfBowl", 3);
    game.setInt("Donut_SprinkleBoxValue", 1);
    game.run(1);
    MainLevelNumber = 3;
    LevelNumber = 17;
    SubLevelNumber = 2;
    game.director()->replaceScene(Donut::createScene());
    game.run(6);
}

const FrameStage kDonutTimedStage{"DonutTimedStage", onDonutStage, [](FrameRun& run) {
                                      run.require(run.showing("donut_base_plate_1.png"), "the donut kitchen");
                                      for (int beat = 0; beat < 60; ++beat) {
                                          run.tapSprite("donut_base_plate_1.png");
                                          run.seconds(0.5);
                                          for (const char* cooked : {"donut1_2_1.png", "donut1_2_2.png"})
                                              if (run.showing(cooked)) {
                                                  run.tapSprite(cooked);
                                                  break;
                                              }
                                          if (run.showing("juice_1.png")) run.tapSprite("juice_1.png");
                                          run.seconds(0.5);
                                      }
                                  }};

}  // namespace
