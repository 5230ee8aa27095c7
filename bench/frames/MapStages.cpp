// The level map and what the player does around it before any restaurant: standing on the map, opening
// and closing a level's start page, and going from the title to the map and back.

#include "bench/frames/FrameRun.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace {

using framebench::FrameRun;
using framebench::FrameStage;

// Today's bonus counts as taken, so no popup of its own stands in the way of the map.
void bonusTaken(headless::HeadlessGame& game) {
    game.setBool("isToadayBonus", true);
    game.setInt("StoreDate", game.director()->getClock()->localTime().day);
}

// The title takes its Play tap once its intro has played (2.5 s).
void onTitle(headless::HeadlessGame& game) {
    bonusTaken(game);
    game.run(3);
}

// From the title as the player goes: Play, then the fade to the map.
void onMap(headless::HeadlessGame& game) {
    onTitle(game);
    game.tapSprite("play.png");
    game.run(2);
}

// Ten minutes of the map with nothing touched: only its per-frame poll and the lives clock, so it
// must run far faster than a stage of play.
constexpr double kIdleMapSpeed = 10000;
const FrameStage kIdleMap{"IdleMap", onMap, [](FrameRun& run) { run.seconds(600); }, false, kIdleMapSpeed};

// The first level's start page opened, read for a second, closed, and a second on the map.
const FrameStage kLevelStartPopup{"LevelStartPopupCycles", onMap, [](FrameRun& run) {
                                      for (int cycle = 0; cycle < 200; ++cycle) {
                                          run.tapSprite("selection_button_1.png", true);
                                          run.seconds(1);
                                          run.tapSprite("alert_close.png");
                                          run.seconds(1);
                                          run.require(!run.showing("alert_close.png"), "the closed page");
                                      }
                                  }};

// Play on the title, two seconds on the map, the back key, two seconds on the title.
const FrameStage kTitleMapTrips{"TitleMapTrips", onTitle, [](FrameRun& run) {
                                    for (int trip = 0; trip < 50; ++trip) {
                                        run.tapSprite("play.png");
                                        run.seconds(3);
                                        run.require(run.showing("selection_button_1.png"), "the map");
                                        run.keyBack();
                                        run.seconds(2);
                                        run.require(run.showing("play.png"), "the title");
                                    }
                                }};

}  // namespace
