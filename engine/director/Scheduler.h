#pragma once
// Runs the update methods: per-frame and interval callbacks of targets, in the order the targets
// were first scheduled, with catch-up when a frame is longer than the interval.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target, bool paused);

    void unschedule(const Ref* target, SEL_SCHEDULE selector);
    void unschedule(const Ref* target, const std::string& key);
    void unscheduleUpdate(const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const Ref* target, SEL_SCHEDULE selector) const;
    bool isScheduled(const Ref* target, const std::string& key) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs everything due in a frame of dt seconds; the frame number tells a timer made this frame.
    void update(float dt, unsigned frame);

    // Queues a function to run on the frame thread at the next update; safe from any thread.
    void performFunctionInFrameThread(std::function<void()> fn);

private:
    struct Timer {
        SEL_SCHEDULE selector = nullptr;
        std::string key;
        Callback callback;
        bool isUpdate = false;
        float interval = 0;
        unsigned repeat = kRepeatForever;
        float delay = 0;
        bool useDelay = false;
        double elapsed = 0;
        unsigned timesExecuted = 0;
        unsigned createdFrame = 0;
        bool dead = false;
    };
    struct Entry {
        Ref* target = nullptr;
        bool paused = false;
        std::vector<Timer> timers;
    };

    Entry* find(const Ref* target);
    const Entry* find(const Ref* target) const;
    Entry& entryFor(Ref* target, bool paused);
    void add(Ref* target, Timer timer, bool paused);
    void fire(Entry& entry, size_t index, float dt);
    // Marks a timer dead, for the next compact to take out.
    void kill(Timer& timer);
    void compactOutsideUpdate();
    void compact();

    std::vector<Entry> entries_;
    unsigned frame_ = 0;
    int updating_ = 0;
    bool removed_ = false;  // a timer died or a target left since the last compact
    std::mutex functionsMutex_;
    std::vector<std::function<void()>> functions_;
};

}  // namespace engine
