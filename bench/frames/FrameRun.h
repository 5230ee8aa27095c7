#pragma once
// Real game frames through the headless game, one at a time: a stage reaches its start untimed, then
// plays frames as the player would (taps and the back key land in the frame that follows them), and
// every frame's update is timed. A stage is one `FrameStage` object in a file of this folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessGame.h"

namespace framebench {

// What a stage's frames cost: wall time per frame, in nanoseconds, split into the frames that build
// a scene or a popup and the steady ones.
struct FrameTimes {
    std::vector<int64_t> steady;
    std::vector<int64_t> building;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

class FrameRun {
public:
    explicit FrameRun(headless::HeadlessGame& game) : game_(game) {}

    headless::HeadlessGame& game() { return game_; }

    // One timed frame: the input first (as the host hands it over at the start of a frame), then the
    // game's step. `builds` marks a frame whose input opens a popup; a frame that changes the running
    // scene counts as building by itself.
    void frame(const std::function<void()>& input = {}, bool builds = false);
    void frames(int count);
    void seconds(double gameSeconds) { frames(static_cast<int>(gameSeconds * 60 + 0.5)); }

    // Taps the centre of the topmost visible node showing the picture in the next frame; a stage that
    // cannot find it is broken, and the run says so.
    void tapSprite(const std::string& picture, bool builds = false);
    void keyBack();
    // Whether a visible node shows the picture now (untimed): for a stage to check it is where it
    // thinks it is.
    bool showing(const std::string& picture) const;
    // Ends the bench with a message when the stage is not where it thinks it is.
    void require(bool where, const char* what) const;

    const FrameTimes& times() const { return times_; }

private:
    headless::HeadlessGame& game_;
    FrameTimes times_;
};

// A stage of the bench: the game's options, the untimed way to its start, and the frames it plays.
struct FrameStage {
    FrameStage(std::string name, std::function<void(headless::HeadlessGame&)> enter,
               std::function<void(FrameRun&)> play);
    std::string name;
    std::function<void(headless::HeadlessGame&)> enter;
    std::function<void(FrameRun&)> play;
};

// Every stage of the bench's files, in the order they were made.
const std::vector<const FrameStage*>& stages();

}  // namespace framebench
