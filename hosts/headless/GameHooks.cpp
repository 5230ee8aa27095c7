/*
 * Gives the hosts one table of functions through which they reach the game, so they need none of
 * its headers. With GAME_LINKED defined the table is filled from the game; otherwise it stays
 * empty, and callers must test a pointer before calling it.
 */
#include "hosts/headless/GameHooks.h"

#if defined(GAME_LINKED)
#include "game/app/FirstRunDefaults.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/TutorialTable.h"
#include "game/launch/HostEntryPoints.h"
#include "game/upgrades/Kitchen.h"
#endif

namespace headless {

#if defined(GAME_LINKED)
namespace {
// Wraps a native entry point, fixed at compile time, as a plain function without arguments that
// the table can hold. Both JNI arguments are null, so an entry added to the table must do without
// them.
template <void (*F)(JNIEnv*, jobject)>
void entry() {
    F(nullptr, nullptr);
}

// Each level's entry through the game's own grant, so the steps come in order and from its table;
// the tutorials from the game's tutorial table.
bool reachLevel(int globalLevel) {
    if (globalLevel < 1 || globalLevel > kLevelCount) return false;
    const LocalLevel local = ToLocalLevel(globalLevel);
    const KitchenTable* table = Kitchen::TableOf(local.restaurant);
    if (!table) return false;
    // Counts from the restaurant's first level up to and including this one: local level 3 grants
    // for 1, 2 and 3. Other restaurants get no grants here.
    for (int level = 1; level <= local.level; ++level)
        Kitchen::GrantFreeStations(*table, level);
    // Takes the global level, not the local one, since the tutorials of earlier restaurants count
    // too.
    FinishTutorialsBefore(Settings(), globalLevel);
    return true;
}
}  // namespace

const GameHooks& gameHooks() {
    // Filled by position, so the values must keep the order of the fields in GameHooks. Built on
    // the first call and shared afterwards.
    static const GameHooks hooks{
        true,
        [] { game_host_start(nullptr); },
        ResetSharedState,
        DumpGlobalsJson,
        {
            {"myCppFunction", entry<Java_org_stagekit_cpp_AppActivity_myCppFunction>},
            {"myInternetMessage", entry<Java_org_stagekit_cpp_AppActivity_myInternetMessage>},
            {"NotAvailAd", entry<Java_org_stagekit_cpp_AppActivity_NotAvailAd>},
            {"AvailAd", entry<Java_org_stagekit_cpp_AppActivity_AvailAd>},
            {"initGameViaNative", entry<Java_org_stagekit_cpp_AppActivity_initGameViaNative>},
            {"ShowBannerAd", entry<Java_org_stagekit_cpp_AppActivity_ShowBannerAd>},
            {"HideBannerAd", entry<Java_org_stagekit_cpp_AppActivity_HideBannerAd>},
            {"endGame", entry<Java_com_velmora_pannora2_Feedback_endGame>},
        },
        reachLevel,
        [] { WriteFirstRunDefaultsIfNew(Settings()); },
    };
    return hooks;
}
#else
const GameHooks& gameHooks() {
    static const GameHooks hooks{};
    return hooks;
}
#endif

}  // namespace headless
