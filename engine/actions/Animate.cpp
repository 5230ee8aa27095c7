/*
 * Steps a sprite through a list of picture files, with the list, delay and loop count held by an
 * Animation that Animate objects share and retain. A start notes the sprite's current picture,
 * each update turns progress into a frame index, and stop may put the noted picture back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops) {
    frames_ = frames;
    for (const std::string& file : frames_)
        keepPicture(file);
    delay_ = delayPerUnit;
    loops_ = std::max(1u, loops);
    return true;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    frames_.push_back(file);
    keepPicture(file);
}

void Animation::keepPicture(const std::string& file) {
    if (TextureCache* cache = Director::getInstance()->getTextureCache())
        pictures_.emplace_back(cache->addImage(file));
}

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    animation_->retain();
    // The duration is read once here, so a delay or loop count changed later does not reach this
    // action, while a clone made afterwards reads it anew.
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

Animate* Animate::clone() const {
    return create(animation_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update after each start sets a picture.
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->getPictureName();
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && !original_.empty())
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    // Frame k shows from k * delay; the last frame stays at the end.
    double units = static_cast<double>(t) * frames.size() * animation_->getLoops();
    // With 3 frames and 2 loops, t = 0.5 gives 3 units and index 0, the start of the second loop.
    // The small addend keeps a product just under a whole number from showing the previous frame.
    auto index = static_cast<size_t>(std::floor(units + 1e-6)) % frames.size();
    // At t = 1 the modulo would wrap to frame 0.
    if (t >= 1.0f) index = frames.size() - 1;
    if (static_cast<int>(index) == shown_) return;
    shown_ = static_cast<int>(index);
    sprite->setTexture(frames[index]);
}

}  // namespace engine
