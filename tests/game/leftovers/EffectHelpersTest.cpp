// The effect and sound helpers as a screen would use them: node effects on their times, the slides
// out and back by direction code, sprites and star bursts, the sound cues, the interstitial
// alternation, the store links and the coin purse.

#include <cmath>
#include <fstream>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SavedSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Skeleton.h"
#include "game/map/LevelSelect.h"
#include "game/promo/PromoLinks.h"
#include "tests/game/leftovers/LeftoversFixture.h"

namespace {

using namespace leftovertest;
using engine::Vec2;

using EffectHelpers = LeftoversTest;

// The settings object is reached through the Director, and tests use it both to prepare saved
// values and to read back what a helper stored.
engine::SavedSettings& store() {
    return *engine::Director::getInstance()->getSavedSettings();
}

TEST_F(EffectHelpers, TheExitsMoveAtOnceOrIn08SecondsAndTheEntryWithTheSameCodeBringsTheNodeBack) {
    struct Case {
        int code;
        Vec2 offset;
        // Code 2 takes 1.5 s, the other three 1.2 s. The check just before this time and the one
        // at it enclose the arrival within 0.05 s.
        double entryMoveEnds;  // seconds after the entry call
    };
    // clang-format off
    const Case cases[] = {
        {1, {-900, 0}, 1.2},
        {2, {900, 0}, 1.5},
        {3, {0, -900}, 1.2},
        {4, {0, 900}, 1.2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The calls below find the node by its name, and the bowls of earlier rounds stay in the
        // scene, so each round needs a name of its own.
        engine::Node* bowl = probe("bowl" + std::to_string(c.code), "bowl.png", 500, 400);
        call("CommonExitEffect", {bowl->getName(), std::to_string(c.code)});
        EXPECT_EQ(bowl->getPosition(), Vec2(500, 400) + c.offset) << "at once, no action";
        EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);

        // Starts from where the exit left the node: with code 2 the bowl stands at x 1400 and has
        // to travel back to 500.
        call("CommonEntryEffect", {bowl->getName(), std::to_string(c.code), "false"});
        game().run(c.entryMoveEnds - 0.05);
        EXPECT_NE(bowl->getPosition(), Vec2(500, 400));
        game().run(0.05);
        EXPECT_NEAR(bowl->getPositionX(), 500, 0.01);
        EXPECT_NEAR(bowl->getPositionY(), 400, 0.01);
        // Waits for whatever follows the move. With code 2 this reaches 3.0 s, long enough for the
        // hop after its slide, so the exit below begins on a node without actions.
        game().run(1.5);
        EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);

        // This exit is timed, unlike the first one. After 0.4 s, half of its 0.8 s, half the way
        // is done: with code 2 the bowl passes x 950 and ends at 1400.
        call("CommonExitWithEffect", {bowl->getName(), std::to_string(c.code)});
        game().run(0.4);
        EXPECT_NEAR(bowl->getPositionX(), 500 + c.offset.x / 2, 1);
        EXPECT_NEAR(bowl->getPositionY(), 400 + c.offset.y / 2, 1);
        game().run(0.4);
        EXPECT_NEAR(bowl->getPositionX(), 500 + c.offset.x, 0.01);
        EXPECT_NEAR(bowl->getPositionY(), 400 + c.offset.y, 0.01);
    }
}

