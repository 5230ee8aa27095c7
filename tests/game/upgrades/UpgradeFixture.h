#pragma once
// Runs the Burger kitchen upgrade screen on a launched game (first-run defaults written), after the
// saved keys a test sets, and taps its nodes as the player would.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/upgrades/Burger_Upgrade.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Probe.h"

namespace upgradetest {

class UpgradeTest : public testsupport::HeadlessTest {
protected:
    UpgradeTest() { options.online = false; }

    // The screen as the map's board opens it, `seconds` after it went on.
    template <class Screen>
    Screen* enterScreen(double seconds = 0.6) {
        TotalCoin = saved().getIntegerForKey("TotalCoin");
        TotalDiamond = saved().getIntegerForKey("TotalDiamond");
        RingIndex = 0;   // the title's poster may have closed on the way
        indexScene = 1;  // past the title's Play, as the map is
        engine::Director::getInstance()->replaceScene(Screen::createScene());
        game().step();
        game().run(seconds);
        return testsupport::RunningLayer<Screen>();
    }
    Burger_Upgrade* enter(double seconds = 0.6) { return enterScreen<Burger_Upgrade>(seconds); }

    void setCoins(int coins) {
        game().setInt("TotalCoin", coins);
        TotalCoin = coins;
    }

    static Burger_Upgrade* screen() { return testsupport::RunningLayer<Burger_Upgrade>(); }

    static std::string runningLayerClass() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return {};
        return scene->getChildren().front()->getClassName();
    }

    static engine::SavedSettings& saved() { return Settings(); }

    void tapNode(const engine::Node* node) { testsupport::TapNode(game(), node); }

    // Opens the item's card and waits for it to take taps.
    void openCard(UpgradeScreen* s, int item) {
        tapNode(s->ItemPicture[item]);
        game().run(0.9);
    }

    static int soundsPlayed(const std::string& file) {
        int count = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call.find("Effect") != std::string::npos) ++count;
        return count;
    }
};

}  // namespace upgradetest
