#pragma once
// Stands for a particle system made from a particle description (.plist): it lives for the file's
// "duration" (-1 = forever; 1 s when the file is absent) and then removes itself from its parent.
// Its particles show the picture its "textureFileName" names, through the texture cache like any
// sprite's (an absent picture is its stand-in); without one they are soft dots.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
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

    // The picture each particle shows; null: soft dots.
    void setTexture(Texture* texture) { texture_ = texture; }
    // The picture of a file, through the texture cache as a sprite's.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }

    // The "duration" of a property list's text; nothing when it has none.
    static bool parseDuration(const std::string& plist, float* duration);
    // The "textureFileName" of a property list's text; nothing when it has none, or when it is not
    // a plain name inside the asset folder.
    static bool parseTextureName(const std::string& plist, std::string* name);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "ParticleEffect"; }
    std::string getPictureName() const override { return file_; }

private:
    void finish(float dt);

    std::string file_;
    RefPtr<Texture> texture_;
    float duration_ = kDurationWithoutFile;
    bool active_ = true;
    bool autoRemoveOnFinish_ = true;
};

}  // namespace engine
