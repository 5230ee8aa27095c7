// The exit and social panel as the player meets it: the title's back key and its two answers, the
// exit face elsewhere with its page turn to the level map, the social links, and the faces that no
// screen selects built as they stand.

#include "engine/platform/UrlOpener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/RingAlertExtra.h"
#include "tests/game/promo/PromoFixture.h"

namespace {

using namespace promotest;

// Runs the RingAlertExtra panel over the title in some tests and over a plain screen from
// openElsewhere in others. AlertIndexEx selects the face and is set before the panel is created. A
// closed panel leaves RingIndex at RingClosed for the screen below; the title polls it, returns it
// to 0 and switches its menu on again, while the plain screen leaves it alone. Many checks compare
// counts of host calls or stand just before and just after a delay, so the order of taps, steps
// and runs matters.
class ExitPanel : public PromoTest {
protected:
    // Set in the constructor, so it already holds when a test calls launch; the test that needs a
    // connection switches it on afterwards.
    ExitPanel() { options.online = false; }

    // Null means either that no popup is up under the tag or that the one there is of another
    // type.
    RingAlertExtra* titlePanel() const { return dynamic_cast<RingAlertExtra*>(titlePopup(TitlePopupTag)); }

    // The first menu among the title's children stands for the whole title; with no menu there,
    // the answer is false.
    bool titleTakesInput() const {
        for (engine::Node* child : title()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu->isEnabled();
        return false;
    }

    // A screen of the game other than the title, with the panel opened over it as a restaurant's back
    // key opens it.
    engine::Layer* openElsewhere(int mode) {
        // The same mode gives different faces by screen: ExitConfirm shows Alert_Exit2.png on the
        // title but Alert_Exit.png here. The index and the new scene are therefore in place before
        // the panel is created.
        indexScene = 1;
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        engine::Director::getInstance()->replaceScene(scene);
        game().step();
        AlertIndexEx = mode;
        screen->addChild(RingAlertExtra::create(), RingAlertZOrder, 999);
        game().step();
        return screen;
    }

    std::vector<std::string> opened() const {
        return engine::Director::getInstance()->getUrlOpener()->records();
    }
};

TEST_F(ExitPanel, TheTitlesBackKeyAsksAndNoClosesItAndGivesInputBack) {
    launch();
    game().step();
    game().keyBack();
    game().step();
    RingAlertExtra* panel = titlePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(AlertIndexEx, ExitConfirm);
    EXPECT_EQ(nodes(game(), "Alert_Exit2.png").size(), 1u);
    EXPECT_EQ(nodes(game(), "BT_Yes.png").size(), 1u);
    EXPECT_TRUE(logHas("ex-init1"));
    EXPECT_TRUE(logHas("ex-init2"));

    game().keyBack();
    game().step();
    // Comparing the pointer, not just testing for a panel, shows that the first one was neither
    // replaced nor rebuilt.
    EXPECT_EQ(titlePanel(), panel) << "a second back key opens no second panel";

    ASSERT_TRUE(game().tapSprite("BT_No.png"));
    EXPECT_EQ(AlertIndexEx, 0) << "the decision is taken at once";
    game().tapSprite("BT_Yes.png");
    game().step();
    EXPECT_TRUE(game().isRunning()) << "a tap in the 0.25 s before the panel goes does nothing";
    game().run(0.3);
    EXPECT_EQ(titlePanel(), nullptr);
    EXPECT_EQ(RingIndex, 0) << "the title has taken the close";
    EXPECT_TRUE(titleTakesInput());

    game().keyBack();
    game().step();
    EXPECT_NE(titlePanel(), nullptr) << "the back key works again";
}

TEST_F(ExitPanel, YesOnTheTitleWithNoAdReadyEndsTheGame) {
    launch();
    game().step();
    game().keyBack();
    game().step();
    ASSERT_TRUE(game().tapSprite("BT_Yes.png"));
    game().step();
    EXPECT_FALSE(game().isRunning());
    EXPECT_TRUE(calls(game(), "loadAdmob").empty());
}

TEST_F(ExitPanel, YesOnTheTitleWithAnAdReadyHandsOverToTheHostAndStillEndsTheGame) {
    launch();
    game().step();
    // The host's message sets isAvail, and that flag decides whether Yes ends the game at once or
    // asks for the ad first.
    game().host("AvailAd");
    game().step();
    ASSERT_TRUE(isAvail);
    game().keyBack();
    game().step();
    ASSERT_TRUE(game().tapSprite("BT_Yes.png"));
    game().step();
    // Yes uses the ready ad up, so the flag must be down again before the next question about an
    // ad.
    EXPECT_FALSE(isAvail);
    auto notices = calls(game(), "setValueForCheckScreen");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][0], "closeApp");
    EXPECT_EQ(calls(game(), "loadAdmob").size(), 1u);
    EXPECT_TRUE(game().isRunning()) << "the host closes the app behind its interstitial";
    EXPECT_NE(titlePanel(), nullptr);
    game().tapSprite("BT_No.png");
    game().step();
    EXPECT_NE(titlePanel(), nullptr) << "the panel takes no more input";
    // The game waits for the host after handing over, but not without end: by this time it has
    // stopped by itself.
    game().run(3.1);
    EXPECT_FALSE(game().isRunning()) << "a host that does not close the app leaves nobody stuck";
}

