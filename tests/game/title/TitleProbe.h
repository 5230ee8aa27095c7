#pragma once
// Reads the title as the host dumps it: nodes found by the picture they show, host calls by method,
// and frames stepped while a loopback server answers on its own threads.

#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/Probe.h"

namespace titletest {

struct Seen {
    std::string className;
    float x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    int z = 0;
    int tag = -1;
    std::string text;
};

inline rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

inline Seen seen(const rapidjson::Value& n) {
    const auto& box = n["box"].GetArray();
    return {n["class"].GetString(), n["x"].GetFloat(), n["y"].GetFloat(),
            box[2].GetFloat(),      box[3].GetFloat(), n["visible"].GetBool(),
            n["z"].GetInt(),        n["tag"].GetInt(), n["text"].GetString()};
}

// A menu item shows its picture through a child sprite of the same picture: only the item counts.
inline void collect(const rapidjson::Value& n, const std::string& picture, std::vector<Seen>& out,
                    bool insideMatch = false) {
    bool match = picture == n["picture"].GetString();
    if (match && !insideMatch) out.push_back(seen(n));
    for (const auto& c : n["children"].GetArray())
        collect(c, picture, out, match || insideMatch);
}

// Every node showing the picture, in scene-graph order.
inline std::vector<Seen> nodes(headless::HeadlessGame& game, const std::string& picture) {
    auto doc = parse(game.dump("scene"));
    std::vector<Seen> out;
    collect(doc["scene"], picture, out);
    return out;
}

inline std::optional<Seen> node(headless::HeadlessGame& game, const std::string& picture) {
    auto all = nodes(game, picture);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// The running scene's class and the classes of its children.
inline std::vector<std::string> sceneClasses(headless::HeadlessGame& game) {
    auto doc = parse(game.dump("scene"));
    std::vector<std::string> out{doc["scene"]["class"].GetString()};
    for (const auto& c : doc["scene"]["children"].GetArray())
        out.push_back(c["class"].GetString());
    return out;
}

inline std::vector<std::vector<std::string>> calls(headless::HeadlessGame& game, const std::string& method) {
    return testsupport::HostCalls(game, method);
}
inline bool logHas(const std::string& line) {
    return testsupport::LogHas(line);
}
inline bool logHasPrefix(const std::string& prefix) {
    return testsupport::LogHasPrefix(prefix);
}
inline bool stepUntil(headless::HeadlessGame& game, const std::function<bool()>& done, int frames = 1200) {
    return testsupport::StepUntil(game, done, frames);
}

}  // namespace titletest

namespace titletest {

struct Child {
    std::string className;
    int tag = -1;
    int z = 0;
};

// The children of the title layer, when the title is the running scene.
inline std::vector<Child> titleChildren(headless::HeadlessGame& game) {
    auto doc = parse(game.dump("scene"));
    std::vector<Child> out;
    for (const auto& layer : doc["scene"]["children"].GetArray()) {
        if (std::string(layer["class"].GetString()) != "MainScreen") continue;
        for (const auto& c : layer["children"].GetArray())
            out.push_back({c["class"].GetString(), c["tag"].GetInt(), c["z"].GetInt()});
    }
    return out;
}

inline int countTagged(headless::HeadlessGame& game, int tag) {
    int n = 0;
    for (const Child& c : titleChildren(game))
        if (c.tag == tag) ++n;
    return n;
}

}  // namespace titletest

#include "tests/support/LoopbackServer.h"

namespace titletest {

inline testsupport::LoopbackServer::Answer answer(std::string body, int status = 200, int delayMs = 0,
                                                  std::string contentType = "application/json") {
    testsupport::LoopbackServer::Answer a;
    a.status = status;
    a.body = std::move(body);
    a.delayMs = delayMs;
    a.contentType = std::move(contentType);
    return a;
}

inline testsupport::LoopbackServer::Answer picture(std::string bytes, int delayMs = 0) {
    return answer(std::move(bytes), 200, delayMs, "image/png");
}

}  // namespace titletest
