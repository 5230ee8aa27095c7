#pragma once
// Frame animation: a sprite shows a list of pictures in turn, a fixed delay per frame.

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops = 1);
    bool init(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops);
    void addSpriteFrameWithFile(const std::string& file);
    void setDelayPerUnit(float delay) { delay_ = delay; }
    void setLoops(unsigned loops) { loops_ = loops; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

    const std::vector<std::string>& frames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    bool getRestoreOriginalFrame() const { return restore_; }
    double getDuration() const { return static_cast<double>(delay_) * frames_.size() * loops_; }

private:
    // Makes the frame's picture now and keeps it: an animation made with its node shows no picture
    // for the first time while it plays.
    void keepPicture(const std::string& file);

    std::vector<std::string> frames_;
    std::vector<RefPtr<Texture>> pictures_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animation* animation_ = nullptr;
    std::string original_;
    int shown_ = -1;
};

}  // namespace engine