TEST_F(EffectHelpers, CodeThreeRisesWithBackEasingAndEndsItsSequence14SecondsAfterTheCall) {
    engine::Node* bowl = probe("bowl", "bowl.png", 500, 400);
    // Puts the bowl at y 400 - 900 = -500, the start that the checks on the entry rely on.
    CommonExitEffect(bowl, 3);
    CommonEntryEffect(bowl, 3, false);
    game().run(0.2);
    EXPECT_FLOAT_EQ(bowl->getPositionY(), -500) << "the first 0.2 s wait";
    game().run(0.1);
    EXPECT_LT(bowl->getPositionY(), -500) << "back-in-out first pulls the other way";
    game().run(0.9);
    EXPECT_NEAR(bowl->getPositionY(), 400, 0.01);
    // The bowl has arrived at 1.2 s, but the sequence runs on until 1.4 s, so a node in place is
    // not yet a node without actions.
    EXPECT_EQ(bowl->getNumberOfRunningActions(), 1u);
    game().run(0.2);
    EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectHelpers, TheLandingSquashFollowsTheFlagAndNeverComesWithCodeOne) {
    struct Case {
        int code;
        bool squash;
        // Codes 2 and 5 hop after their slide, which is why they land at 2.7 s and not at 1.4 s
        // like the others.
        double lands;  // when the landing step runs
        bool squashes;
    };
    // clang-format off
    const Case cases[] = {
        {1, true, 1.4, false},
        {2, true, 2.7, true},
        {2, false, 2.7, false},
        {3, true, 1.4, true},
        {4, true, 1.4, true},
        {5, true, 2.7, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " squash " << c.squash);
        engine::Node* bowl = probe("bowl", "bowl.png", 500, 400);
        // A scale other than 1 shows that the squash works relative to the node: it dips by 0.05
        // to 0.75 and returns to 0.8, not to 1.
        bowl->setScale(0.8f);
        CommonEntryEffect(bowl, c.code, c.squash);
        // Looks 0.12 s after the landing, when the squash is at its lowest within the tolerance;
        // 0.1 s later the old scale must be back exactly.
        game().run(c.lands + 0.12);
        EXPECT_NEAR(bowl->getScale(), c.squashes ? 0.75f : 0.8f, 0.005);
        game().run(0.1);
        EXPECT_FLOAT_EQ(bowl->getScale(), 0.8f);
        bowl->removeFromParent();
    }
}

TEST_F(EffectHelpers, CodesTwoAndFiveHopInPlaceAfterTheSlideAndOtherCodesDoNothing) {
    engine::Node* five = probe("five", "bowl.png", 100, 400);
    CommonEntryEffect(five, 5, false);
    game().run(1.5);
    // Code 5 moves the node 900 to the right of where it stands, from 100 to 1000, so it needs no
    // exit call before it.
    EXPECT_NEAR(five->getPositionX(), 1000, 0.01);
    EXPECT_NEAR(five->getPositionY(), 400, 0.01);
    game().run(0.2);
    EXPECT_GT(five->getPositionY(), 450) << "the hop";
    game().run(0.8);
    EXPECT_NEAR(five->getPositionY(), 400, 0.01);

    engine::Node* still = probe("still", "bowl.png", 300, 300);
    // Codes on both sides of the known range must start no action in any of the three helpers,
    // with the squash flag set as well.
    for (int code : {0, 6, -1}) {
        CommonExitEffect(still, code);
        CommonExitWithEffect(still, code);
        CommonEntryEffect(still, code, true);
    }
    // Code 5 exists for the entry only. Both exits ignore it, so there is no exit that mirrors
    // this entry.
    CommonExitEffect(still, 5);
    CommonExitWithEffect(still, 5);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(still->getPosition(), Vec2(300, 300));
}

TEST_F(EffectHelpers, NodeEffectsRunTheirStepsOnTheirTimes) {
    // JallyEffet works around this shared scale, so the probe named scaled swings between 0.5 and
    // 0.55, while jelly swings around 1.
    minscale = 0.5f;
    engine::Node* jelly = probe("jelly", "bowl.png", 100, 100);
    engine::Node* scaled = probe("scaled", "bowl.png", 200, 100);
    auto* tap = probe("tap", "bowl.png", 300, 100);
    auto* used = probe<engine::Sprite>("used", "spoon.png", 400, 100);
    call("JallyEffet_Add_Child", {"jelly"});
    call("JallyEffet", {"scaled", "2"});
    call("TapEffect", {"tap"});
    call("EffectUsedScale", {"used"});
    // Expected scales at absolute times. Values between two steps are written as fractions of the
    // step: tap goes from 1 to 0.55 in 0.3 s, so at 0.2 s it has done two thirds and stands at
    // 0.7. At 0.4 s it is a third of the way from 0.55 to 0.5.
    struct Step {
        double at;
        float jellyX, jellyY, scaledX, tap, used;
    };
    // clang-format off
    const Step steps[] = {
        {0.2, 1.1f, 1.0f, 0.55f, 1.0f - 0.45f * (2.0f / 3), 1.0f + 0.1f * 0.4f},
        {0.4, 1.0f, 1.1f, 0.5f, 0.55f - 0.05f / 3, 1.0f + 0.1f * 0.8f},
        {0.6, 1.1f, 1.1f, 0.55f, 0.5f, 1.1f - 0.15f / 2},
        {1.0, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f},
        {1.2, 1.0f, 1.0f, 0.55f, 0.5f, 1.0f},
    };
    // clang-format on
    double now = 0;
    for (const Step& s : steps) {
        // The rows hold times since the start, while run takes a duration, so only the difference
        // to the previous row is played.
        game().run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(jelly->getScaleX(), s.jellyX, 0.002);
        EXPECT_NEAR(jelly->getScaleY(), s.jellyY, 0.002);
        EXPECT_NEAR(scaled->getScaleX(), s.scaledX, 0.002) << "the run repeats with minscale";
        EXPECT_NEAR(tap->getScale(), s.tap, 0.002);
        EXPECT_NEAR(used->getScale(), s.used, 0.002);
    }
    // The clock stands at 1.2 s here, so this reaches 2.2 s, just past the end of the second run.
    game().run(1.0);
    EXPECT_EQ(scaled->getNumberOfRunningActions(), 0u) << "two runs of 1 s";
}

