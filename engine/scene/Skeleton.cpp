#include "engine/scene/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
// Frame times are floats: an animation of d seconds completes on the frame where d has elapsed.
constexpr double kEpsilon = 1e-4;
// A looping animation far shorter than a frame would call its listener without end; past this many
// events in one frame a track skips ahead.
constexpr int kMaxEventsPerFrame = 256;

// The largest "time" anywhere inside an animation: its timelines nest objects and arrays to any depth,
// so the walk keeps its own stack.
double longestTime(const rapidjson::Value& animation) {
    double longest = 0;
    std::vector<const rapidjson::Value*> open{&animation};
    while (!open.empty()) {
        const rapidjson::Value* value = open.back();
        open.pop_back();
        if (value->IsArray()) {
            for (const auto& element : value->GetArray())
                if (element.IsObject() || element.IsArray()) open.push_back(&element);
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject()) {
                if (member.name == "time" && member.value.IsNumber())
                    longest = std::max(longest, member.value.GetDouble());
                else if (member.value.IsObject() || member.value.IsArray())
                    open.push_back(&member.value);
            }
        }
    }
    return longest;
}
}  // namespace

Skeleton* Skeleton::createWithJsonFile(const std::string& jsonFile, const std::string&, float scale) {
    return createAutoreleased<Skeleton>(jsonFile, scale);
}

bool Skeleton::init(const std::string& jsonFile, float scale) {
    jsonFile_ = jsonFile;
    if (!(std::isfinite(scale) && scale > 0)) {
        log("Skeleton: scale %g of %s refused, it is drawn at scale 1", scale, jsonFile.c_str());
        scale = 1;
    }
    Size size = kUnknownSize;
    // Without its file a skeleton takes the size of its stand-in row.
    if (TextureCache* cache = Director::getInstance()->getTextureCache())
        if (std::optional<StandInLook> look = cache->findStandIn(jsonFile)) size = look->size;
    Size unknownSize = size;
    FileUtils* files = Director::getInstance()->getFileUtils();
    std::optional<std::string> text = files ? files->getStringFromFile(jsonFile) : std::nullopt;
    if (!text) {
        log("Skeleton: missing skeleton file %s, its animations last %g s", jsonFile.c_str(),
            kUnknownDuration);
    } else if (!readSkeleton(*text, &size)) {
        log("Skeleton: %s is not a skeleton file, its animations last %g s", jsonFile.c_str(),
            kUnknownDuration);
        durations_.clear();
        size = unknownSize;
    } else {
        known_ = true;
    }
    setContentSize(size * scale);
    return true;
}

bool Skeleton::readSkeleton(const std::string& text, Size* size) {
    rapidjson::Document doc;
    if (!ParseJson(doc, text) || !doc.IsObject()) return false;

    if (auto animations = doc.FindMember("animations"); animations != doc.MemberEnd()) {
        if (!animations->value.IsObject()) return false;
        for (const auto& animation : animations->value.GetObject())
            durations_[std::string(animation.name.GetString(), animation.name.GetStringLength())] =
                longestTime(animation.value);
    }
    if (auto skeleton = doc.FindMember("skeleton");
        skeleton != doc.MemberEnd() && skeleton->value.IsObject()) {
        auto width = skeleton->value.FindMember("width");
        auto height = skeleton->value.FindMember("height");
        auto end = skeleton->value.MemberEnd();
        if (width != end && height != end && width->value.IsNumber() && height->value.IsNumber()) {
            double w = width->value.GetDouble(), h = height->value.GetDouble();
            // Beyond a float, or below zero, is not a size.
            constexpr double kLargest = std::numeric_limits<float>::max();
            if (w >= 0 && h >= 0 && w <= kLargest && h <= kLargest)
                *size = Size(static_cast<float>(w), static_cast<float>(h));
        }
    }
    return true;
}

bool Skeleton::findAnimation(const std::string& name) const {
    if (name.empty()) return false;
    return !known_ || durations_.count(name) > 0;
}

double Skeleton::getAnimationDuration(const std::string& name) const {
    if (!findAnimation(name)) return 0;
    return known_ ? durations_.at(name) : kUnknownDuration;
}

