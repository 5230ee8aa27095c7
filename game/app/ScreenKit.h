#pragma once
// What every screen builds its buttons and input from: the title, the level map, the popups, the
// restaurants and the upgrade screens.
//
// The button idiom: a hit is the node's bounding box (in its parent's space) holding the point, a
// button acts only while it runs no action, and a pressed button bounces to 0.9 and back over 0.2 s.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace engine

// The point, in the node's parent's space, lies in the node's bounding box (never for no node).
bool IsHit(const engine::Node* node, engine::Vec2 point);
// Hit, shown and running no action.
bool IsIdleHit(const engine::Node* node, engine::Vec2 point);
void PressBounce(engine::Node* node);
// A button sound: once, pitch 1, pan 0, gain 1.
void PlayAlertSound(const char* file);

// Buttons of the pages that stand over a paused director (level failed, continue offers, pause).
// A press bounce started just before the director pauses again is frozen half-way; such a button
// must still answer, so a frozen bounce does not count as busy.
//
// Hit and shown, and running no action, or only actions that the paused director holds still.
bool IsPressableHit(const engine::Node* node, engine::Vec2 point);
// The press bounce from the button's rest scale, dropping a bounce the pause left frozen.
void RestartPressBounce(engine::Node* node);

// Buttons that can be greyed out: enabled at opacity 255, off at 254 with a greyed picture, and
// then deaf to taps.
//
// Enabled, hit, shown and running no action.
bool IsEnabledHit(const engine::Sprite* button, engine::Vec2 point);
void GreyButton(engine::Sprite* button, const char* picture);

// Starts the screen's all-at-once touch listener, calling its onTouchesBegan, onTouchesMoved and
// onTouchesEnded, in the order of the scene graph; the screen keeps the listener to switch it.
template <class Screen>
engine::EventListenerTouchAllAtOnce* WireTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [screen](const std::vector<engine::Touch*>& t, engine::Event* e) {
        screen->onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [screen](const std::vector<engine::Touch*>& t, engine::Event* e) {
        screen->onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [screen](const std::vector<engine::Touch*>& t, engine::Event* e) {
        screen->onTouchesEnded(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  screen);
    return listener;
}

// Starts the screen's key listener, calling its onKeyReleased (the back key).
template <class Screen>
void WireBackKey(Screen* screen) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](engine::EventKeyboard::KeyCode key, engine::Event* e) {
        screen->onKeyReleased(key, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                  screen);
}

// A new scene holding a new screen (a layer with a static create()): every screen's createScene.
template <class Screen>
engine::Scene* SceneWithScreen() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = Screen::create()) scene->addChild(layer);
    return scene;
}
