// Served and thrown food flies over the whole kitchen: each flying sprite, and each part it carries,
// has its global z, and the engine draws all of it after every node of the kitchen it does not lift
// (a served dish hangs on its customer's order board, which stands under the stations), and under the
// tutorial's and the broken condition's notes where they show.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/popups/AlertKind.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "hosts/headless/SceneDump.h"
#include "tests/game/restaurants/RestaurantFixture.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/DonutPlayer.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"
#include "tests/game/restaurants/player/SteakPlayer.h"

namespace {

using engine::Node;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A sprite by the start of its picture's name, and the global z it is drawn at.
struct Part {
    const char* picture;
    float globalZ;
};
// A flying sprite and the parts it carries, on it or on them.
struct Flight {
    Part sprite;
    std::vector<Part> parts = {};
};

// A node by its picture, else its class and text.
std::string Describe(const Node* node) {
    const std::string picture = node->getPictureName();
    if (!picture.empty()) return picture;
    const std::string text = node->getDescriptionText();
    return std::string(node->getClassName()) + (text.empty() ? "" : " \"" + text + "\"");
}

const Part* Matching(std::span<const Part> parts, const std::string& picture) {
    for (const Part& p : parts)
        if (StartsWith(picture, p.picture)) return &p;
    return nullptr;
}

// Looks at the food in the air frame after frame: keeps the first thing found wrong with each
// flying picture, and the flights seen drawn.
class FlightCheck {
public:
    // The kitchen is the stage's layer as it opened: its stations, counter, customers and header,
    // without the hint and fail notes and the popups over it.
    FlightCheck(const RestaurantFrame* stage, std::vector<Flight> flights) : flights_(std::move(flights)) {
        Node* notes[] = {stage->TutorialHighlight, stage->TutorialNote, stage->BlackScreen, stage->FailNote};
        const std::function<void(Node*, std::set<const Node*>&)> add = [&](Node* node,
                                                                           std::set<const Node*>& into) {
            if (&into == &kitchen_ &&
                (std::find(std::begin(notes), std::end(notes), node) != std::end(notes) ||
                 node->getTag() == AlertTag))
                return;
            into.insert(node);
            held_.emplace_back(node);  // no node made later takes its place
            for (Node* child : node->getChildren())
                add(child, into);
        };
        add(const_cast<RestaurantFrame*>(stage), kitchen_);
        for (Node* note : notes)
            add(note, notes_);
    }

    // `flying`: the food in the air in the frame just stepped.
    void Look(const std::vector<Node*>& flying) {
        if (flying.empty()) return;
        const std::vector<Node*> drawn =
            headless::nodesDrawn(engine::Director::getInstance()->getRunningScene());
        // the last node of the kitchen drawn, and the flights' nodes drawn, by their places
        int lastKitchen = -1, firstNote = static_cast<int>(drawn.size());
        std::vector<std::pair<int, const Node*>> inFlight;
        std::set<const Node*> rootsDrawn;
        for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
            const Node* root = nullptr;
            for (const Node* n = drawn[i]; n && !root; n = n->getParent())
                if (std::find(flying.begin(), flying.end(), n) != flying.end()) root = n;
            if (root) {
                inFlight.push_back({i, drawn[i]});
                if (root == drawn[i]) rootsDrawn.insert(root);
            } else if (kitchen_.count(drawn[i])) {
                lastKitchen = i;
            } else if (notes_.count(drawn[i])) {
                firstNote = std::min(firstNote, i);
            }
        }
        for (const auto& [i, node] : inFlight) {
            if (i < lastKitchen)
                Note("order " + Describe(node), Describe(node) + " in flight is drawn before " +
                                                    Describe(drawn[lastKitchen]) + " of the kitchen");
            if (i > firstNote)
                Note("note " + Describe(node), Describe(node) + " in flight is drawn over " +
                                                   Describe(drawn[firstNote]) + " of a note");
        }
        for (const Node* root : flying) {
            const std::string picture = root->getPictureName();
            const Flight* flight = nullptr;
            for (const Flight& f : flights_)
                if (StartsWith(picture, f.sprite.picture)) flight = &f;
            if (!flight) {
                Note("unknown " + picture, "an unknown flight " + picture);
                continue;
            }
            if (rootsDrawn.count(root)) seen.insert(flight->sprite.picture);
            ExpectZ(root, flight->sprite, "");
            ExpectParts(root, *flight);
        }
    }

