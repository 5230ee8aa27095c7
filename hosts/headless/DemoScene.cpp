/*
 * Builds a scene from a layout drawn for 1024 by 768 and scaled to the visible size. createScene()
 * wraps the layer in a scene, and init() adds the children and starts the timer. After that the
 * button's callback and tick() change the counters.
 */
#include "hosts/headless/DemoScene.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace headless {

using namespace engine;

Scene* DemoScene::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(DemoScene::create());
    return scene;
}

DemoScene* DemoScene::create() {
    return createAutoreleased<DemoScene>();
}

bool DemoScene::init() {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    // Each axis has its own scale: a visible size of 2048 x 768 gives 2 and 1, so the background's
    // centre goes to (1024, 384).
    float sx = visible.width / 1024, sy = visible.height / 768;

    Sprite* background = Sprite::create("Demo/background.png");
    background->setPosition(Vec2(512 * sx, 384 * sy));
    addChild(background, -1, "background");

    Sprite* walker = Sprite::create("Demo/walker.png");
    walker->setPosition(Vec2(100 * sx, 200 * sy));
    addChild(walker, 1, "walker");
    // The two moves cancel out, so each four-second round starts from the same place and the
    // sprite does not drift.
    walker->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(2, Vec2(600 * sx, 0)), MoveBy::create(2, Vec2(-600 * sx, 0)), nullptr)));

    counter_ = Label::createWithTTF("taps: 0", "Arial_Rounded_MT_Bold.ttf", 32);
    counter_->setPosition(Vec2(512 * sx, 700 * sy));
    addChild(counter_, 2, "counter");

    // The callback captures this layer, which also holds the menu with the button in it.
    auto* button = MenuItemImage::create("Demo/button.png", "Demo/button_pressed.png", [this](Ref*) {
        ++taps_;
        counter_->setString("taps: " + std::to_string(taps_));
        log("demo: tapped %d", taps_);
    });
    button->setPosition(Vec2(0, -100 * sy));
    Menu* menu = Menu::create(button, nullptr);
    addChild(menu, 3, "menu");

    schedule(&DemoScene::tick, 1.0f);
    return true;
}

// Adds the time it is handed instead of counting calls, so a late call still keeps the sum right.
void DemoScene::tick(float dt) {
    seconds_ += dt;
    log("demo: %.0f s", seconds_);
}

}  // namespace headless
