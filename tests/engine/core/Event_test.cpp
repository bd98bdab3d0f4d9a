/*
 * Checks the event type and the log sink at their awkward moments: handlers that subscribe,
 * disconnect, raise again, clear or destroy the event while a raise is running. Handlers append to
 * a local list or counter, and the recorded order is compared with the expected one. Subscribe
 * hands back a Connection, which ends the subscription on request, while a ScopedConnection ends
 * it when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace {
using namespace engine;

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    auto put = [&](char who, int n, const std::string& s) {
        std::string line(1, who);
        line += std::to_string(n);
        line += s;
        got.push_back(line);
    };
    e.Subscribe([&](int n, const std::string& s) { put('a', n, s); });
    e.Subscribe([&](int n, const std::string& s) { put('b', n, s); });
    e.Raise(7, "x");
    EXPECT_EQ((std::vector<std::string>{"a7x", "b7x"}), got);
    EXPECT_EQ(2u, e.Count());
    // A null handler is not stored: the connection comes back unconnected and the count stays at
    // 2.
    EXPECT_FALSE(e.Subscribe(nullptr).connected());
    EXPECT_EQ(2u, e.Count());
}

TEST(Event, SubscribeAndUnsubscribeDuringARaise) {
    Event<> e;
    std::vector<std::string> got;
    // Declared ahead of the handlers, which capture them by reference and use them only once Raise
    // runs, after both are assigned.
    Connection second, third;
    e.Subscribe([&] {
        got.push_back("first");
        second.Disconnect();                          // removed before its turn: not called
        e.Subscribe([&] { got.push_back("late"); });  // first called by the next raise
    });
    second = e.Subscribe([&] { got.push_back("second"); });
    third = e.Subscribe([&] {
        got.push_back("third");
        third.Disconnect();  // removing itself
    });
    e.Raise();
    EXPECT_EQ((std::vector<std::string>{"first", "third"}), got);
    EXPECT_FALSE(second.connected());
    EXPECT_FALSE(third.connected());
    got.clear();
    // The first handler subscribes another "late" here as well, but that one would have to wait
    // for a third raise, so "late" appears once.
    e.Raise();
    EXPECT_EQ((std::vector<std::string>{"first", "late"}), got);
}

TEST(Event, NestedRaiseAndClearDuringARaise) {
    Event<int> e;
    std::vector<int> got;
    e.Subscribe([&](int n) {
        got.push_back(n);
        if (n == 0) e.Raise(1);
    });
    e.Subscribe([&](int n) {
        got.push_back(10 + n);
        if (n == 0) e.Clear();
    });
    e.Subscribe([&](int n) { got.push_back(20 + n); });
    e.Raise(0);
    // The first handler records 0 and raises 1 before returning, so 1, 11 and 21 come next. The
    // outer raise then goes on with 10 and clears the event, so the third handler never records
    // 20.
    EXPECT_EQ((std::vector<int>{0, 1, 11, 21, 10}), got);
    EXPECT_TRUE(e.empty());
}

TEST(Event, ConnectionsOutliveTheirEvent) {
    Connection c;
    ScopedConnection scoped;
    {
        Event<> e;
        c = e.Subscribe([] {});
        scoped = e.Subscribe([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect();  // harmless
    // scoped disconnects at the end of the test, after the event is gone.
}

TEST(Event, ScopedConnectionEndsTheSubscriptionWithTheSubscriber) {
    Event<> e;
    int calls = 0;
    {
        ScopedConnection s = e.Subscribe([&] { ++calls; });
        e.Raise();
        // Both objects end with this block, and the one moved from must no longer disconnect
        // anything by itself.
        ScopedConnection moved = std::move(s);  // the move keeps one subscription
        e.Raise();
        EXPECT_EQ(1u, e.Count());
    }
    e.Raise();
    EXPECT_EQ(2, calls);
    EXPECT_TRUE(e.empty());
}

TEST(Event, HandlerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // Resetting the owner destroys the event and its handlers' home in the middle of Raise, so the
    // running raise cannot rely on the event object afterwards.
    owner->changed.Subscribe([&] { owner.reset(); });
    owner->changed.Subscribe([&] { ++after; });  // still called: this raise had begun
    owner->changed.Raise();
    EXPECT_EQ(nullptr, owner);
    EXPECT_EQ(1, after);
}

TEST(Log, CaptureCollectsAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    // The sink is shared by the whole program, so the earlier one is kept and put back at the end.
    // This lambda refers to a local list and must not stay installed after the test returns.
    auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture;
        Log::Warning("box {} of {}", 3, "arena");
        Log::Info("hello");
        EXPECT_EQ(1, capture.Count(LogLevel::Warning));
        EXPECT_EQ(1, capture.Count(LogLevel::Info));
        EXPECT_TRUE(capture.Contains("box 3 of arena"));
    }
    Log::Error("after");
    // The two lines logged during the capture went to it alone, so the outer sink holds just this
    // last one.
    EXPECT_EQ(std::vector<std::string>{"after"}, outer);
    Log::SetSink(std::move(previous));
}

}  // namespace
