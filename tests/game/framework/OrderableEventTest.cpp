/*
 * Checks the order in which an event channel calls its handlers and what they may do to it
 * meanwhile. A channel groups handlers under integer keys and walks the keys upwards, and within a
 * key in order of subscription. Probes log their names when called, so each test compares the log
 * of a dispatch with the expected sequence. The later tests add, remove, throw or dispatch again
 * from inside a handler.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/OrderableEvent.h"

namespace {

using Quarn::CustomEvent::Bind;
using Quarn::CustomEvent::EventOptions;

struct Hit {
    int amount = 0;
};
using Channel = Quarn::CustomEvent::OrderableEvent<Hit>;

// A subscriber that logs its name and then does what the test asks.
struct Probe {
    std::string name;
    std::vector<std::string>* log;
    // May be empty, in which case the probe only logs.
    std::function<void(Hit&, EventOptions&)> then;

    void On(Hit& hit, EventOptions& options) {
        log->push_back(name);
        if (then) then(hit, options);
    }
    void Other(Hit&, EventOptions&) { log->push_back(name + ".Other"); }
    // Builds a new handler on each call. Equality goes by object and method, so the result still
    // matches the one that was added.
    Channel::Action action() { return Bind<&Probe::On>(this); }
};

struct OrderableEventTest : ::testing::Test {
    Channel channel;
    std::vector<std::string> log;
    // Handlers hold a pointer to their probe, and a deque does not move its elements when it grows
    // at the end. A vector could leave those pointers dangling.
    std::deque<Probe> probes;  // stable addresses

    Probe& Make(std::string name, std::function<void(Hit&, EventOptions&)> then = {}) {
        return probes.emplace_back(Probe{std::move(name), &log, std::move(then)});
    }
    Probe& Subscribe(std::string name, int order, std::function<void(Hit&, EventOptions&)> then = {}) {
        Probe& probe = Make(std::move(name), std::move(then));
        channel.Add(probe.action(), order);
        return probe;
    }
    // Starts from an empty log, so the result covers this dispatch alone.
    std::vector<std::string> Dispatch() {
        log.clear();
        channel.Invoke(Hit{});
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(OrderableEventTest, KeysAscendWhateverTheSubscriptionOrderAndAKeyKeepsSubscriptionOrder) {
    Subscribe("a100", 100);
    Subscribe("b90", 90);
    Subscribe("c100", 100);
    Subscribe("d-5", -5);
    EXPECT_EQ(Dispatch(), (Log{"d-5", "b90", "a100", "c100"}));
}

TEST_F(OrderableEventTest, NeedBreakStopsTheRestOfTheKeyAndLaterKeysForThatDispatchOnly) {
    bool stop = true;
    Subscribe("first", 90, [&](Hit&, EventOptions& o) {
        // Asks for a stop in the first dispatch only. The second must run in full, so the request
        // does not carry over.
        o.needBreak = stop;
        stop = false;
    });
    Subscribe("second", 90);
    Subscribe("later", 100);
    EXPECT_EQ(Dispatch(), Log{"first"});
    EXPECT_EQ(Dispatch(), (Log{"first", "second", "later"}));
}

TEST_F(OrderableEventTest, InvokeRefSharesTheRecordInvokeDispatchesACopy) {
    Subscribe("double", 1, [](Hit& h, EventOptions&) { h.amount *= 2; });
    int seen = 0;
    Subscribe("read", 2, [&](Hit& h, EventOptions&) { seen = h.amount; });

    Hit hit{5};
    // The first handler doubles 5 to 10 in the shared record, and both the second handler and the
    // caller see it.
    channel.InvokeRef(hit);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(hit.amount, 10);

    Hit copy{5};
    channel.Invoke(copy);
    // The dispatch doubled its own copy of 5, so the reader again sees 10 while the caller's
    // record stays at 5.
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(copy.amount, 5);
}

TEST_F(OrderableEventTest, HandlersAreEqualBySameObjectAndSameMethod) {
    Probe& p = Make("p");
    Probe& q = Make("q");
    EXPECT_EQ(Bind<&Probe::On>(&p), Bind<&Probe::On>(&p));
    EXPECT_NE(Bind<&Probe::On>(&p), Bind<&Probe::On>(&q));
    EXPECT_NE(Bind<&Probe::On>(&p), Bind<&Probe::Other>(&p));

    channel.Add(Bind<&Probe::On>(&p), 100);
    // Adding an equal handler again is not merged: it runs twice per dispatch.
    channel.Add(Bind<&Probe::On>(&p), 100);
    channel.Add(Bind<&Probe::Other>(&p), 100);
    EXPECT_EQ(Dispatch(), (Log{"p", "p", "p.Other"}));

    // Takes away one of the two equal entries, not both.
    channel.Del(Bind<&Probe::On>(&p), 100);
    EXPECT_EQ(Dispatch(), (Log{"p", "p.Other"}));
    channel.Del(Bind<&Probe::On>(&q), 100);  // not subscribed: nothing happens
    EXPECT_EQ(Dispatch(), (Log{"p", "p.Other"}));
}

TEST_F(OrderableEventTest, DelUnderAKeyNeverHeldThrowsAndAnEmptiedKeyStays) {
    // A channel without subscribers can be raised.
    EXPECT_NO_THROW(channel.Invoke(Hit{}));
    Probe& p = Subscribe("p", 90);
    try {
        // Key 100 never had a subscriber, so this is an error, and the subscription under 90 must
        // survive it.
        channel.Del(p.action(), 100);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid order");
    }
    EXPECT_EQ(Dispatch(), Log{"p"});

    channel.Del(p.action(), 90);
    EXPECT_EQ(Dispatch(), Log{});
    // Key 90 is empty by now but still known, so removing from it does nothing instead of
    // throwing.
    EXPECT_NO_THROW(channel.Del(p.action(), 90));
}

TEST_F(OrderableEventTest, AHandlerErrorEndsTheDispatchAndReachesTheRaiser) {
    bool fail = true;
    Subscribe("thrower", 1, [&](Hit&, EventOptions&) {
        if (fail) throw std::runtime_error("boom");
    });
    Subscribe("later", 2);
    // Cleared by hand because the dispatch has to run inside EXPECT_THROW.
    log.clear();
    EXPECT_THROW(channel.Invoke(Hit{}), std::runtime_error);
    EXPECT_EQ(log, Log{"thrower"});

    fail = false;
    // The error left the channel usable and both subscriptions in place.
    EXPECT_EQ(Dispatch(), (Log{"thrower", "later"}));
}

// Subscriptions made by handlers while the channel dispatches.
TEST_F(OrderableEventTest, AdditionsDuringADispatchRunWhenTheWalkHasNotPassedTheirKey) {
    Probe& sameKey = Make("sameKey");
    Probe& passedKey = Make("passedKey");
    Probe& newKeyAbove = Make("newKeyAbove");
    Probe& newKeyBelow = Make("newKeyBelow");
    bool once = true;
    Subscribe("early", 10);
    Subscribe("adder", 50, [&](Hit&, EventOptions&) {
        if (!once) return;
        // Keeps the second dispatch from adding the four handlers again.
        once = false;
        channel.Add(sameKey.action(), 50);
        channel.Add(passedKey.action(), 10);
        channel.Add(newKeyAbove.action(), 70);
        channel.Add(newKeyBelow.action(), 30);
    });
    // The walk stands at key 50. The addition at 50 goes behind the running handler and 70 is
    // still ahead, so both run now; 10 and 30 lie behind and wait for the next dispatch.
    EXPECT_EQ(Dispatch(), (Log{"early", "adder", "sameKey", "newKeyAbove"}));
    EXPECT_EQ(Dispatch(), (Log{"early", "passedKey", "newKeyBelow", "adder", "sameKey", "newKeyAbove"}));
}

TEST_F(OrderableEventTest, ManyAdditionsToTheWalkedListAreAllCalled) {
    // Growing the list being walked moves its storage; every new handler still runs once.
    int added = 0;
    Subscribe("grow", 1, [&](Hit&, EventOptions&) {
        if (added > 0) return;
        for (; added < 200; ++added) channel.Add(Make("n").action(), 1);
    });
    // The growing handler itself and the 200 it added.
    EXPECT_EQ(Dispatch().size(), 201u);
}

TEST_F(OrderableEventTest, DeletionsDuringADispatchNeverSkipAnotherHandler) {
    // Filled in after subscribing, because the first handler refers to probes that do not exist
    // yet when it is written.
    Probe* b = nullptr;
    Probe* self = nullptr;
    Subscribe("a", 1, [&](Hit&, EventOptions&) {
        channel.Del(self->action(), 1);  // an earlier handler goes away
        channel.Del(b->action(), 1);     // a later one, before its turn
    });
    self = &probes.back();
    b = &Subscribe("b", 1);
    Subscribe("c", 1);
    Subscribe("d", 2);
    // Removing "a" and "b" moves "c" from third place to first in the list being walked. It must
    // still get its turn.
    EXPECT_EQ(Dispatch(), (Log{"a", "c", "d"}));
    EXPECT_EQ(Dispatch(), (Log{"c", "d"}));
}

TEST_F(OrderableEventTest, NestedDispatchesOfOneChannelEachHaveTheirOwnOptions) {
    int depth = 0;
    Probe* victim = nullptr;
    Subscribe("outer", 1, [&](Hit& hit, EventOptions& options) {
        // The first call goes on to raise the channel again. The call from that inner dispatch
        // finds depth at 1 and breaks, so the inner dispatch logs one "outer" and never reaches
        // key 2.
        if (depth++ > 0) {
            options.needBreak = true;  // stops the inner dispatch only
            return;
        }
        Hit inner{hit.amount + 1};
        channel.InvokeRef(inner);
        // Runs after the inner dispatch has ended, so the outer walk must still respect a removal
        // under a key ahead of it.
        channel.Del(victim->action(), 2);
    });
    victim = &Subscribe("victim", 2);
    Subscribe("last", 2);
    EXPECT_EQ(Dispatch(), (Log{"outer", "outer", "last"}));
    // Without the reset the first call would take the breaking branch and no inner dispatch would
    // happen. The victim is already gone, so removing it again does nothing.
    depth = 0;
    EXPECT_EQ(Dispatch(), (Log{"outer", "outer", "last"}));
}

}  // namespace
