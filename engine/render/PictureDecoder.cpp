#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <climits>

#include "engine/base/WorkerResults.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::string pixels(long width, long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Why the claimed size is refused; empty when the decoder may allocate it.
std::string refusal(const PictureSize& claimed, long maxSide) {
    if (claimed.width <= 0 || claimed.height <= 0 || claimed.width > maxSide || claimed.height > maxSide)
        return "its header claims " + pixels(claimed.width, claimed.height) + ", more than " +
               std::to_string(maxSide) + " a side";
    if (const auto& frame = claimed.strayFrame)
        return "a frame of " + pixels(frame->width, frame->height) + " at " + std::to_string(frame->left) +
               "," + std::to_string(frame->top) + " lies outside its " + std::to_string(claimed.width) +
               " x " + std::to_string(claimed.height) + " screen";
    return {};
}

}  // namespace

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Result& result : results_)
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
    SDL_Surface* surface = bytes ? ImageCodecs::load(bytes, 1) : nullptr;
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
    std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(bytes), maxSide});
    ++unfinished_;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void PictureDecoder::dispatchDecoded(TextureCache& cache) {
    std::unique_lock lock(mutex_);
    // most frames find nothing, and make nothing (a deque allocates even when empty)
    if (results_.empty()) return;
    std::deque<Result> ready = TakeFinished(results_, deliverBefore_);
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
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return unfinished_ == 0; });
}

void PictureDecoder::cancelAll() {
    waiting_.clear();
    std::lock_guard lock(mutex_);
    unfinished_ -= jobs_.size();
    jobs_.clear();
    for (Result& result : results_)
        SDL_FreeSurface(result.surface);
    results_.clear();
}

void PictureDecoder::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result;
        result.id = job.id;
        result.surface = decodeNow(job.bytes.data(), job.bytes.size(), job.maxSide, result.error);
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        --unfinished_;
        finished_.notify_all();
    }
}

}  // namespace engine
