#pragma once
// The task-done notice over the level map: the picture, stars and caption of the lowest task that
// has newly reached a goal. Its OK button asks the map for the task list, scrolled to that task.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

class AchievementDonePage : public AlertPage {
public:
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* ConfirmButton = nullptr;
    engine::Sprite* DonePicture = nullptr;
    engine::Sprite* DoneStars = nullptr;
    engine::ProgressBar* DoneBar = nullptr;
    engine::Label* DoneCaption = nullptr;  // what the task asks, as its row in the list says it
};
