// Each restaurant's first stage as the player sees it: the customers' boards, the header and the
// kitchen's stations each in a place of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/StandInTable.h"
#include "engine/scene/Label.h"
#include "tests/game/restaurants/BurgerFixture.h"
#include "tests/game/restaurants/DonutFixture.h"
#include "tests/game/restaurants/HotdogFixture.h"
#include "tests/game/restaurants/SandwichFixture.h"
#include "tests/game/restaurants/SteakFixture.h"
#include "tests/support/KitchenLevels.h"
#include "tests/support/Probe.h"

namespace {

// Screenshots for a person to look at go to $STANDIN_SHOTS when it is set.
void keepShot(headless::HeadlessGame& game, const std::string& name) {
    // An unset variable gives null and the function returns at once, so a plain test run writes no
    // files. The folder itself is not created here.
    const char* folder = std::getenv("STANDIN_SHOTS");
    if (!folder) return;
    game.screenshot((std::filesystem::path(folder) / name).string());
    // The scene's dump goes beside the picture under the same name plus .json: burger_start.png
    // gets burger_start.png.json. A later call with the same name writes over both.
    std::ofstream((std::filesystem::path(folder) / (name + ".json")).string()) << game.dump("scene");
}

}  // namespace

// A name for failure messages paired with a rectangle in world coordinates. The name is usually a
// picture's, but the popup tests also put a label's text there, so it is not to be looked up as a
// picture without knowing who filled it.
struct Box {
    std::string picture;
    engine::Rect rect;
};

// The boxes of the shown nodes whose picture begins with one of the prefixes.
std::vector<Box> boxesOf(const std::vector<std::string>& prefixes) {
    std::vector<Box> boxes;
    // Walks the running scene at the moment of the call, so the boxes are a snapshot: anything
    // that moves afterwards needs a new call.
    for (engine::Node* node : testsupport::NodesOf(engine::Director::getInstance()->getRunningScene())) {
        const std::string picture = node->getPictureName();
        if (picture.empty() || !testsupport::IsShown(node)) continue;
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a "begins with" test: "plate_1" takes plate_1.png but not hotdog_plate_1.png.
        for (const std::string& prefix : prefixes)
            if (picture.rfind(prefix, 0) == 0) {
                const engine::Size size = node->getContentSize();
                // The two opposite corners are carried to world space, which takes in the scale
                // and position of every parent. A mirrored node swaps its corners, hence the
                // smaller coordinate as origin and the absolute difference as size.
                const engine::Vec2 a = node->convertToWorldSpace({0, 0});
                const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
                boxes.push_back({picture, engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y),
                                                       std::fabs(b.x - a.x), std::fabs(b.y - a.y))});
                // One box per node, however many prefixes fit. The Hotdog list holds both
                // "hotdog_plate_sausage_" and "hotdog_plate_"; without the break a sausage plate
                // would be listed twice and reported as overlapping itself.
                break;
            }
    }
    return boxes;
}

// Both axes must share more than one unit. With a ending at x = 100, a box starting at 99 gives 99
// + 1 < 100, false, so they stand apart; one starting at 98 gives 99 < 100 and overlaps if the
// heights do too.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges and a pixel of antialiasing are not an overlap.
    return a.getMinX() + 1 < b.getMaxX() && b.getMinX() + 1 < a.getMaxX() && a.getMinY() + 1 < b.getMaxY() &&
           b.getMinY() + 1 < a.getMaxY();
}

// Left, bottom, width and height, cut to whole numbers for reading. A reported pair may therefore
// look as if it only touches: the comparison itself used the uncut values.
std::string describe(const Box& box) {
    return box.picture + " (" + std::to_string(static_cast<int>(box.rect.getMinX())) + ", " +
           std::to_string(static_cast<int>(box.rect.getMinY())) + ", " +
           std::to_string(static_cast<int>(box.rect.size.width)) + " x " +
           std::to_string(static_cast<int>(box.rect.size.height)) + ")";
}

