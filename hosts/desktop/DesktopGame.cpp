#include "hosts/desktop/DesktopGame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MixerDevice.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Renderer.h"
#include "hosts/desktop/Letterbox.h"
#include "hosts/headless/FirstFrame.h"
#include "hosts/headless/HostSetup.h"

namespace desktop {

using engine::Director;

namespace {

// A longer frame (a stall, a debugger stop) must not make the game jump ahead by more than this.
constexpr double kMaxFrameSeconds = 0.25;
// While minimized no frame runs; the loop still wakes this often to notice the game's end.
constexpr int kBackgroundWakeMs = 100;

engine::Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Size outputSize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool isBackKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_AC_BACK;
}

double secondsSince(Uint64 counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / SDL_GetPerformanceFrequency();
}

}  // namespace

DesktopGame::DesktopGame(DesktopOptions options) : options_(std::move(options)) {}

DesktopGame::~DesktopGame() {
    closeWindow();
}

bool DesktopGame::openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        engine::log("desktop: no video: %s", SDL_GetError());
        return false;
    }
    window_ =
        SDL_CreateWindow("Restaurant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.game.width,
                         options_.game.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::log("desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) {
        engine::log("desktop: no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        engine::log("desktop: no renderer: %s", SDL_GetError());
        return false;
    }
    // As on a phone, the game gets the size the window has at launch and keeps it.
    view_ = windowSize(window_);
    options_.game.width = static_cast<int>(view_.width);
    options_.game.height = static_cast<int>(view_.height);
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_, view_);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    engine::log("desktop: window %dx%d, %s renderer (%s), vsync %s", options_.game.width,
                options_.game.height, info.name,
                (info.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software",
                (info.flags & SDL_RENDERER_PRESENTVSYNC) ? "on" : "off");
    return true;
}

void DesktopGame::launch() {
    Director* director = Director::getInstance();
    director->reset();
    auto clock = std::make_unique<engine::Clock>();
    clock->useSystemClock();
    headless::HostSetup::installServices(
        options_.game, [this](const std::string& url) { links_.open(url); }, std::move(clock));
    director->getAudio()->openDevice(std::make_unique<engine::MixerDevice>());
    headless::HostSetup::startGame(options_.game.demo);
    launched_ = true;
}

// A second game on a folder in use would lose writes to the first one, and a folder that cannot be
// locked cannot tell: either is said and the game goes.
bool DesktopGame::holdDataFolder() {
    folder_ = std::make_unique<engine::DataFolderLock>(options_.game.dataDir);
    if (folder_->state() == engine::DataFolderLock::State::Held) return true;
    std::fprintf(stderr, "game-desktop: %s\n", folder_->problem().c_str());
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Restaurant", folder_->problem().c_str(), nullptr) !=
        0)
        engine::log("desktop: cannot show the message box: %s", SDL_GetError());
    return false;
}

int DesktopGame::run() {
    if (!holdDataFolder()) return 2;
    if (!openWindow()) return 1;
    launch();
    Director* director = Director::getInstance();
    Uint64 frameStart = SDL_GetPerformanceCounter();
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (quit_ || director->isEndRequested() || director->hasEnded()) break;
        links_.reap();
        if (background_) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWakeMs);
            continue;
        }
        if (restartFrameClock_) {
            frameStart = SDL_GetPerformanceCounter() - SDL_GetPerformanceFrequency() / 60;
            restartFrameClock_ = false;
        }
        double dt = std::min(secondsSince(frameStart), kMaxFrameSeconds);
        frameStart = SDL_GetPerformanceCounter();
        director->step(static_cast<float>(dt));
        if (director->hasEnded()) break;
        draw();
        if (framesDrawn_ > 0) headless::firstFrameDone();
        // After the frame is drawn, so the game shows behind the box that holds it.
        showMessages();
        if (options_.frames > 0 && framesDrawn_ >= options_.frames) break;
        // Vsync paces the loop where it works; where it does not (no display, a software
        // renderer), wait out the rest of the frame instead of spinning.
        double rest = director->getAnimationInterval() - secondsSince(frameStart);
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    engine::log("desktop: drew %ld frames", framesDrawn_);
    bool saved = true;
    if (!options_.screenshot.empty()) {
        saved = writeFrame(options_.screenshot);
        if (!saved) engine::log("desktop: cannot write the screenshot %s", options_.screenshot.c_str());
    }
    closeWindow();
    return saved ? 0 : 1;
}

