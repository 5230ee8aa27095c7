#pragma once
// Downloaded pictures decoded off the frame thread (a 2048 x 2048 PNG takes tens of milliseconds): a
// worker checks the header against the size the picture's use shows, decodes and converts, and the
// frame loop caches the texture and hands it to the callback. Two workers, so one slow picture holds
// no other back. Bytes that are no picture, or whose
// header claims more, are one log line and a null texture, never a decode.
// The same workers encode and write the pictures the game keeps (a detailed poster's PNG takes most
// of a second), so neither stalls a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/ImageWriter.h"

struct SDL_Surface;

namespace engine {

class Texture;
class TextureCache;

class PictureDecoder {
public:
    // `texture` is null when the bytes were refused or did not decode; `error` then says why.
    using Callback = std::function<void(Texture* texture, const std::string& error)>;

    PictureDecoder();
    // Waits for no decode: one in progress is left to its worker, which drops it when done; decodes
    // not yet delivered are dropped without their callbacks.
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

    // Frame thread: encodes `pixels` (taken) and writes them at `path` through a temporary file, on a
    // worker; a failure is a log line there. waitForDecodes() waits for it as for a decode; the end
    // drops a save not yet begun and lets one in progress finish on its own, so the path holds the
    // old file or the new one, whole.
    void save(SDL_Surface* pixels, std::string path, ImageFormat format);

    // The check and the decode, on any thread: RGBA32 pixels, or null with `error` set.
    static SDL_Surface* decodeNow(const void* data, size_t size, long maxSide, std::string& error);

private:
    struct Job {
        uint64_t id = 0;  // a decode's
        std::vector<char> bytes;
        long maxSide = 0;
        SDL_Surface* pixels = nullptr;  // a save's: a job with pixels is a save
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
        std::deque<Job> jobs;
        std::deque<Result> results;
        bool stopping = false;
    };

    void enqueue(Job job);
    // Frees the pixels of the saves among `jobs` as it drops them.
    static void drop(std::deque<Job>& jobs);
    static void run(std::shared_ptr<Shared> shared);

    // Frame thread only.
    std::map<uint64_t, Waiting> waiting_;
    uint64_t nextId_ = 1;
    uint64_t deliverBefore_ = 0;  // 0: deliver whatever has finished

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
