#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <thread>

#include "engine/base/WorkerResults.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/TextureCache.h"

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

}  // namespace

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
    std::deque<Result> undelivered;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        drop(shared_->jobs);
        undelivered.swap(shared_->results);
    }
    shared_->wake.notify_all();
    for (Result& result : undelivered)
        SDL_FreeSurface(result.surface);
}

SDL_Surface* PictureDecoder::decodeNow(const void* data, size_t size, long maxSide, std::string& error) {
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
    SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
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
    return surface;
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

void PictureDecoder::save(SDL_Surface* pixels, std::string path, ImageFormat format) {
    if (!pixels) return;
    Job job;
    job.pixels = pixels;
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
        std::thread(run, shared_).detach();
    }
    shared.wake.notify_one();
}

void PictureDecoder::dispatchDecoded(TextureCache& cache) {
    std::unique_lock lock(shared_->mutex);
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
        const auto saves =
            std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.pixels != nullptr; });
        shared_->unfinished -= static_cast<size_t>(jobs.end() - saves);
        jobs.erase(saves, jobs.end());
        dropped.swap(shared_->results);
    }
    for (Result& result : dropped)
        SDL_FreeSurface(result.surface);
}

void PictureDecoder::drop(std::deque<Job>& jobs) {
    for (Job& job : jobs)
        SDL_FreeSurface(job.pixels);
    jobs.clear();
}

void PictureDecoder::run(std::shared_ptr<Shared> shared) {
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
        }
        Result result;
        result.id = job.id;
        if (job.pixels) {
            saveImage(job.pixels, job.path, job.format);
            SDL_FreeSurface(job.pixels);
        } else {
            result.surface = decodeNow(job.bytes.data(), job.bytes.size(), job.maxSide, result.error);
        }
        std::lock_guard lock(shared->mutex);
        if (shared->stopping) {  // its decoder is gone
            SDL_FreeSurface(result.surface);
            return;
        }
        if (!job.pixels) shared->results.push_back(std::move(result));
        --shared->unfinished;
        shared->finished.notify_all();
    }
}

}  // namespace engine
