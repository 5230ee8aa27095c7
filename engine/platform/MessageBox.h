#pragma once
// The message boxes the game asks for, queued for the host to show (any thread may ask; the
// host takes them in the frame loop), with a history for the headless dump.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
public:
    struct Message {
        std::string title;
        std::string message;
    };

    // Any thread.
    void show(const std::string& message, const std::string& title);
    // The messages not yet taken, oldest first; the queue is empty afterwards.
    std::vector<Message> takePending();
    // Every message shown, oldest first.
    std::vector<Message> records() const;

private:
    mutable std::mutex mutex_;
    std::vector<Message> pending_;
    std::vector<Message> history_;
};

}  // namespace engine
