#pragma once
// Plays Burger stages as a player does from the level map: the level-start popup's play button, the
// stage by the quick player, the level-done popup closed, and the map's offer of the next stage.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/map/LevelSelect.h"
#include "game/popups/OpenPopup.h"
#include "game/restaurants/burger/Burger.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/BurgerPlayer.h"
#include "tests/support/Probe.h"

namespace burgerplayer {

struct StageOutcome {
    int level = 0, stage = 0;
    bool won = false;
    double gameSeconds = 0;
};

class Campaign {
public:
    // The player looks at the stage ten times a second.
    static constexpr int kFramesPerLook = 6;

    explicit Campaign(headless::HeadlessGame& game) : game_(game) {}

    // Plays from the running level map until `stages` stages have ended (won or lost) or the game
    // time runs out. `prepare` runs on each level-start popup, before its play button is tapped.
    void Play(int stages, double maxGameSeconds, const std::function<void()>& prepare = {}) {
        const double end = game_.elapsed() + maxGameSeconds;
        double idleSince = game_.elapsed();
        double stageStart = 0;
        std::unique_ptr<Player> player;
        int frame = 0;
        while (static_cast<int>(outcomes.size()) < stages && game_.elapsed() < end) {
            game_.step();
            if (frame++ % kFramesPerLook) continue;
            if (Burger* b = testsupport::RunningLayer<Burger>()) {
                if (b != stage_) {
                    stage_ = b;
                    recorded_ = false;
                    stageStart = game_.elapsed();
                    player = std::make_unique<Player>(game_, DustbinStage());
                }
                if (!IsPopupOpen(b)) {
                    player->act();
                    continue;
                }
                // the stage's end: level done and failed close to the map, an offer is declined
                const auto kind = static_cast<AlertKind>(AlertNo);
                const bool end = kind == AlertKind::LevelDone || kind == AlertKind::LevelFailed;
                if (!end && kind != AlertKind::AddCustomers && kind != AlertKind::AddTime) continue;
                if (end && !recorded_) {
                    recorded_ = true;
                    const bool won = kind == AlertKind::LevelDone;
                    outcomes.push_back({LevelNumber, SubLevelNumber, won, game_.elapsed() - stageStart});
                    if (won) {
                        next_.stage += 1;
                        if (next_.stage > 3) next_ = {next_.level + 1, 1};
                    } else if (++losses_ >= 3) {
                        return;  // a stage the player cannot win: a finding, not a retry loop
                    }
                }
                game_.run(1.0);  // the page's opening
                // a mystery box on the level-done page is opened first
                if (game_.tapSprite("alert_mystery_box_button.png")) game_.run(0.5);
                game_.tapSprite("alert_close.png");
                game_.run(0.6);
                continue;
            }
            player.reset();
            stage_ = nullptr;
            LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
            if (!map) continue;
            if (IsPopupOpen(map)) {
                idleSince = game_.elapsed();
                game_.run(1.0);  // the page's opening
                if (AlertNo == static_cast<int>(AlertKind::LevelStart) && LevelNumber == next_.level &&
                    SubLevelNumber == next_.stage) {
                    if (prepare) prepare();
                    game_.tapSprite("alert_start_button3.png");
                } else {
                    game_.tapSprite("alert_close.png");
                }
                game_.run(0.6);
                continue;
            }
            // nothing offered that is next in order: the next level's button
            if (game_.elapsed() - idleSince > 2 && next_.level <= 25) {
                idleSince = game_.elapsed();
                testsupport::TapNode(game_, map->LevelButton[next_.level]);
            }
        }
    }

    std::vector<StageOutcome> outcomes;

private:
    static bool DustbinStage() {
        const auto goal = StageGoalTable::find(1, LevelNumber, SubLevelNumber);
        for (int i = 0; goal && i < goal->conditionCount && i < 2; ++i)
            if (goal->conditions[i] == LevelCondition::Dustbin) return true;
        return false;
    }

    headless::HeadlessGame& game_;
    struct Stage {
        int level, stage;
    } next_{1, 1};
    int losses_ = 0;
    const Burger* stage_ = nullptr;
    bool recorded_ = false;
};

}  // namespace burgerplayer
