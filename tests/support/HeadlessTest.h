#pragma once
// A test fixture that runs the headless host on an empty scene of its own (engine tests) or on the
// game (game tests), with a temporary data folder.

#include <gtest/gtest.h>

#include <memory>

#include "hosts/headless/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace engine {
class Scene;
}

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options used by SetUp; a test may change them in its constructor.
    headless::Options options;

    // Replaces the running scene with a new empty one and steps one frame so it runs.
    engine::Scene* freshScene();
    headless::HeadlessGame& game() { return *game_; }

    TempDir data;

private:
    std::unique_ptr<headless::HeadlessGame> game_;
};

}  // namespace testsupport
