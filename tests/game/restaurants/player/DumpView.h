#pragma once
// What every scripted kitchen player shares: reading the headless host's view of the scene (the
// nodes and fields of its scene dump: boxes, pictures, names, visibility) and planning taps before
// making them.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessGame.h"
#include "hosts/headless/SceneDump.h"

namespace player {

using headless::ShownNode;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

inline bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

inline bool IsClass(const ShownNode& n, const char* cls) {
    return std::strcmp(n.className, cls) == 0;
}

inline Box BoxOf(const ShownNode& n) {
    return {n.box.origin.x, n.box.origin.y, n.box.size.width, n.box.size.height};
}

inline bool Shown(const ShownNode& n) {
    return n.visible;
}

inline const ShownNode* FindClass(const ShownNode& n, const char* cls) {
    if (IsClass(n, cls)) return &n;
    for (const ShownNode& c : n.children)
        if (const ShownNode* f = FindClass(c, cls)) return f;
    return nullptr;
}

// The restaurant layer of class `cls` in a view of the scene, or null when it is not running.
inline const ShownNode* FindLayer(const headless::SceneView& view, const char* cls) {
    const ShownNode* scene = view.root();
    return scene ? FindClass(*scene, cls) : nullptr;
}

// What every look reads first: whether the restaurant runs, a popup is up, the screen is dimmed.
struct StageLook {
    bool found = false;
    bool popup = false;
    bool dimmed = false;
};

// Reads the restaurant layer of class `cls`: the flags above, and `each(child, index, picture)`
// for every child of the layer in order.
template <class Each>
void ReadLayer(const headless::SceneView& view, const char* cls, StageLook& look, const Each& each) {
    const ShownNode* layer = FindLayer(view, cls);
    if (!layer) return;
    look.found = true;
    int index = -1;
    for (const ShownNode& n : layer->children) {
        ++index;
        const std::string& pic = n.picture;
        if (n.tag == 999) look.popup = true;
        if (pic == "black_screen.png" && Shown(n)) look.dimmed = true;
        each(n, index, pic);
    }
}

// A place food cooks on (pan, grill, fryer): shown while food is on it, with its CookState.
struct Slot {
    bool shown = false;
    std::string state;
    Box box;
};

// The slots of a cooker: its children whose picture starts with `prefix`.
inline void ReadSlots(const ShownNode& cooker, const char* prefix, std::vector<Slot>& out) {
    for (const ShownNode& c : cooker.children)
        if (StartsWith(c.picture, prefix)) out.push_back({Shown(c), c.name, BoxOf(c)});
}

using TapBox = std::function<void(const Box&)>;

// A player of one kitchen. Each look plans its taps, then makes them.
class KitchenPlayer {
public:
    // `dustbinStage`: thrown food fails the stage, so nothing is ever thrown away.
    KitchenPlayer(headless::HeadlessGame& game, bool dustbinStage) : game_(game), dustbin_(dustbinStage) {}
    virtual ~KitchenPlayer() = default;

    // One look and the taps it calls for. False once the stage shows nothing to play.
    bool act() {
        const bool playing = decide();
        for (const Box& b : planned_)
            game_.tap(b.cx(), b.cy());
        return playing;
    }

    // One look: the taps it calls for, in order, without tapping yet.
    bool decide() {
        planned_.clear();
        return plan();
    }

    const std::vector<Box>& planned() const { return planned_; }
    int taps() const { return taps_; }

protected:
    // The kitchen's own look and strategy: plans its taps with tap().
    virtual bool plan() = 0;

    // The running scene as the look reads it.
    const headless::SceneView& look() {
        game_.viewScene(view_);
        return view_;
    }

    void tap(const Box& b) {
        ++taps_;
        planned_.push_back(b);
    }
    TapBox tapBox() {
        return [this](const Box& b) { tap(b); };
    }

    // Whether the look finds a stage to play: none runs, a popup is up or the screen is dim. With
    // `notes`, the dim screen's note is tapped away.
    bool playable(const StageLook& v, double now, bool notes = true) {
        if (notes && v.found && !v.popup && v.dimmed) dismissNote(now);
        return v.found && !v.popup && !v.dimmed;
    }

    // The note of a broken condition waits for a tap anywhere on the dim screen (the stage is
    // lost); once a second, so that the tap is not taken for another.
    void dismissNote(double now) {
        if (now - lastNoteTap_ < 1.0) return;
        lastNoteTap_ = now;
        tap({412, 334, 200, 100});
    }

    headless::HeadlessGame& game_;
    const bool dustbin_;
    std::vector<Box> planned_;

private:
    headless::SceneView view_;  // kept from look to look for its storage
    int taps_ = 0;
    double lastNoteTap_ = -9;
};

}  // namespace player
