/*
 * Runs the game frame by frame on virtual time, with the Director holding the state that the
 * methods act on. open() locks the data folder, resets the Director and installs the services;
 * start() starts the game; step() then moves the clock and the Director on together. Input points
 * come in design coordinates and go through impl_->frame to the EventDispatcher. The methods that
 * write settings or change the clock use the installed services, so open() must come before them.
 */
#include "hosts/headless/HeadlessGame.h"

#include <SDL2/SDL.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/FirstFrame.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/HostCalls.h"
#include "hosts/headless/HostSetup.h"
#include "hosts/headless/SceneDump.h"
#include "hosts/headless/UnitCalls.h"

namespace headless {

using engine::Director;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

namespace {
constexpr float kFrame = 1.0f / 60;

// mkdtemp() replaces the X's in place, so it needs a writable copy that ends in a zero byte.
// Returns an empty string when the folder cannot be made.
std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}
}  // namespace

// State that outlives a single run of the game: restart() keeps this object, so the folder stays
// locked and the elapsed time and touch ids count on.
struct HeadlessGame::Impl {
    DesignFrame frame;
    double elapsed = 0;
    int nextTouchId = 1;
    bool running = false;
    std::vector<std::string> opened;  // links the game opened
    // Destroyed after the game ends (the destructor's body), so the store closes before another game
    // may open the folder.
    std::unique_ptr<engine::DataFolderLock> folder;
    // Set when open() fails and not cleared by a later success, so it has meaning only right after
    // a false result.
    std::string refusal;
};

HeadlessGame::HeadlessGame(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    if (options_.dataDir.empty()) options_.dataDir = makeTempFolder();
    if (options_.assetsDir.empty()) options_.assetsDir = GAME_ASSET_DIR;
    // Tests whether a time was given, not its value, so a start time of 0 is kept.
    if (!options_.now) {
        options_.now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    }
    // The design frame is 1024 x 768: a width of 2048 gives scaleX 2, so one design unit covers
    // two visible ones. The axes scale separately.
    impl_->frame.scaleX = options_.width / 1024.0f;
    impl_->frame.scaleY = options_.height / 768.0f;
}

HeadlessGame::~HeadlessGame() {
    HostSetup::endGame();
}

engine::Director* HeadlessGame::director() const {
    return Director::getInstance();
}

void HeadlessGame::installServices() {
    // The clock follows virtual time, in the foreground and the background alike.
    std::unique_ptr<engine::Clock> clock;
    // Only the first call makes a clock set to the start time. A restart passes none, so virtual
    // time is not put back to options_.now.
    if (!clockSet_) {
        clock = std::make_unique<engine::Clock>();
        clock->setFixed(*options_.now);
        clockSet_ = true;
    }
    // The link callback keeps a plain pointer to Impl, so it may be called only while this object
    // lives.
    HostSetup::installServices(
        options_, [impl = impl_.get()](const std::string& url) { impl->opened.push_back(url); },
        std::move(clock));
}

bool HeadlessGame::launch() {
    if (!open()) return false;
    start();
    return true;
}

bool HeadlessGame::open() {
    // Skipped on a restart, when the lock is already held. A lock that was not obtained is dropped
    // with the local pointer, so a later open() can try again.
    if (!impl_->folder) {
        auto folder = std::make_unique<engine::DataFolderLock>(options_.dataDir);
        if (folder->state() != engine::DataFolderLock::State::Held) {
            impl_->refusal = folder->problem();
            return false;
        }
        impl_->folder = std::move(folder);
    }
    Director* director = Director::getInstance();
    // The Director is shared by the whole process, so what an earlier game left in it is reset
    // before the new services go in.
    director->reset();
    installServices();
    return true;
}

void HeadlessGame::start() {
    HostSetup::startGame(options_.demo);
    impl_->running = true;
}

void HeadlessGame::prepareStore() {
    const GameHooks& hooks = gameHooks();
    // Belongs between open(), which provides the store, and start(), which reads it. The demo has
    // nothing to write.
    if (!options_.demo && hooks.writeFirstRun) hooks.writeFirstRun();
}

const std::string& HeadlessGame::refusal() const {
    return impl_->refusal;
}

void HeadlessGame::restart() {
    // The old game must end before open() resets the Director under it. After a successful launch
    // the folder is still held, so this launch() cannot be refused.
    HostSetup::endGame();
    launch();
}

bool HeadlessGame::isRunning() const {
    // running is not set back when the game quits; from then on the Director's own end flag makes
    // this false.
    return impl_->running && !Director::getInstance()->hasEnded();
}