// The same corner arithmetic as boxesOf, for a node already in hand. It does not ask whether the
// node is shown or has a picture, so callers filter first where that matters.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Parsed on the first call and shared by the later ones in the process, since the initialiser of a
// static local runs once. It reads the table from the source tree's assets, so captions and marks
// are checked against that file and not against what the screen drew.
const engine::StandInTable& standIns() {
    static const engine::StandInTable table = [] {
        engine::StandInTable t;
        std::ifstream in(std::filesystem::path(TEST_SOURCE_DIR) / "assets" / engine::StandInTable::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        t.parse(text.str());
        return t;
    }();
    return table;
}

// Where a mark of a node's stand-in stands on the screen: a glyph's square, or a word's line.
engine::Rect markBox(const engine::Node* node, const engine::StandInLook::Mark& mark) {
    // In UTF-8 a first byte of 0x80 or more begins a character outside ASCII, so emoji and the
    // arrow count as glyphs. The cast matters where char is signed: such a byte would be negative
    // and never reach 0x80.
    const bool glyph = static_cast<unsigned char>(mark.text[0]) >= 0x80;
    // Half sizes, because the mark's position is its centre. A glyph is 48 x 48; a word is 16 wide
    // per byte and 26 high, so a seven-letter word takes 112 x 26, all in the node's own units
    // before scaling.
    const engine::Size half = glyph ? engine::Size(24, 24) : engine::Size(8.0f * mark.text.size(), 13);
    const engine::Vec2 low = node->convertToWorldSpace({mark.at.x - half.width, mark.at.y - half.height});
    const engine::Vec2 high = node->convertToWorldSpace({mark.at.x + half.width, mark.at.y + half.height});
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                        std::fabs(high.y - low.y));
}

// The first shown node showing the picture, or null.
engine::Node* shownNode(const std::string& picture) {
    // The whole name must match here, unlike the prefixes of boxesOf. When several shown nodes
    // have the picture, the first in the walk's order is returned.
    for (engine::Node* node : testsupport::NodesOf(engine::Director::getInstance()->getRunningScene()))
        if (node->getPictureName() == picture && testsupport::IsShown(node)) return node;
    return nullptr;
}

// The picture's stand-in marks each of `wanted`, and none of those lies over the numbers, buttons or
// pictures the game shows on it.
void expectMarksClear(const std::string& picture, const std::vector<std::string>& wanted) {
    SCOPED_TRACE(picture);
    engine::Node* node = shownNode(picture);
    // An ASSERT in a helper leaves the helper alone: the failure is recorded, but the calling test
    // carries on with its next line.
    ASSERT_NE(node, nullptr) << "not shown";
    const std::optional<engine::StandInLook> look = standIns().find(picture);
    ASSERT_TRUE(look);
    // Presence is checked apart from position: the loop below looks only at marks that exist, so a
    // missing one would go unnoticed there.
    for (const std::string& text : wanted)
        EXPECT_TRUE(std::any_of(look->marks.begin(), look->marks.end(),
                                [&](const engine::StandInLook::Mark& m) { return m.text == text; }))
            << "no " << text;
    for (const engine::StandInLook::Mark& mark : look->marks) {
        // Marks the caller did not name may lie under other things. Only the named ones have to
        // stay readable.
        if (std::find(wanted.begin(), wanted.end(), mark.text) == wanted.end()) continue;
        const engine::Rect box = markBox(node, mark);
        for (engine::Node* child : testsupport::NodesOf(node)) {
            // The walk includes the node itself, whose own box holds its marks and would overlap
            // each of them.
            if (child == node || !testsupport::IsShown(child)) continue;
            // A node with neither picture nor text is taken as a mere container. Its box may span
            // the panel without hiding anything, so it is passed over while its children are still
            // looked at.
            if (child->getPictureName().empty() && child->getDescriptionText().empty()) continue;
            EXPECT_FALSE(overlap(box, worldBox(child)))
                << mark.text << " covers "
                << (child->getDescriptionText().empty() ? child->getPictureName()
                                                        : child->getDescriptionText());
        }
    }
}

