// signal_test.cpp: handler identity, attach order, and changes made while a dispatch runs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"

#include "engine/signal.h"

namespace {

using Log = std::vector<std::string>;
using engine::Signal;

// Makes a handler that appends a fixed text. It owns the text but only refers to the log, so the
// log must still exist whenever the signal is emitted.
auto note(Log& log, std::string what) {
    return [&log, what = std::move(what)] { log.push_back(what); };
}

TEST(Signal, RunsHandlersInAttachOrderAndKeepsTheFirstOfAKey) {
    Signal<> s;
    Log log;
    EXPECT_TRUE(s.attach("b", note(log, "b")));
    EXPECT_TRUE(s.attach("a", note(log, "a")));
    // A key already in use is refused and the first handler stays, so attaching twice cannot make
    // a handler run twice.
    EXPECT_FALSE(s.attach("b", note(log, "b again")));
    s.emit();
    EXPECT_EQ(log, (Log{"b", "a"}));
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"b", "a"}));
}

TEST(Signal, DetachingIsHarmlessTwiceAndReattachingGoesLast) {
    Signal<> s;
    Log log;
    s.attach("a", note(log, "a"));
    s.attach("b", note(log, "b"));
    EXPECT_TRUE(s.detach("a"));
    EXPECT_FALSE(s.detach("a"));
    EXPECT_FALSE(s.detach("never"));
    // The key is free again after the detach, so this counts as a new handler and goes behind "b"
    // instead of taking its old place.
    s.attach("a", note(log, "a"));
    s.emit();
    EXPECT_EQ(log, (Log{"b", "a"}));
    EXPECT_EQ(s.size(), 2u);
}

TEST(Signal, PassesArgumentsToEveryHandler) {
    Signal<int, const std::string&> s;
    std::vector<std::string> seen;
    s.attach("x", [&](int n, const std::string& t) { seen.push_back(t + std::to_string(n)); });
    s.attach("y", [&](int n, const std::string& t) { seen.push_back(std::to_string(n) + t); });
    s.emit(7, "k");
    EXPECT_EQ(seen, (std::vector<std::string>{"k7", "7k"}));
}

// What a handler changes during a dispatch, and what runs in that dispatch and the next.
struct DuringDispatch {
    const char* what;
    Log first;
    Log second;
};

class SignalDuringDispatch : public ::testing::TestWithParam<DuringDispatch> {};

TEST_P(SignalDuringDispatch, TakesEffectAsDocumented) {
    Signal<> s;
    Log log;
    // Copied into a string so that the comparisons below compare the text and not the addresses of
    // two literals.
    const std::string what = GetParam().what;
    // The change is made from the first handler, while "b" and "c" are still waiting. If "a" is
    // still attached it makes the change again in the second dispatch, where "n" is already
    // present and is refused.
    s.attach("a", [&] {
        log.push_back("a");
        if (what == "attach new") s.attach("n", note(log, "n"));
        if (what == "detach later") s.detach("c");
        if (what == "detach self") s.detach("a");
        if (what == "detach earlier and attach it again") s.detach("a"), s.attach("a", note(log, "a2"));
        if (what == "clear") s.clear();
        if (what == "attach existing") s.attach("c", note(log, "c2"));
    });
    s.attach("b", note(log, "b"));
    s.attach("c", note(log, "c"));
    s.emit();
    EXPECT_EQ(log, GetParam().first);
    // Emptied so that the second expectation covers the second dispatch alone.
    log.clear();
    s.emit();
    EXPECT_EQ(log, GetParam().second);
}

// A handler attached during a dispatch waits for the next one, while a detached handler that has
// not run yet is skipped at once. So "a2" is missing from the first list and comes last in the
// second, and "clear" leaves just "a" and then nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalDuringDispatch,
    ::testing::Values(DuringDispatch{"attach new", {"a", "b", "c"}, {"a", "b", "c", "n"}},
                      DuringDispatch{"detach later", {"a", "b"}, {"a", "b"}},
                      DuringDispatch{"detach self", {"a", "b", "c"}, {"b", "c"}},
                      DuringDispatch{"detach earlier and attach it again", {"a", "b", "c"}, {"b", "c", "a2"}},
                      DuringDispatch{"clear", {"a"}, {}},
                      DuringDispatch{"attach existing", {"a", "b", "c"}, {"a", "b", "c"}}),
    engine_test::CaseName());

TEST(Signal, SurvivesANestedDispatchThatDetaches) {
    Signal<> s;
    Log log;
    int depth = 0;
    s.attach("outer", [&] {
        log.push_back("outer");
        // The counter lets only the first call emit again; without it the handler would call
        // itself without end.
        if (depth++ == 0) s.emit();
    });
    s.attach("victim", [&] {
        log.push_back("victim");
        s.detach("victim");
    });
    s.attach("last", note(log, "last"));
    // The outer dispatch logs "outer" and starts the nested one, which logs "outer", "victim" and
    // "last". Back in the outer dispatch only "last" remains.
    s.emit();
    // The nested dispatch detached "victim"; the outer one, still running, must not call it again.
    EXPECT_EQ(log, (Log{"outer", "outer", "victim", "last", "last"}));
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"outer", "last"}));
}

TEST(Signal, AHandlerMayDestroyTheStateItCapturedWhileRunning) {
    Signal<> s;
    Log log;
    // 64 characters are too many for the usual in-place string storage, so the text sits on the
    // heap. Reading it after the detach would then touch freed memory if the closure had been
    // destroyed.
    s.attach("self", [&s, &log, big = std::string(64, 'x')] {
        s.detach("self"); // the handler's own closure stays alive until it returns
        log.push_back(big.substr(0, 1));
    });
    s.emit();
    EXPECT_EQ(log, (Log{"x"}));
    EXPECT_TRUE(s.empty());
}

} // namespace
