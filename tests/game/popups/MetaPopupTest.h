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
        AlertNo = kind;
        AllAlert* made = AllAlert::create();
        map()->addChild(made, AlertZOrder, AlertTag);
        game().run(0.7);
        return alert();
    }

    AllAlert* alert() { return dynamic_cast<AllAlert*>(popup()); }

    // The countdown as the page shows it, "mm:ss".
    std::string countdown() { return alert()->MinuteLabel->getString() + alert()->SecondLabel->getString(); }

    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::Log::lines())
            if (line == text) return true;
        return false;
    }

    // How often the host was asked for a rewarded video.
    int videoRequests() {
        rapidjson::Document calls;
        calls.Parse(game().dump("calls").c_str());
        int count = 0;
        for (const auto& call : calls.GetArray())
            if (std::string(call["method"].GetString()) == "loadAdcolony_Reward") ++count;
        return count;
    }

    static std::string picture(const engine::Sprite* sprite) { return sprite->getPictureName(); }
};

}  // namespace metapopups
