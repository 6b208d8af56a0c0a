// Multicast events: changes to the subscriber list while a raise is running, and connections.
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Connection;
using engine::Event;
using engine::SubscriptionToken;
using ::testing::ElementsAre;

namespace {

// The first handler's token is dropped without ending its subscription, unlike a Connection. Only
// b is removed, so the second raise, made through the call operator, adds "a2y" and no "b2".
TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, std::string s) {
        calls.push_back(std::string(1, 'a').append(std::to_string(n)).append(s));
    });
    SubscriptionToken b = event.Subscribe([&](int n, std::string) {
        calls.push_back(std::string(1, 'b').append(std::to_string(n)));
    });
    event.Raise(1, "x");
    event.Unsubscribe(b);
    event(2, "y");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1", "a2y"));
}

TEST(Event, ChangesDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    // The handlers capture these tokens by reference, so they must be declared first; the real
    // values arrive when Subscribe returns, before the first raise.
    SubscriptionToken self = 0, later = 0;
    bool added = false;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);  // leaves while it runs
    });
    event.Subscribe([&] {
        calls.push_back("adder");
        // Without this flag the second raise would subscribe another handler and the final count
        // would be 4 instead of 3.
        if (!added) {
            added = true;
            event.Subscribe([&] { calls.push_back("added"); });
        }
        event.Unsubscribe(later);  // a handler removed before its turn is not called
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Subscribe([&] { calls.push_back("last"); });

    event.Raise();
    EXPECT_THAT(calls, ElementsAre("self", "adder", "last")) << "the added handler waits";
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("adder", "last", "added"));
    EXPECT_EQ(event.subscriberCount(), 3u);
}

TEST(Event, RaiseFromInsideAHandlerAndClearDuringARaise) {
    Event<int> event;
    std::vector<int> calls;
    event.Subscribe([&](int depth) {
        calls.push_back(depth);
        // The nested raise runs the whole list before the outer one goes on: 0, then 1, 11, 21,
        // and only then 10 from the outer raise. Clear follows that 10, so the outer raise never
        // reaches 20.
        if (depth == 0) {
            event.Raise(1);
        }
    });
    event.Subscribe([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) {
            event.Clear();
        }
    });
    event.Subscribe([&](int depth) { calls.push_back(20 + depth); });
    event.Raise(0);
    EXPECT_THAT(calls, ElementsAre(0, 1, 11, 21, 10));
    EXPECT_TRUE(event.empty());
}

TEST(Event, ConnectionUnsubscribesWhenItEnds) {
    Event<> event;
    int calls = 0;
    {
        Connection scoped = event.Connect([&] { ++calls; });
        event.Raise();
        // The move hands over the one subscription, so the handler still runs once per raise, and
        // the closing brace ends it through moved. Two raises count and the third does not.
        Connection moved = std::move(scoped);
        EXPECT_FALSE(scoped.connected());
        EXPECT_TRUE(moved.connected());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.empty());

    Connection assigned = event.Connect([&] { ++calls; });
    // The raise must add 100 only, 2 + 100 = 102; if the replaced connection were still subscribed
    // the total would be 103.
    assigned = event.Connect([&] { calls += 100; });  // the first one ends here
    event.Raise();
    EXPECT_EQ(calls, 102);
    assigned.Reset();
    EXPECT_TRUE(event.empty());
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless) {
    Connection connection;
    {
        // The event lives on the heap in an inner scope so that it dies before the connection
        // declared outside.
        auto event = std::make_unique<Event<>>();
        connection = event->Connect([] {});
        EXPECT_TRUE(connection.connected());
    }
    EXPECT_FALSE(connection.connected());
    connection.Reset();
}

TEST(Event, HandlerMayEndItsOwnConnectionWhileRunning) {
    Event<> event;
    int calls = 0;
    Connection connection;
    connection = event.Connect([&] {
        ++calls;
        connection.Reset();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
