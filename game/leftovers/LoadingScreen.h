#pragma once
// The intro that once stood before the title: the kitchen backdrop, the chef's loading animation and
// a timed run of jumps, taps and whooshes, then a fade to the title at 8.5 s. Nothing opens it now.
// It also carries the old screen template's arrows, sounds and particles, which nothing calls.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Node;
class Scene;
class Skeleton;
class Sprite;
class Touch;
}  // namespace engine

class LoadingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScreen* create();

    bool init() override;
    const char* getClassName() const override { return "LoadingScreen"; }

    // Starts the intro's three timelines: the skeleton, the sound run and the way to the title.
    void addSprites();
    void TouchStatus(bool enabled);

    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // Logs where the finger left the screen.
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // --- the screen template, called by nothing
    void TouchOff(float seconds);
    // 1 and 2 loop with no id kept: only 99 (every effect) stops them.
    void DelaySound(int kind);
    void DelayVocal(int kind);
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void soapSound(int kind);
    void ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int angle, int mode);
    void ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int angle, int mode);

private:
    void storeTouch(const std::vector<engine::Touch*>& touches);

    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Skeleton* skeleton = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
};
