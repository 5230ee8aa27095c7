#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/WorkerResults.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/TextureCache.h"

#if !SDL_VERSION_ATLEAST(2, 28, 0)
// Exported by SDL 2.26 too, declared only from 2.28 on.
extern "C" DECLSPEC void SDLCALL SDL_TLSCleanup(void);
#endif

namespace engine {

namespace {

std::string pixels(long width, long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Enough that one slow picture holds no other back, few enough to leave the frame its cores.
constexpr size_t kWorkers = 2;

// A real progressive JPEG has ten or so scans; each one more is a pass over the whole picture.
constexpr long kMostScans = 100;

// Why the picture is refused; empty when the decoder may allocate it and be done in a moment.
std::string refusal(const PictureSize& claimed, long maxSide) {
    if (claimed.width <= 0 || claimed.height <= 0 || claimed.width > maxSide || claimed.height > maxSide)
        return "its header claims " + pixels(claimed.width, claimed.height) + ", more than " +
               std::to_string(maxSide) + " a side";
    if (const auto& frame = claimed.strayFrame)
        return "a frame of " + pixels(frame->width, frame->height) + " at " + std::to_string(frame->left) +
               "," + std::to_string(frame->top) + " lies outside its " + std::to_string(claimed.width) +
               " x " + std::to_string(claimed.height) + " screen";
    if (claimed.scans > kMostScans)
        return "it has " + std::to_string(claimed.scans) + " scans, more than " + std::to_string(kMostScans);
    if (claimed.brokenMarkers) return "its markers are cut short or damaged";
    return {};
}

constexpr size_t kSourceStep = 512;

// Bytes in memory read by a decoder, until the decode is abandoned.
struct Source {
    const char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    const std::atomic<bool>* abandon = nullptr;
};

Source& sourceOf(SDL_RWops* rw) {
    return *static_cast<Source*>(rw->hidden.unknown.data1);
}

Sint64 sourceSize(SDL_RWops* rw) {
    return static_cast<Sint64>(sourceOf(rw).size);
}

Sint64 sourceSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Source& source = sourceOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(source.position)
                                                : static_cast<Sint64>(source.size);
    const Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    source.position = std::min(static_cast<size_t>(target), source.size);
    return static_cast<Sint64>(source.position);
}

size_t sourceRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
    Source& source = sourceOf(rw);
    if (size == 0) return 0;
    // A JPEG decoder reads bytes as they come; a few at a time, it learns of the end within a scan.
    if (size == 1) count = std::min(count, kSourceStep);
    if (source.abandon && source.abandon->load(std::memory_order_relaxed)) {
        // Start-of-image markers where the picture goes on: an error to every decoder at once, where
        // no bytes at all would have a JPEG decoder finish the picture in grey.
        auto* bytes = static_cast<unsigned char*>(into);
        for (size_t i = 0; i < size * count; ++i)
            bytes[i] = i % 2 ? 0xd8 : 0xff;
        return count;
    }
    const size_t whole = std::min(count, (source.size - source.position) / size);
    std::memcpy(into, source.data + source.position, whole * size);
    source.position += whole * size;
    return whole;
}

size_t sourceWrite(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

int sourceClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* openSource(Source& source) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sourceSize;
    rw->seek = sourceSeek;
    rw->read = sourceRead;
    rw->write = sourceWrite;
    rw->close = sourceClose;
    rw->hidden.unknown.data1 = &source;
    return rw;
}

}  // namespace

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
    std::deque<Job> dropped;
    std::deque<Result> undelivered;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->abandonDecodes = true;
        dropped.swap(shared_->jobs);
        undelivered.swap(shared_->results);
    }
    shared_->wake.notify_all();
    {
        std::unique_lock lock(shared_->mutex);
        if (!shared_->finished.wait_for(lock, kSaveAtEnd, [this] { return shared_->saving == 0; })) {
            log("PictureDecoder: a save still encoding at the end is not written");
            shared_->abandonSaves = true;
        }
    }
    // Joined all the same: no worker may run on while the process ends. What is left is an encode,
    // which cannot be stopped midway, or a file write, which is let finish so no half file is left.
    for (std::thread& worker : workers_)
        worker.join();
    drop(dropped);
    for (Result& result : undelivered)
        SDL_FreeSurface(result.surface);
    letGoOfSaved();
}

SDL_Surface* PictureDecoder::decodeNow(const void* data, size_t size, long maxSide, std::string& error,
                                       const std::atomic<bool>* abandon) {
    if (!data || size == 0) {
        error = "no data";
        return nullptr;
    }
    if (size > INT_MAX) {
        error = "too large";
        return nullptr;
    }
    const auto claimed = ReadPictureSize(static_cast<const unsigned char*>(data), size);
    if (!claimed) {
        // only formats whose size can be read first are decoded
        error = "not a PNG, JPEG, GIF or BMP picture";
        return nullptr;
    }
    error = refusal(*claimed, maxSide);
    if (!error.empty()) return nullptr;
    Source source{static_cast<const char*>(data), size, 0, abandon};
    SDL_RWops* bytes = openSource(source);
    SDL_Surface* surface = nullptr;
    if (bytes && claimed->format == PictureFormat::JPEG) {
        // the walk above has read it as the JPEG decoder will
        surface = ImageCodecs::loadJPG(bytes);
        SDL_RWclose(bytes);
    } else if (bytes) {
        surface = ImageCodecs::load(bytes, 1);
    }
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = rgba;
    }
    if (!surface) error = SDL_GetError();
    if (!surface && error.empty()) error = "not a picture";
    if (surface && abandon && abandon->load()) {
        SDL_FreeSurface(surface);
        surface = nullptr;
        error = "abandoned";
    }
    return surface;
}

