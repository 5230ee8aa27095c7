// Every restaurant's tutorials played as a new player plays them: while a hint shows, tap only the
// point its hand marks, until the tutorial says it is done.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/StandInTable.h"
#include "game/app/TutorialTable.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "tests/game/restaurants/RestaurantFixture.h"

namespace {

// The game's stand-in table, which the hints are drawn from.
const engine::StandInTable& AssetTable() {
    static const engine::StandInTable table = [] {
        std::ifstream in(std::filesystem::path(TEST_SOURCE_DIR) / "assets" / engine::StandInTable::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        engine::StandInTable t;
        t.parse(text.str());
        return t;
    }();
    return table;
}

struct HintStop {
    const engine::Node* hint = nullptr;  // the shown full-screen hint picture, null for none
    engine::Vec2 mark;                   // where its hand points, in design points
};

// The shown hint picture of the running scene and its hand's point.
HintStop ShownHint() {
    for (engine::Node* node : testsupport::NodesOf(engine::Director::getInstance()->getRunningScene())) {
        if (node->getPictureName().empty() || !testsupport::IsShown(node)) continue;
        const auto look = AssetTable().find(node->getPictureName());
        if (!look || look->kind != engine::StandInKind::Hint || look->marks.empty()) continue;
        return {node, node->convertToWorldSpace(look->marks[0].at)};
    }
    return {};
}

}  // namespace

class TutorialHintsTest : public StageTest {
protected:
    // Taps each shown hint's mark (again every half second while the same hint stays up: a waiting
    // step's hand rests on the cooking item, which ignores taps) until the saved bool is true. A hint
    // whose hand misses its item stays up and the tutorial never ends; `stalled` names it.
    bool playHintsUntil(const char* doneKey, std::string* stalled) {
        int frames = 0;
        return runUntil(
            [&] {
                if (Settings().getBoolForKey(doneKey)) return true;
                const HintStop stop = ShownHint();
                if (!stop.hint) return false;
                if (stop.hint->getPictureName() != *stalled) {
                    *stalled = stop.hint->getPictureName();
                    frames = 0;
                }
                if (frames++ % 30 == 0) game().tap(stop.mark.x, stop.mark.y);
                return false;
            },
            60);
    }

