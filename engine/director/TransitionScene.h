#pragma once
// Scene changes that take time: the old scene gives way to the new one over a duration, and no
// input reaches either while it runs.

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    bool init(float duration, Scene* incoming);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* getClassName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    double progress() const;  // 0..1
    bool isFinished() const { return finished_; }
    // Ends the transition now: the new scene becomes the running one.
    void finish();

protected:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool init(float duration, Scene* scene, const Color3B& color);
    void visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
               Color3B parentColor) override;
    const char* getClassName() const override { return "TransitionFade"; }

private:
    Color3B color_;
};

class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    bool init(float duration, Scene* scene, bool backwards);
    void visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
               Color3B parentColor) override;
    const char* getClassName() const override { return "TransitionPageTurn"; }

private:
    bool backwards_ = false;
};

}  // namespace engine
