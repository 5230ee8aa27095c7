#pragma once
// Downloaded pictures decoded off the frame thread (a 2048 x 2048 PNG takes tens of milliseconds): a
// worker checks the header against the size the picture's use shows, decodes and converts, and the
// frame loop caches the texture and hands it to the callback. Two workers, so one slow picture holds
// no other back. Bytes that are no picture, or whose
// header claims more, are one log line and a null texture, never a decode.
// The same workers draw, encode and write the pictures the game keeps (a detailed poster's PNG takes
// most of a second), so neither stalls a frame.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/ImageWriter.h"

struct SDL_Surface;

namespace engine {

class Texture;
class TextureCache;

class PictureDecoder {
public:
    // `texture` is null when the bytes were refused or did not decode; `error` then says why.
    using Callback = std::function<void(Texture* texture, const std::string& error)>;

    // How long the end lets a save already begun go on to its file: the encode of the largest poster
    // takes about a second on a busy machine.
    static constexpr std::chrono::milliseconds kSaveAtEnd{2000};

    PictureDecoder();
    // Waits for no queued decode: one in progress is abandoned at its next read of the bytes (one past
    // its reads, a progressive JPEG's output pass, runs to its end), and decodes not yet delivered
    // are dropped without their callbacks, as are saves not yet begun. A save
    // begun is written if it gets to its file within kSaveAtEnd, else not; a file write begun is let
    // finish, so the path holds the old file or the new one, whole. Then the workers are joined:
    // none runs on while the process ends.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Frame thread. `maxSide`: the largest width or height the picture's use takes.
    void decode(const std::string& key, std::vector<char> bytes, long maxSide, Callback callback);
    // Frame thread: caches each finished picture in `cache` under its key (replacing what the key held)
    // and runs the callbacks, those finished in the order they were asked for.
    void dispatchDecoded(TextureCache& cache);
    // Frame thread, before a frame: blocks until every decode asked for so far has finished, and from
    // then on dispatchDecoded() delivers only the decodes asked for before the last such call (a
    // picture so lands in the frame after its bytes, however fast the machine).
    void waitForDecodes();
    // Frame thread: drops every decode not yet delivered, without its callback (a restart). Saves go
    // on: they hold nothing of the game.
    void cancelAll();

    // A picture drawn on a worker, as the frame's renderer draws an upright sprite: `source` drawn
    // over the quad `corners` (in the picture's pixels, y down) into a new fully transparent
    // `width` x `height` picture, tinted and blended as the renderer does.
    struct Drawing {
        struct Corner {
            float x = 0, y = 0, u = 0, v = 0;
        };
        // A view of pixels that `keep` owns (the view is taken): the worker reads them while the
        // frame may draw them too, and `keep` is let go on the frame thread once it is done.
        SDL_Surface* source = nullptr;
        RefPtr<Ref> keep;
        int width = 0;
        int height = 0;
        Corner corners[4];
        uint8_t tint[4] = {255, 255, 255, 255};
    };

    // Frame thread: draws `drawing`, encodes it and writes it at `path` through a temporary file, on
    // a worker; a failure is a log line there. waitForDecodes() waits for it as for a decode; the
    // path holds the old file or the new one, whole.
    void save(Drawing drawing, std::string path, ImageFormat format);

    // The check and the decode, on any thread: RGBA32 pixels, or null with `error` set. A decode
    // whose `abandon` turns true fails at its next read of the bytes.
    static SDL_Surface* decodeNow(const void* data, size_t size, long maxSide, std::string& error,
                                  const std::atomic<bool>* abandon = nullptr);
    // The drawing of a save, on any thread: the new picture, or null with a log line.
    static SDL_Surface* drawNow(const Drawing& drawing);

private:
    struct Job {
        uint64_t id = 0;  // a decode's
        std::vector<char> bytes;
        long maxSide = 0;
        std::unique_ptr<Drawing> drawing;  // a save's: a job with a drawing is a save
        std::string path;
        ImageFormat format = ImageFormat::PNG;
    };
    struct Result {
        uint64_t id = 0;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    struct Waiting {
        std::string key;
        Callback callback;
    };
    // What the workers share with the decoder. A worker owns it too, so one left in a decode when the
    // decoder goes (the game's end) finishes on its own, frees what it made and touches nothing else.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished;
        size_t unfinished = 0;  // jobs queued or on a worker
        size_t workers = 0;
        size_t idle = 0;
        size_t saving = 0;  // saves on a worker
        std::deque<Job> jobs;
        std::deque<Result> results;
        std::vector<RefPtr<Ref>> done;  // what saves held, to let go on the frame thread
        bool stopping = false;
        std::atomic<bool> abandonDecodes{false};
        std::atomic<bool> abandonSaves{false};  // begun, but not yet writing their file
    };

    void enqueue(Job job);
    // Frees the views of the saves among `jobs` as it drops them (frame thread: it lets go of what
    // they held).
    static void drop(std::deque<Job>& jobs);
    static void run(std::shared_ptr<Shared> shared);
    // Lets go, on the frame thread, of what finished saves held.
    void letGoOfSaved();

    // Frame thread only.
    std::map<uint64_t, Waiting> waiting_;
    uint64_t nextId_ = 1;
    uint64_t deliverBefore_ = 0;  // 0: deliver whatever has finished
    std::vector<std::thread> workers_;

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
