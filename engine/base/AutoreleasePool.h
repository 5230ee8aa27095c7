#pragma once
// The pool that holds the references handed over by autorelease(); the Director drains it after
// every frame, so an object nobody retained lives until the end of the frame it was made in.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
