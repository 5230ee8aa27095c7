#pragma once
// Stands in for a skeletal animation: it reads the animation names and lengths of the skeleton file,
// plays named animations on tracks in scene time with complete and end callbacks, and draws as a stand-in
// figure with the name of the animation it plays.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Skeleton : public Node {
public:
    // Without a readable skeleton file every animation lasts this long and the box has this size.
    static constexpr double kUnknownDuration = 1;
    static constexpr Size kUnknownSize{100, 150};

    using Listener = std::function<void(int track, const std::string& animation)>;

    // What one setAnimation or addAnimation asked for; `animation` is empty when it was refused.
    struct TrackEntry {
        int track = 0;
        std::string animation;
        bool loop = false;
        float delay = 0;
        double duration = 0;  // seconds of one play
    };

    // The animations and the box ("skeleton": width and height) come from the file, read through the
    // asset path; the atlas is not read (nothing is drawn from it). The box is scaled by `scale`, which
    // must be above 0 (else 1, with a log line). An absent or unreadable file: one log line.
    static Skeleton* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                        float scale = 1);
    using Node::init;
    bool init(const std::string& jsonFile, float scale);

    // Plays `name` on a track from its start, dropping what was queued there; the animation it replaces
    // ends. An unknown name, an empty one or a negative track is refused with a log line.
    TrackEntry setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` to start `delay` seconds (0 or more) after the animation before it reaches its end
    // (a looping one: its next loop end). On an empty track it starts at once.
    TrackEntry addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Every track stops; what was playing ends.
    void clearTracks();
    // The animation a track shows ("" for none); a finished one that does not loop stays until replaced.
    std::string getCurrentAnimationName(int track) const;

    // Complete: at each end of a play (every loop). End: once per animation, when it finishes without
    // loop, is replaced or is cleared. Both are told the track and the animation's name.
    void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }
    void setEndListener(Listener listener) { endListener_ = std::move(listener); }

    // Scene seconds are multiplied by this; a negative scale or one that is not finite is refused.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }
    // Recorded only: the stand-in draws no skins and mixes nothing.
    void setSkin(const std::string& name) { skin_ = name; }
    const std::string& getSkin() const { return skin_; }
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    // Known in the file; without a readable file every non-empty name is.
    bool findAnimation(const std::string& name) const;
    // Seconds of one play of a known animation; 0 for a name findAnimation does not know.
    double getAnimationDuration(const std::string& name) const;

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "Skeleton"; }
    std::string getPictureName() const override { return jsonFile_; }
    std::string getDescriptionText() const override { return getCurrentAnimationName(0); }

private:
    struct Playing {
        TrackEntry entry;
        double time = 0;          // seconds into the animation
        double nextComplete = 0;  // the time of its next complete
        double switchAt = 0;      // the time the first queued animation takes over
        bool ended = false;
        unsigned serial = 0;
    };
    struct Track {
        int index = 0;
        bool playing = false;
        Playing current;
        std::deque<TrackEntry> queued;
    };

    bool readSkeleton(const std::string& text, Size* size);
    TrackEntry makeEntry(int track, const std::string& name, bool loop, float delay) const;
    Track* findTrack(int index);
    const Track* findTrack(int index) const;
    Track& makeTrack(int index);
    void start(Track& track, const TrackEntry& entry);
    void planSwitch(Track& track) const;
    void advance(float dt);
    // From the track at `from` in tracks_ on, where a listener is to be told.
    void advanceTelling(size_t from, double seconds);
    void advanceTrack(int index, double seconds);
    void tell(Listener listener, int track, const std::string& animation);

    std::string jsonFile_;
    bool known_ = false;  // the file was read: only its animations exist
    std::map<std::string, double> durations_;
    // By track number, ascending: a skeleton plays on one or two, so a frame walks them in place.
    std::vector<Track> tracks_;
    Listener completeListener_;
    Listener endListener_;
    float timeScale_ = 1;
    std::string skin_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    unsigned serials_ = 0;
    std::vector<int> advancing_;  // the tracks advance has left to tell of, kept from frame to frame
    // The figure drawn for the animation of track 0 it was made for (kept so a frame does no lookup).
    RefPtr<Texture> figure_;
    std::string figureAnimation_;
};

}  // namespace engine
