#pragma once
// Plays Burger stages as a player does from the level map: the level-start popup's play button, the
// stage by the quick player, the level-done popup closed, and the map's offer of the next stage.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/map/LevelSelect.h"
#include "game/popups/OpenPopup.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/player/DumpView.h"
#include "tests/support/Probe.h"

namespace player {

struct StageOutcome {
    int level = 0, stage = 0;
    bool won = false;
    double gameSeconds = 0;
    // Textures made while the stage played (its note gone, no popup up, not yet judged): the stage
    // makes every picture it can show before that.
    size_t picturesMadeInPlay = 0;
};

// Whether thrown food fails the stage.
inline bool DustbinStage(int restaurant, int level, int stage) {
    const auto goal = StageGoalTable::find(restaurant, level, stage);
    for (int i = 0; goal && i < goal->conditionCount && i < 2; ++i)
        if (goal->conditions[i] == LevelCondition::Dustbin) return true;
    return false;
}

// Scene is the restaurant's layer class; `makePlayer(dustbinStage)` gives the kitchen player of
// one stage (on a dustbin stage thrown food fails it).
template <class Scene>
class Campaign {
public:
    // The player looks at the stage ten times a second.
    static constexpr int kFramesPerLook = 6;

    using MakePlayer = std::function<std::unique_ptr<KitchenPlayer>(bool dustbinStage)>;

    // Plays restaurant `restaurant` from its level `firstLevel`, stage 1.
    Campaign(headless::HeadlessGame& game, int restaurant, MakePlayer makePlayer, int firstLevel = 1)
        : game_(game), restaurant_(restaurant), makePlayer_(std::move(makePlayer)), next_{firstLevel, 1} {}

    // Plays from the running level map until `stages` stages have ended (won or lost) or the game
    // time runs out. `prepare` runs on each level-start popup, before its play button is tapped.
    void Play(int stages, double maxGameSeconds, const std::function<void()>& prepare = {}) {
        const double end = game_.elapsed() + maxGameSeconds;
        double idleSince = game_.elapsed();
        double stageStart = 0;
        std::unique_ptr<KitchenPlayer> player;
        int frame = 0;
        const engine::TextureCache& cache = *game_.director()->getTextureCache();
        size_t madeBefore = cache.madeCount();
        bool playingBefore = false;
        while (static_cast<int>(outcomes.size()) < stages && game_.elapsed() < end) {
            // what the last frame and the taps after it made, while the stage played all through
            const bool playing = Playing();
            if (playingBefore && playing) madeInPlay_ += cache.madeCount() - madeBefore;
            madeBefore = cache.madeCount();
            playingBefore = playing;
            step();
            if (frame++ % kFramesPerLook) continue;
            if (Scene* b = testsupport::RunningLayer<Scene>()) {
                if (b != stage_) {
                    stage_ = b;
                    recorded_ = false;
                    stageStart = game_.elapsed();
                    madeInPlay_ = 0;
                    player = makePlayer_(DustbinStage());
                }
                if (!IsPopupOpen(b)) {
                    // a broken condition's note: the player taps it away and the stage is lost
                    if (b->BlackScreen && b->BlackScreen->isVisible()) {
                        run(0.5);
                        testsupport::TapNode(game_, b->BlackScreen);
                        continue;
                    }
                    player->act();
                    continue;
                }
                // the stage's end: level done and failed close to the map, an offer is declined
                const auto kind = static_cast<AlertKind>(AlertNo);
                const bool end = kind == AlertKind::LevelDone || kind == AlertKind::LevelFailed;
                if (!end && kind != AlertKind::AddCustomers && kind != AlertKind::AddTime) continue;
                if (!end && watchVideos) {
                    // the offer's free answer: its video button, then the host reports the video
                    // watched: more customers or seconds
                    run(1.0);  // the page's opening
                    game_.tapSprite("alert_customer_add_button2.png");
                    game_.host("myCppFunction");
                    ++continues;
                    run(0.2);
                    continue;
                }
                if (end && !recorded_) {
                    recorded_ = true;
                    const bool won = kind == AlertKind::LevelDone;
                    outcomes.push_back(
                        {LevelNumber, SubLevelNumber, won, game_.elapsed() - stageStart, madeInPlay_});
                    if (won) {
                        losses_ = 0;
                        next_.stage += 1;
                        if (next_.stage > 3) next_ = {next_.level + 1, 1};
                    } else if (++losses_ >= 3) {
                        return;  // a stage the player cannot win: a finding, not a retry loop
                    }
                }
                run(1.0);  // the page's opening
                // a mystery box on the level-done page is opened first
                if (game_.tapSprite("alert_mystery_box_button.png")) run(0.5);
                game_.tapSprite("alert_close.png");
                run(0.6);
                continue;
            }
            player.reset();
            stage_ = nullptr;
            LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
            if (!map) continue;
            if (IsPopupOpen(map)) {
                idleSince = game_.elapsed();
                run(1.0);  // the page's opening
                if (AlertNo == static_cast<int>(AlertKind::LevelStart) && LevelNumber == next_.level &&
                    SubLevelNumber == next_.stage) {
                    if (prepare) prepare();
                    game_.tapSprite("alert_start_button3.png");
                } else {
                    game_.tapSprite("alert_close.png");
                }
                run(0.6);
                continue;
            }
            // nothing offered that is next in order: the next level's button
            if (game_.elapsed() - idleSince > 2 && next_.level <= kRestaurantLevels[restaurant_].count) {
                idleSince = game_.elapsed();
                testsupport::TapNode(game_, map->LevelButton[ToGlobalLevel(restaurant_, next_.level)]);
            }
        }
    }

    std::vector<StageOutcome> outcomes;
    // Called after every frame the run steps, its waits' frames too: a test's look at each frame.
    std::function<void()> everyFrame;
    // Continue offers are answered with a video (a stage makes one offer); else declined.
    bool watchVideos = false;
    int continues = 0;

private:
    void step() {
        game_.step();
        if (everyFrame) everyFrame();
    }
    // The host's whole frames covering the seconds, one by one when each is looked at.
    void run(double seconds) {
        if (!everyFrame) return game_.run(seconds);
        for (long i = std::lround(seconds * 60); i > 0; --i)
            step();
    }

    // The stage plays: its goal note has closed, it is not judged yet, and no popup stands over it.
    static bool Playing() {
        const Scene* b = testsupport::RunningLayer<Scene>();
        return b && isOneTime && !isLevelDone && !isLevelFail && !IsPopupOpen(b);
    }

    bool DustbinStage() const { return player::DustbinStage(restaurant_, LevelNumber, SubLevelNumber); }

    headless::HeadlessGame& game_;
    int restaurant_;
    MakePlayer makePlayer_;
    struct Stage {
        int level, stage;
    } next_;
    int losses_ = 0;  // of the stage being played
    size_t madeInPlay_ = 0;
    const Scene* stage_ = nullptr;
    bool recorded_ = false;
};

}  // namespace player