TEST_F(ExitPanel, ElsewhereTheRateButtonOpensTheStoreAndNotNowTurnsThePageToTheMap) {
    launch();
    game().step();
    openElsewhere(ExitConfirm);
    EXPECT_EQ(nodes(game(), "Alert_Exit.png").size(), 1u);
    EXPECT_EQ(nodes(game(), "alert_close.png").size(), 1u);

    ASSERT_TRUE(game().tapSprite("BT_Rateus.png"));
    auto store = calls(game(), "showMoreApps");
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0][0], PromoLinks::storePage);
    EXPECT_EQ(AlertIndexEx, ExitConfirm) << "the panel stays open and usable";

    ASSERT_TRUE(game().tapSprite("BT_No_now.png"));
    EXPECT_EQ(AlertIndexEx, 0);
    // One step is enough to start the page turn, so the transition is the outermost scene; the map
    // is looked for after it has had 0.6 s to run.
    game().step();
    EXPECT_EQ(titletest::sceneClasses(game())[0], "TransitionPageTurn");
    game().run(0.6);
    auto classes = titletest::sceneClasses(game());
    EXPECT_NE(std::find(classes.begin(), classes.end(), "LevelSelect"), classes.end());
}

TEST_F(ExitPanel, ElsewhereTheCloseButtonDismissesThePanel) {
    launch();
    game().step();
    engine::Layer* screen = openElsewhere(ExitConfirm);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.3);
    EXPECT_EQ(screen->getChildByTag(999), nullptr);
    EXPECT_EQ(RingIndex, RingClosed) << "left for the screen below to take";
}

TEST_F(ExitPanel, TheSocialLinksOpenTheMakersPagesAndTheCloseTakesItsTime) {
    launch();
    game().run(6);
    auto socials = nodes(game(), "BT_info.png");
    // At least two nodes carry this picture, and the second is the one that opens the social
    // links.
    ASSERT_GE(socials.size(), 2u);
    game().tap(socials[1].x, socials[1].y + socials[1].h / 2);
    game().step();
    ASSERT_NE(titlePanel(), nullptr);
    EXPECT_EQ(AlertIndexEx, SocialLinks);

    game().run(0.5);
    game().tapSprite("BT_facebook.png");
    // The tap came about 0.5 s into the pop-in and a link opens 0.5 s after its tap, so after
    // another 0.6 s an accepted tap would have left a record.
    game().run(0.6);
    EXPECT_TRUE(opened().empty()) << "no link acts during the 1.3 s pop-in";
    // This brings the total to 1.5 s, past the pop-in, so the taps below count.
    game().run(0.4);

    struct Link {
        const char* button;
        std::string url;
    };
    const Link links[] = {
        {"BT_facebook.png", PromoLinks::facebookPage},
        {"BT_twitter.png", PromoLinks::twitterPage},
        {"BT_youtube.png", std::string(GAME_YOUTUBE_BASE) + "/c/velmorallc?sub_confirmation=1"},
        {"privacy.png", std::string(GAME_MAKER_SITE) + "/privacy-policy"},
    };
    for (const Link& link : links) {
        // The records pile up over the loop, so each link is judged by the growth of one and by
        // the last entry.
        const size_t before = opened().size();
        ASSERT_TRUE(game().tapSprite(link.button)) << link.button;
        game().run(0.4);
        EXPECT_EQ(opened().size(), before) << link.button << " opens 0.5 s after the tap";
        game().run(0.2);
        ASSERT_EQ(opened().size(), before + 1) << link.button;
        EXPECT_EQ(opened().back(), link.url);
        // The tags follow the order of the array: the index 0 to 3 plus 8 gives 8 for the first
        // link and 11 for the last.
        EXPECT_TRUE(logHas("Tag value is " + std::to_string(8 + (&link - links))));
    }
    EXPECT_NE(titlePanel(), nullptr) << "the links leave the panel open";

    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(1.8);
    EXPECT_NE(titlePanel(), nullptr);
    // The two checks stand at 1.8 s and 2.0 s, on either side of the delay.
    game().run(0.2);
    EXPECT_EQ(titlePanel(), nullptr) << "gone 1.9 s after the tap";
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(titleTakesInput());
}

