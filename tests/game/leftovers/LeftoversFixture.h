#pragma once
// The effect unit on an empty scene of the running game: nodes added as the script's probes are,
// calls made as the script's call lines make them, and the sounds heard read back from the audio.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/leftovers/CommonEffects.h"
#include "tests/game/title/TitleProbe.h"
#include "tests/support/HeadlessTest.h"

namespace leftovertest {

using titletest::calls;
using titletest::logHas;

class LeftoversTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = freshScene();
        engine::Director::getInstance()->getAudio()->clearRecords();
        engine::Log::clear();
    }

    template <class T = engine::Node>
    T* probe(const std::string& name, const std::string& picture, float x, float y, int tag = -1) {
        EXPECT_TRUE(game().probe(name, picture, x, y, tag));
        return dynamic_cast<T*>(scene->getChildByName(name));
    }
    void call(const std::string& function, const std::vector<std::string>& args = {}) {
        EXPECT_EQ(game().call(function, args), "") << function;
    }

    std::vector<engine::Audio::Record> sounds(const std::string& call, const std::string& file = "") const {
        std::vector<engine::Audio::Record> out;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.call == call && (file.empty() || r.file == file)) out.push_back(r);
        return out;
    }
    size_t played(const std::string& file) const { return sounds("playEffect", file).size(); }
    // The looping effects still playing, by file, as the records tell it.
    std::multiset<std::string> loopsPlaying() const {
        std::vector<engine::Audio::Record> loops;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records()) {
            if (r.call == "playEffect" && r.loop) {
                loops.push_back(r);
            } else if (r.call == "stopEffect") {
                std::erase_if(loops, [&](const engine::Audio::Record& l) { return l.id == r.id; });
            } else if (r.call == "stopAllEffects" || r.call == "end") {
                loops.clear();
            }
        }
        std::multiset<std::string> out;
        for (const auto& l : loops)
            out.insert(l.file);
        return out;
    }
    size_t hostCalls(const std::string& method) { return calls(game(), method).size(); }

    engine::Scene* scene = nullptr;
};

}  // namespace leftovertest
