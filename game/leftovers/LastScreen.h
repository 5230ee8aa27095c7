#pragma once
// The photo screen: the last snapshot of the game ("RenderedImage.jpg" in the writable folder) spins
// into a white frame under a title, with more games, home, share and rate buttons. Share snapshots
// this screen into that file and hands it to the host. Only the settings panel's camera opens it.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class RingAlert;

class LastScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LastScreen* create();

    LastScreen();
    bool init() override;
    const char* getClassName() const override { return "LastScreen"; }

    void addMenuItem();
    void CallIntertial(float dt);
    // Takes touches and the menu back once a popup over the screen has gone.
    void checkSchedule(float dt);
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void TouchStatus(bool enabled);

    void onMoreGame(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onFacebook(engine::Ref* sender);
    void onRate(engine::Ref* sender);
    // What a button does after its press: 1 more games, 2 home, 3 share, 4 rate.
    void DelayTask(int task);

    // Renders the scene without the buttons into "RenderedImage.jpg"; false when it was not written.
    bool GenerateImage();
    void enableShare(float dt);
    // The host's save of the picture; nothing starts it.
    void enableMenu2();
    void WaitToSaveFile(float dt);
    void addSprites() {}

    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

private:
    void press(engine::MenuItemImage* item, int task);
    void showSnapshot(engine::Sprite* photo);

    float sx = 0;
    float sy = 0;
    float S = 0;
    engine::Size visibleSize;
    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* photo = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* moreGamesItem = nullptr;
    engine::MenuItemImage* homeItem = nullptr;
    engine::MenuItemImage* rateItem = nullptr;
    engine::MenuItemImage* shareItem = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    // The dark overlay a key release put up; the next key release takes it down.
    engine::RefPtr<RingAlert> dimOverlay;
};