SDL_Surface* PictureDecoder::drawNow(const Drawing& drawing) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, drawing.width, drawing.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture || !drawing.source || drawing.tint[3] == 0) return picture;
    // The same software renderer as the frame's render targets, so the picture is the one they draw.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, drawing.source) : nullptr;
    if (!texture) {
        log("PictureDecoder: cannot draw a %d x %d picture: %s", drawing.width, drawing.height,
            SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(picture);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color tint{drawing.tint[0], drawing.tint[1], drawing.tint[2], drawing.tint[3]};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Drawing::Corner& c = drawing.corners[i];
        vertices[i] = {{c.x, c.y}, tint, {c.u, c.v}};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return picture;
}

void PictureDecoder::decode(const std::string& key, std::vector<char> bytes, long maxSide,
                            Callback callback) {
    const uint64_t id = nextId_++;
    waiting_.emplace(id, Waiting{key, std::move(callback)});
    Job job;
    job.id = id;
    job.bytes = std::move(bytes);
    job.maxSide = maxSide;
    enqueue(std::move(job));
}

void PictureDecoder::save(Drawing drawing, std::string path, ImageFormat format) {
    Job job;
    job.drawing = std::make_unique<Drawing>(std::move(drawing));
    job.path = std::move(path);
    job.format = format;
    enqueue(std::move(job));
}

void PictureDecoder::enqueue(Job job) {
    Shared& shared = *shared_;
    std::lock_guard lock(shared.mutex);
    shared.jobs.push_back(std::move(job));
    ++shared.unfinished;
    if (shared.idle < shared.jobs.size() && shared.workers < kWorkers) {
        ++shared.workers;
        workers_.emplace_back(run, shared_);
    }
    shared.wake.notify_one();
}

void PictureDecoder::letGoOfSaved() {
    std::vector<RefPtr<Ref>> done;
    {
        std::lock_guard lock(shared_->mutex);
        done.swap(shared_->done);
    }
}

void PictureDecoder::dispatchDecoded(TextureCache& cache) {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->done.empty()) {
        lock.unlock();
        letGoOfSaved();
        lock.lock();
    }
    // most frames find nothing, and make nothing (a deque allocates even when empty)
    if (shared_->results.empty()) return;
    std::deque<Result> ready = TakeFinished(shared_->results, deliverBefore_);
    lock.unlock();
    for (Result& result : ready) {
        auto found = waiting_.find(result.id);
        if (found == waiting_.end()) {  // cancelled
            SDL_FreeSurface(result.surface);
            continue;
        }
        Waiting waiting = std::move(found->second);
        waiting_.erase(found);
        Texture* texture = cache.addDecodedImage(waiting.key, result.surface, result.error);
        if (waiting.callback) waiting.callback(texture, result.error);
    }
}

void PictureDecoder::waitForDecodes() {
    deliverBefore_ = nextId_;
    std::unique_lock lock(shared_->mutex);
    shared_->finished.wait(lock, [this] { return shared_->unfinished == 0; });
}

void PictureDecoder::cancelAll() {
    waiting_.clear();
    std::deque<Result> dropped;
    {
        std::lock_guard lock(shared_->mutex);
        std::deque<Job>& jobs = shared_->jobs;
        const auto saves = std::stable_partition(jobs.begin(), jobs.end(),
                                                 [](const Job& j) { return j.drawing != nullptr; });
        shared_->unfinished -= static_cast<size_t>(jobs.end() - saves);
        jobs.erase(saves, jobs.end());
        dropped.swap(shared_->results);
    }
    for (Result& result : dropped)
        SDL_FreeSurface(result.surface);
}

void PictureDecoder::drop(std::deque<Job>& jobs) {
    for (Job& job : jobs)
        if (job.drawing) SDL_FreeSurface(job.drawing->source);
    jobs.clear();
}

void PictureDecoder::run(std::shared_ptr<Shared> shared) {
    // SDL keeps a thread's error text until the thread tells it to let go: a worker that ends frees it.
    struct ForgetErrors {
        ~ForgetErrors() { SDL_TLSCleanup(); }
    } forgetErrors;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(shared->mutex);
            ++shared->idle;
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
            --shared->idle;
            if (shared->stopping) return;
            job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            if (job.drawing) ++shared->saving;
        }
        Result result;
        result.id = job.id;
        if (job.drawing) {
            SDL_Surface* picture = drawNow(*job.drawing);
            SDL_FreeSurface(job.drawing->source);
            job.drawing->source = nullptr;
            {
                // What owns the pixels goes back to the frame thread, never let go of here.
                std::lock_guard lock(shared->mutex);
                shared->done.push_back(std::move(job.drawing->keep));
            }
            if (picture) saveImage(picture, job.path, job.format, &shared->abandonSaves);
            SDL_FreeSurface(picture);
        } else {
            result.surface = decodeNow(job.bytes.data(), job.bytes.size(), job.maxSide, result.error,
                                       &shared->abandonDecodes);
        }
        std::lock_guard lock(shared->mutex);
        if (job.drawing) --shared->saving;
        --shared->unfinished;
        shared->finished.notify_all();
        if (shared->stopping) {  // its decoder is going
            SDL_FreeSurface(result.surface);
            return;
        }
        if (!job.drawing) shared->results.push_back(std::move(result));
    }
}

}  // namespace engine
