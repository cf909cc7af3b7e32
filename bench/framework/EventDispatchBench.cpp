// Dispatch through OrderableEvent beside three baselines, in one binary so
// that one run (with --benchmark_enable_random_interleaving) compares them
// under the same conditions. Handlers are spread over keys 100 and 90,
// subscribed in an order unlike the key order. ratios.py turns the JSON
// output into ns per dispatch and ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <new>
#include <vector>

#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include "../support/AllocationCounter.h"
#include "game/framework/OrderableEvent.h"


namespace {

using Quarn::CustomEvent::EventOptions;

// Passed by mutable reference through each implementation, so no dispatch copies it.
struct Hit {
    int amount = 1;
};

struct Subscriber {
    long sum = 0;
    bool stop = false;

    // The smallest handler with a visible effect. It assigns needBreak on every call instead of
    // only setting it, so the flag reflects the latest handler, and a dispatcher has to test it
    // after each one.
    void On(Hit& hit, EventOptions& options) {
        sum += hit.amount;
        options.needBreak = stop;
    }
    // The same handler for the two signal libraries, whose combiners see only return values and
    // not the options.
    bool OnReturningStop(Hit& hit, EventOptions& options) {
        On(hit, options);
        return options.needBreak;
    }
};

// Subscriber i goes under 100 when i is even and under 90 when odd, so the
// first subscribed is not the first called. With `stopFirst`, the first
// handler in key order (the first under 90, or the only one) stops the dispatch.
struct Population {
    // The implementations keep the addresses of these elements, so the container must not be
    // resized after Fill.
    std::deque<Subscriber> subscribers;
    // Left out by Fill, so SubscribeUnsubscribe adds and removes a handler that is not yet in the
    // list.
    Subscriber extra;
    Population(int count, bool stopFirst) : subscribers(count) {
        if (stopFirst) subscribers[count > 1 ? 1 : 0].stop = true;
    }
    // With ten subscribers, a walk in ascending key order calls 1, 3, 5, 7, 9 and then 0, 2, 4, 6,
    // 8.
    static int KeyOf(int index) { return index % 2 == 0 ? 100 : 90; }
};

struct Orderable {
    using Channel = Quarn::CustomEvent::OrderableEvent<Hit>;
    Channel channel;
    void Subscribe(Subscriber& s, int key) { channel.Add(Quarn::CustomEvent::Bind<&Subscriber::On>(&s), key); }
    void Dispatch(Hit& hit) { channel.InvokeRef(hit); }
    void SubscribeUnsubscribe(Subscriber& s) {
        channel.Add(Quarn::CustomEvent::Bind<&Subscriber::On>(&s), 100);
        // Removal passes a newly built binding and the same key, not a handle kept from Add.
        channel.Del(Quarn::CustomEvent::Bind<&Subscriber::On>(&s), 100);
    }
};

// Signals2 calls a slot when its iterator is dereferenced, so returning early leaves the remaining
// slots uncalled.
struct StopCombiner {
    using result_type = void;
    template <class It>
    void operator()(It first, It last) const {
        for (; first != last; ++first)
            if (*first) return;
    }
};

struct Signals2 {
    boost::signals2::signal<bool(Hit&, EventOptions&), StopCombiner, int> signal;
    // The lambda holds a reference, so the subscriber must outlive the connection.
    static auto Slot(Subscriber& s) {
        return [&s](Hit& hit, EventOptions& options) { return s.OnReturningStop(hit, options); };
    }
    // The key serves as the signal's group, and groups are called in ascending order, so 90 comes
    // before 100.
    void Subscribe(Subscriber& s, int key) { signal.connect(key, Slot(s)); }
    void Dispatch(Hit& hit) {
        EventOptions options;
        signal(hit, options);
    }
    void SubscribeUnsubscribe(Subscriber& s) { signal.connect(100, Slot(s)).disconnect(); }
};

// Works like StopCombiner but returns whether a handler stopped, because SigcMap has one signal
// per key and must know whether to go on to the next.
struct StopAccumulator {
    using result_type = bool;
    template <class It>
    bool operator()(It first, It last) const {
        for (; first != last; ++first)
            if (*first) return true;
        return false;
    }
};

struct SigcMap {
    using Signal = sigc::signal<bool, Hit&, EventOptions&>::accumulated<StopAccumulator>;
    // The map's ascending order supplies the key order, which a sigc signal does not have by
    // itself.
    std::map<int, Signal> signals;
    void Subscribe(Subscriber& s, int key) { signals[key].connect(sigc::mem_fun(s, &Subscriber::OnReturningStop)); }
    void Dispatch(Hit& hit) {
        EventOptions options;
        for (auto& [key, signal] : signals)
            if (signal.emit(hit, options)) return;
    }
    void SubscribeUnsubscribe(Subscriber& s) {
        sigc::connection(signals[100].connect(sigc::mem_fun(s, &Subscriber::OnReturningStop))).disconnect();
    }
};

// The plain way: walks the vectors directly, so it is not safe against
// subscriptions made by handlers during a dispatch.
struct NaiveMap {
    // A named callable with equality, since two std::function objects cannot be compared.
    // SubscribeUnsubscribe gets it back through target to find the handler to remove.
    struct MemberCall {
        Subscriber* subscriber;
        void operator()(Hit& hit, EventOptions& options) const { subscriber->On(hit, options); }
        bool operator==(const MemberCall&) const = default;
    };
    std::map<int, std::vector<std::function<void(Hit&, EventOptions&)>>> lists;
    void Subscribe(Subscriber& s, int key) { lists[key].push_back(MemberCall{&s}); }
    void Dispatch(Hit& hit) {
        EventOptions options;
        for (auto& [key, list] : lists)
            for (auto& handler : list) {
                handler(hit, options);
                // Returns from both loops, so a stop under one key also skips the keys after it.
                if (options.needBreak) return;
            }
    }
    void SubscribeUnsubscribe(Subscriber& s) {
        auto& list = lists[100];
        list.push_back(MemberCall{&s});
        // The search starts at the front while the new handler is at the back. With ten
        // subscribers five are under key 100, so it looks at six entries. It cannot miss, because
        // the handler was pushed just before, and so the erase below gets a valid iterator.
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& handler) {
            const MemberCall* call = handler.template target<MemberCall>();
            return call && *call == MemberCall{&s};
        });
        list.erase(found);
    }
};

