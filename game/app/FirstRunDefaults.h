#pragma once
// The saved state of a new game: every key that a first run writes, with its value.

namespace engine {
class SavedSettings;
}

// Writes the first-run value of every key, one key at a time, "isFirstTime" = true last: a run
// killed half-way leaves "isFirstTime" unwritten, so the next launch writes everything again.
// Also the way back to a new game: calling it again resets progress, wallet and tasks.
void WriteFirstRunDefaults(engine::SavedSettings& settings);
