#pragma once
// What every restaurant's stage set-up shares: the booster chosen on the level-start popup and the
// order helpers. The kitchen levels, coin values and free stations are
// read from the restaurant's KitchenTable (game/upgrades/Kitchen.h).

#include <functional>
#include <span>
#include <string>
#include <vector>

// The booster of the stage, taken from "WhichBooster" (1 UltraCooker, 2 DoubleCoin, 3 InstantCook):
// the key goes back to 0, one booster of the kind is used and counted, and DoubleCoin sets the
// shared isDoubleCoinBoosterActive. A value outside 1..3 uses nothing. A use raises the kind's task.
struct StageBooster {
    bool ultraCooker = false;
    bool instantCook = false;
};
StageBooster TakeStageBooster();

// A band of levels and the order run that the extra customers of its timed stages take.
struct LevelBandRun {
    int firstLevel, lastLevel;
    const char* run;  // one order code per picture, in serving order
};
// Appends the run of the first band holding `level`, each code drawn by `picture`; a level that no
// band holds takes the last band's run.
void AppendBandRun(std::vector<std::string>& queue, std::span<const LevelBandRun> bands, int level,
                   const std::function<std::string(char)>& picture);

// Every dish the counts ask for has a picture: a short queue is filled with `filler` and the
// shortfall noted in `problems`.
void CoverDishCounts(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                     const std::string& filler, std::vector<std::string>& problems);
