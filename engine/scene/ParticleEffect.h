#pragma once
// Stands for a particle system made from a particle description (.plist): it lives for the file's
// "duration" (-1 = forever; 1 s when the file is absent) and then removes itself from its parent.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ParticleEffect : public Node {
public:
    static constexpr float kDurationForever = -1;
    static constexpr float kDurationWithoutFile = 1;

    static ParticleEffect* create(const std::string& particleFile);
    using Node::init;
    bool init(const std::string& particleFile);

    // Seconds the effect runs, or kDurationForever.
    float getDuration() const { return duration_; }
    // True until the duration has run out (in a running scene) or the effect is stopped.
    bool isActive() const { return active_; }
    // Emits again from the start of its duration (a pour that starts and stops its stream).
    void resetSystem();
    // Stops emitting at once; the effect stays in its parent until reset or removed.
    void stopSystem();
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // The "duration" of a property list's text; nothing when it has none.
    static bool parseDuration(const std::string& plist, float* duration);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "ParticleEffect"; }
    std::string getPictureName() const override { return file_; }

private:
    void finish(float dt);

    std::string file_;
    float duration_ = kDurationWithoutFile;
    bool active_ = true;
    bool autoRemoveOnFinish_ = true;
};

}  // namespace engine