// A panel opened with a face it does not know closes at once and hands back as a closed panel does:
// no dim is left over a screen that could take no input under it.
TEST_F(ExitPanel, APanelOfNoFaceClosesAtOnceAndHandsBack) {
    launch();
    game().step();
    for (int mode : {0, 2, 50, 52, 200, 250}) {
        SCOPED_TRACE(mode);
        engine::Layer* screen = openElsewhere(mode);
        EXPECT_EQ(screen->getChildByTag(999), nullptr);
        EXPECT_TRUE(nodes(game(), "black_screen.png").empty());
        EXPECT_EQ(RingIndex, RingClosed) << "the opener's poll takes input back";
        // The plain screen has no poll to take the value back, so it is cleared by hand; otherwise
        // the next mode would pass on what this one left.
        RingIndex = 0;
    }

    // the title's own poll answers it: its menu takes input again
    visitTitleAgain();
    ASSERT_TRUE(waitFor([&] { return titleTakesInput(); }));
    // The menu is switched off by hand, so finding it on at the end shows that the title answered
    // the close.
    title()->TouchStatus(false);
    AlertIndexEx = 7;
    title()->addChild(RingAlertExtra::create(), SocialZOrder, TitlePopupTag);
    game().step();
    // The second step leaves room for the title's poll after the panel has closed.
    game().step();
    EXPECT_EQ(titlePanel(), nullptr);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(titleTakesInput());
}

TEST_F(ExitPanel, TheLoadingGateRunsItsBarToTheStopAndLeavesTheOverlay) {
    launch();
    game().step();
    // Launching may already have made such calls, so the counts are taken here and the checks look
    // at the growth.
    const size_t hides = calls(game(), "hideAd").size();
    const size_t asks = calls(game(), "isAvailAd").size();
    openElsewhere(LoadingGate);
    EXPECT_EQ(nodes(game(), "loading_bg.png").size(), 1u);
    EXPECT_EQ(calls(game(), "hideAd").size(), hides + 1) << "the banner hides under the gate";
    ASSERT_TRUE(waitFor([&] { return nodes(game(), "loading_bg.png").empty(); }, 600));
    // The gate's own picture is gone while the dim stays over the screen.
    EXPECT_EQ(nodes(game(), "black_screen.png").size(), 1u);
    EXPECT_EQ(calls(game(), "isAvailAd").size(), asks + 1) << "asked once, when the bar starts";
}

TEST_F(ExitPanel, TheCompletionPanelAlternatesTheTwoAdNetworks) {
    launch();
    game().step();
    const size_t admobBefore = calls(game(), "loadAdmob").size();
    const size_t chartboostBefore = calls(game(), "loadChartboost").size();
    // The counter flips with each panel and picks the network: it goes 0, 1, 0 for the three
    // panels, giving two calls to the first network and one to the second, and ends at 1.
    addcount = 0;
    for (int i = 0; i < 3; ++i) {
        engine::Layer* screen = openElsewhere(CompletePanel);
        game().run(0.3);
        // Taking the panel out directly keeps the close logic out of the count.
        screen->removeChildByTag(999);
    }
    const auto admob = calls(game(), "loadAdmob");
    const auto chartboost = calls(game(), "loadChartboost");
    EXPECT_EQ(admob.size() - admobBefore, 2u) << "first network, second, first";
    EXPECT_EQ(chartboost.size() - chartboostBefore, 1u);
    EXPECT_EQ(addcount, 1);
}

TEST_F(ExitPanel, TheCompletionPanelsMoreGamesButtonOpensTheDevelopersPage) {
    launch();
    game().step();
    game().setOnline(true);
    engine::Layer* screen = openElsewhere(CompletePanel);
    game().run(0.3);
    ASSERT_TRUE(game().tapSprite("BT_Level_MoreApps.png"));
    EXPECT_EQ(AlertIndexEx, 0) << "the panel matches no face from here on";
    game().run(0.3);
    auto pages = calls(game(), "showMoreApps");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], PromoLinks::developerPage) << "the in-app list has not been opened in this run";
    EXPECT_TRUE(logHas("Tag value is 3"));
    // AlertIndexEx is already 0, yet the panel stays in the scene: this button opens the page and
    // does not dismiss it.
    EXPECT_NE(screen->getChildByTag(999), nullptr);
}

TEST_F(ExitPanel, TagsThatNameNoActionOnlyLeaveTheirLogLine) {
    launch();
    game().step();
    engine::Layer* screen = openElsewhere(SocialLinks);
    auto* panel = static_cast<RingAlertExtra*>(screen->getChildByTag(999));
    // The handler is called directly, with no button involved. Tags 3 and 8 to 11 have actions in
    // the tests above; these four must open nothing, call no store page and leave the panel where
    // it is.
    for (int tag : {4, 5, 6, 12}) {
        panel->closeRingAlertDelay(tag);
        EXPECT_TRUE(logHas("Tag value is " + std::to_string(tag)));
    }
    game().step();
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(calls(game(), "showMoreApps").empty());
    EXPECT_EQ(screen->getChildByTag(999), panel);
}

}  // namespace
