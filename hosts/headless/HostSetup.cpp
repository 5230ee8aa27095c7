/*
 * Builds the platform services, hands them to the Director singleton, and starts and ends the game
 * on top of them. installServices() fills the Director before startGame() runs either the linked
 * game or the demo scene; endGame() takes it all down again, so another start needs the services
 * installed once more.
 */
#include "hosts/headless/HostSetup.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SavedSettings.h"
#include "hosts/headless/DemoScene.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/HostCalls.h"

namespace headless {

using engine::Director;

void HostSetup::installServices(const Options& options, engine::UrlOpener::Handler openUrl,
                                std::unique_ptr<engine::Clock> clock) {
    Director* director = Director::getInstance();
    auto files = std::make_unique<engine::FileUtils>();
    files->setWritablePath(options.dataDir);
    files->setSearchPaths({options.assetsDir});
    // Audio is built from *files while this function still owns it; after the move below the
    // pointer is null and must not be dereferenced. Moving the unique_ptr leaves the FileUtils
    // object at the same address.
    auto audio = std::make_unique<engine::Audio>(*files);
    director->setFileUtils(std::move(files));
    director->setAudio(std::move(audio));
    director->setSavedSettings(std::make_unique<engine::SavedSettings>(options.dataDir));
    auto http = std::make_unique<engine::HttpClient>();
    // An empty web base or CA path leaves the client as it was constructed.
    if (!options.webBase.empty()) http->setWebBase(options.webBase);
    if (!options.webCa.empty()) http->addTrustedCaFile(options.webCa);
    director->setHttpClient(std::move(http));
    director->setMessageBox(std::make_unique<engine::MessageBox>());
    auto opener = std::make_unique<engine::UrlOpener>();
    opener->setHandler(std::move(openUrl));
    director->setUrlOpener(std::move(opener));
    if (clock) director->setClock(std::move(clock));
    director->setRandom(std::make_unique<engine::Random>(options.seed));
    engine::GLView::setDefaultFrameSize(engine::Size(options.width, options.height));
    director->setOpenGLView(engine::GLView::createWithRect(
        "game", engine::Rect(0, 0, static_cast<float>(options.width), static_cast<float>(options.height))));
    HostCalls::install(options.online);
}

void HostSetup::startGame(bool demo) {
    const GameHooks& hooks = gameHooks();
    if (hooks.linked && !demo) {
        // The start hook has to run first, because it makes the application object that
        // getInstance() is asked for next.
        hooks.start();
        engine::Application* app = engine::Application::getInstance();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
    } else {
        Director::getInstance()->runWithScene(DemoScene::createScene());
    }
}

void HostSetup::endGame() {
    Director* director = Director::getInstance();
    director->reset();
    // The application object belongs to the game's start hook; a new start replaces it.
    const GameHooks& hooks = gameHooks();
    // The hook is optional, hence the null test. It depends on a game being linked, not on whether
    // the demo scene was the one shown.
    if (hooks.linked && hooks.resetGlobals) hooks.resetGlobals();
    // A new process: every service is made anew and reads what the last one left on disk.
    director->shutdown();
}

}  // namespace headless
