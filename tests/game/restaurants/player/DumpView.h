#pragma once
// What every scripted kitchen player shares: reading the headless host's scene dump (boxes,
// pictures, names, visibility) and planning taps before making them.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "hosts/headless/HeadlessGame.h"

namespace player {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

inline bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

inline std::string Str(const rapidjson::Value& n, const char* key) {
    return n.HasMember(key) && n[key].IsString() ? n[key].GetString() : std::string();
}

inline Box BoxOf(const rapidjson::Value& n) {
    const auto& b = n["box"];
    return {b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
}

inline bool Shown(const rapidjson::Value& n) {
    return n["visible"].GetBool();
}

inline const rapidjson::Value* FindClass(const rapidjson::Value& n, const char* cls) {
    if (Str(n, "class") == cls) return &n;
    for (const auto& c : n["children"].GetArray())
        if (const rapidjson::Value* f = FindClass(c, cls)) return f;
    return nullptr;
}

// The restaurant layer of class `cls` in a scene dump, or null when it is not running.
inline const rapidjson::Value* FindLayer(rapidjson::Document& doc, const std::string& dump, const char* cls) {
    doc.Parse(dump.c_str());
    if (doc.HasParseError() || !doc.HasMember("scene")) return nullptr;
    return FindClass(doc["scene"], cls);
}

// A player of one kitchen. Each look plans its taps, then makes them.
class KitchenPlayer {
public:
    explicit KitchenPlayer(headless::HeadlessGame& game) : game_(game) {}
    virtual ~KitchenPlayer() = default;

    // One look and the taps it calls for. False once the stage shows nothing to play.
    bool act() {
        const bool playing = decide();
        for (const Box& b : planned_)
            game_.tap(b.cx(), b.cy());
        return playing;
    }

    // One look: the taps it calls for, in order, without tapping yet.
    virtual bool decide() = 0;

    const std::vector<Box>& planned() const { return planned_; }
    int taps() const { return taps_; }

protected:
    void tap(const Box& b) {
        ++taps_;
        planned_.push_back(b);
    }

    // The note of a broken condition waits for a tap anywhere on the dim screen (the stage is
    // lost); once a second, so that the tap is not taken for another.
    void dismissNote(double now) {
        if (now - lastNoteTap_ < 1.0) return;
        lastNoteTap_ = now;
        tap({412, 334, 200, 100});
    }

    headless::HeadlessGame& game_;
    std::vector<Box> planned_;

private:
    int taps_ = 0;
    double lastNoteTap_ = -9;
};

}  // namespace player
