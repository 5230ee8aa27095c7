#pragma once
// Action trees of one kind, built once and run again: a kept action is taken again once nothing
// runs it (the action manager lets go of an action that ended or was stopped), so there are as many
// as ever ran at once and a serve's frame builds none. Flying sprites the same way: a kept sprite is
// taken again once its flight has taken it off the scene.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

struct KeptAction {
    engine::Vec2 at;             // where it goes, for a kind that goes to many places
    float span = 0;              // how long it takes, for a kind whose length varies
    int customer = 0;            // whom it is for, read when it fires
    std::function<void()> then;  // what it calls when it ends, for a kind that calls what its run asks
    engine::RefPtr<engine::Action> action;
};

class KeptActions {
public:
    // The kept action for `at` that nothing runs now, else a new one: `make(kept)` returns its tree.
    template <class Make>
    KeptAction& Free(engine::Vec2 at, Make make) {
        return Free(at, 0, make);
    }
    // The same for `at` and a length `span`.
    template <class Make>
    KeptAction& Free(engine::Vec2 at, float span, Make make) {
        for (auto& kept : kept_)
            // held by this list alone: no target runs it now
            if (kept->action->getReferenceCount() == 1 && kept->at == at && kept->span == span) return *kept;
        auto made = std::make_unique<KeptAction>();
        made->at = at;
        made->span = span;
        made->action = make(*made);
        kept_.push_back(std::move(made));
        return *kept_.back();
    }

private:
    std::vector<std::unique_ptr<KeptAction>> kept_;
};

class KeptSprites {
public:
    // A kept sprite made of `pictures` that nothing else holds, placed, scaled, shown and raised as
    // `make()` first gave it; else the new one `make()` returns (null when it cannot make one).
    template <class Make>
    engine::Sprite* Free(std::initializer_list<std::string_view> pictures, Make make) {
        for (auto& kept : kept_) {
            // held by this list alone: off the scene, and nothing runs on it
            if (kept->sprite->getReferenceCount() != 1 || !Same(kept->pictures, pictures)) continue;
            engine::Sprite* sprite = kept->sprite.get();
            sprite->setPosition(kept->position);
            sprite->setScale(kept->scaleX, kept->scaleY);
            sprite->setVisible(kept->visible);
            sprite->setGlobalZOrder(kept->globalZ);
            return sprite;
        }
        engine::Sprite* made = make();
        if (!made) return nullptr;
        auto kept = std::make_unique<Kept>();
        kept->pictures.assign(pictures.begin(), pictures.end());
        kept->sprite = made;
        kept->position = made->getPosition();
        kept->scaleX = made->getScaleX();
        kept->scaleY = made->getScaleY();
        kept->visible = made->isVisible();
        kept->globalZ = made->getGlobalZOrder();
        kept_.push_back(std::move(kept));
        return made;
    }

private:
    struct Kept {
        std::vector<std::string> pictures;
        engine::RefPtr<engine::Sprite> sprite;
        engine::Vec2 position;
        float scaleX = 1, scaleY = 1;
        bool visible = true;
        float globalZ = 0;
    };
    static bool Same(const std::vector<std::string>& kept, std::initializer_list<std::string_view> pictures) {
        if (kept.size() != pictures.size()) return false;
        size_t i = 0;
        for (std::string_view picture : pictures)
            if (kept[i++] != picture) return false;
        return true;
    }
    std::vector<std::unique_ptr<Kept>> kept_;
};
