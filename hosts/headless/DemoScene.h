#pragma once
// A small scene that exercises the engine when no game is linked: pictures, a label, a button
// that counts taps, a moving sprite and a per-frame schedule.

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace headless {

class DemoScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoScene* create();
    bool init() override;
    const char* getClassName() const override { return "DemoScene"; }

    int taps() const { return taps_; }

private:
    void tick(float dt);

    engine::Label* counter_ = nullptr;
    int taps_ = 0;
    float seconds_ = 0;
};

}  // namespace headless
