#pragma once
// A corner menu that no screen shows: the menu button folds out home, sound and more apps; beside it
// a next button, a play/pause button and a camera that leads to the photo screen. It also carries a
// service, a repair and a mini-game popup over a dimmed screen, and celebration bursts, which
// nothing calls. The back key asks whether to leave the game.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class SettingPanel : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SettingPanel* create();

    bool init() override;
    const char* getClassName() const override { return "SettingPanel"; }

    void addMenuItem();
    // The sound button's picture and the volumes, from the saved "isSound".
    void SoundChecking();

    void onMenu(engine::Ref* sender);
    void onSound(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onMoreGame(engine::Ref* sender);
    void onNextLevel(engine::Ref* sender);
    void onCamera(engine::Ref* sender);
    void onPause(engine::Ref* sender);
    // The end of the menu button's pop: the buttons answer again.
    void enableMenu();
    void TouchStatus(bool enabled);

    virtual void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // --- called by nothing. The popups and the next button leave input off for the rest of the
    // scene: nothing closes them and nothing turns touches back on.
    void PushBtnshow();
    void RepairViewDone();
    void CrateServicePopup();
    void HaveUPlayMiniGame();
    void ViewDone();
    void OnlyNextBtn();
    void FullScreenPartical();
    void Next_Wait(int ignored);
    void soapSound(int kind);
    void SoundEnable() {}
    void ViewDonePopup() {}
    void changeSoundVarValue(float) {}

private:
    enum Guard { PopupGuard = 1, PanelGuard = 2, PauseGuard = 4 };
    // A call-back does nothing while one of its guards holds.
    bool guarded(int guards) const;
    bool isPaused() const;
    void openServicePopup(int kind);
    void popButton(engine::MenuItemImage* button);
    void setSoundPictures(bool on);

    bool menuOpen = false;
    float menuOffset = 0;
    engine::Vec2 touchPoint;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* menuButton = nullptr;
    engine::MenuItemImage* moreAppsButton = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* soundButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::MenuItemImage* cameraButton = nullptr;
    bool popupOpen = false;
    engine::Sprite* miniGameShade = nullptr;
    engine::Sprite* popupYes = nullptr;
    engine::Sprite* popupNo = nullptr;
    int popupKind = 0;
    engine::MenuItemImage* pauseButton = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
};
