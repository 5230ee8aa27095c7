#pragma once
// The game's saved settings: the Director's store, reached from anywhere in the game.

namespace engine {
class SavedSettings;
}

// The store the host installed in the Director. Without one, an in-memory store stands in (with
// a log line) so that a host that forgot it loses the progress instead of crashing.
engine::SavedSettings& Settings();
