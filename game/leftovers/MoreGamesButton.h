#pragma once
// The more-games button of the photo screen and the settings panel. With the in-app list chosen and
// the device online, the list the title screen fetched opens on the owner (under MoreGamesTag, at
// RingAlertZOrder); before the title has fetched it, the maker's developer page opens instead, and
// offline nothing happens. With the list not chosen, the developer page opens.

namespace engine {
class Node;
}

// True when the list opened on the owner.
bool OpenMoreGamesFrom(engine::Node* owner);