Skeleton::TrackEntry Skeleton::makeEntry(int track, const std::string& name, bool loop, float delay) const {
    if (track < 0) {
        log("Skeleton: %s has no track %d", jsonFile_.c_str(), track);
        return {};
    }
    if (!findAnimation(name)) {
        log("Skeleton: %s has no animation \"%s\"", jsonFile_.c_str(), name.c_str());
        return {};
    }
    TrackEntry entry;
    entry.track = track;
    entry.animation = name;
    entry.loop = loop;
    entry.delay = std::isfinite(delay) && delay > 0 ? delay : 0;
    entry.duration = getAnimationDuration(name);
    return entry;
}

Skeleton::Track* Skeleton::findTrack(int index) {
    return const_cast<Track*>(std::as_const(*this).findTrack(index));
}

const Skeleton::Track* Skeleton::findTrack(int index) const {
    auto it = std::lower_bound(tracks_.begin(), tracks_.end(), index,
                               [](const Track& t, int i) { return t.index < i; });
    return it != tracks_.end() && it->index == index ? &*it : nullptr;
}

Skeleton::Track& Skeleton::makeTrack(int index) {
    auto it = std::lower_bound(tracks_.begin(), tracks_.end(), index,
                               [](const Track& t, int i) { return t.index < i; });
    if (it == tracks_.end() || it->index != index) {
        it = tracks_.emplace(it);
        it->index = index;
    }
    return *it;
}

void Skeleton::start(Track& track, const TrackEntry& entry) {
    track.playing = true;
    track.current = Playing{};
    track.current.entry = entry;
    track.current.nextComplete = entry.duration;
    track.current.serial = ++serials_;
    planSwitch(track);
}

void Skeleton::planSwitch(Track& track) const {
    if (track.queued.empty()) return;
    const Playing& p = track.current;
    double reached = p.entry.loop ? std::max(p.time, p.nextComplete) : std::max(p.time, p.entry.duration);
    track.current.switchAt = reached + track.queued.front().delay;
}

Skeleton::TrackEntry Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry entry = makeEntry(track, name, loop, 0);
    if (entry.animation.empty()) return entry;
    Track& t = makeTrack(track);
    std::optional<std::string> replaced;
    if (t.playing && !t.current.ended) replaced = t.current.entry.animation;
    t.queued.clear();
    start(t, entry);
    // Told after the new one is in place, so the listener may set yet another.
    if (replaced) {
        RefPtr<Skeleton> keep(this);
        tell(endListener_, track, *replaced);
    }
    return entry;
}

Skeleton::TrackEntry Skeleton::addAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntry entry = makeEntry(track, name, loop, delay);
    if (entry.animation.empty()) return entry;
    Track& t = makeTrack(track);
    if (!t.playing) {
        start(t, entry);
        return entry;
    }
    t.queued.push_back(entry);
    if (t.queued.size() == 1) planSwitch(t);
    return entry;
}

void Skeleton::clearTracks() {
    std::vector<std::pair<int, std::string>> ending;
    for (const Track& t : tracks_)
        if (t.playing && !t.current.ended) ending.emplace_back(t.index, t.current.entry.animation);
    tracks_.clear();
    RefPtr<Skeleton> keep(this);
    for (const auto& [index, name] : ending)
        tell(endListener_, index, name);
}

std::string Skeleton::getCurrentAnimationName(int track) const {
    const Track* t = findTrack(track);
    return t && t->playing ? t->current.entry.animation : std::string();
}

void Skeleton::setTimeScale(float scale) {
    if (!(std::isfinite(scale) && scale >= 0)) {
        log("Skeleton: time scale %g of %s refused", scale, jsonFile_.c_str());
        return;
    }
    timeScale_ = scale;
}

void Skeleton::setMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration;
}

float Skeleton::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it != mixes_.end() ? it->second : 0;
}

void Skeleton::tell(Listener listener, int track, const std::string& animation) {
    // A copy: the listener may replace itself.
    if (listener) listener(track, animation);
}

void Skeleton::onEnter() {
    Node::onEnter();
    // Scheduled on every entry, as a cleanup on removal drops it; a paused node stops its animations.
    schedule(&Skeleton::advance, 0);
}