TEST_F(EffectHelpers, TheSpoonStirsUntilStoppedAndThenStandsAtScaleOneWobbling) {
    auto* spoon = probe<engine::Sprite>("spoon", "spoon.png", 300, 200);
    call("EffectSpoon", {"spoon"});
    game().run(0.2);
    EXPECT_NEAR(spoon->getScaleY(), 0.95f, 0.001);
    game().run(10);
    EXPECT_EQ(spoon->getNumberOfRunningActions(), 1u) << "forever";
    game().run(0.1);
    call("EffectSpoonStop", {"spoon", "true"});
    // Read before any time passes: the stop call sets the scale itself and does not ease back to
    // it.
    EXPECT_FLOAT_EQ(spoon->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(spoon->getScaleY(), 1.0f);
    // The flag true starts a wobble that is 2 right and 2 down after 0.5 s and back at its start
    // after 1 s.
    game().run(0.5);
    EXPECT_NEAR(spoon->getPositionX(), 302, 0.01);
    EXPECT_NEAR(spoon->getPositionY(), 198, 0.01);
    game().run(0.5);
    EXPECT_NEAR(spoon->getPositionX(), 300, 0.01);
    EXPECT_FLOAT_EQ(spoon->getScaleX(), 1.0f) << "the stirring stopped";

    // With false no new wobble begins, and nothing of the earlier one may be left either.
    call("EffectSpoonStop", {"spoon", "false"});
    game().run(0.3);
    EXPECT_EQ(spoon->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectHelpers, SpritesComeInBothFormsAndTheRoundEffectGrowsAndGoes) {
    scaleX = 1.0f;
    scaleY = 1.0f;
    engine::Node* board = probe("board", "board.png", 0, 0);
    call("CreatSprite", {"board", "lid.png", "40,50", "0.5", "7"});
    EXPECT_TRUE(logHas("call CreatSprite: lid.png"));
    // This form starts with a rectangle cut out of the picture, given as x, y, width and height,
    // so the sprite has to be 20 by 10 whatever the size of the sheet.
    call("CreatSprite", {"board", "0,0,20,10", "sheet.png", "60,70", "2", "3"});
    ASSERT_EQ(board->getChildrenCount(), 2u);
    engine::Node* cut = board->getChildren()[0];  // z 3 before z 7
    engine::Node* lid = board->getChildren()[1];
    EXPECT_EQ(lid->getPictureName(), "lid.png");
    EXPECT_EQ(lid->getPosition(), Vec2(40, 50));
    EXPECT_FLOAT_EQ(lid->getScale(), 0.5f);
    EXPECT_EQ(lid->getLocalZOrder(), 7);
    EXPECT_EQ(cut->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(cut->getLocalZOrder(), 3);

    call("RoundEffect", {"board"});
    engine::Node* round = nullptr;
    for (engine::Node* child : board->getChildren())
        if (child->getPictureName() == "round1.png") round = child;
    ASSERT_NE(round, nullptr);
    EXPECT_FLOAT_EQ(round->getGlobalZOrder(), 50);
    EXPECT_EQ(round->getPosition(), Vec2(512, 384));
    EXPECT_FLOAT_EQ(round->getScaleX(), 4);
    // The effect takes the node out of its parent when it ends. Without this reference the node
    // could be destroyed by then, and the reads after the second run would use a dead pointer.
    engine::RefPtr<engine::Node> held = round;
    game().run(0.4);
    // Halfway through the 0.8 s the scale is halfway between 4 and 13, which is 8.5.
    EXPECT_NEAR(round->getScaleY(), 8.5f, 0.01);
    game().run(0.4);
    EXPECT_EQ(round->getParent(), nullptr);
    EXPECT_FLOAT_EQ(round->getScaleX(), 13);

    auto* bowl = probe<engine::Sprite>("bowl", "bowl.png", 100, 100);
    call("ComeBowlEffect", {"bowl", "300,200"});
    game().run(0.5);
    // The straight line from y 100 to y 200 passes 150 at half time, and the arc adds its full 200
    // there.
    EXPECT_NEAR(bowl->getPositionY(), 150 + 200, 0.5) << "the arc of 200 over the middle";
    game().run(0.5);
    EXPECT_EQ(bowl->getPosition(), Vec2(300, 200));
}

TEST_F(EffectHelpers, AFrameAnimationShowsThePrefixedFramesInOrderTheGivenNumberOfTimes) {
    auto* chef = probe<engine::Sprite>("chef", "chef0.png", 100, 100);
    call("PlayAnimaion", {"chef", "chef_walk_", "1", "4", "0.1", "2"});
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        // Only changes are recorded, so a picture that stays for several steps counts once. The
        // step from the fourth picture back to the first is a change too, and both rounds appear
        // in the list.
        if (shown.empty() || shown.back() != chef->getPictureName()) shown.push_back(chef->getPictureName());
        game().step();
    }
    const std::vector<std::string> once = {"chef_walk_1.png", "chef_walk_2.png", "chef_walk_3.png",
                                           "chef_walk_4.png"};
    // The first entry is the picture the sprite had before the animation. It does not come back at
    // the end: the chef keeps the fourth walking frame.
    std::vector<std::string> twice = {"chef0.png"};
    twice.insert(twice.end(), once.begin(), once.end());
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(shown, twice);
    EXPECT_EQ(chef->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectHelpers, StarBurstsAndParticlesLandInTheirParentWithTheirOrderAndSound) {
    engine::Node* bowl = probe("bowl", "bowl.png", 200, 200);
    call("Particle", {"bowl", "30,40"});
    call("SetPartical", {"bowl", "smoke.plist", "10,10", "-3"});
    call("SetParticl", {"bowl", "spark.plist", "20,20", "false"});
    // Three calls have been made and only one of them sounded. The last argument of SetParticl
    // decides for that helper, and with true the count goes up.
    EXPECT_EQ(played("particle.mp3"), 1u);
    call("SetParticl", {"bowl", "spark.plist", "20,20", "true"});
    EXPECT_EQ(played("particle.mp3"), 2u);
    struct Seen {
        std::string file;
        int z;
    };
    std::vector<std::pair<std::string, int>> seen;
    for (engine::Node* child : bowl->getChildren()) {
        ASSERT_NE(dynamic_cast<engine::ParticleEffect*>(child), nullptr);
        // the star burst draws over other parents' nodes; the others order among their siblings
        const bool overAll = child->getGlobalZOrder() > 0;
        seen.emplace_back(child->getPictureName(),
                          overAll ? static_cast<int>(child->getGlobalZOrder()) : child->getLocalZOrder());
    }
    // Children come sorted by their local order, so smoke with -3 is first and the two sparks with
    // 50 are last. The star burst sits between them, and the 1 noted for it is its global order.
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, int>>{
                  {"smoke.plist", -3}, {"starParticle.plist", 1}, {"spark.plist", 50}, {"spark.plist", 50}}));
    EXPECT_EQ(bowl->getChildren()[1]->getPosition(), Vec2(30, 40));
}

TEST_F(EffectHelpers, SoundCuesPlayOnceAtFullGainWhateverTheSoundSwitches) {
    // Turns the saved sound switch off first, so three recorded plays show that these cues do not
    // look at it.
    store().setBoolForKey("isSound", false);
    call("PutSound");
    call("TapSound");
    call("playVocla", {"chef laugh.mp3"});
    const auto plays = sounds("playEffect");
    ASSERT_EQ(plays.size(), 3u);
    const char* files[] = {"Put in Bag.mp3", "button.mp3", "chef laugh.mp3"};
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].file, files[i]);
        EXPECT_FALSE(plays[i].loop);
        EXPECT_FLOAT_EQ(plays[i].pitch, 1);
        EXPECT_FLOAT_EQ(plays[i].pan, 0);
        EXPECT_FLOAT_EQ(plays[i].gain, 1);
    }
}