// The seated customers' boards, the header and the kitchen's stations: none over another, and every
// station whole on the screen.
void expectApart(const std::vector<std::string>& stations) {
    const engine::Rect screen(0, 0, 1024, 768);
    std::vector<Box> boxes = boxesOf(stations);
    // Checked while the list holds stations alone. Boards and header join afterwards and are not
    // required to be whole on the screen.
    for (const Box& station : boxes)
        EXPECT_TRUE(station.rect.getMinX() >= 0 && station.rect.getMinY() >= 0 &&
                    station.rect.getMaxX() <= screen.getMaxX() && station.rect.getMaxY() <= screen.getMaxY())
            << describe(station) << " is cut off by the screen's edge";
    // Boards wholly outside the screen are left out, so customers off the screen cannot cause an
    // overlap nobody sees. A board partly in view counts.
    for (const Box& board : boxesOf({"customer_food_board.png"}))
        if (overlap(board.rect, screen)) boxes.push_back(board);
    for (const Box& header : boxesOf({"header_1.png", "header_2.png", "header_3.png", "bt_pause.png"}))
        boxes.push_back(header);
    // Starting j at i + 1 compares each pair once and no box with itself. Stations, boards and
    // header parts are all in one list, so two stations over each other fail as well.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                << describe(boxes[i]) << " overlaps " << describe(boxes[j]);
}

// Adds the tours to a restaurant's own fixture, which has to supply tutorialsDone, playStage and
// game. The base depends on the template parameter, so its members are reached through this->;
// bare names would not be looked up there.
template <class Fixture>
class StageTour : public Fixture {
protected:
    // The layout is checked twice, at the start and after 20 seconds of play, because the
    // customers' boards come and go while the stations stay. The shot is taken before each check,
    // so a failing layout still leaves its picture.
    void tour(const std::string& name, const std::vector<std::string>& stations) {
        this->tutorialsDone();
        this->playStage(1, 1);
        keepShot(this->game(), name + "_start.png");
        expectApart(stations);
        this->game().run(20);
        keepShot(this->game(), name + "_20s.png");
        expectApart(stations);
    }
    // A tutorial's first hint, as a newcomer meets it.
    void tutorial(const std::string& name, int level) {
        // Passing false leaves the tutorials to be shown, the opposite of tour. Nothing about the
        // hint is asserted here: the result is the shot, named for example burger_tutorial3.png.
        this->tutorialsDone(false);
        this->playStage(level, 1);
        this->game().run(3);
        keepShot(this->game(), name + "_tutorial" + std::to_string(level) + ".png");
    }
};

using BurgerTour = StageTour<BurgerTest>;
using SteakTour = StageTour<SteakTest>;
using DonutTour = StageTour<DonutTest>;
using HotdogTour = StageTour<HotdogTest>;
using SandwichTour = StageTour<SandwichTest>;

// Prefixes ending in an underscore take whatever step of the picture is on show, so the list does
// not depend on the kitchen's upgrade level. A station missing from the list is not checked.
TEST_F(BurgerTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("burger", {"plate_bun_", "plate_tikki_", "burger_dustbin", "plate_1", "burger_gas_", "mixer_",
                    "glass_tray", "burger_decorationplate_"});
}
// The tables are named one by one, so each is held apart from its neighbours as well as from the
// grill and the plates.
TEST_F(SteakTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("steak", {"steak_plate_steak_", "steak_dustbin", "steak_table_1", "steak_table_2", "steak_table_3",
                   "steak_grill_", "steak_cola_machine", "steak_decoration_"});
}
// "donut_plate_" does not cover "donut_base_plate_", since a prefix counts only from the first
// character. Both have to be listed.
TEST_F(DonutTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("donut", {"donut_base_plate_", "donut_dustbin_", "donut_plate_", "donut_fryer_", "mixer1_",
                   "donut_decoration_", "donut_sprinkle_bowl_"});
}
// "hotdog_plate_" already takes in the sausage plates; the longer prefix is harmless because
// boxesOf lists a node once.
TEST_F(HotdogTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("hotdog", {"hotdog_plate_sausage_", "hotdog_dustbin", "hotdog_plate_", "hotdog_fryer_",
                    "hotdog_tea_kettle_", "hotdog_decorationplate_", "hotdog_fries_fryer_"});
}
// The ice pictures do not begin with the restaurant's name, so they need prefixes of their own.
TEST_F(SandwichTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("sandwich",
         {"sandwich_coffee_machine_", "sandwich_dustbin", "sandwich_plate_", "sandwich_bread_",
          "sandwich_fryer", "ice_plate_", "ice_liquid_", "ice_freeze", "sandwich_decorationplate_"});
}

