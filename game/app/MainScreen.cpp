/*
 * Wraps the layer in a fresh scene and hangs one background sprite on it, placed by design
 * coordinates multiplied by the screen's scales.
 */
#include "game/app/MainScreen.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"

engine::Scene* MainScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(MainScreen::create());
    return scene;
}

MainScreen* MainScreen::create() {
    return engine::createAutoreleased<MainScreen>();
}

bool MainScreen::init() {
    // The base layer comes first: if it fails, no child is added.
    if (!Layer::init()) return false;
    engine::Sprite* background = engine::Sprite::create("splash_bg.png");
    background->setPosition(engine::Vec2(512 * scaleX, 384 * scaleY));
    addChild(background, 0);
    return true;
}
