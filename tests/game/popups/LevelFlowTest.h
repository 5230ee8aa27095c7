#pragma once
// What the level-flow pages' tests share: the scene the page leads to, the host calls asked for,
// and the popup's nodes by picture.

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/popups/PopupTest.h"

class LevelFlowTest : public PopupTest {
protected:
    // The class of the running scene's first layer, "" for none.
    static std::string runningLayerClass() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return {};
        return scene->getChildren().front()->getClassName();
    }

    int hostCalls(const std::string& method) { return testsupport::HostCallCount(game(), method); }
    // The first node under `root` (itself included) that shows the picture.
    static engine::Node* findPicture(engine::Node* root, const std::string& picture) {
        return testsupport::Showing(root, picture);
    }
    static bool shown(const engine::Node* node) { return testsupport::IsShown(node); }
};
