#include "bench/frames/FrameRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/SceneDump.h"

namespace framebench {

void FrameRun::frame(const std::function<void()>& input, bool builds) {
    engine::Director* director = game_.director();
    const engine::Scene* before = director->getRunningScene();
    const auto start = std::chrono::steady_clock::now();
    if (input) input();
    game_.step();
    const int64_t took =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count();
    const bool changedScene = director->getRunningScene() != before;
    (builds || changedScene ? times_.building : times_.steady).push_back(took);
    times_.gameSeconds += 1.0 / 60;
    times_.wallSeconds += took * 1e-9;
}

void FrameRun::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void FrameRun::tapSprite(const std::string& picture, bool builds) {
    // The search is the bench's own work, not the game's: it stays out of the timed frame.
    auto nodes = headless::nodesShowing(game_.director()->getRunningScene(), picture);
    require(!nodes.empty(), picture.c_str());
    const engine::Rect box = headless::worldBox(nodes.front());
    const float x = box.getMidX() * 1024 / game_.options().width;
    const float y = box.getMidY() * 768 / game_.options().height;
    frame([&] { game_.tap(x, y); }, builds);
}

void FrameRun::keyBack() {
    frame([&] { game_.keyBack(); });
}

bool FrameRun::showing(const std::string& picture) const {
    return !headless::nodesShowing(game_.director()->getRunningScene(), picture).empty();
}

void FrameRun::require(bool where, const char* what) const {
    if (where) return;
    std::fprintf(stderr, "frame bench: the stage has lost its way at %s\n", what);
    std::exit(1);
}

namespace {
std::vector<const FrameStage*>& registry() {
    static std::vector<const FrameStage*> all;
    return all;
}
}  // namespace

FrameStage::FrameStage(std::string name, std::function<void(headless::HeadlessGame&)> enter,
                       std::function<void(FrameRun&)> play)
    : name(std::move(name)), enter(std::move(enter)), play(std::move(play)) {
    registry().push_back(this);
}

const std::vector<const FrameStage*>& stages() {
    return registry();
}

}  // namespace framebench
