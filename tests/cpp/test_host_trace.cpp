/*
 * Tests the trace switch. trace::initialize reads COREHOST_TRACE through pal::to_int and turns
 * tracing on when the result is positive, printing a banner as it does. After that, info and
 * verbose write their lines to stdout, each ending in CRLF. Switching on is sticky: a later
 * initialize with a zero value leaves tracing on. trace::g_enabled is global, so each test resets
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "host_trace.h"
#include "pal.h"
#include "temp_folder.h"

namespace {

struct TraceCase {
    const char* value;  // nullptr: unset
    bool enabled;
};

class TraceSwitchTest : public ::testing::TestWithParam<TraceCase> {
protected:
    // Resetting on both sides keeps a case that turned tracing on from leaking into the next case
    // or test.
    void SetUp() override { trace::g_enabled = false; }
    void TearDown() override { trace::g_enabled = false; }
};

TEST_P(TraceSwitchTest, ReadsCorehostTraceAsADecimalInteger) {
    const TraceCase& c = GetParam();
    ScopedEnv env("COREHOST_TRACE", c.value);
    ::testing::internal::CaptureStdout();
    trace::initialize();
    trace::info("after %d", 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace::g_enabled, c.enabled) << (c.value ? c.value : "<unset>");
    // The banner comes from initialize only when it turns tracing on, and the info line follows
    // it.
    EXPECT_EQ(out, c.enabled ? "CLR host tracing enabled\r\nafter 1\r\n" : "");
}

// Only a positive value turns tracing on, so "-3" stays off. " 7", "2x" and "+4" parse to 7, 2 and
// 4, because leading spaces are skipped and parsing stops at the first non-digit.
INSTANTIATE_TEST_SUITE_P(Values, TraceSwitchTest,
                         ::testing::Values(TraceCase{nullptr, false}, TraceCase{"", false}, TraceCase{"0", false},
                                           TraceCase{"-3", false}, TraceCase{"abc", false}, TraceCase{"1", true},
                                           TraceCase{" 7", true}, TraceCase{"2x", true}, TraceCase{"+4", true},
                                           // only the low 32 bits count: 2^32 is 0, 2^32 + 1 is 1
                                           TraceCase{"4294967296", false}, TraceCase{"4294967297", true}));

TEST(Trace, StaysOnOnceSwitchedOn) {
    trace::g_enabled = false;
    {
        ScopedEnv env("COREHOST_TRACE", "1");
        ::testing::internal::CaptureStdout();
        trace::initialize();
        ::testing::internal::GetCapturedStdout();
    }
    ScopedEnv off("COREHOST_TRACE", "0");
    ::testing::internal::CaptureStdout();
    // COREHOST_TRACE is now 0, yet initialize does not switch tracing off, and the captured output
    // shows no second banner.
    trace::initialize();
    trace::verbose("still %s", "on");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "still on\r\n");
    trace::g_enabled = false;
}

TEST(Trace, WritesNothingWhenOff) {
    trace::g_enabled = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    trace::info("x");
    trace::verbose("y");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// to_int skips leading spaces, stops at the first non-digit, gives 0 for empty text and keeps 32
// bits: 4294967295 is 2^32 - 1, whose low 32 bits read as signed give -1.
TEST(Trace, ToIntTakesTheLowThirtyTwoBits) {
    EXPECT_EQ(pal::to_int("  12abc"), 12);
    EXPECT_EQ(pal::to_int("-5"), -5);
    EXPECT_EQ(pal::to_int(""), 0);
    EXPECT_EQ(pal::to_int("4294967295"), -1);
}

}  // namespace
