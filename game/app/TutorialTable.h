#pragma once
// The restaurants' tutorials in one table: the level that plays one, the saved bool its end writes
// and how its first customer comes in. The restaurants start their tutorials from it, a first run
// writes its keys false, and a tester's jump to a later level marks the earlier ones done.

#include "game/app/GameConstants.h"

namespace engine {
class SavedSettings;
}

enum class TutorialEntry {
    HintAfterWalk,  // the pointer and note show 1 s after the first customer sets off, touch on then
    TouchAtOnce,    // touch on as the customer sets off; the tutorial's own step shows the hint later
};

struct TutorialRow {
    int restaurant;  // 1..5
    int level;       // the restaurant's own level, 1..35
    const char* doneKey;
    TutorialEntry entry;
};

// restaurant, level, saved bool, entry
inline constexpr TutorialRow kTutorials[] = {
    {1, 1, "isHintDone", TutorialEntry::HintAfterWalk},
    {1, 3, "isTomatoHintDone", TutorialEntry::TouchAtOnce},
    {2, 1, "isHintDone1", TutorialEntry::HintAfterWalk},
    {2, 3, "isLimeHintDone", TutorialEntry::TouchAtOnce},
    {3, 1, "isHintDone2", TutorialEntry::HintAfterWalk},
    {3, 3, "isCreamHintDone", TutorialEntry::TouchAtOnce},
    {4, 1, "isHintDone3", TutorialEntry::HintAfterWalk},
    {4, 4, "isMayonnaiseHintDone", TutorialEntry::TouchAtOnce},
    {4, 18, "isFriesHintDone", TutorialEntry::HintAfterWalk},
    {5, 1, "isHintDone4", TutorialEntry::HintAfterWalk},
    {5, 4, "isICHintDone", TutorialEntry::HintAfterWalk},
    {5, 7, "isSauceHintDone", TutorialEntry::TouchAtOnce},
};

// The tutorial that level `level` of restaurant `restaurant` plays until its key is saved true, or
// null for a level without one.
const TutorialRow* TutorialOf(int restaurant, int level);

// The tutorial that level `level` of restaurant `restaurant` plays now: its key still reads false.
const TutorialRow* PendingTutorial(int restaurant, int level);

// Saves done every tutorial of the global levels before `globalLevel`, as playing up to it leaves
// them: each tutorial ends before its level can be won.
void FinishTutorialsBefore(engine::SavedSettings& settings, int globalLevel);
