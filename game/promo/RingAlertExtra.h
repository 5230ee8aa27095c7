#pragma once
// The modal panel with several faces, chosen by AlertIndexEx when it is created: the exit confirmation,
// the social links, and the completion, level-done and loading-gate faces that no screen selects; a
// value that names no face closes it at once. It talks to its opener only through globals: RingIndex
// is RingClosed once it has gone.

#include <vector>

#include "engine/base/Geometry.h"
#include "game/promo/PromoModes.h"
#include "game/promo/PromoPopup.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Node;
class ProgressBar;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class RingAlertExtra : public PromoPopup {
public:
    static RingAlertExtra* create();
    // A scene holding a new panel; nothing opens the panel this way.
    static engine::Scene* createscene();

    RingAlertExtra();
    bool init() override;
    const char* getClassName() const override { return "RingAlertExtra"; }

    // Adds the exit face's buttons and starts its pop-in; nothing for the other faces.
    void addMenuItem();
    void checkSchedule(float dt);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // What a button does once its tap animation has run (tag 1 close, 2 resume, 3 more games,
    // 7 rate, 8..11 the social pages).
    void closeRingAlertDelay(int tag);
    // Removes the panel a moment after an exit decision.
    void someDelayToSet(float dt);

    // The completion panel's interstitial, alternating between the two networks.
    void loadAds();
    // One step of the loading gate's bar.
    void updateLines(float dt);

    // Members of the panel template that no screen calls.
    void onClose(engine::Ref* sender);
    void waitToAutoCloseAlert();
    void onShare(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onNextLevel(engine::Ref* sender);
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void DelaySound(int kind);
    void DelayTask(int kind);
    void onFeedBackSound();
    void changeTexture(int) {}
    void onMoreGameScroll(engine::Ref*) {}
    void onResume(engine::Ref*) {}
    void onSetting(engine::Ref*) {}
    void pauseScene() {}
    void updateCoins() {}

private:
    void buildExitFace();
    void buildSocialFace();
    void buildCompleteFace();
    void buildLevelDoneFace();
    void buildLoadingGate();
    void touchExitFace(engine::Vec2 point);
    void touchSocialFace(engine::Vec2 point);
    void touchCompleteFace(engine::Vec2 point);
    void moreGamesAction();

    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* confirmButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* linkButtons[4] = {};
    float loadingStopPercent = 40.0f;
    int loadingTicks = 0;
    engine::ProgressBar* loadingBar = nullptr;
    engine::Layer* loadingLayer = nullptr;
};
