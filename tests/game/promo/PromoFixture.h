#pragma once
// The title screen with the maker's web service on a loopback server: fixture documents and pictures
// made at test time, the title's popups found by their tags, and frames stepped while answers come.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/promo/PromoModes.h"
#include "game/title/MainScreen.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/title/TitleProbe.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/TempDir.h"

namespace promotest {

using Answer = testsupport::LoopbackServer::Answer;
using titletest::calls;
using titletest::logHas;
using titletest::logHasPrefix;
using titletest::nodes;

// A PNG of one colour, as a web server would send it.
inline std::string pngPicture(int w, int h) {
    return testsupport::EncodedPicture(w, h);
}

inline Answer answer(int status, const std::string& body, const std::string& type = "application/json",
                     int delayMs = 0) {
    Answer a;
    a.status = status;
    a.body = body;
    a.contentType = type;
    a.delayMs = delayMs;
    return a;
}

inline Answer png(int w, int h) {
    return answer(200, pngPicture(w, h), "image/png");
}

inline Answer json(const std::string& body) {
    return answer(200, body);
}

inline Answer noAnswer() {
    Answer a;
    a.closeWithoutAnswer = true;
    return a;
}

class PromoTest : public ::testing::Test {
protected:
    PromoTest() { engine::Log::clear(); }
    ~PromoTest() override { game_.reset(); }

    headless::Options options;

    void launch() {
        options.dataDir = data.path();
        if (options.webBase.empty()) options.webBase = server.baseUrl();
        if (!options.now) options.now = 1767225600;
        game_ = std::make_unique<headless::HeadlessGame>(options);
        game_->launch();
    }

    headless::HeadlessGame& game() { return *game_; }

    // A first launch on a folder of its own, against the fixture's server: for tables whose cases
    // each start from a store of their own.
    headless::Options firstLaunchIn(const testsupport::TempDir& folder) const {
        headless::Options o;
        o.dataDir = folder.path();
        o.webBase = server.baseUrl();
        o.now = 1767225600;
        return o;
    }

    // The title as the running scene shows it, null while another scene runs.
    MainScreen* title() const { return testsupport::RunningLayer<MainScreen>(); }

    engine::Node* titlePopup(int tag) const { return title() ? title()->getChildByTag(tag) : nullptr; }

    // Shows the title again, as the way back from the level map does.
    void visitTitleAgain() {
        engine::Director::getInstance()->replaceScene(MainScreen::createScene());
        game().step();
        game().step();
    }

    bool waitFor(const std::function<bool()>& done, int frames = 1200) {
        return titletest::stepUntil(game(), done, frames);
    }

    // Waits until the web worker has had every request it was given answered and handed back.
    void settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            game().step();
            SDL_Delay(5);
        }
    }

    bool dataFileExists(const std::string& name) const {
        std::ifstream in(data.file(name));
        return in.good();
    }

    int requests(const std::string& path) const {
        int n = 0;
        for (const std::string& p : server.requestedPaths())
            if (p == path) ++n;
        return n;
    }

    testsupport::TempDir data;
    testsupport::LoopbackServer server;

private:
    std::unique_ptr<headless::HeadlessGame> game_;
};

}  // namespace promotest
