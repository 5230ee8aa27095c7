/*
 * Turns the saved booster choice into flags for one stage, and edits the flat list of order
 * pictures that a stage serves from. The two list helpers change the caller's vectors in place, so
 * a band's run has to be appended before the dish counts are checked, or its pictures would be
 * counted as missing.
 */
#include "game/restaurants/common/StageSetup.h"

#include <algorithm>
#include <numeric>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/TaskTable.h"
#include "game/app/Text.h"

StageBooster TakeStageBooster() {
    // the use task of each booster kind
    static constexpr CountingTask kUses[4] = {
        {},
        CountingTask::UltraCookerUses,
        CountingTask::DoubleCoinUses,
        CountingTask::InstantCookUses,
    };
    StageBooster booster;
    engine::SavedSettings& settings = Settings();
    const int kind = settings.getIntegerForKey("WhichBooster");
    if (kind == 0) return booster;
    // Cleared before the range check, so a bad value is logged once and does not return at the
    // next stage.
    settings.setIntegerForKey("WhichBooster", 0);
    if (kind < 1 || kind > 3) {
        engine::log("Booster: no booster of kind %d", kind);
        return booster;
    }
    if (kind == 1) booster.ultraCooker = true;
    if (kind == 2) isDoubleCoinBoosterActive = true;
    if (kind == 3) booster.instantCook = true;
    TaskCounter(kUses[kind]);
    const std::string owned = Format("BoosterNo%d", kind);
    // The stored count stops at 0 even if the booster was chosen with none left.
    settings.setIntegerForKey(owned.c_str(), std::max(0, settings.getIntegerForKey(owned.c_str()) - 1));
    return booster;
}

void AppendBandRun(std::vector<std::string>& queue, std::span<const LevelBandRun> bands, int level,
                   const std::function<std::string(char)>& picture) {
    if (bands.empty()) return;
    // The last band is the fallback and stays chosen when the loop finds no match.
    const LevelBandRun* band = &bands.back();
    for (const LevelBandRun& b : bands)
        if (level >= b.firstLevel && level <= b.lastLevel) {
            band = &b;
            break;
        }
    for (const char* c = band->run; *c; ++c)
        queue.push_back(picture(*c));
}

void CoverDishCounts(const std::vector<int>& dishCounts, std::vector<std::string>& queue,
                     const std::string& filler, std::vector<std::string>& problems) {
    const size_t dishes = static_cast<size_t>(std::accumulate(dishCounts.begin(), dishCounts.end(), 0));
    if (queue.size() >= dishes) return;
    problems.push_back(
        Format("%d pictures for %d dishes", static_cast<int>(queue.size()), static_cast<int>(dishes)));
    // Counts 2, 1, 3 with four pictures gain two fillers; a longer queue is left alone.
    queue.resize(dishes, filler);
}
