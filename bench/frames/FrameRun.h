#pragma once
// Real game frames through the headless game, one at a time: a stage reaches its start untimed, then
// plays frames as the player would (taps and the back key land in the frame that follows them), and
// every frame's update is timed, in wall time and in this thread's CPU time. The frames' input is
// kept, so that the same frames can be replayed into a new game with nothing between them: a
// player's look at the scene stays out of the replays, as do the caches it leaves cold. A stage is
// one `FrameStage` object in a file of this folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/headless/HeadlessGame.h"

namespace player {
class KitchenPlayer;
}

namespace framebench {

// What one frame was given: taps (design points) and the back key, and whether its input opens a
// popup.
struct FrameInput {
    std::vector<engine::Vec2> taps;
    bool back = false;
    bool builds = false;
};

// How a frame counts: one that builds a scene or a popup, one that first shows a picture (it made a
// texture), or a steady one.
enum class FrameKind { Steady, Building, FirstShow };

// What timing a frame costs the thread's CPU by itself: the reads of the thread's CPU clock are system
// calls (about a microsecond on a virtual machine, more than a whole idle frame of the game). The
// tenth percentile of many timings of nothing, which a few readings of no time at all cannot move;
// each frame's CPU time has it taken off.
int64_t clockCostNanoseconds();

// What a stage's frames cost, frame by frame, in nanoseconds; the CPU times without the clock's cost.
struct FrameTimes {
    std::vector<int64_t> wall, cpu;
    std::vector<FrameKind> kinds;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

class FrameRun {
public:
    explicit FrameRun(headless::HeadlessGame& game) : game_(game) {}

    headless::HeadlessGame& game() { return game_; }

    // One timed frame: the input first (as the host hands it over at the start of a frame), then the
    // game's step. The input gives its taps through tap() and keyBack(). `builds` marks a frame whose
    // input opens a popup; a frame that changes the running scene counts as building by itself.
    void frame(const std::function<void()>& input = {}, bool builds = false);
    void frames(int count);
    void seconds(double gameSeconds) { frames(static_cast<int>(gameSeconds * 60 + 0.5)); }
    // The frame's input, given again as it was kept.
    void replay(const FrameInput& input);

    // Inside a frame's input: a tap at a design point.
    void tap(float x, float y);
    // Taps the centre of the topmost visible node showing the picture in the next frame; a stage that
    // cannot find it is broken, and the run says so.
    void tapSprite(const std::string& picture, bool builds = false);
    void keyBack();
    // Whether a visible node shows the picture now (untimed): for a stage to check it is where it
    // thinks it is.
    bool showing(const std::string& picture) const;
    // Ends the bench with a message when the stage is not where it thinks it is.
    void require(bool where, const char* what) const;

    // Called at the start of each frame (before its input) and at its end (after the step), inside
    // its timing: the frame's index and whether it begins. For a count of single frames'
    // instructions; unset in a timed run.
    void aroundFrames(std::function<void(size_t frame, bool begins)> around) { around_ = std::move(around); }

    const FrameTimes& times() const { return times_; }
    const std::vector<FrameInput>& inputs() const { return inputs_; }

private:
    headless::HeadlessGame& game_;
    FrameTimes times_;
    std::vector<FrameInput> inputs_;
    FrameInput* current_ = nullptr;  // the input of the frame under way
    std::function<void(size_t, bool)> around_;
};

// The speed every stage must reach, in game seconds per second of its frames' least CPU time.
inline constexpr double kMinGameSpeed = 3000;

// A stage of the bench: the untimed way to its start, and the frames it plays. A restaurant's
// stage is played to its end and won (the bench checks it), and a replay must end it the same way.
// A stage that does little a frame may ask for more speed than the rest.
struct FrameStage {
    FrameStage(std::string name, std::function<void(headless::HeadlessGame&)> enter,
               std::function<void(FrameRun&)> play, bool restaurant = false, double minSpeed = kMinGameSpeed);
    std::string name;
    std::function<void(headless::HeadlessGame&)> enter;
    std::function<void(FrameRun&)> play;
    bool restaurant;
    double minSpeed;
};

// Every stage of the bench's files, in the order they were made.
const std::vector<const FrameStage*>& stages();

// A restaurant's stage from its level-start page, the whole kitchen bought, until its goal note has
// closed (untimed).
void EnterStage(headless::HeadlessGame& game, int restaurant, int level, int stage);

// Whether thrown food fails the stage.
bool DustbinStage(int restaurant, int level, int stage);

// The stage played to its end by a kitchen player, which looks at the scene every sixth frame
// (untimed) and taps what it planned in the frame after its look. Lost or unended, the bench stops.
void PlayToTheEnd(FrameRun& run, player::KitchenPlayer& player, double maxGameSeconds = 200);

// A restaurant's stage entered whole-kitchened from its level-start page and played to its end by
// the restaurant's kitchen player (Player, made with the game and whether thrown food fails).
template <class Player>
struct PlayedStage : FrameStage {
    PlayedStage(std::string name, int restaurant, int level, int stage)
        : FrameStage(
              std::move(name),
              [=](headless::HeadlessGame& game) { EnterStage(game, restaurant, level, stage); },
              [=](FrameRun& run) {
                  Player player(run.game(), DustbinStage(restaurant, level, stage));
                  PlayToTheEnd(run, player);
              },
              true) {}
};

}  // namespace framebench