template <class Impl>
void Fill(Impl& impl, Population& population) {
    for (size_t i = 0; i < population.subscribers.size(); ++i)
        impl.Subscribe(population.subscribers[i], Population::KeyOf(static_cast<int>(i)));
}

// Expects a count read after Fill, so that the setup is left out, and reports the mean per
// iteration.
void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

template <class Impl>
void Dispatch(benchmark::State& state) {
    // Declared before impl and therefore destroyed after it, so the subscribers outlive whatever
    // holds their addresses.
    Population population(static_cast<int>(state.range(0)), false);
    Impl impl;
    Fill(impl, population);
    Hit hit;
    size_t before = AllocationCount();
    for (auto _ : state) {
        impl.Dispatch(hit);
        // Forces the handlers' sums to be written on each pass, so the dispatch cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
    benchmark::DoNotOptimize(population.subscribers[0].sum);
}

template <class Impl>
void DispatchStopped(benchmark::State& state) {
    // Subscriber 1 stops the dispatch and is first in key order, so one handler of the ten runs.
    // The time shows what reaching the first handler and leaving early costs.
    Population population(10, true);
    Impl impl;
    Fill(impl, population);
    Hit hit;
    size_t before = AllocationCount();
    for (auto _ : state) {
        impl.Dispatch(hit);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}

template <class Impl>
void SubscribeUnsubscribe(benchmark::State& state) {
    Population population(10, false);
    Impl impl;
    Fill(impl, population);
    size_t before = AllocationCount();
    for (auto _ : state) {
        // Each pass removes what it added, so the number of handlers is the same at the start of
        // every iteration.
        impl.SubscribeUnsubscribe(population.extra);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}

// Registers one implementation for all three benchmarks. The type needs a default constructor,
// Subscribe, Dispatch and SubscribeUnsubscribe. The last line has no semicolon because the place
// of use supplies it.
#define SPELLPATH_EVENT_BENCH(Impl)                                        \
    BENCHMARK_TEMPLATE(Dispatch, Impl)->Arg(1)->Arg(3)->Arg(10);           \
    BENCHMARK_TEMPLATE(DispatchStopped, Impl);                             \
    BENCHMARK_TEMPLATE(SubscribeUnsubscribe, Impl)

SPELLPATH_EVENT_BENCH(Orderable);
SPELLPATH_EVENT_BENCH(NaiveMap);
SPELLPATH_EVENT_BENCH(SigcMap);
SPELLPATH_EVENT_BENCH(Signals2);

}  // namespace

BENCHMARK_MAIN();