void HeadlessGame::step() {
    Director* director = Director::getInstance();
    // Waiting before the clock moves puts each answer to an earlier frame's request in place
    // before this frame runs, however long it really took. The HTTP client may be absent; the
    // picture decoder must exist.
    if (!options_.webRealTime) {
        if (engine::HttpClient* http = director->getHttpClient()) http->waitForAnswers();
        director->getPictureDecoder()->waitForDecodes();
    }
    // The frame's own time: what the game reads during it.
    impl_->elapsed += kFrame;
    director->getClock()->advance(kFrame);
    director->step(kFrame);
    firstFrameDone();
}

void HeadlessGame::run(double seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and runs one, while 0.005 s is 0.3 and
    // runs none.
    long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i)
        step();
}

double HeadlessGame::elapsed() const {
    return impl_->elapsed;
}

void HeadlessGame::touchDown(float x, float y) {
    // Each press takes a new id, and touchMove() and touchUp() reuse the latest one, so callers
    // work with one finger at a time.
    impl_->nextTouchId++;
    engine::Vec2 p = impl_->frame.toVisible({x, y});
    const std::pair<int, engine::Vec2> touch{impl_->nextTouchId, p};
    Director::getInstance()->getEventDispatcher()->touchesBegan(std::span(&touch, 1));
}

void HeadlessGame::touchMove(float x, float y) {
    engine::Vec2 p = impl_->frame.toVisible({x, y});
    Director::getInstance()->getEventDispatcher()->touchesMoved({{impl_->nextTouchId, p}});
}

void HeadlessGame::touchUp(float x, float y) {
    engine::Vec2 p = impl_->frame.toVisible({x, y});
    const std::pair<int, engine::Vec2> touch{impl_->nextTouchId, p};
    Director::getInstance()->getEventDispatcher()->touchesEnded(std::span(&touch, 1));
}

// No frame passes between the press and the release; the game's scheduled work sees the result
// only at the next step().
void HeadlessGame::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

bool HeadlessGame::tapSprite(const std::string& picture, int nth) {
    auto nodes = nodesShowing(Director::getInstance()->getRunningScene(), picture);
    // nth counts from 1, so 0, negative numbers and numbers past the last match fail, as does any
    // nth when nothing shows the picture.
    if (nth < 1 || static_cast<size_t>(nth) > nodes.size()) return false;
    engine::Rect box = worldBox(nodes[nth - 1]);
    // The box is in visible units but tap() takes design units and scales them itself. At a width
    // of 2048 a centre at x 1024 becomes 512 here and 1024 again in touchDown().
    engine::Vec2 centre = impl_->frame.toDesign({box.getMidX(), box.getMidY()});
    tap(centre.x, centre.y);
    return true;
}