    // What was found wrong, in the order found.
    std::vector<std::string> problems;
    // The flights (their pictures' starts) seen drawn.
    std::set<std::string> seen;

    bool SawAll() const {
        for (const Flight& f : flights_)
            if (!seen.count(f.sprite.picture)) return false;
        return true;
    }
    void ExpectSawAll() const {
        for (const Flight& f : flights_)
            EXPECT_TRUE(seen.count(f.sprite.picture)) << "no " << f.sprite.picture << "* seen in flight";
        for (const std::string& p : problems)
            ADD_FAILURE() << p;
    }

private:
    void ExpectParts(const Node* node, const Flight& flight) {
        for (const Node* child : node->getChildren()) {
            const std::string picture = child->getPictureName();
            if (const Part* part = Matching(flight.parts, picture))
                ExpectZ(child, *part, " carried by " + node->getPictureName());
            else
                Note("part " + picture,
                     picture + " carried by " + node->getPictureName() + " is no part of it");
            ExpectParts(child, flight);
        }
    }
    void ExpectZ(const Node* node, const Part& part, const std::string& where) {
        if (node->getGlobalZOrder() == part.globalZ) return;
        Note("z " + node->getPictureName(), node->getPictureName() + where + ": global z " +
                                                testing::PrintToString(node->getGlobalZOrder()) + ", not " +
                                                testing::PrintToString(part.globalZ));
    }
    void Note(const std::string& key, const std::string& problem) {
        if (noted_.insert(key).second) problems.push_back(problem);
    }

    std::vector<Flight> flights_;
    std::set<const Node*> kitchen_;
    std::set<const Node*> notes_;  // the hint and fail notes, which stand over the flights
    std::vector<engine::RefPtr<Node>> held_;
    std::set<std::string> noted_;
};

using MakePlayer = std::function<std::unique_ptr<player::KitchenPlayer>(bool dustbinStage)>;

template <class Player>
MakePlayer Plays(headless::HeadlessGame& game) {
    return [&game](bool dustbin) { return std::make_unique<Player>(game, dustbin); };
}

class FlightDrawOrderTest : public StageTest {
protected:
    // The served dishes and drinks in the air: what hangs on an order board beside its own icons,
    // ticks, patience bar and like.
    static std::vector<Node*> ServedFlights(const RestaurantFrame* frame) {
        std::vector<Node*> flying;
        const CustomerLine& line = frame->Customers;
        for (int c = 1; c <= line.Count(); ++c) {
            if (!line.OrderBoard[c]) continue;
            for (Node* child : line.OrderBoard[c]->getChildren()) {
                bool own = child == static_cast<Node*>(line.PatienceBar[c]) || child == line.LikeIcon[c];
                for (int j = 1; j <= 3; ++j)
                    own = own || child == line.OrderIcon[c][j] || child == line.ServedTick[c][j];
                if (!own) flying.push_back(child);
            }
        }
        return flying;
    }

