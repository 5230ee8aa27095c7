/*
 * Shows messages from the test's own thread and four others at once, then checks that takePending
 * hands each one over a single time while records still holds them afterwards.
 */
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MessageBox;

TEST(MessageBox, MessagesFromAnyThreadAreTakenOnceAndRemembered) {
    MessageBox box;
    box.show("", "No Ad to show");
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([&box] {
            for (int i = 0; i < 50; ++i)
                box.show("", "No Ad to show");
        });
    for (auto& h : hosts)
        h.join();

    auto pending = box.takePending();
    // One shown before the threads start plus 4 threads times 50 is 201.
    ASSERT_EQ(pending.size(), 201u);
    // show takes the message first and the title second.
    EXPECT_EQ(pending[0].title, "No Ad to show");
    EXPECT_EQ(pending[0].message, "");
    EXPECT_TRUE(box.takePending().empty());

    box.show("Check your connection", "Offline");
    auto records = box.records();
    ASSERT_EQ(records.size(), 202u);
    EXPECT_EQ(records.back().title, "Offline");
    EXPECT_EQ(records.back().message, "Check your connection");
    EXPECT_EQ(box.takePending().size(), 1u);
}