TEST_F(EffectHelpers, PraiseVoicesAreDrawnFromTheFifteen) {
    const std::set<std::string> voices = {
        "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
        "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
        "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3"};
    std::set<std::string> heard;
    // With even draws, the chance that 400 of them miss at least one of the 15 voices is about 15
    // x (14/15)^400, less than one in ten billion. Comparing whole sets also fails on a file that
    // is not in the list.
    for (int i = 0; i < 400; ++i)
        Apprication();
    for (const auto& r : sounds("playEffect"))
        heard.insert(r.file);
    EXPECT_EQ(heard, voices);
}

TEST_F(EffectHelpers, RepeatedSoundsPlayOnTheirGapsAndNotWhileTheSceneIsBusy) {
    // Three plays with gaps of 0.5 s fit the times 0, 0.5 and 1.0 s, and the action ends after one
    // more gap at 1.5 s.
    call("SFXSound", {"bubble.mp3", "0.5", "3"});
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
    // This request would be through long before the checks at 1.2 s. It is dropped, not queued: no
    // action is left on the scene once the first has ended.
    call("SFXSound", {"other.mp3", "0.1", "5"});
    game().run(0.75);
    EXPECT_EQ(played("bubble.mp3"), 2u);
    game().run(0.45);
    EXPECT_EQ(played("bubble.mp3"), 3u);
    EXPECT_EQ(played("other.mp3"), 0u) << "the scene was busy with the first";
    game().run(0.35);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u) << "ended 1.5 s after the start";
    EXPECT_EQ(played("bubble.mp3"), 3u);

    std::string name = "fizz.mp3";
    SFXSound(name, 0.2f, 2);
    // Changes the caller's string while plays are still to come; steps that referred to it would
    // ask for the wrong file.
    name = "changed.mp3";
    game().run(0.5);
    EXPECT_EQ(played("fizz.mp3"), 2u) << "the steps keep their own copy of the name";
}