// Four plates on the Hotdog tray: each bun's place below the tray's caption.
TEST_F(HotdogTour, EveryPlateLeavesTheTraysCaption) {
    tutorialsDone();
    for (int plates : {3, 4}) {
        // The level is written before the stage starts, and the assertion on NoOfPlate below
        // confirms that the stage took it up. Without that, the second pass could measure three
        // plates again.
        testsupport::BuyKitchenLevel("Hotdog_NoOfPlate", plates);
        Hotdog* h = startedStage(4, 1);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->NoOfPlate, plates);
        keepShot(game(), "hotdog_plates" + std::to_string(plates) + ".png");
        // a tall board sets its caption along its top edge, 40 high inside an 8-pixel margin
        const engine::Rect tray = worldBox(h->PlateTray);
        // Heights grow upwards, so the tray's top is its largest y. The strip is 40 + 8 = 48 high:
        // a tray reaching up to y = 300 keeps 252 to 300 for its caption.
        const engine::Rect caption(tray.getMinX(), tray.getMaxY() - 48, tray.size.width, 48);
        // The bun slots are counted from 1, so the last one is BunSlots[plates].
        for (int b = 1; b <= plates; ++b) {
            const engine::Rect bun = worldBox(h->BunSlots[b]);
            EXPECT_FALSE(overlap(bun, caption)) << "plate " << b << " covers the caption";
            // Being clear of the caption is not enough, as a bun off the tray would be clear too.
            // Its centre must lie on the tray, though its edges may reach past it.
            EXPECT_TRUE(tray.containsPoint({bun.getMidX(), bun.getMidY()})) << "plate " << b;
        }
    }
}

// The Sandwich dustbin at the floor's edge: low, so it stays on screen, and named beside its glyph.
TEST_F(SandwichTour, TheDustbinReadsWholeAtTheFloorsEdge) {
    tutorialsDone();
    playStage(1, 1);
    const std::vector<Box> bins = boxesOf({"sandwich_dustbin.png"});
    // Exactly one bin, which also makes the index 0 below valid.
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_GE(bins[0].rect.getMinY(), 0);
    // The name stands beside the glyph, so the box must be at least three times as wide as high: a
    // bin 50 high needs a width of 150.
    EXPECT_GE(bins[0].rect.size.width, 3 * bins[0].rect.size.height) << "no room for its name";
    const std::optional<engine::StandInLook> look = standIns().find("sandwich_dustbin.png");
    ASSERT_TRUE(look);
    EXPECT_EQ(look->caption, "dustbin");
}

// These tests go through the chosen levels in one running game, so each pass starts its stage from
// where the last one stopped.
TEST_F(BurgerTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("burger", level);
}
TEST_F(SteakTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("steak", level);
}
TEST_F(DonutTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("donut", level);
}
TEST_F(HotdogTour, Tutorials) {
    for (int level : {1, 4, 18})
        tutorial("hotdog", level);
}
TEST_F(SandwichTour, Tutorials) {
    for (int level : {1, 4, 7})
        tutorial("sandwich", level);
}

#include "tests/game/popups/PopupTest.h"

// The option is set in the constructor because googletest runs that before SetUp and the test
// body.
class PopupTour : public PopupTest {
protected:
    PopupTour() { options.online = false; }
};

TEST_F(PopupTour, EveryKind) {
    bonusTakenToday();
    for (int kind = 1; kind <= 22; ++kind) {
        for (int stage : {1, 2}) {
            // The arguments are restaurant, level, stage and global level, in the order of the
            // Case rows further down. The selection comes before open so that the popup is built
            // for this stage.
            select(1, 1, stage, 1);
            open(kind);
            game().run(2);
            // Kind and stage both go into the name, popup7_2.png for kind 7 on stage 2, so the 44
            // shots do not overwrite each other.
            keepShot(game(), "popup" + std::to_string(kind) + "_" + std::to_string(stage) + ".png");
            // level failed freezes what is behind it: the next kind opens on a running director
            engine::Director::getInstance()->resume();
        }
    }
}

#include "game/goals/StageGoalTable.h"
#include "game/map/LevelSelect.h"
#include "game/upgrades/Burger_Upgrade.h"
#include "game/upgrades/Donut_Upgrade.h"
#include "game/upgrades/Hotdog_Upgrade.h"
#include "game/upgrades/Sandwich_Upgrade.h"
#include "game/upgrades/Steak_Upgrade.h"