    void tap(const engine::Node* node) { testsupport::TapNode(game(), node); }
    // Taps the raw stations, then the first item once it is cooked: a dish made with no hint. Its
    // hint's trigger is that last tap, so until then no hint may show.
    void cookFirst(std::initializer_list<const engine::Node*> stations, const engine::Node* item) {
        for (const engine::Node* station : stations) {
            tap(station);
            noteEarlyHint();
        }
        ASSERT_TRUE(runUntil(
            [&] {
                noteEarlyHint();
                return item->getName() == "TikkiCooked";
            },
            8));
        noteEarlyHint();
        tap(item);
    }
    // Remembers a hint shown before its trigger.
    void noteEarlyHint() {
        if (const HintStop stop = ShownHint(); stop.hint && early.empty())
            early = stop.hint->getPictureName();
    }
    std::string early;
};

// A restaurant's first tutorial, on its first stage, and the saved bool its end writes.
struct FirstTutorial {
    int restaurant;
    const char* doneKey;
};

void PrintTo(const FirstTutorial& t, std::ostream* out) {
    *out << t.doneKey;
}

std::string FirstTutorialName(const ::testing::TestParamInfo<FirstTutorial>& info) {
    static const char* const kNames[] = {"", "Burger", "Steak", "Donut", "Hotdog", "Sandwich"};
    return kNames[info.param.restaurant];
}

class FirstTutorialHintsTest : public TutorialHintsTest,
                               public ::testing::WithParamInterface<FirstTutorial> {};

TEST_P(FirstTutorialHintsTest, TappingOnlyTheHintsMarksFinishesIt) {
    const FirstTutorial c = GetParam();
    ASSERT_NE(openStage(c.restaurant, 1, 1), nullptr);
    stepToStart();
    std::string last;
    EXPECT_TRUE(playHintsUntil(c.doneKey, &last)) << "stalled on " << last;
}

INSTANTIATE_TEST_SUITE_P(EveryRestaurant, FirstTutorialHintsTest,
                         ::testing::Values(FirstTutorial{1, "isHintDone"}, FirstTutorial{2, "isHintDone1"},
                                           FirstTutorial{3, "isHintDone2"}, FirstTutorial{4, "isHintDone3"},
                                           FirstTutorial{5, "isHintDone4"}),
                         FirstTutorialName);

// The tutorials of later levels, each with every other tutorial done. Their hints come once the
// player, unhinted, has made the dish they add to (`untutored`); from then on only the marks are
// tapped.
class LaterTutorialHintsTest;
struct LaterTutorial {
    const char* name;
    int restaurant, level;
    const char* doneKey;
    const char* grantedKey;  // a station the stage grants when none is bought, or null
    void (LaterTutorialHintsTest::*untutored)();
};

void PrintTo(const LaterTutorial& t, std::ostream* out) {
    *out << t.name;
}

class LaterTutorialHintsTest : public TutorialHintsTest, public ::testing::WithParamInterface<LaterTutorial> {
public:
    void none() {}
    void burger() {
        auto* b = testsupport::RunningLayer<Burger>();
        cookFirst({b->BunStation, b->PattyStation}, b->FryPatty[1]);
    }
    void steak() {
        auto* s = testsupport::RunningLayer<Steak>();
        cookFirst({s->SteakBox}, s->GrillSteaks[1]);
    }
    void donut() {
        auto* d = testsupport::RunningLayer<Donut>();
        cookFirst({d->DonutTray}, d->FryerDonuts[1]);
    }
    void hotdog() {
        auto* h = testsupport::RunningLayer<Hotdog>();
        cookFirst({h->BunTray, h->SausageTray}, h->FryerSausages[1]);
    }
    void sandwich() {
        auto* s = testsupport::RunningLayer<Sandwich>();
        cookFirst({s->breadStack}, s->rawSandwich[1]);
    }
};

TEST_P(LaterTutorialHintsTest, TappingOnlyTheHintsMarksFinishesIt) {
    const LaterTutorial c = GetParam();
    for (const TutorialRow& row : kTutorials)
        game().setBool(row.doneKey, std::string(row.doneKey) != c.doneKey);
    if (c.grantedKey) game().setInt(c.grantedKey, 0);
    isOneTime = false;
    ASSERT_NE(openStage(c.restaurant, c.level, 1), nullptr);
    stepToStart();
    game().run(0.5);  // the customer walks in: no tutorial shows its hint before a second has passed
    noteEarlyHint();
    game().run(1.0);
    (this->*c.untutored)();
    EXPECT_EQ(early, "") << "shown before its trigger";
    std::string last;
    EXPECT_TRUE(playHintsUntil(c.doneKey, &last)) << "stalled on " << last;
    EXPECT_FALSE(last.empty()) << "no hint showed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryRestaurant, LaterTutorialHintsTest,
    ::testing::Values(
        LaterTutorial{"BurgerTomato", 1, 3, "isTomatoHintDone", nullptr, &LaterTutorialHintsTest::burger},
        LaterTutorial{"SteakLime", 2, 3, "isLimeHintDone", nullptr, &LaterTutorialHintsTest::steak},
        LaterTutorial{"DonutCream", 3, 3, "isCreamHintDone", "Donut_NoOfBowl",
                      &LaterTutorialHintsTest::donut},
        LaterTutorial{"HotdogMayonnaise", 4, 4, "isMayonnaiseHintDone", nullptr,
                      &LaterTutorialHintsTest::hotdog},
        LaterTutorial{"HotdogFries", 4, 18, "isFriesHintDone", "Hotdog_FriesBoxNo",
                      &LaterTutorialHintsTest::none},
        LaterTutorial{"SandwichIceCream", 5, 4, "isICHintDone", nullptr, &LaterTutorialHintsTest::none},
        LaterTutorial{"SandwichSauce", 5, 7, "isSauceHintDone", nullptr, &LaterTutorialHintsTest::sandwich}),
    [](const ::testing::TestParamInfo<LaterTutorial>& info) { return std::string(info.param.name); });