TEST_F(EffectHelpers, ASecondFryingLoopStopsTheFirstSoAStopLeavesNoneAndAStopFirstAsksForIdZero) {
    // With no loop started yet, the stop call still sends its request, using the id 0 that the
    // reset state holds.
    call("FryOilSFXStop");
    ASSERT_EQ(sounds("stopEffect").size(), 1u);
    EXPECT_EQ(sounds("stopEffect")[0].id, 0u);

    call("FryOilSFX");
    call("FryOilSFX");
    // A multiset keeps equal names apart, so two loops of the same file running together would
    // show up as two entries.
    EXPECT_EQ(loopsPlaying(), (std::multiset<std::string>{"fry_donut.mp3"}));
    const auto plays = sounds("playEffect", "fry_donut.mp3");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[1].loop);
    // The shared id must be that of the second play, since the stop below can end only the loop
    // whose id is stored.
    EXPECT_EQ(static_cast<unsigned>(fryoil), plays[1].id);
    call("FryOilSFXStop");
    EXPECT_TRUE(loopsPlaying().empty());
    EXPECT_EQ(static_cast<unsigned>(fryoil), plays[1].id) << "the id is kept";
    EXPECT_NE(game().dump("globals").find("\"fryoil\":" + std::to_string(fryoil)), std::string::npos);
}

