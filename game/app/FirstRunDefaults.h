#pragma once
// The saved state of a new game: every key that a first run writes, with its value.

namespace engine {
class SavedSettings;
}

// Writes the first-run value of every key in one transaction, "isFirstTime" = true last: a run
// killed half-way leaves nothing of it, so the next launch writes everything again.
void WriteFirstRunDefaults(engine::SavedSettings& settings);
// The same when the store has no first run yet ("isFirstTime" unset); whether it wrote them.
bool WriteFirstRunDefaultsIfNew(engine::SavedSettings& settings);

// The way back to a new game after the last level: the first-run values of the wallet, progress,
// kitchens, tasks, boosters, hints, clocks and video offers, and a few leftovers that a first run
// never writes. The sound switches, the poster turn, the daily bonus's calendar and week and
// "isFirstTime" keep their values. One transaction as well.
void WriteProgressResetDefaults(engine::SavedSettings& settings);
