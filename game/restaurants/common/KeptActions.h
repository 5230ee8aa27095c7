#pragma once
// Action trees of one kind, built once and run again: a kept action is taken again once nothing
// runs it (the action manager lets go of an action that ended or was stopped), so there are as many
// as ever ran at once and a serve's frame builds none.

#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct KeptAction {
    engine::Vec2 at;   // where it goes, for a kind that goes to many places
    int customer = 0;  // whom it is for, read when it fires
    engine::RefPtr<engine::Action> action;
};

class KeptActions {
public:
    // The kept action for `at` that nothing runs now, else a new one: `make(kept)` returns its tree.
    template <class Make>
    KeptAction& Free(engine::Vec2 at, Make make) {
        for (auto& kept : kept_)
            // held by this list alone: no target runs it now
            if (kept->action->getReferenceCount() == 1 && kept->at == at) return *kept;
        auto made = std::make_unique<KeptAction>();
        made->at = at;
        made->action = make(*made);
        kept_.push_back(std::move(made));
        return *kept_.back();
    }

private:
    std::vector<std::unique_ptr<KeptAction>> kept_;
};