void Skeleton::advance(float dt) {
    double seconds = static_cast<double>(dt) * timeScale_;
    if (!(seconds > 0)) return;
    // Most frames tell no listener: each track only moves on, in place.
    for (auto t = tracks_.begin(); t != tracks_.end(); ++t) {
        if (!t->playing) continue;
        Playing& p = t->current;
        double end = p.time + seconds;
        // As advanceTrack finds its first event.
        double completeAt = p.ended ? kNever : p.nextComplete;
        double switchAt = t->queued.empty() ? kNever : p.switchAt;
        if (std::min(completeAt, switchAt) > end + kEpsilon) {
            p.time = end;
            continue;
        }
        advanceTelling(static_cast<size_t>(t - tracks_.begin()), seconds);
        return;
    }
}

void Skeleton::advanceTelling(size_t from, double seconds) {
    // A listener may set animations on any track, clear them or remove the skeleton: the tracks left go
    // by number, as they stand now, in the kept buffer (a frame allocates nothing). Taken out while in
    // use, so a listener that advances this skeleton again fills a buffer of its own.
    RefPtr<Skeleton> keep(this);
    std::vector<int> indices = std::move(advancing_);
    indices.clear();
    for (size_t i = from; i < tracks_.size(); ++i)
        indices.push_back(tracks_[i].index);
    for (int index : indices)
        advanceTrack(index, seconds);
    advancing_ = std::move(indices);
}

void Skeleton::advanceTrack(int index, double seconds) {
    double left = seconds;
    bool lengthlessLoopDone = false;  // a looping animation of no length completes once a frame
    for (int events = 0;; ++events) {
        Track* found = findTrack(index);
        if (!found || !found->playing) return;
        // Not held past a listener: one that sets another track may move every track.
        Track& t = *found;
        Playing& p = t.current;
        double end = p.time + left;
        if (events >= kMaxEventsPerFrame) {
            // Skip to the first loop end after this frame.
            double d = p.entry.duration;
            if (!p.ended && p.entry.loop && d > 0 && p.nextComplete <= end)
                p.nextComplete += (std::floor((end - p.nextComplete) / d) + 1) * d;
            p.time = end;
            return;
        }
        double completeAt = p.ended || lengthlessLoopDone ? kNever : p.nextComplete;
        double switchAt = t.queued.empty() ? kNever : p.switchAt;
        double at = std::min(completeAt, switchAt);
        if (at > end + kEpsilon) {
            p.time = end;
            return;
        }
        left = std::max(0.0, end - std::max(p.time, at));
        p.time = std::max(p.time, at);
        const std::string name = p.entry.animation;
        unsigned serial = p.serial;

        if (completeAt <= switchAt) {
            bool loops = p.entry.loop;
            if (!loops)
                p.ended = true;
            else if (p.entry.duration > 0)
                p.nextComplete += p.entry.duration;
            else
                lengthlessLoopDone = true;
            tell(completeListener_, index, name);
            if (!loops) tell(endListener_, index, name);
        } else {
            bool endOld = !p.ended;
            TrackEntry next = t.queued.front();
            t.queued.pop_front();
            start(t, next);
            serial = t.current.serial;
            lengthlessLoopDone = false;
            if (endOld) tell(endListener_, index, name);
        }
        // A listener that changed the track started something new: its time counts from the next frame.
        found = findTrack(index);
        if (!found || !found->playing || found->current.serial != serial) return;
    }
}

void Skeleton::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    Size size = getContentSize();
    std::string animation = getCurrentAnimationName(0);
    if (!figure_ || animation != figureAnimation_ ||
        figure_->getContentSize() != Size(std::round(size.width), std::round(size.height))) {
        TextureCache* cache = Director::getInstance()->getTextureCache();
        if (!cache) {
            renderer.drawPlaceholder(jsonFile_, toWorld, size, Color4B(color, opacity));
            return;
        }
        figure_ = cache->addFigure(jsonFile_, animation, size);
        figureAnimation_ = animation;
    }
    renderer.drawTexture(figure_.get(), Rect(Vec2::ZERO, figure_->getContentSize()), toWorld, size,
                         Color4B(color, opacity));
}

}  // namespace engine