    void tap(const Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    // Food ready to be thrown, and the taps on it that throw it.
    struct Ready {
        const Node* food;
        int taps;
    };
    // Taps made on the stage's own kitchen `Scene`.
    template <class Scene, class Taps>
    static std::function<Ready(RestaurantFrame*)> In(Taps taps) {
        return [taps](RestaurantFrame* stage) { return taps(static_cast<Scene*>(stage)); };
    }
    // Raw food from `tray` left to burn in its slot `food`: a tap throws it.
    Ready Burnt(const Node* tray, const Node* food) {
        tap(tray);
        EXPECT_TRUE(runUntil([&] { return food->getName() == "TikkiBurn"; }, 15)) << "never burnt";
        return {food, 1};
    }
    // Food from `tray` on `plate`, cooked first where it cooks in the slot `food`: a double tap throws
    // it.
    Ready OnPlate(const Node* tray, const Node* plate, const Node* food = nullptr) {
        tap(tray);
        if (food) {
            EXPECT_TRUE(runUntil([&] { return food->getName() == "TikkiCooked"; }, 1)) << "never cooked";
            tap(food);
        }
        EXPECT_TRUE(runUntil([&] { return plate->isVisible(); }, 1)) << "nothing on the plate";
        game().run(0.3);  // put down
        return {plate, 2};
    }
};

// In each restaurant's first stage (and the first stages of the fries and the ice cream), played by
// the quick player, every served drink and dish flies over the kitchen.
TEST_F(FlightDrawOrderTest, ServedFoodFliesOverTheKitchen) {
    testsupport::TakeTodaysBonus(game());
    // each kitchen's flights: its dishes on their plates (or bowls) and its drinks
    const Flight burger[] = {{{"burger_plate.png", 1}, {{"jumbo_", 1}}}, {{"glass_", 1}}};
    const Flight steak[] = {{{"steak_plate_", 1}, {{"jumbo_steak", 1}}}, {{"jumbo_steak_glass_", 1}}};
    const Flight donut[] = {{{"donut_plate.png", 1}, {{"normal_", 1}}}, {{"juice_", 1}}};
    const Flight hotdog[] = {
        {{"hotdog_move_plate_", 1}, {{"jumbo_", 1}}}, {{"hotdog_tea_cup_", 1}}, {{"hotdog_fries_", 1}}};
    const Flight sandwich[] = {
        {{"sandwich_move_plate_", 1}, {{"sandwich_fry_", 1}, {"sandwich_decoration", 2}}},
        {{"sandwich_coffee_cup_", 1}},
        {{"ice_bowl_", 1}, {{"ice_decoration", 1}}}};
    struct Case {
        int restaurant, level;
        MakePlayer player;
        std::span<const Flight> flights;  // every one is seen in the air
    };
    const Case cases[] = {
        {1, 1, Plays<player::BurgerPlayer>(game()), burger},
        {2, 1, Plays<player::SteakPlayer>(game()), steak},
        {3, 1, Plays<player::DonutPlayer>(game()), donut},
        {4, 1, Plays<player::HotdogPlayer>(game()), std::span(hotdog).first(2)},
        {4, 18, Plays<player::HotdogPlayer>(game()), hotdog},  // the fries from their first level
        {5, 1, Plays<player::SandwichPlayer>(game()), std::span(sandwich).first(2)},
        {5, 4, Plays<player::SandwichPlayer>(game()), sandwich},  // the ice cream from its first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "restaurant " << c.restaurant << ", level " << c.level << " stage 1");
        if (c.level > 1) {
            ASSERT_TRUE(game().reachLevel(ToGlobalLevel(c.restaurant, c.level)));
        }
        isOneTime = false;
        const RestaurantFrame* opened = openStage(c.restaurant, c.level, 1);
        ASSERT_NE(opened, nullptr);
        const auto kitchen = c.player(player::DustbinStage(c.restaurant, c.level, 1));
        FlightCheck check(opened, {c.flights.begin(), c.flights.end()});
        // the player looks ten times a second; each frame is looked at for flights
        for (int f = 0; f < 60 * 300 && !check.SawAll(); ++f) {
            game().step();
            RestaurantFrame* stage = runningFrame();
            ASSERT_NE(stage, nullptr);
            check.Look(ServedFlights(stage));
            if (f % player::Campaign<RestaurantFrame>::kFramesPerLook == 0 && !stage->AlertUp())
                kitchen->act();
        }
        check.ExpectSawAll();
    }
}

// Food thrown into the dustbin, from a plate or bowl by a double tap or burnt from its cooker by one
// tap, flies over the kitchen. The stages run with Instant Cook, so that a plate is filled and
// emptied before the first customer waits for what it holds.
TEST_F(FlightDrawOrderTest, ThrownFoodFliesOverTheKitchen) {
    for (const char* key : {"isHintDone", "isTomatoHintDone", "isHintDone1", "isLimeHintDone", "isHintDone2",
                            "isCreamHintDone", "isHintDone3", "isMayonnaiseHintDone", "isFriesHintDone",
                            "isHintDone4", "isICHintDone", "isSauceHintDone"})
        game().setBool(key, true);
    game().setInt("BoosterNo3", 10);
    struct Case {
        const char* food;
        int restaurant, level;
        Flight flight;
        std::function<Ready(RestaurantFrame*)> ready;  // the taps up to the throw's
    };
    const Case cases[] = {
        Case("a bun", 1, 1, Flight{{"jumbo_thumb_burger", 1}},
             In<Burger>([&](Burger* b) { return OnPlate(b->BunStation, b->PlateBun[1]); })),
        Case("a burnt patty", 1, 1, Flight{{"burger_dustbin_tikki_", 1}},
             In<Burger>([&](Burger* b) { return Burnt(b->PattyStation, b->FryPatty[1]); })),
        Case("a steak", 2, 1, Flight{{"jumbo_steak_", 1}},
             In<Steak>([&](Steak* s) { return OnPlate(s->SteakBox, s->Plates[1], s->GrillSteaks[1]); })),
        Case("a burnt steak", 2, 1, Flight{{"steak_cutlet_", 1}},
             In<Steak>([&](Steak* s) { return Burnt(s->SteakBox, s->GrillSteaks[1]); })),
        Case("a donut", 3, 1, Flight{{"normal_", 1}},
             In<Donut>([&](Donut* d) { return OnPlate(d->DonutTray, d->Plates[1], d->FryerDonuts[1]); })),
        Case("a burnt donut", 3, 1, Flight{{"donut", 1}},
             In<Donut>([&](Donut* d) { return Burnt(d->DonutTray, d->FryerDonuts[1]); })),
        Case("a hot dog bun", 4, 1, Flight{{"jumbo_hotdog_", 2}},
             In<Hotdog>([&](Hotdog* h) { return OnPlate(h->BunTray, h->BunSlots[1]); })),
        Case("a burnt sausage", 4, 1, Flight{{"hotdog_fry_sausage_", 1}},
             In<Hotdog>([&](Hotdog* h) { return Burnt(h->SausageTray, h->FryerSausages[1]); })),
        Case("a sandwich", 5, 4, Flight{{"sandwich_fry_", 1}, {{"sandwich_decoration", 2}}},
             In<Sandwich>([&](Sandwich* s) {
                 return OnPlate(s->breadStack, s->plateSandwich[1], s->rawSandwich[1]);
             })),
        Case("an ice cream", 5, 4, Flight{{"ice_bowl_", 1}, {{"ice_decoration", 2}}},
             In<Sandwich>([&](Sandwich* s) { return OnPlate(s->iceLiquid, s->iceBowl[1]); })),
        Case("a burnt sandwich", 5, 4, Flight{{"sandwich_fry_", 1}},
             In<Sandwich>([&](Sandwich* s) { return Burnt(s->breadStack, s->rawSandwich[1]); })),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        if (c.level > 1) {
            ASSERT_TRUE(game().reachLevel(ToGlobalLevel(c.restaurant, c.level)));
        }
        isOneTime = false;
        RestaurantFrame* stage = openStage(c.restaurant, c.level, 1, 3);
        ASSERT_NE(stage, nullptr);
        stepToStart();
        game().step();
        ASSERT_TRUE(stage->isInstantCook);
        FlightCheck check(stage, {c.flight});
        const Ready ready = c.ready(stage);
        const std::vector<Node*> before = stage->getChildren();
        for (int t = 1; t <= ready.taps; ++t) {
            if (t > 1) game().run(0.2);
            tap(ready.food);
        }
        // what the throw added to the layer, held until it has gone
        std::vector<Node*> thrown;
        for (Node* child : stage->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end() &&
                StartsWith(child->getPictureName(), c.flight.sprite.picture))
                thrown.push_back(child);
        ASSERT_EQ(thrown.size(), 1u) << "nothing or more than one thrown";
        const engine::RefPtr<Node> held(thrown[0]);
        for (int f = 0; f < 60 && held->getParent(); ++f) {
            check.Look(thrown);
            game().step();
        }
        EXPECT_EQ(held->getParent(), nullptr) << "still in the air";
        check.ExpectSawAll();
    }
}

}  // namespace