TEST_F(EffectHelpers, EverySecondAdRequestLoadsAnInterstitialAndEveryCallHidesTheBanner) {
    // A true request flips the flag, and the one that finds it false loads. From true, the list
    // false, true, false, true gives one load: the first true clears the flag, the second loads
    // and sets it again, and the false ones leave it alone.
    struct Case {
        std::vector<bool> requests;
        size_t loads, hides;
        bool flagAfter;
    };
    // clang-format off
    const Case cases[] = {
        {{true, true}, 1, 2, true},
        {{false}, 0, 1, true},
        {{true}, 0, 1, false},
        {{true, true, true, true}, 2, 4, true},
        {{false, true, false, true}, 1, 4, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        ShowAddWork = true;
        // The host counters run on through the whole test, so each case compares with the totals
        // taken here.
        size_t loads = hostCalls("loadAdmob"), hides = hostCalls("hideAd");
        for (bool request : c.requests)
            call("ShowAd", {"true", request ? "true" : "false"});
        EXPECT_EQ(hostCalls("loadAdmob") - loads, c.loads);
        EXPECT_EQ(hostCalls("hideAd") - hides, c.hides);
        EXPECT_EQ(ShowAddWork, c.flagAfter);
    }
    size_t before = engine::Director::getInstance()->getUrlOpener()->records().size();
    size_t hides = hostCalls("hideAd");
    call("ShowAd", {"1", "2"});
    probe("panel", "panel.png", 0, 0);
    call("SetttingPanel", {"panel"});
    EXPECT_EQ(hostCalls("hideAd"), hides) << "the two-number form is empty";
    EXPECT_EQ(engine::Director::getInstance()->getUrlOpener()->records().size(), before);
}

TEST_F(EffectHelpers, TheLevelMapSetsTheAlternationBackAtEveryOpening) {
    // Set to false beforehand, because only then does a true afterwards prove that opening the map
    // wrote it.
    ShowAddWork = false;
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().step();
    EXPECT_TRUE(ShowAddWork);
}

TEST_F(EffectHelpers, RateUsOpensThisGamesStorePageAndMoreAppsTheMakersPage) {
    call("Rateus");
    call("Moarapp");
    const auto& opened = engine::Director::getInstance()->getUrlOpener()->records();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], PromoLinks::storePage) << "never an empty link";
    EXPECT_EQ(opened[1], PromoLinks::developerPage);
}

TEST_F(EffectHelpers, CheckCoinBuysWithEnoughCoinsAndWritesNothingWithout) {
    struct Case {
        int coins;  // -1: no saved "CoinCount"
        int price;
        bool bought;
        int coinsAfter;  // -1: still none saved
    };
    // clang-format off
    const Case cases[] = {
        {-1, 1, false, -1},
        {-1, 0, true, 0},
        {500, 500, true, 0},
        {499, 500, false, 499},
        {800, 300, true, 500},
        {500, -50, true, 550},  // the price is trusted as given
    };
    // clang-format on
    ASSERT_FALSE(store().hasKey("CoinCount")) << "no first-run default";
    int n = 0;
    for (const Case& c : cases) {
        // A fresh key for each row, so that a purchase made in an earlier row cannot make a
        // refused one look bought.
        const std::string key = "Spoon" + std::to_string(++n);
        auto& s = store();
        if (c.coins >= 0) s.setIntegerForKey("CoinCount", c.coins);
        EXPECT_EQ(CheckCoin(c.price, key), c.bought) << key;
        EXPECT_EQ(s.hasKey("CoinCount"), c.coinsAfter >= 0) << key;
        if (c.coinsAfter >= 0) {
            EXPECT_EQ(s.getIntegerForKey("CoinCount"), c.coinsAfter) << key;
        }
        // The item's key is written on a purchase only. A refusal leaves it absent instead of
        // storing false.
        EXPECT_EQ(s.hasKey(key), c.bought) << key;
        if (c.bought) {
            EXPECT_TRUE(s.getBoolForKey(key)) << key;
        }
    }
    // The last row left 550 coins, so a price of 551 is refused for a single missing coin.
    game().call("CheckCoin", {"551", "Ladle"});
    EXPECT_TRUE(logHas("call CheckCoin: false"));
}

TEST_F(EffectHelpers, AnAnimationsDurationIsLoggedAndReturned) {
    testsupport::TempDir assets;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the skeleton loads it. Its only key lies at 0.75 s, which makes that the length of
    // the animation.
    std::ofstream(assets.file("chef.json"))
        << R"({"animations": {"walk": {"bones": {"root": {"rotate": [{"time": 0.75}]}}}}})";
    // Has to come before the probe, which loads chef.json by its bare name and finds it through
    // this search path.
    engine::Director::getInstance()->getFileUtils()->setSearchPaths({assets.path()});
    auto* chef = probe<engine::Skeleton>("chef", "chef.json", 500, 300);
    ASSERT_NE(chef, nullptr);
    call("DurationAnimaion", {"chef", "walk"});
    EXPECT_TRUE(logHas("0.750000"));
    EXPECT_TRUE(logHas("call DurationAnimaion: 0.75"));
    EXPECT_FLOAT_EQ(DurationAnimaion(chef, "run"), 0) << "a name the file lacks";
}

}  // namespace
