#pragma once
// Every change of scene between the title, the level map, the restaurants and their kitchen upgrade
// screens goes through here: the restaurant of MainLevelNumber, its kitchen upgrade screen, or the
// level map. A restaurant or upgrade screen not in the game yet is logged and the page stays.
// Every screen calls these, so they are declared down here; the body names every scene and lives
// with the launch (game/launch/SceneExits.cpp).

namespace engine {
class Scene;
}

// The scene of restaurant 1..5, or its kitchen upgrade screen: null while it is not in the game
// (and for a number outside 1..5).
using SceneFactory = engine::Scene* (*)();
SceneFactory RestaurantScene(int restaurant);
SceneFactory UpgradeScene(int restaurant);

// Replaces the running scene through a 0.25 s fade; false (with a log line) when there is none.
bool ReplaceWithRestaurant(const char* page);
bool ReplaceWithUpgradeScreen(const char* page);
// The level map, through a fade of `fadeSeconds`.
void ReplaceWithLevelMap(float fadeSeconds = 0.25f);
// The level map, turning the page over 0.5 s (the exit panel's way back).
void TurnPageToLevelMap();
// The title screen, through a fade of `fadeSeconds`.
void ReplaceWithTitle(float fadeSeconds);
