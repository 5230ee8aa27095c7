/*
 * Keeps each message in a pending list, which a take empties, and in a history that stays.
 */
#include "engine/platform/MessageBox.h"

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) {
    std::lock_guard lock(mutex_);
    pending_.push_back({title, message});
    history_.push_back({title, message});
}

std::vector<MessageBox::Message> MessageBox::takePending() {
    std::lock_guard lock(mutex_);
    std::vector<Message> taken;
    // The swap empties the queue under the lock without copying a string.
    taken.swap(pending_);
    return taken;
}

std::vector<MessageBox::Message> MessageBox::records() const {
    std::lock_guard lock(mutex_);
    return history_;
}

}  // namespace engine