// The level note, pause, the quit panel, the continue offer and level failed, as a stage shows them.
TEST_F(BurgerTour, StageFlow) {
    tutorialsDone();
    startStage(1, 2);
    game().run(1);
    keepShot(game(), "flow_level_note.png");
    // The note was shot after one second; the further six give it time to leave before the pause
    // button is tapped.
    game().run(6);
    ASSERT_TRUE(game().tapSprite("bt_pause.png"));
    game().run(1);
    keepShot(game(), "flow_pause.png");
    ASSERT_TRUE(game().tapSprite("alert_pause_button1.png"));  // quit
    game().run(1);
    keepShot(game(), "flow_quit.png");
}

TEST_F(BurgerTour, StageLost) {
    tutorialsDone();
    playStage(1, 2);
    // Either number is the continue offer. The wait ends as soon as one appears and fails the test
    // if 400 seconds of play bring neither.
    ASSERT_TRUE(runUntil([] { return AlertNo == 13 || AlertNo == 14; }, 400));
    game().run(1);
    keepShot(game(), "flow_continue_offer.png");
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    // Turning the offer down leads to level failed, kind 3, which must follow within three
    // seconds. The extra second and a half lets the panel settle before the shot.
    ASSERT_TRUE(runUntil([] { return AlertNo == 3; }, 3));
    game().run(1.5);
    keepShot(game(), "flow_level_failed.png");
}

// Level done over the restaurant that was won: a key level's and a plain one's.
TEST_F(BurgerTour, StageWon) {
    tutorialsDone();
    for (int stage : {1, 2}) {
        Burger* b = startedStage(1, stage);
        ASSERT_NE(b, nullptr);
        TotalLocalCoin = 1234;
        // The stage is won without being played: the reached value and the customers served are
        // set first, then CheckLevelDone is called by hand and judges by them.
        b->ReachedValue = 1000;
        b->CustomersDone = 99;
        b->CheckLevelDone();
        ASSERT_TRUE(runUntil([] { return AlertNo == 2; }, 5));
        game().run(2);
        keepShot(game(), "flow_level_done" + std::to_string(stage) + ".png");
        // Stage 1 is the key level and shows alert_done2.png, stage 2 the plain one with
        // alert_done1.png. Both have to keep the coin and the gem clear.
        expectMarksClear(stage == 1 ? "alert_done2.png" : "alert_done1.png", {"🪙", "💎"});
        // the chef plays its animation without naming it over its head
        const std::optional<engine::StandInLook> chef = standIns().find("chef_character_ani.json");
        ASSERT_TRUE(chef);
        EXPECT_EQ(chef->caption, "");
        // Any pause left by the popup must not carry over, or the next pass would wait on a
        // director that stands still.
        engine::Director::getInstance()->resume();
    }
}

// The board that slides out under the header near a stage's end says why, below the header.
TEST_F(BurgerTour, TheBoardUnderTheHeaderSaysWhyBelowIt) {
    tutorialsDone();
    // One stage of each sort: level 1 stage 2 has no timer and slides out header_board2.png, level
    // 5 stage 1 is timed and slides out header_board1.png. The check of isTimer guards that
    // pairing should the stage table change.
    for (auto [level, stage] : {std::pair{1, 2}, {5, 1}}) {
        Burger* b = startedStage(level, stage);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(isTimer, level == 5);
        // Called directly, so the test need not play to the stage's end. The 1.2 seconds after it
        // let the slide finish before positions are read.
        b->Header.SlideBoardDown();
        game().run(1.2);
        const std::string picture = isTimer ? "header_board1.png" : "header_board2.png";
        SCOPED_TRACE(picture);
        keepShot(game(), "flow_header_board_" + std::to_string(level) + ".png");
        engine::Node* board = shownNode(picture);
        ASSERT_NE(board, nullptr);
        const std::vector<Box> headers = boxesOf({"header_1.png", "header_2.png", "header_3.png"});
        // The three names are variants of which one is on show, so headers[0] is the header the
        // words must clear.
        ASSERT_EQ(headers.size(), 1u);
        const std::optional<engine::StandInLook> look = standIns().find(picture);
        ASSERT_TRUE(look);
        // With no marks the loop below would have nothing to check and would pass.
        ASSERT_FALSE(look->marks.empty()) << "the board says nothing";
        for (const engine::StandInLook::Mark& mark : look->marks) {
            const engine::Rect words = markBox(board, mark);
            EXPECT_FALSE(overlap(words, headers[0].rect)) << mark.text << " is under the header";
            EXPECT_GE(words.getMinY(), 0);
        }
    }
}

