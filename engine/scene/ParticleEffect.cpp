/*
 * Draws a particle effect as a still cluster of five marks; nothing is simulated. Of the
 * description file, init uses just the duration and the picture name, then schedules finish once
 * unless the effect runs forever. The active_ flag ties the rest together: finish and stopSystem
 * clear it, resetSystem sets it, and draw returns at once while it is false. With a texture the
 * picture is drawn at each dot, otherwise tinted squares are.
 */
#include "engine/scene/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Particle descriptions are a few kilobytes; anything far larger is not one.
constexpr std::streamsize kMaxDescriptionBytes = 1 << 20;

// The centre of a mark in the node's own space; draw subtracts half the side to reach the corner.
struct Dot {
    float x, y;
};
// A loose cluster around the emitter; each dot is three nested squares for a soft edge.
constexpr Dot kDots[] = {{0, 0}, {-14, 9}, {12, 13}, {-7, -12}, {15, -6}};
constexpr float kDotSides[] = {14, 9, 5};
// Per square, before the node's opacity. The squares overlap, so with ordinary alpha blending one
// layer covers about 27% at the rim and three about 62% in the middle.
constexpr uint8_t kDotAlpha = 70;
constexpr Color3B kDotColor{255, 230, 170};
// A textured particle is drawn no larger than this on its longer side.
constexpr float kParticleSide = 28;

// A file that can't be opened gives an empty string, which both parsers reject; one over the limit
// is cut there, not refused.
std::string readDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    text.resize(kMaxDescriptionBytes);
    in.read(text.data(), kMaxDescriptionBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}
}  // namespace

ParticleEffect* ParticleEffect::create(const std::string& particleFile) {
    return createAutoreleased<ParticleEffect>(particleFile);
}

// A plain text search for the first such key, not an XML parse. *duration is written only on
// success, so the caller must supply its own fallback.
bool ParticleEffect::parseDuration(const std::string& plist, float* duration) {
    static const std::string kKey = "<key>duration</key>";
    size_t at = plist.find(kKey);
    if (at == std::string::npos) return false;
    at = plist.find_first_not_of(" \t\r\n", at + kKey.size());
    if (at == std::string::npos) return false;
    for (const char* tag : {"<real>", "<integer>"}) {
        std::string open(tag);
        if (plist.compare(at, open.size(), open) != 0) continue;
        const char* start = plist.c_str() + at + open.size();
        char* end = nullptr;
        double value = std::strtod(start, &end);
        // Rejects an empty element, and the "inf" and "nan" that strtod accepts.
        if (end == start || !std::isfinite(value)) return false;
        while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
            ++end;
        // The number must fill the element: "1.5 <" passes, "1.5s<" fails.
        if (*end != '<') return false;
        *duration = value < 0 ? kDurationForever : static_cast<float>(value);
        return true;
    }
    return false;
}

// Entities are not decoded, and ".." is refused anywhere, even in "a..b.png".
bool ParticleEffect::parseTextureName(const std::string& plist, std::string* name) {
    static const std::string kKey = "<key>textureFileName</key>";
    static const std::string kOpen = "<string>";
    size_t at = plist.find(kKey);
    if (at == std::string::npos) return false;
    at = plist.find_first_not_of(" \t\r\n", at + kKey.size());
    if (at == std::string::npos || plist.compare(at, kOpen.size(), kOpen) != 0) return false;
    at += kOpen.size();
    size_t end = plist.find('<', at);
    if (end == std::string::npos) return false;
    std::string value = plist.substr(at, end - at);
    // the description is an asset: its picture must be one too, not a path out of the folder
    if (value.empty() || value.front() == '/' || value.find("..") != std::string::npos) return false;
    *name = value;
    return true;
}

bool ParticleEffect::init(const std::string& particleFile) {
    file_ = particleFile;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    std::string path = assetPath(particleFile);
    if (path.empty()) {
        log("ParticleEffect: missing particle file %s, it ends after %g s", particleFile.c_str(),
            kDurationWithoutFile);
        duration_ = kDurationWithoutFile;
    } else {
        std::string description = readDescription(path);
        if (!parseDuration(description, &duration_)) {
            log("ParticleEffect: no duration in %s, it ends after %g s", particleFile.c_str(),
                kDurationWithoutFile);
            duration_ = kDurationWithoutFile;
        }
        std::string picture;
        if (parseTextureName(description, &picture)) setTexture(picture);
    }
    // Paused until the effect enters a running scene: the duration counts scene time.
    if (duration_ != kDurationForever) scheduleOnce(&ParticleEffect::finish, duration_);
    // A missing or unreadable description still succeeds, with the fallback duration.
    return true;
}

void ParticleEffect::resetSystem() {
    active_ = true;
    // Drops the old timer first, so a 3 s effect reset at 2 s ends at 5 s.
    unschedule(&ParticleEffect::finish);
    if (duration_ != kDurationForever) scheduleOnce(&ParticleEffect::finish, duration_);
}

// With the timer gone finish won't run, so the node stays in its parent even when
// autoRemoveOnFinish_ is set.
void ParticleEffect::stopSystem() {
    active_ = false;
    unschedule(&ParticleEffect::finish);
}

void ParticleEffect::setTexture(const std::string& file) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Without a cache the texture is null and draw falls back to squares.
    texture_ = cache ? cache->addImage(file) : nullptr;
}

void ParticleEffect::finish(float) {
    active_ = false;
    // Keep this last: removal may release the final reference to this node.
    if (autoRemoveOnFinish_ && getParent()) removeFromParent();
}

void ParticleEffect::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                          Color3B color) {
    if (!active_) return;
    if (texture_) {
        Size size = texture_->getContentSize();
        float longer = std::max(size.width, size.height);
        if (longer <= 0) return;
        // Shrinks but never enlarges: 56x28 is drawn as 28x14, 20x10 stays as it is.
        float k = std::min(1.0f, kParticleSide / longer);
        Size side(size.width * k, size.height * k);
        for (const Dot& dot : kDots) {
            AffineTransform at{1, 0, 0, 1, dot.x - side.width / 2, dot.y - side.height / 2};
            renderer.drawTexture(texture_.get(), Rect(Vec2::ZERO, size), toWorld * at, side,
                                 Color4B(color, opacity));
        }
        return;
    }
    // Products are computed as int before narrowing: opacity 128 gives alpha 70 * 128 / 255 = 35.
    Color4B tint{
        static_cast<uint8_t>(kDotColor.r * color.r / 255), static_cast<uint8_t>(kDotColor.g * color.g / 255),
        static_cast<uint8_t>(kDotColor.b * color.b / 255), static_cast<uint8_t>(kDotAlpha * opacity / 255)};
    for (const Dot& dot : kDots) {
        for (float side : kDotSides) {
            AffineTransform at{1, 0, 0, 1, dot.x - side / 2, dot.y - side / 2};
            renderer.drawSolid(toWorld * at, Size(side, side), tint);
        }
    }
}

}  // namespace engine