void DesktopGame::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            break;
        default:
            if (!background_)
                touches_.handle(event, Letterbox::fit(view_, outputSize(sdlRenderer_), windowSize(window_)),
                                windowSize(window_));
            break;
    }
}

void DesktopGame::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            toForeground();
            break;
        default:
            break;
    }
}

void DesktopGame::handleKey(const SDL_Event& event) {
    if (event.key.repeat) return;
    bool pressed = event.type == SDL_KEYDOWN;
    SDL_Scancode key = event.key.keysym.scancode;
    if (isBackKey(key)) {
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        if (pressed)
            dispatcher->keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
        else
            dispatcher->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    } else if (key == SDL_SCANCODE_F12 && pressed) {
        saveScreenshot();
    }
}

void DesktopGame::toBackground() {
    if (background_) return;
    background_ = true;
    engine::log("desktop: minimized: the game goes to the background");
    touches_.cancelAll();
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void DesktopGame::toForeground() {
    if (!background_) return;
    background_ = false;
    restartFrameClock_ = true;
    engine::log("desktop: restored: the game comes to the foreground");
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void DesktopGame::showMessages() {
    auto* box = Director::getInstance()->getMessageBox();
    if (!box) return;
    for (const auto& m : box->takePending()) {
        engine::log("desktop: message \"%s\": %s", m.title.c_str(), m.message.c_str());
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, m.title.c_str(), m.message.c_str(),
                                     window_) != 0)
            engine::log("desktop: cannot show the message box: %s", SDL_GetError());
        // The box held the loop: the time it was open is not the next frame's.
        restartFrameClock_ = true;
    }
}

void DesktopGame::draw() {
    Letterbox box = Letterbox::fit(view_, outputSize(sdlRenderer_), windowSize(window_));
    if (!box.isDrawable()) return;
    // Set every frame: SDL puts the viewport back when the window is resized.
    box.apply(sdlRenderer_);
    renderer_->beginFrame();
    Director::getInstance()->drawScene(*renderer_);
    renderer_->endFrame();
    ++framesDrawn_;
}

bool DesktopGame::writeFrame(const std::string& file) {
    std::unique_ptr<engine::Renderer> shot(engine::Renderer::createSoftware(view_));
    if (!shot) return false;
    shot->beginFrame();
    Director::getInstance()->drawScene(*shot);
    shot->endFrame();
    if (!engine::saveImage(shot->softwareSurface(), file, engine::ImageFormat::PNG)) return false;
    engine::log("desktop: screenshot %s", file.c_str());
    return true;
}

void DesktopGame::saveScreenshot() {
    Director* director = Director::getInstance();
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path folder = director->getFileUtils()->getWritablePath();
    std::filesystem::path file = folder / ("screenshot-" + std::string(stamp) + ".png");
    // Two in one second must not overwrite each other.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    writeFrame(file.string());
}

void DesktopGame::closeWindow() {
    // The renderer's copies of the pictures go before the pictures, and both before SDL.
    renderer_.reset();
    if (launched_) {
        // A quit does not wait for the sound device to play out its last buffers: the exit closes it.
        engine::Audio* audio = Director::getInstance()->getAudio();
        if (audio && audio->hasDevice()) {
            audio->endAtExit();
            soundLeftToExit_ = true;
        }
        headless::HostSetup::endGame();
        launched_ = false;
    }
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL_Quit would close the sound device left to the exit, and wait for it.
    if (soundLeftToExit_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else
        SDL_Quit();
}

}  // namespace desktop
