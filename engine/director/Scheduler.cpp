/*
 * Calls per-frame updates and interval timers, grouped in one entry per target so that a target
 * can be paused or removed as a whole. Scheduling goes through add, which changes a matching live
 * timer or appends a new one. Each update first runs the functions queued for the frame thread,
 * then walks the entries by index. Removal only marks timers dead and clears targets; compact
 * takes them out once no walk is under way.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats; a small tolerance keeps a 1 s interval from slipping a frame at 60 fps.
constexpr double kEpsilon = 1e-4;
}  // namespace

Scheduler::Entry* Scheduler::find(const Ref* target) {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Ref* target) const {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

// The paused argument counts only for a new entry; a known target keeps its present state. The
// reference is good until entries_ next grows or is compacted.
Scheduler::Entry& Scheduler::entryFor(Ref* target, bool paused) {
    if (Entry* e = find(target)) return *e;
    entries_.push_back(Entry{target, paused, {}});
    return entries_.back();
}

// Update timers match each other, selector timers match by selector and the rest by key. A match
// keeps its elapsed time: a 1 s timer at 0.4 s, rescheduled to 0.5 s, fires after 0.1 s more. Dead
// timers don't match, so unscheduling and scheduling again starts afresh.
void Scheduler::add(Ref* target, Timer timer, bool paused) {
    timer.createdFrame = frame_;
    Entry& entry = entryFor(target, paused);
    for (auto& t : entry.timers) {
        bool same = timer.isUpdate ? t.isUpdate
                                   : (timer.selector ? t.selector == timer.selector
                                                     : (!t.isUpdate && !t.selector && t.key == timer.key));
        if (same && !t.dead) {
            // Rescheduling changes the interval, as the game expects, without a second timer.
            t.interval = timer.interval;
            t.repeat = timer.repeat;
            t.delay = timer.delay;
            t.useDelay = timer.useDelay;
            if (timer.callback) t.callback = std::move(timer.callback);
            return;
        }
    }
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    Timer t;
    t.selector = selector;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0;
    add(target, std::move(t), paused);
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    Timer t;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0;
    add(target, std::move(t), paused);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    Timer t;
    t.isUpdate = true;
    add(target, std::move(t), paused);
}

// Marks without erasing, because update may be walking these vectors by index.
void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    removed_ = true;
}

void Scheduler::unschedule(const Ref* target, SEL_SCHEDULE selector) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers)
        if (t.selector == selector) kill(t);
    compactOutsideUpdate();
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers)
        if (!t.selector && !t.isUpdate && t.key == key) kill(t);
    compactOutsideUpdate();
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers)
        if (t.isUpdate) kill(t);
    compactOutsideUpdate();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers)
        kill(t);
    e->target = nullptr;  // the target may be on its way out; never touch it again
    removed_ = true;
    compactOutsideUpdate();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) {
        for (auto& t : e.timers)
            kill(t);
        e.target = nullptr;
        removed_ = true;
    }
    compactOutsideUpdate();
}

bool Scheduler::isScheduled(const Ref* target, SEL_SCHEDULE selector) const {
    if (const Entry* e = find(target))
        for (auto& t : e->timers)
            if (t.selector == selector && !t.dead) return true;
    return false;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    if (const Entry* e = find(target))
        for (auto& t : e->timers)
            if (!t.selector && !t.isUpdate && t.key == key && !t.dead) return true;
    return false;
}

// Leaves no trace for a target without an entry; a later schedule call brings its own paused
// state.
void Scheduler::pauseTarget(const Ref* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

// May be called from another thread; the function runs at the start of an update that follows.
void Scheduler::performFunctionInFrameThread(std::function<void()> fn) {
    std::lock_guard lock(functionsMutex_);
    functions_.push_back(std::move(fn));
}

void Scheduler::fire(Entry& entry, size_t index, float dt) {
    // The callback may schedule or unschedule anything: copy what we need and re-find afterwards.
    Ref* target = entry.target;
    Timer& t = entry.timers[index];
    if (t.isUpdate) {
        // The cast holds because only scheduleUpdate sets isUpdate, and it takes a Node.
        static_cast<Node*>(target)->update(dt);
    } else if (t.selector) {
        (target->*(t.selector))(dt);
    } else if (t.callback) {
        // The copy keeps the function alive while it runs, even if it reschedules itself with a
        // new callback or makes the vectors move.
        Callback cb = t.callback;
        cb(dt);
    }
}

void Scheduler::update(float dt, unsigned frame) {
    // Set before the queued functions run, so a timer one of them schedules counts as made this
    // frame.
    frame_ = frame;
    {
        std::vector<std::function<void()>> functions;
        {
            std::lock_guard lock(functionsMutex_);
            // Swapping under the lock and calling outside it lets a function queue another without
            // deadlock; the new one waits for the next update.
            functions.swap(functions_);
        }
        for (auto& fn : functions)
            fn();
    }

    // While this is above zero, removals only mark, so the indices below keep pointing at the same
    // timers.
    ++updating_;
    // Targets and timers added during this update wait for the next frame.
    size_t entryCount = entries_.size();
    for (size_t ei = 0; ei < entryCount && ei < entries_.size(); ++ei) {
        size_t timerCount = entries_[ei].timers.size();
        for (size_t ti = 0; ti < timerCount; ++ti) {
            // entries_ may grow (and move) inside callbacks: index afresh every time.
            auto entry = [&]() -> Entry& { return entries_[ei]; };
            auto timer = [&]() -> Timer& { return entries_[ei].timers[ti]; };
            if (!entry().target || entry().paused || timer().dead) continue;
            if (timer().createdFrame == frame_) continue;  // made this frame: its time starts now

            if (timer().isUpdate || (timer().interval <= 0 && !timer().useDelay)) {
                fire(entry(), ti, dt);
                // repeat counts the calls after the first: 0 gives one call, 2 gives three.
                if (ei < entries_.size() && !timer().isUpdate && !timer().dead &&
                    timer().repeat != kRepeatForever && ++timer().timesExecuted > timer().repeat)
                    kill(timer());
                continue;
            }

            timer().elapsed += dt;
            if (timer().useDelay) {
                if (timer().elapsed + kEpsilon < timer().delay) continue;
                float fired = static_cast<float>(timer().elapsed);
                // Time past the delay counts towards the first interval: a 0.5 s delay reached at
                // 0.6 s passes 0.6 to the callback and leaves 0.1.
                timer().elapsed -= timer().delay;
                timer().useDelay = false;
                fire(entry(), ti, fired);
                // The callback may have unscheduled this timer or its whole target, so both are
                // checked before counting the call.
                if (!entry().target || timer().dead) continue;
                if (timer().repeat != kRepeatForever && ++timer().timesExecuted > timer().repeat) {
                    kill(timer());
                    continue;
                }
            }
            if (timer().interval <= 0) {
                // once the delay has passed, an interval of 0 means every frame
                continue;
            }
            // Catch-up: a long frame fires an interval timer once for every interval it covered.
            while (timer().elapsed + kEpsilon >= timer().interval) {
                // With an interval of 0.1 and a frame of 0.25 this fires twice, passing 0.1 each
                // time, and leaves 0.05 for the next frame.
                timer().elapsed -= timer().interval;
                fire(entry(), ti, timer().interval);
                if (!entry().target || timer().dead || entry().paused) break;
                if (timer().repeat != kRepeatForever && ++timer().timesExecuted > timer().repeat) {
                    kill(timer());
                    break;
                }
            }
            // The tolerance can fire slightly early: 0.99995 passes for 1 s and leaves -0.00005,
            // which is set to 0.
            if (timer().elapsed < 0) timer().elapsed = 0;
        }
    }
    --updating_;
    compactOutsideUpdate();
}

void Scheduler::compactOutsideUpdate() {
    // Only a removal leaves anything to take out; a frame that removed nothing costs no pass.
    if (removed_ && !updating_) compact();
}

// Moves entries and timers, so indices and references taken earlier no longer hold; hence it waits
// until no update is walking them.
void Scheduler::compact() {
    removed_ = false;
    for (auto& e : entries_)
        e.timers.erase(
            std::remove_if(e.timers.begin(), e.timers.end(), [](const Timer& t) { return t.dead; }),
            e.timers.end());
    // A target keeps its place while it lives, even with nothing scheduled for a while.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.target; }),
                   entries_.end());
}

}  // namespace engine
