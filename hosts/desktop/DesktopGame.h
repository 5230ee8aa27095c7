#pragma once
// The game in a window a person plays in: drawn by the engine's renderer at 60 frames per second,
// stepped with the real frame time, the mouse and fingers as touches, Escape, Backspace and the
// back button as the back key, minimizing as going to the background, F12 for a screenshot.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "hosts/desktop/LinkOpener.h"
#include "hosts/desktop/TouchInput.h"
#include "hosts/headless/HeadlessGame.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {
class DataFolderLock;
class Renderer;
}  // namespace engine

namespace desktop {

struct DesktopOptions {
    // The game's run settings; the size is the window's at launch, the data folder must be set.
    headless::Options game{};
    long frames = 0;  // quit after this many drawn frames (tests and tools); 0 = until the window closes
    std::string screenshot;  // a PNG of the last frame written here at the end; empty = none
};

class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Opens the window, launches the game and runs frames until the window closes or the game ends.
    // 0 after a clean end, 1 when no window could be opened, 2 when another game holds the data
    // folder (said in a message box and one line, before any window opens).
    int run();

private:
    bool holdDataFolder();
    bool openWindow();
    void launch();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void toBackground();
    void toForeground();
    void showMessages();
    void draw();
    void saveScreenshot();
    // The frame as it stands, drawn by the software renderer at the visible size, saved as a PNG.
    bool writeFrame(const std::string& file);
    void closeWindow();

    DesktopOptions options_{};
    // Given back after the game has ended (the destructor's body), so its store closes first.
    std::unique_ptr<engine::DataFolderLock> folder_{};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_{};
    engine::Size view_{};  // the visible size handed to the game
    TouchInput touches_{};
    LinkOpener links_{};
    bool launched_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool restartFrameClock_ = false;  // time spent away from the game is not a frame's time
    long framesDrawn_ = 0;
    bool soundLeftToExit_ = false;  // the sound device is the process exit's to close
};

}  // namespace desktop