void HeadlessGame::drag(float x1, float y1, float x2, float y2, double seconds) {
    touchDown(x1, y1);
    // At least one frame runs, even for 0 seconds, which also keeps the division below from
    // dividing by zero.
    long frames = std::max(1L, std::lround(seconds * 60));
    for (long i = 1; i <= frames; ++i) {
        // t ends at exactly 1, so the last move lands on the end point: with 4 frames it is 0.25,
        // 0.5, 0.75 and 1. Stepping before each move gives the game a frame with the finger still
        // at the start.
        float t = static_cast<float>(i) / frames;
        step();
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touchUp(x2, y2);
}

void HeadlessGame::keyBack() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

bool HeadlessGame::probe(const std::string& name, const std::string& picture, float x, float y,
                         std::optional<int> tag) {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    auto endsWith = [&](const std::string& suffix) {
        return picture.size() >= suffix.size() &&
               picture.compare(picture.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    engine::Node* node = nullptr;
    if (endsWith(".plist")) {
        node = engine::ParticleEffect::create(picture);
    } else if (endsWith(".json")) {
        // Drops the five characters of ".json" to find the atlas beside it: "hero.json" goes with
        // "hero.atlas".
        node =
            engine::Skeleton::createWithJsonFile(picture, picture.substr(0, picture.size() - 5) + ".atlas");
    } else {
        node = engine::Sprite::create(picture);
    }
    if (!node) return false;
    node->setName(name);
    node->setPosition(impl_->frame.toVisible({x, y}));
    // Asks whether a tag was given, so a tag of 0 is still set.
    if (tag) node->setTag(*tag);
    scene->addChild(node);
    return true;
}

std::string HeadlessGame::call(const std::string& function, const std::vector<std::string>& args) {
    return callUnit(function, args, impl_->frame);
}

bool HeadlessGame::openScene(const std::string& name) {
    return openLeftoverScene(name);
}

bool HeadlessGame::host(const std::string& entry) {
    // Compares the text of the names. Without a linked game the list is empty and every name gives
    // false.
    for (const auto& e : gameHooks().entries)
        if (entry == e.name) {
            e.call();
            return true;
        }
    return false;
}

void HeadlessGame::setOnline(bool online) {
    // Kept in the options as well, because a restart installs the services from them and would
    // otherwise return to the old answer.
    options_.online = online;
    HostCalls::setOnline(online);
}

void HeadlessGame::clockAdd(double seconds) {
    Director::getInstance()->getClock()->add(seconds);
}

void HeadlessGame::clockSet(int64_t epoch) {
    Director::getInstance()->getClock()->set(epoch);
}

void HeadlessGame::background() {
    // Without an application object, as before start(), there is nobody to tell and the call does
    // nothing.
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void HeadlessGame::foreground() {
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

namespace {

std::string dumpSettings() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    if (auto* settings = Director::getInstance()->getSavedSettings()) {
        for (const auto& e : settings->entries()) {
            w.Key(e.key.c_str());
            // The type picks the matching std::get; a value stored under another type would make
            // it throw std::bad_variant_access.
            switch (e.type) {
                case engine::SavedSettings::Type::Integer:
                    w.Int(std::get<int>(e.value));
                    break;
                case engine::SavedSettings::Type::Bool:
                    w.Bool(std::get<bool>(e.value));
                    break;
                case engine::SavedSettings::Type::String:
                    w.String(std::get<std::string>(e.value).c_str());
                    break;
            }
        }
    }
    w.EndObject();
    return buffer.GetString();
}

std::string dumpAudio() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    // Without an audio service the result is an empty array, so readers get valid JSON either way.
    if (auto* audio = Director::getInstance()->getAudio()) {
        for (const auto& r : audio->records()) {
            w.StartObject();
            w.Key("call");
            w.String(r.call.c_str());
            w.Key("file");
            w.String(r.file.c_str());
            w.Key("id");
            w.Uint(r.id);
            w.Key("loop");
            w.Bool(r.loop);
            w.Key("volume");
            w.Double(r.volume);
            w.EndObject();
        }
    }
    w.EndArray();
    return buffer.GetString();
}

std::string dumpLog() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    for (const auto& line : engine::Log::lines())
        w.String(line.c_str());
    w.EndArray();
    return buffer.GetString();
}

std::string dumpMessages() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    if (auto* box = Director::getInstance()->getMessageBox()) {
        for (const auto& m : box->records()) {
            w.StartObject();
            w.Key("title");
            w.String(m.title.c_str());
            w.Key("message");
            w.String(m.message.c_str());
            w.EndObject();
        }
    }
    w.EndArray();
    return buffer.GetString();
}

}  // namespace

// An unknown name gives an empty string, which is not JSON, so a caller can tell it from an empty
// dump such as "{}" or "[]".
std::string HeadlessGame::dump(const std::string& what) const {
    if (what == "scene") return dumpScene(Director::getInstance()->getRunningScene(), impl_->frame);
    if (what == "settings") return dumpSettings();
    if (what == "globals") {
        const GameHooks& hooks = gameHooks();
        return hooks.linked && hooks.dumpGlobals ? hooks.dumpGlobals() : "{}";
    }
    if (what == "calls") return HostCalls::dump();
    if (what == "audio") return dumpAudio();
    if (what == "log") return dumpLog();
    if (what == "messages") return dumpMessages();
    return {};
}

bool HeadlessGame::screenshot(const std::string& pngFile) {
    Director* director = Director::getInstance();
    // Each call makes its own software renderer and draws the scene as it stands. No step is
    // taken, so virtual time does not move.
    std::unique_ptr<engine::Renderer> renderer(engine::Renderer::createSoftware(director->getVisibleSize()));
    if (!renderer) return false;
    renderer->beginFrame();
    director->drawScene(*renderer);
    renderer->endFrame();
    // through a temporary file, so a kill mid-write leaves the last whole picture at the path
    if (!engine::saveImage(renderer->softwareSurface(), pngFile, engine::ImageFormat::PNG)) {
        engine::log("screenshot: cannot write %s", pngFile.c_str());
        return false;
    }
    return true;
}

void HeadlessGame::setInt(const std::string& key, int value) {
    Director::getInstance()->getSavedSettings()->setIntegerForKey(key, value);
}

void HeadlessGame::setBool(const std::string& key, bool value) {
    Director::getInstance()->getSavedSettings()->setBoolForKey(key, value);
}

void HeadlessGame::setString(const std::string& key, const std::string& value) {
    // As with the other two setters, a value meant for the launch itself has to be written after
    // open() and before start().
    Director::getInstance()->getSavedSettings()->setStringForKey(key, value);
}

void HeadlessGame::viewScene(SceneView& view) const {
    view.read(Director::getInstance()->getRunningScene(), impl_->frame);
}

bool HeadlessGame::reachLevel(int level) {
    const GameHooks& hooks = gameHooks();
    // A build without the game has no hook, and the test turns that into false; the hook itself
    // checks the range.
    return hooks.reachLevel && hooks.reachLevel(level);
}

}  // namespace headless
