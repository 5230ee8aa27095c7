// The floor of a launch: a program that only loads and starts the libraries every host starts with
// (SDL2, SDL2_ttf, SQLite) and quits. The launch bench runs it beside each host and gives the host's
// launch as a ratio to it.
//
//   bench_launch_floor [--window] DATA_DIR
//
// It opens a font as the game's text does, and a WAL store "settings.db" in DATA_DIR (made when
// absent); --window also starts SDL's video with a window and one presented frame, as the desktop
// host does. Given a pipe by GAME_FIRST_FRAME_FD, it says "first frame" there once all that is up,
// as the hosts do after their first frame, so that the bench times both to the same point.

#include <SDL.h>
#include <SDL_ttf.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The descriptor is the bench's pipe at 3 or above, taken before anything else is open.
int firstFrameDescriptor() {
    const char* text = std::getenv("GAME_FIRST_FRAME_FD");
    const int fd = text ? std::atoi(text) : -1;
    return fd >= 3 && ::fcntl(fd, F_GETFD) != -1 ? fd : -1;
}

void sayFirstFrame(int fd) {
    if (fd < 0) return;
    constexpr char kLine[] = "first frame\n";
    if (::write(fd, kLine, sizeof kLine - 1) < 0) std::perror("bench_launch_floor");
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    const int firstFrame = firstFrameDescriptor();
    bool window = false;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else
            data = argv[i];
    }
    if (data.empty()) {
        std::fprintf(stderr, "usage: bench_launch_floor [--window] DATA_DIR\n");
        return 2;
    }
    if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    if (!font) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{255, 255, 255, 255});
    SDL_FreeSurface(text);
    TTF_CloseFont(font);

    sqlite3* db = nullptr;
    const std::string file = data + "/settings.db";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return 1;
    const int rc = sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                "CREATE TABLE IF NOT EXISTS floor(key TEXT PRIMARY KEY, value TEXT);",
                                nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return 1;

    if (window) {
        SDL_Window* w =
            SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
        if (!r) return 1;
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        sayFirstFrame(firstFrame);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
    } else {
        sayFirstFrame(firstFrame);
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