// A timed Sandwich stage: its clock beside the coffee machine.
TEST_F(SandwichTour, TimedStage) {
    tutorialsDone();
    for (int level = 2; level <= 10; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const auto goal = StageGoalTable::find(5, level, stage);
            // A stage without a table row is skipped, and the count is tested before the first
            // condition is read. Only that first condition is looked at, so a stage listing its
            // timer later is passed over.
            if (!goal || goal->conditionCount < 1 || goal->conditions[0] != LevelCondition::Timer) continue;
            playStage(level, stage);
            game().run(10);
            keepShot(game(), "sandwich_timed.png");
            // One timed stage is enough: the search stops at the first, and the shot's fixed name
            // is written once.
            return;
        }
}

// An upgrade tile shows the number its card counts from, or none: never a picture step that reads
// as another level.
void expectTilesCountAsTheirCards() {
    // The upgrade screen is expected to be the scene's first child. A different child gives null
    // from the cast and fails the assertion instead of being read as the wrong type.
    auto* screen = dynamic_cast<UpgradeScreen*>(
        engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    for (int item = 1; item <= screen->itemCount(); ++item) {
        const std::string picture = screen->ItemPicture[item]->getPictureName();
        SCOPED_TRACE(picture);
        const std::optional<engine::StandInLook> look = standIns().find(picture);
        ASSERT_TRUE(look);
        // All digits of the caption are joined in order, so "fryer 2" gives "2" and is compared as
        // text with the card's label. A caption with no digits makes no claim about the level and
        // is let through.
        std::string number;
        for (char c : look->caption)
            if (std::isdigit(static_cast<unsigned char>(c))) number += c;
        if (!number.empty()) {
            EXPECT_EQ(number, screen->NowLabel[item]->getString()) << look->caption;
        }
    }
}

TEST_F(PopupTour, MapAndUpgradeScreens) {
    bonusTakenToday();
    // Replaces the scene and runs two seconds, so the new scene is the running one by the time the
    // shot and the lookups after it are made.
    auto show = [&](engine::Scene* scene, const std::string& name) {
        engine::Director::getInstance()->replaceScene(scene);
        game().run(2);
        keepShot(game(), name);
    };
    // The coins are set both in the store and in the global, so the two agree whichever a screen
    // reads.
    game().setInt("TotalCoin", 2500);
    TotalCoin = 2500;
    show(LevelSelect::createScene(), "map.png");
    expectMarksClear("header_board.png", {"❤️", "🪙", "💎"});
    // The map's own popups, opened by their buttons.
    for (auto [button, name] : {std::pair{"purchase_button.png", "shop.png"},
                                {"achievement_button.png", "tasks.png"},
                                {"video_ad_button.png", "video.png"},
                                {"booster_reward_button.png", "boosters.png"},
                                {"BT_menu.png", "menu.png"}}) {
        ASSERT_TRUE(game().tapSprite(button)) << button;
        game().run(1.5);
        keepShot(game(), name);
        // The button names are plain character pointers, and comparing those would compare
        // addresses. The string makes the comparisons below go by text.
        const std::string page = button;
        if (page == "video_ad_button.png") expectMarksClear("alert_reward1.png", {"💎", "🪙"});
        if (page == "booster_reward_button.png") expectMarksClear("alert_booster_reward.png", {"🎁"});
        if (page == "achievement_button.png") expectMarksClear("alert_achievement_base.png", {"💎"});
        // The tap is tried only on the menu's pass, because && stops at the first false. A menu
        // without a settings button just leaves out that shot.
        if (std::string(button) == "BT_menu.png" && game().tapSprite("BT_settings.png")) {
            game().run(1.5);
            keepShot(game(), "settings.png");
        }
        // A fresh map for each button: the popup just opened goes with its scene and cannot cover
        // the next button.
        show(LevelSelect::createScene(), "map.png");
    }
    show(Burger_Upgrade::createScene(), "upgrade_burger.png");
    expectTilesCountAsTheirCards();
    expectMarksClear("selection_header_board.png", {"🪙", "💎"});
    // A card of each kind: a count (plates), a timed station (fryer) and a dish's value (bun).
    if (auto* screen = dynamic_cast<Burger_Upgrade*>(
            engine::Director::getInstance()->getRunningScene()->getChildren().front())) {
        for (int item : {1, 2, 4}) {
            testsupport::TapNode(game(), screen->ItemPicture[item]);
            game().run(1);
            keepShot(game(), "upgrade_card" + std::to_string(item) + ".png");
            // The card's picture is asked of the screen because it differs by kind of item. It is
            // checked while the card is open, as expectMarksClear finds only shown nodes.
            expectMarksClear(screen->UpgradeCard[item]->getPictureName(), {"→", "🪙"});
            // The card is closed before the next pass, which has to tap another tile on the same
            // screen.
            testsupport::TapNode(game(), screen->CardCloseButton[item]);
            game().run(1);
        }
    }
    show(Steak_Upgrade::createScene(), "upgrade_steak.png");
    expectTilesCountAsTheirCards();
    show(Donut_Upgrade::createScene(), "upgrade_donut.png");
    expectTilesCountAsTheirCards();
    show(Hotdog_Upgrade::createScene(), "upgrade_hotdog.png");
    expectTilesCountAsTheirCards();
    show(Sandwich_Upgrade::createScene(), "upgrade_sandwich.png");
    expectTilesCountAsTheirCards();
}

// The boards hang from the top of the map: whatever of a board the header hides, its own words and
// its restaurant's name read below the header.
TEST_F(PopupTour, EveryRestaurantBoardSaysItBelowTheHeader) {
    bonusTakenToday();
    for (bool allClaimed : {false, true}) {
        // Written before the map is made, so the boards are built with none of the tasks claimed
        // on the first pass and all of them on the second.
        for (int t = 1; t <= 58; ++t)
            game().setInt("TaskClaimCount" + std::to_string(t), allClaimed ? 1 : 0);
        engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
        game().run(2);
        auto* map = dynamic_cast<LevelSelect*>(
            engine::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(map, nullptr);
        engine::Node* header = shownNode("header_board.png");
        ASSERT_NE(header, nullptr);
        // The header's lower edge. Heights grow upwards, so a thing reads below the header when
        // its top is at or under this value; touching is allowed.
        const float below = worldBox(header).getMinY();
        for (int n = 1; n <= 5; ++n) {
            engine::Node* board = map->RestaurantBoard[n];
            SCOPED_TRACE(board->getPictureName() + " of restaurant " + std::to_string(n));
            const std::optional<engine::StandInLook> look = standIns().find(board->getPictureName());
            ASSERT_TRUE(look);
            for (const engine::StandInLook::Mark& mark : look->marks)
                EXPECT_LE(markBox(board, mark).getMaxY(), below) << mark.text << " is under the header";
            EXPECT_TRUE(look->caption.empty() || look->caption == "-") << "a caption at the board's top";
            for (engine::Node* child : board->getChildren()) {
                // The key label is let off and may sit behind the header. It is counted from 0
                // while the boards are counted from 1, hence n - 1. Children without text have
                // nothing to read and are skipped.
                if (child == map->BoardKeyLabel[n - 1] || child->getDescriptionText().empty()) continue;
                EXPECT_LE(worldBox(child).getMaxY(), below) << child->getDescriptionText();
            }
        }
    }
}

engine::Node* panelNode(const std::string& picture) {
    return shownNode(picture);
}

// The stage conditions as the level start, the goal note and level failed show them.
TEST_F(PopupTour, StageConditions) {
    bonusTakenToday();
    // The global number goes along with restaurant and level: in these rows it is the level itself
    // for restaurant 1 and 25 more for restaurant 2, so level 14 there is 39.
    struct Case {
        int restaurant, level, stage, global;
    };
    for (Case c : {Case{1, 16, 2, 16}, Case{2, 14, 3, 39}, Case{2, 11, 1, 36}}) {
        for (int kind : {1, 11, 3}) {
            select(c.restaurant, c.level, c.stage, c.global);
            open(kind);
            game().run(2);
            keepShot(game(), "conditions" + std::to_string(c.global) + "_" + std::to_string(c.stage) + "_" +
                                 std::to_string(kind) + ".png");
            SCOPED_TRACE("kind " + std::to_string(kind));
            // Kind 11 is the goal note, kind 1 the level start and kind 3 level failed, each on a
            // panel picture of its own.
            const std::vector<Box> panel = boxesOf({kind == 11  ? "start_note_board.png"
                                                    : kind == 1 ? "alert_start.png"
                                                                : "alert_failed.png"});
            ASSERT_EQ(panel.size(), 1u);
            // the goal's icon, its numbers and the condition tiles: apart, and all on the panel
            std::vector<Box> row = boxesOf({"start_icon", "alert_start_icon"});
            // One icon for the goal and one for each condition: a stage with two conditions shows
            // three. ConditionNo is read after the popup opened, for the stage just selected.
            ASSERT_EQ(row.size(), static_cast<size_t>(ConditionNo + 1));
            // Labels on the panel join the row when their text begins with a digit, which picks
            // out the numbers and leaves titles and other words aside.
            for (engine::Node* node : testsupport::NodesOf(panelNode(panel[0].picture)))
                if (auto* label = dynamic_cast<engine::Label*>(node);
                    label && testsupport::IsShown(label) && !label->getString().empty() &&
                    std::isdigit(static_cast<unsigned char>(label->getString()[0])))
                    row.push_back({label->getString(), worldBox(label)});
            for (size_t i = 0; i < row.size(); ++i) {
                // Two opposite corners inside the panel are enough, since the panel is a rectangle
                // with upright sides.
                EXPECT_TRUE(panel[0].rect.containsPoint({row[i].rect.getMinX(), row[i].rect.getMinY()}) &&
                            panel[0].rect.containsPoint({row[i].rect.getMaxX(), row[i].rect.getMaxY()}))
                    << describe(row[i]) << " sticks out of " << describe(panel[0]);
                for (size_t j = i + 1; j < row.size(); ++j)
                    EXPECT_FALSE(overlap(row[i].rect, row[j].rect))
                        << describe(row[i]) << " overlaps " << describe(row[j]);
            }
            // Level failed stops the director, and the next kind must open on a running one.
            engine::Director::getInstance()->resume();
        }
    }
}

// Today's bonus claimed: the next day's card under its stamp, saying what that day gives, whole on
// the card and clear of its name.
TEST_F(PopupTour, DailyBonusClaimedToday) {
    bonusTakenToday();
    // The day comes from the game's own clock, so the stored claim date agrees with what the game
    // takes as today.
    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    for (int next : {2, 7}) {
        game().setInt("BonusStoreDate", today.day);
        // Month and year are stored as in the C struct tm, months from 0 and years from 1900:
        // month 3 is written as 2, the year 2000 as 100.
        game().setInt("BonusStoreMonth", today.month - 1);
        game().setInt("BonusStoreYear", today.year - 1900);
        game().setInt("NextClaimNo", next);
        // The days before the next one are marked claimed: for next = 7 those are days 1 to 6. All
        // of this is stored before open(18) builds the bonus popup.
        for (int day = 1; day < next; ++day)
            game().setInt("DayClaimNo" + std::to_string(day), 1);
        open(18);
        game().run(2);
        keepShot(game(), "daily_bonus_claimed" + std::to_string(next) + ".png");
        engine::Node* card = shownNode("alert_daily_bonus_day" + std::to_string(next) + ".png");
        ASSERT_NE(card, nullptr);
        // The top quarter of this box is kept for the day's name: a card 200 high leaves its lower
        // 150 to the children.
        const engine::Rect whole = worldBox(card);
        // the stand-in's name takes the card's top quarter
        const engine::Rect name(whole.getMinX(), whole.getMaxY() - whole.size.height / 4, whole.size.width,
                                whole.size.height / 4);
        std::vector<Box> says;
        // Direct children only. Picture name and text are joined so that a failure can name either
        // sort of child.
        for (engine::Node* child : card->getChildren())
            says.push_back({child->getPictureName() + child->getDescriptionText(), worldBox(child)});
        // The card must carry two things. Fewer would let the checks below pass with part of the
        // bonus not shown.
        ASSERT_EQ(says.size(), 2u);
        for (size_t i = 0; i < says.size(); ++i) {
            EXPECT_TRUE(whole.containsPoint({says[i].rect.getMinX(), says[i].rect.getMinY()}) &&
                        whole.containsPoint({says[i].rect.getMaxX(), says[i].rect.getMaxY()}))
                << describe(says[i]) << " sticks out of the card";
            EXPECT_FALSE(overlap(says[i].rect, name)) << describe(says[i]) << " covers the day's name";
            for (size_t j = i + 1; j < says.size(); ++j)
                EXPECT_FALSE(overlap(says[i].rect, says[j].rect))
                    << describe(says[i]) << " overlaps " << describe(says[j]);
        }
    }
}
