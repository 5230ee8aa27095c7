#pragma once
// Runs a kitchen upgrade screen (the Burger one unless a test names another) on a launched game
// (first-run defaults written), after the saved keys a test sets, and taps its nodes as the player
// would.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/TextureCache.h"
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
    template <class Screen = Burger_Upgrade>
    Screen* enter(double seconds = 0.6) {
        TotalCoin = saved().getIntegerForKey("TotalCoin");
        TotalDiamond = saved().getIntegerForKey("TotalDiamond");
        RingIndex = 0;   // the title's poster may have closed on the way
        indexScene = 1;  // past the title's Play, as the map is
        engine::Director::getInstance()->replaceScene(Screen::createScene());
        game().step();
        game().run(seconds);
        return testsupport::RunningLayer<Screen>();
    }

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

    // What an item's card reads; null times on a card without them.
    struct CardText {
        int item;
        const char *title, *now, *next, *price, *nowTime, *nextTime;
    };
    static void expectCard(const UpgradeScreen* s, const CardText& c) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(text(s->CardTitle[c.item]), c.title);
        EXPECT_EQ(text(s->NowLabel[c.item]), c.now);
        EXPECT_EQ(text(s->NextLabel[c.item]), c.next);
        EXPECT_EQ(text(s->PriceLabel[c.item]), c.price);
        EXPECT_EQ(std::to_string(s->ItemPrice[c.item]), c.price);
        if (c.nowTime) {
            EXPECT_EQ(text(s->NowTimeLabel[c.item]), c.nowTime);
            EXPECT_EQ(text(s->NextTimeLabel[c.item]), c.nextTime);
        } else {
            EXPECT_EQ(s->NowTimeLabel[c.item], nullptr);
        }
    }

    // A locked item: off the board at `lockedPlace`, under its visible cloche, its key still 0.
    static void expectLocked(const UpgradeScreen* s, int item, int cloche, engine::Vec2 lockedPlace,
                             const std::string& key) {
        EXPECT_EQ(s->ItemPicture[item]->getTag(), 10);
        EXPECT_EQ(s->ItemPicture[item]->getPosition(), lockedPlace);
        EXPECT_TRUE(s->ItemCloche[cloche]->isVisible());
        EXPECT_EQ(saved().getIntegerForKey(key), 0);
    }

    // The first build that opens an item, from its start: the key is 1 at once and the picture at its
    // place, hidden; 0.6 s in the cloche rises to 1500 and goes, and the picture pops in.
    void expectFirstOpening(const UpgradeScreen* s, int item, int cloche, engine::Vec2 place,
                            const std::string& key) {
        EXPECT_EQ(saved().getIntegerForKey(key), 1);
        EXPECT_EQ(s->ItemPicture[item]->getPosition(), place);
        EXPECT_NE(s->ItemPicture[item]->getTag(), 10);
        EXPECT_FALSE(s->ItemPicture[item]->isVisible());
        const float clocheY = s->ItemCloche[cloche]->getPositionY();
        game().run(0.55);
        EXPECT_TRUE(s->ItemCloche[cloche]->isVisible());
        EXPECT_EQ(s->ItemCloche[cloche]->getPositionY(), clocheY);
        game().run(0.75);
        EXPECT_TRUE(s->ItemPicture[item]->isVisible());
        EXPECT_EQ(s->ItemPicture[item]->getScale(), 1.0f);
        EXPECT_FALSE(s->ItemCloche[cloche]->isVisible());
        EXPECT_EQ(s->ItemCloche[cloche]->getPositionY(), 1500);
    }

    // Two touch events on a node before the purchase runs at the next action update.
    static void doubleTap(const engine::Node* node) {
        const engine::Vec2 at = testsupport::CentreOf(node);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (int i = 0; i < 2; ++i) {
            dispatcher->touchesBegan({{0, at}});
            dispatcher->touchesEnded({{0, at}});
        }
    }

    static std::string text(const engine::Label* label) { return label ? label->getString() : "(none)"; }

    // The pictures drawn so far that have no stand-in row, blank-separated; empty when none.
    static std::string unmatchedPictures() {
        std::string unmatched;
        for (const std::string& name :
             engine::Director::getInstance()->getTextureCache()->unmatchedPictures())
            unmatched += " " + name;
        return unmatched;
    }

    static int soundsPlayed(const std::string& file) {
        int count = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call.find("Effect") != std::string::npos) ++count;
        return count;
    }
};

}  // namespace upgradetest
