// The players' view of the scene holds what the scene dump writes, node for node and field for
// field, on every kind of screen a campaign passes: the map and its popups, the fade into a kitchen,
// the goal note, the stage in play and its end.

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "hosts/headless/SceneDump.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/DonutPlayer.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"
#include "tests/game/restaurants/player/SteakPlayer.h"
#include "tests/support/Probe.h"
#include "tests/support/Sanitizer.h"

namespace {

using headless::ShownNode;

// Where the view's node first differs from the one the dump wrote, as the classes down to it and
// the field; empty when they hold the same.
std::string Difference(const ShownNode& v, const rapidjson::Value& d, const std::string& above) {
    const std::string path = above + "/" + v.className;
    const auto field = [&](const char* name) { return path + " " + name; };
    if (std::string(d["class"].GetString()) != v.className) return field("class");
    if (v.name != d["name"].GetString()) return field("name");
    if (v.tag != d["tag"].GetInt()) return field("tag");
    if (v.z != d["z"].GetInt()) return field("z");
    if (v.globalZ != (d.HasMember("globalZ") ? d["globalZ"].GetFloat() : 0.0f)) return field("globalZ");
    if (v.picture != d["picture"].GetString()) return field("picture");
    if (v.text != d["text"].GetString()) return field("text");
    if (v.visible != d["visible"].GetBool()) return field("visible");
    if (v.at.x != d["x"].GetFloat() || v.at.y != d["y"].GetFloat()) return field("x y");
    const auto& box = d["box"];
    if (v.box.origin.x != box[0].GetFloat() || v.box.origin.y != box[1].GetFloat() ||
        v.box.size.width != box[2].GetFloat() || v.box.size.height != box[3].GetFloat())
        return field("box");
    if (v.actions != d["actions"].GetUint()) return field("actions");
    const auto& children = d["children"].GetArray();
    if (v.children.size() != children.Size()) return field("children");
    for (size_t i = 0; i < v.children.size(); ++i)
        if (std::string at = Difference(v.children[i], children[i], path + "[" + std::to_string(i) + "]");
            !at.empty())
            return at;
    return {};
}

// Compares the view with the dump on every frame it is called for; keeps the first difference.
class ViewCheck {
public:
    explicit ViewCheck(headless::HeadlessGame& game) : game_(game) {}

    void operator()() {
        game_.viewScene(view_);
        rapidjson::Document dump;
        dump.Parse(game_.dump("scene").c_str());
        ASSERT_FALSE(dump.HasParseError());
        ++frames;
        const ShownNode* root = view_.root();
        if (dump["scene"].IsNull()) {
            if (root && difference.empty()) difference = "a scene where the dump has none";
            return;
        }
        if (!root) {
            if (difference.empty()) difference = "no scene where the dump has one";
            return;
        }
        if (player::IsClass(*root, "TransitionFade")) ++fades;
        if (std::string at = Difference(*root, dump["scene"], ""); !at.empty() && difference.empty())
            difference = "frame " + std::to_string(frames) + ": " + at;
    }

    int frames = 0, fades = 0;
    std::string difference;

private:
    headless::HeadlessGame& game_;
    // read frame after frame, as a player's is
    headless::SceneView view_;
};

class SceneViewTest : public player::CampaignTest {
protected:
    // Plays the first stage of `restaurant` from the map through its popups, the view compared with
    // the dump on every frame.
    template <class Scene, class Player>
    void firstStage(int restaurant) {
        SCOPED_TRACE(restaurant);
        if (restaurant > 1)
            player::ReachRestaurant(game(), kRestaurantLevels[restaurant].first, restaurant - 1);
        player::ShowMap(game());
        ViewCheck check(game());
        player::Campaign<Scene> campaign(
            game(), restaurant, [this](bool dustbin) { return std::make_unique<Player>(game(), dustbin); });
        // under the sanitizers every third frame, the fade's among them
        const int every = testsupport::kUnderSanitizer ? 3 : 1;
        int frame = 0;
        campaign.everyFrame = [&] {
            if (frame++ % every == 0) check();
        };
        campaign.Play(1, 400);
        EXPECT_EQ(check.difference, "");
        ASSERT_EQ(campaign.outcomes.size(), 1u);
        // the map's fade into the kitchen was among the frames compared
        EXPECT_GT(check.fades, 0);
        EXPECT_GT(check.frames, 60 * 20 / every);
    }
};

TEST_F(SceneViewTest, HoldsWhatTheDumpWritesThroughEachRestaurantsFirstStage) {
    testsupport::TakeTodaysBonus(game());
    const std::function<void()> firstStages[] = {
        [&] { firstStage<Sandwich, player::SandwichPlayer>(5); },
        [&] { firstStage<Burger, player::BurgerPlayer>(1); },
        [&] { firstStage<Steak, player::SteakPlayer>(2); },
        [&] { firstStage<Donut, player::DonutPlayer>(3); },
        [&] { firstStage<Hotdog, player::HotdogPlayer>(4); },
    };
    // Under the sanitizers the Sandwich's stage only: all five, every frame, are the release build's.
    for (const auto& play : std::span(firstStages).first(testsupport::kUnderSanitizer ? 1 : 5))
        play();
}

}  // namespace
