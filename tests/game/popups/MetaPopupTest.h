#pragma once
// The meta-game's popups opened over the level map the way the map opens them, with the local
// clock where a test wants it and the map's poll crediting what the pages hand over.

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/popups/AllAlert.h"
#include "tests/game/map/MapFixture.h"

namespace metapopups {

// 2026-01-01 00:00:00 UTC plus days, hours, minutes and seconds.
constexpr int64_t At(int day, int hour, int minute, int second = 0) {
    return maptest::At(day, hour, minute) + second;
}

class MetaPopupTest : public maptest::MapTest {
protected:
    // The map at that moment, no daily bonus in the way.
    void mapAt(int64_t epoch) {
        game().clockSet(epoch);
        bonusTaken();
        enterMap();
    }

    // Opens a kind over the map and waits out its pop-in.
    AllAlert* open(int kind) {
        testsupport::OpenPopupOn(map(), kind);
        game().run(0.7);
        return alert();
    }

    AllAlert* alert() { return dynamic_cast<AllAlert*>(popup()); }

    // The countdown as the page shows it, "mm:ss".
    std::string countdown() { return alert()->MinuteLabel->getString() + alert()->SecondLabel->getString(); }

    static bool logHas(const std::string& text) { return testsupport::LogHas(text); }

    // How often the host was asked for a rewarded video.
    int videoRequests() { return testsupport::HostCallCount(game(), "loadAdcolony_Reward"); }

    static std::string picture(const engine::Sprite* sprite) { return sprite->getPictureName(); }
};

}  // namespace metapopups
