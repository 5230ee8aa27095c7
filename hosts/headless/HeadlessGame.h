#pragma once
// Runs the real game without a window: virtual time at 60 frames per second, taps at design-space
// points, and JSON dumps of what the game shows and saves. The script runner and the tests drive it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Director;
}  // namespace engine

namespace headless {

class SceneView;

struct Options {
    std::string dataDir;    // writable folder; empty = a new temporary folder (kept, printed by the runner)
    std::string assetsDir;  // empty = the source tree's assets folder
    int width = 1024;       // visible size handed to the game
    int height = 768;
    uint64_t seed = 1;
    std::optional<int64_t> now;  // local clock at start; unset = the system time at start
    std::string webBase;         // web-service base address; empty = GAME_WEB_BASE or none
    std::string webCa;           // an extra CA certificate trusted for the web service
    bool online = true;          // the host's answer to isConnected
    // Off (the default): a frame waits for the web answers and picture decodes in flight, so each
    // arrives in the frame after its request and a script gives the same dumps on every run. On: they
    // arrive in real time.
    bool webRealTime = false;
    bool demo = false;  // run the engine's demo scene instead of the game
};

class HeadlessGame {
public:
    explicit HeadlessGame(Options options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Takes the data folder (held over restarts, given back when this object goes), creates the
    // application object and runs its launch hook (or the demo scene). False, with nothing started,
    // while another game holds the folder or it cannot be locked: refusal() says so in one line.
    bool launch();
    // launch() in two steps: open() takes the folder and makes the services (the saved settings
    // among them) with no game running, false as launch() is; start() then runs the launch hook.
    bool open();
    void start();
    // What a first launch writes to the store, when none has yet, so that settings written before
    // start() are what the launch reads.
    void prepareStore();
    const std::string& refusal() const;
    // Ends the running game (as the host would on quit) and launches it again on the same data folder.
    void restart();
    bool isRunning() const;

    void step();               // one frame of 1/60 s
    void run(double seconds);  // whole frames covering the seconds
    double elapsed() const;    // virtual seconds since launch

    // Points are in the 1024 x 768 design frame, y up; they are scaled to the visible size.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void tap(float x, float y);
    // Taps the centre of the nth (1-based) visible node showing that picture, topmost first.
    bool tapSprite(const std::string& picture, int nth = 1);
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void keyBack();

    // Adds to the running scene a node named `name` at a design point: a particle system for a
    // ".plist", a skeleton for a ".json", else a sprite. False when no scene runs.
    bool probe(const std::string& name, const std::string& picture, float x, float y,
               std::optional<int> tag = std::nullopt);
    // Calls a function of the game's effect unit (see UnitCalls.h); empty, or why it could not.
    std::string call(const std::string& function, const std::vector<std::string>& args);
    // Replaces the running scene by a leftover screen's (see UnitCalls.h); false for an unknown name.
    bool openScene(const std::string& name);

    // Calls a native entry point by its short name (myCppFunction, AvailAd, endGame, ...).
    bool host(const std::string& entry);
    void setOnline(bool online);

    void clockAdd(double seconds);
    void clockSet(int64_t epoch);
    void background();
    void foreground();

    // "scene", "settings", "globals", "calls", "audio", "log" or "messages": one JSON document.
    std::string dump(const std::string& what) const;
    // Reads into `view` the running scene's nodes with the fields dump("scene") writes, without the
    // JSON: the cheap look for a player in the same process.
    void viewScene(SceneView& view) const;
    bool screenshot(const std::string& pngFile);

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    // Saves what playing up to global level `level` leaves: the free stations that the levels of its
    // restaurant up to it hand out on entry (topping trays, bowls, fryers, freezer) and the
    // tutorials of every level before it done, so a jump to a later level plays as a real run does;
    // false for a level outside 1..145 or without the game.
    bool reachLevel(int level);

    const Options& options() const { return options_; }
    engine::Director* director() const;

private:
    void installServices();

    struct Impl;
    bool clockSet_ = false;
    Options options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace headless
