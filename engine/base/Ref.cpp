#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(objects_);
    for (Ref* object : objects)
        object->release();
    // the list keeps its room for the next frame, unless a destructor has begun a new one
    if (objects_.empty()) {
        objects.clear();
        objects_.swap(objects);
    }
}

}  // namespace engine
