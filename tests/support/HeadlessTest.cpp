/*
 * Launches a new headless game before each test, filling in the data folder and clock if the test
 * left them unset, and destroys it afterwards; freshScene steps that game, so it needs SetUp
 * first.
 */
#include "tests/support/HeadlessTest.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace testsupport {

void HeadlessTest::SetUp() {
    if (options.dataDir.empty()) options.dataDir = data.path();
    if (!options.now) options.now = 1767225600;  // 2026-01-01 00:00:00 UTC
    game_ = std::make_unique<headless::HeadlessGame>(options);
    game_->launch();
}

void HeadlessTest::TearDown() {
    game_.reset();
}

engine::Scene* HeadlessTest::freshScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    game_->step();
    return scene;
}

}  // namespace testsupport
