#pragma once
// The level-start page: the stars of the stages won, the key's stage, the stage's goal board, the
// three booster slots (at most one chosen, mirrored in the saved "WhichBooster"), the kitchen
// upgrade button and the play button.

#include <string>

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelStartPage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    // [1..3]: stage, or BoosterKind
    engine::Sprite* StageStars[4] = {};
    engine::Sprite* KeyIcon = nullptr;
    engine::Sprite* BoosterSlots[4] = {};
    engine::Sprite* BoosterLocks[4] = {};
    engine::Sprite* BoosterCountBoxes[4] = {};
    engine::Label* BoosterCountLabels[4] = {};
    engine::Sprite* BoosterChosenMarks[4] = {};
    std::string BoosterTexts[4];
    engine::Sprite* BoosterNotes[4] = {};
    engine::Label* BoosterNoteLabels[4] = {};
    engine::Sprite* UpgradeButton = nullptr;
    engine::Sprite* PlayButton = nullptr;
    int BoosterChosen = 0;
    int LastChosenBooster = 0;
    int BoosterChoiceCount = 0;

private:
    void chooseBooster(AllAlert& alert, int slot);
    bool leaving_ = false;  // the scene is being replaced: a quick second tap must not do it again
};
