// Date and time converters: Python datetime, date, time and timedelta values
// through the argument converters into the managed DateTime, DateTimeOffset
// and TimeSpan (whose invariant texts the stand-in journals), and back through
// the result converters and the write callbacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "embedded_python.h"
#include "convert/py_datetime_conv.h"
#include "value_echo.h"

namespace {

using pytest::Ref;
using support::eval;
using support::pending_error;
using support::repr_of;

// The managed side's local zone for this process: UTC+03:00 with no daylight
// saving time (POSIX "Etc/GMT-3"). Set before the runtime starts.
const bool g_local_zone_set = ::setenv("TZ", "Etc/GMT-3", 1) == 0;

// Managed ticks are 100 ns each, so an hour is 3600 × 10,000,000 = 36,000,000,000 ticks and a
// minute is 600,000,000. A microsecond is 10 ticks, as the timedelta cases show.
constexpr int64_t kHour = 36'000'000'000;
constexpr int64_t kMinute = 600'000'000;
// The top two bits of the DateTime word carry its kind. Bit 62 alone marks Utc and bit 63 marks
// Local, and the result cases also treat both bits together like Local, taking the offset slot.
// With neither bit set the kind is Unspecified and the word is plain ticks.
constexpr int64_t kUtcBit = int64_t{1} << 62;
constexpr int64_t kLocalBit = int64_t{1} << 63;
// 2024-01-02 03:04:05.000006
constexpr int64_t kSampleTicks = 638'397'614'450'000'060;

// Runs once per suite in the main namespace so eval strings can name these helpers. tz builds a
// fixed-offset timezone. NoOffset is a tzinfo whose utcoffset returns None, and FailingOffset's
// utcoffset raises ValueError. WrongOffset returns an int instead of a timedelta, and HugeOffset
// returns an offset far beyond a day. The two plain subclasses check that derived types convert
// like their bases.
const char* const kPythonHelpers = R"(
import datetime, sys
from datetime import date, time, timedelta, timezone, datetime as dt

def tz(hours=0, minutes=0, name=None):
    offset = timedelta(hours=hours, minutes=minutes)
    return timezone(offset) if name is None else timezone(offset, name)

class NoOffset(datetime.tzinfo):
    def utcoffset(self, value): return None
    def dst(self, value): return None

class FailingOffset(datetime.tzinfo):
    def utcoffset(self, value): raise ValueError("no offset today")

class WrongOffset(dt):
    def utcoffset(self): return 5

class HugeOffset(dt):
    def utcoffset(self): return timedelta(days=999999999)

class MyDateTime(dt): pass
class MyDelta(timedelta): pass
)";

// Pointers to the managed echo entry points, filled by echo::bind. Each takes a converted value,
// builds the managed value whose text echo::last_entry later returns, writes it back through its
// out pointer and returns 1 on success.
struct Echo {
    // The pair written back holds the word and an offset in ticks;
    // LocalManagedDateTimesCarryTheLocalOffset shows the offset is filled for kind Local.
    int32_t (*date_time)(int64_t word, int64_t* pair) = nullptr;
    int32_t (*date_time_offset)(const int64_t* pair, int64_t* result) = nullptr;
    int32_t (*time_span)(int64_t ticks, int64_t* result) = nullptr;
};

class DateTimeConversion : public ::testing::Test {
protected:
    // The TZ check confirms the local zone was set during static initialization, before the
    // runtime started. The helpers must load, or every eval in the suite would fail.
    static void SetUpTestSuite() {
        ASSERT_TRUE(g_local_zone_set);
        ASSERT_TRUE(pytest::run(kPythonHelpers)) << pending_error();
    }
    // No case may leave a Python error pending. Refusal cases clear theirs with take_error, so a
    // leftover error means a converter set one without reporting failure.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << pending_error(); }

    // Binds the three entry points on first use and keeps them in a function-local static, so the
    // lookup happens once per process.
    static Echo& echo() {
        static Echo bound = [] {
            Echo e;
            echo::bind("EchoDateTime", e.date_time);
            echo::bind("EchoDateTimeOffset", e.date_time_offset);
            echo::bind("EchoTimeSpan", e.time_span);
            return e;
        }();
        return bound;
    }
};

struct ToDateTimeCase {
    const char* python;
    const char* managed; // the journal text of the managed DateTime
    const char* back;    // the value the managed DateTime comes back as
};

// Each case goes through the argument converter to a tick word, then through the echo to managed
// text and a returned pair, then through the result converter, whose repr must match back. Aware
// values move to UTC: with tz(2), 03:04 becomes 01:04Z; with tz(-5, -30), 00:30 plus 5:30 gives
// 06:00Z; with tz(1), Jan 1 at 00:30 rolls back to Dec 31 at 23:30. A tzinfo whose utcoffset is
// None counts as naive. A date becomes its midnight. A time is placed on 0001-01-01 and wraps
// within that day: 00:30 at +01:00 gives 23:30.
TEST_F(DateTimeConversion, PythonValuesBecomeManagedDateTimesAndComeBack) {
    const ToDateTimeCase cases[] = {
        {"dt(2024, 1, 2, 3, 4, 5, 6)", "value=2024-01-02T03:04:05.0000060 kind=Unspecified",
         "dt(2024, 1, 2, 3, 4, 5, 6)"},
        {"dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)", "value=2024-01-02T03:04:05.0000060Z kind=Utc",
         "dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)"},
        {"dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(2))", "value=2024-01-02T01:04:05.0000060Z kind=Utc",
         "dt(2024, 1, 2, 1, 4, 5, 6, tzinfo=timezone.utc)"},
        {"dt(2024, 1, 2, 0, 30, tzinfo=tz(-5, -30))", "value=2024-01-02T06:00:00.0000000Z kind=Utc",
         "dt(2024, 1, 2, 6, 0, tzinfo=timezone.utc)"},
        {"dt(2024, 1, 1, 0, 30, tzinfo=tz(1))", "value=2023-12-31T23:30:00.0000000Z kind=Utc",
         "dt(2023, 12, 31, 23, 30, tzinfo=timezone.utc)"},
        {"dt(2024, 1, 2, 3, 4, tzinfo=NoOffset())", "value=2024-01-02T03:04:00.0000000 kind=Unspecified",
         "dt(2024, 1, 2, 3, 4)"},
        {"MyDateTime(2024, 1, 2, 3, 4)", "value=2024-01-02T03:04:00.0000000 kind=Unspecified",
         "dt(2024, 1, 2, 3, 4)"},
        {"dt.min", "value=0001-01-01T00:00:00.0000000 kind=Unspecified", "dt.min"},
        {"dt.max", "value=9999-12-31T23:59:59.9999990 kind=Unspecified", "dt.max"},
        {"dt(1, 1, 1, tzinfo=tz(-1))", "value=0001-01-01T01:00:00.0000000Z kind=Utc",
         "dt(1, 1, 1, 1, 0, tzinfo=timezone.utc)"},
        {"dt(9999, 12, 31, 23, 59, tzinfo=tz(1))", "value=9999-12-31T22:59:00.0000000Z kind=Utc",
         "dt(9999, 12, 31, 22, 59, tzinfo=timezone.utc)"},
        {"date(2024, 2, 29)", "value=2024-02-29T00:00:00.0000000 kind=Unspecified", "dt(2024, 2, 29)"},
        {"date.max", "value=9999-12-31T00:00:00.0000000 kind=Unspecified", "dt(9999, 12, 31)"},
        {"time(13, 14, 15, 16)", "value=0001-01-01T13:14:15.0000160 kind=Unspecified",
         "dt(1, 1, 1, 13, 14, 15, 16)"},
        {"time(0, 30, tzinfo=tz(1))", "value=0001-01-01T23:30:00.0000000Z kind=Utc",
         "dt(1, 1, 1, 23, 30, tzinfo=timezone.utc)"},
        {"time(23, 30, tzinfo=tz(-1))", "value=0001-01-01T00:30:00.0000000Z kind=Utc",
         "dt(1, 1, 1, 0, 30, tzinfo=timezone.utc)"},
        {"time(12, tzinfo=NoOffset())", "value=0001-01-01T12:00:00.0000000 kind=Unspecified", "dt(1, 1, 1, 12)"},
    };
    for (const ToDateTimeCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        int64_t word = 0;
        ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(value.get(), &word), 1) << pending_error();
        // -1 in the second slot and the check on pair[0] below show whether the echo wrote the
        // pair at all.
        int64_t pair[2] = {0, -1};
        ASSERT_EQ(echo().date_time(word, pair), 1) << pending_error();
        EXPECT_EQ(echo::last_entry("EchoDateTime"), c.managed);
        // The managed value keeps the exact word, kind bits included, so the echo hands back what
        // went in.
        EXPECT_EQ(pair[0], word);
        Ref back(fn_conv_clr_datetime_to_py_datetime(pair));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), repr_of(c.back));
    }
}

// The naive sample is exactly kSampleTicks with no kind bit. UTC sets bit 62 on the same ticks.
// For tz(2), 2 × 36,000,000,000 ticks are subtracted before the bit is set, giving the instant
// 01:04:05Z.
TEST_F(DateTimeConversion, TheWordCarriesTheKindBits) {
    Ref naive = eval("dt(2024, 1, 2, 3, 4, 5, 6)");
    Ref utc = eval("dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)");
    Ref plus_two = eval("dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(2))");
    int64_t word = 0;
    ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(naive.get(), &word), 1);
    EXPECT_EQ(word, kSampleTicks);
    ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(utc.get(), &word), 1);
    EXPECT_EQ(word, kSampleTicks | kUtcBit);
    ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(plus_two.get(), &word), 1);
    EXPECT_EQ(word, (kSampleTicks - 2 * kHour) | kUtcBit);
}

struct RefusalCase {
    const char* python;
    PyObject* const* type;
    const char* text;
};

// Checks the exact exception type, so a subclass fails, and its str text. ASSERT_NE only returns
// from this helper, not from the calling test.
void expect_refusal(PyObject* error, const RefusalCase& c) {
    ASSERT_NE(error, nullptr) << "no error raised";
    EXPECT_EQ(Py_TYPE(error), reinterpret_cast<PyTypeObject*>(*c.type)) << Py_TYPE(error)->tp_name;
    EXPECT_EQ(pytest::str_of(error), c.text);
}

// Bounds are checked after the move to UTC. 0001-01-01 00:00 at +00:01 lands a minute before
// DateTime's start, and 9999-12-31 23:59 at -01:00 lands past its end. An error raised by
// utcoffset passes through unchanged. A non-timedelta offset is a TypeError, and an offset of
// 999999999 days is an OverflowError.
TEST_F(DateTimeConversion, RefusedDateTimeArguments) {
    const RefusalCase cases[] = {
        {"dt(1, 1, 1, 0, 0, tzinfo=tz(0, 1))", &PyExc_OverflowError,
         "value too large or too small for .Net DateTime"},
        {"dt(9999, 12, 31, 23, 59, tzinfo=tz(-1))", &PyExc_OverflowError,
         "value too large or too small for .Net DateTime"},
        {"42", &PyExc_TypeError, "can't build DateTime from 'int'"},
        {"'2024-01-02'", &PyExc_TypeError, "can't build DateTime from 'str'"},
        {"None", &PyExc_TypeError, "can't build DateTime from 'NoneType'"},
        {"timedelta(1)", &PyExc_TypeError, "can't build DateTime from 'datetime.timedelta'"},
        {"dt(2024, 1, 1, tzinfo=FailingOffset())", &PyExc_ValueError, "no offset today"},
        {"time(1, tzinfo=FailingOffset())", &PyExc_ValueError, "no offset today"},
        {"WrongOffset(2024, 1, 1, tzinfo=timezone.utc)", &PyExc_TypeError, "instance utcoffset() return wrong value"},
        {"HugeOffset(2024, 1, 1, tzinfo=timezone.utc)", &PyExc_OverflowError,
         "value too large or too small utc offset"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        // 777 is a marker: it must survive, which shows that a failed conversion writes nothing.
        int64_t word = 777;
        EXPECT_EQ(fn_conv_py_datetime_to_clr_datetime(value.get(), &word), 0);
        EXPECT_EQ(word, 777) << "nothing written on failure";
        Ref error(pytest::take_error());
        expect_refusal(error.get(), c);
    }
}

// With no kind bit the ticks give a naive value, and the 9 extra ticks (0.9 µs) are dropped rather
// than rounded. Utc gives timezone.utc. Local gives a fixed zone from the offset slot, and a zero
// offset there still comes back as timezone.utc. The write callback must agree with the result
// converter on every case.
TEST_F(DateTimeConversion, ManagedDateTimeResultsByKind) {
    struct {
        int64_t word, offset;
        const char* back;
    } const cases[] = {
        {kSampleTicks + 9, 0, "dt(2024, 1, 2, 3, 4, 5, 6)"},
        {kSampleTicks | kUtcBit, 0, "dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)"},
        {kSampleTicks | kLocalBit, 3 * kHour, "dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(3))"},
        {kSampleTicks | kLocalBit | kUtcBit, -(5 * kHour + 30 * kMinute),
         "dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(-5, -30))"},
        {kSampleTicks | kLocalBit, 0, "dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)"},
        {3'155'378'975'999'999'999, 0, "dt.max"},
    };
    for (const auto& c : cases) {
        const int64_t pair[2] = {c.word, c.offset};
        Ref back(fn_conv_clr_datetime_to_py_datetime(pair));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), repr_of(c.back)) << c.back;
        Ref written(fn_write_py_date_time(pair));
        EXPECT_EQ(repr_of(written.get()), repr_of(c.back)) << c.back;
    }
    // Identity, not equality: a Utc result must carry the timezone.utc object itself, not an equal
    // fixed-offset zone.
    const int64_t utc_pair[2] = {kSampleTicks | kUtcBit, 0};
    Ref utc(fn_conv_clr_datetime_to_py_datetime(utc_pair));
    Ref utc_zone(PyObject_GetAttrString(utc.get(), "tzinfo"));
    Ref expected_zone = eval("timezone.utc");
    EXPECT_EQ(utc_zone.get(), expected_zone.get()) << "kind Utc carries timezone.utc itself";
}

// For kind Local the echo fills the offset from the process zone, Etc/GMT-3, which is UTC+03:00.
// So pair[1] is 3 × 36,000,000,000 ticks, and the result gets tz(3) with its clock time unchanged.
TEST_F(DateTimeConversion, LocalManagedDateTimesCarryTheLocalOffset) {
    const int64_t word = 638'397'614'450'000'000 | kLocalBit; // 2024-01-02 03:04:05, Local
    int64_t pair[2] = {0, 0};
    ASSERT_EQ(echo().date_time(word, pair), 1) << pending_error();
    EXPECT_EQ(echo::last_entry("EchoDateTime"), "value=2024-01-02T03:04:05.0000000+03:00 kind=Local");
    EXPECT_EQ(pair[1], 3 * kHour);
    Ref back(fn_conv_clr_datetime_to_py_datetime(pair));
    EXPECT_EQ(repr_of(back.get()), repr_of("dt(2024, 1, 2, 3, 4, 5, tzinfo=tz(3))"));
}

// Ticks past Python's year 9999 give NULL with datetime's own ValueError. So does an offset of
// exactly 24 hours, which timezone refuses because an offset must be strictly less than a day.
TEST_F(DateTimeConversion, ResultsOutsidePythonsRangeFailAsTheConstructorDoes) {
    const int64_t beyond[2] = {3'155'378'976'000'000'000, 0}; // 10000-01-01
    EXPECT_EQ(fn_conv_clr_datetime_to_py_datetime(beyond), nullptr);
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(PyExc_ValueError));

    const int64_t day_offset[2] = {kSampleTicks | kLocalBit, 24 * kHour};
    EXPECT_EQ(fn_conv_clr_datetime_to_py_datetime(day_offset), nullptr);
    error.reset(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(PyExc_ValueError))
        << "datetime.timezone refuses an offset of a whole day";
}

// fn_read_py_vers_datetime returns 1 for a naive value, filling only read[0], which round-trips as
// a DateTime. It returns 2 for a value with an offset, filling both slots, which round-trips as a
// DateTimeOffset. Python == compares the round-tripped value with the input, so aware results must
// name the same instant. timezone.utc reads as a +00:00 DateTimeOffset here, while the argument
// converter gives kind Utc.
TEST_F(DateTimeConversion, ReadingDateTimesForTheManagedSide) {
    struct {
        const char* python;
        int result;
        const char* managed_entry;
        const char* managed;
    } const cases[] = {
        {"dt(2024, 1, 2, 3, 4, 5, 6)", 1, "EchoDateTime", "value=2024-01-02T03:04:05.0000060 kind=Unspecified"},
        {"dt(2024, 1, 2, 3, 4, tzinfo=NoOffset())", 1, "EchoDateTime",
         "value=2024-01-02T03:04:00.0000000 kind=Unspecified"},
        {"dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(2))", 2, "EchoDateTimeOffset",
         "value=2024-01-02T03:04:05.0000060+02:00"},
        {"dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(-5, -30))", 2, "EchoDateTimeOffset",
         "value=2024-01-02T03:04:05.0000060-05:30"},
        {"dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=timezone.utc)", 2, "EchoDateTimeOffset",
         "value=2024-01-02T03:04:05.0000060+00:00"},
        {"dt.max.replace(tzinfo=tz(1))", 2, "EchoDateTimeOffset", "value=9999-12-31T23:59:59.9999990+01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        int64_t read[2] = {0, 0};
        ASSERT_EQ(fn_read_py_vers_datetime(value.get(), read), c.result) << pending_error();
        int64_t echoed[2] = {0, 0};
        Ref back;
        if (c.result == 1) {
            ASSERT_EQ(echo().date_time(read[0], echoed), 1) << pending_error();
            back.reset(fn_write_py_date_time(echoed));
        } else {
            ASSERT_EQ(echo().date_time_offset(read, echoed), 1) << pending_error();
            // An equal first slot shows the DateTimeOffset keeps the local clock ticks as given
            // instead of a shifted UTC value.
            EXPECT_EQ(echoed[0], read[0]) << "the clock time, not the UTC instant";
            EXPECT_EQ(echoed[1], read[1]);
            back.reset(fn_write_py_date_time_offset(echoed));
        }
        EXPECT_EQ(echo::last_entry(c.managed_entry), c.managed);
        ASSERT_TRUE(back) << pending_error();
        Ref same(PyObject_RichCompare(back.get(), value.get(), Py_EQ));
        EXPECT_EQ(same.get(), Py_True) << repr_of(back.get());
    }
}

// For tz(2), read[0] is the sample's own ticks and read[1] is 2 hours. The argument converter
// would instead have subtracted the offset. A raising utcoffset makes the read return 0 and leaves
// its ValueError pending.
TEST_F(DateTimeConversion, ReadingAwareDateTimesKeepsTheClockTime) {
    Ref value = eval("dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=tz(2))");
    int64_t read[2] = {0, 0};
    ASSERT_EQ(fn_read_py_vers_datetime(value.get(), read), 2);
    EXPECT_EQ(read[0], kSampleTicks);
    EXPECT_EQ(read[1], 2 * kHour);
    Ref failing = eval("dt(2024, 1, 1, tzinfo=FailingOffset())");
    EXPECT_EQ(fn_read_py_vers_datetime(failing.get(), read), 0);
    Ref error(pytest::take_error());
    EXPECT_EQ(pytest::str_of(error.get()), "no offset today");
}

// A date reads as the ticks of its midnight: the sample minus 3 h, 4 min and 5.000006 s, the last
// being 50,000,060 ticks. A time reads as ticks since midnight. A naive time returns 1 and leaves
// out[1] alone. An aware time returns 2 with its unmoved clock time and its offset. A time whose
// utcoffset is None counts as naive.
TEST_F(DateTimeConversion, ReadingDatesAndTimesForTheManagedSide) {
    int64_t out[2] = {0, 0};
    Ref day = eval("date(2024, 1, 2)");
    ASSERT_EQ(fn_read_py_vers_date(day.get(), out), 1);
    EXPECT_EQ(out[0], kSampleTicks - (3 * kHour + 4 * kMinute + 50'000'060));

    Ref naive = eval("time(3, 4, 5, 6)");
    // -1 is a marker, checked below, for a naive time leaving the offset slot unwritten.
    out[1] = -1;
    ASSERT_EQ(fn_read_py_vers_time(naive.get(), out), 1);
    EXPECT_EQ(out[0], 3 * kHour + 4 * kMinute + 50'000'060);
    EXPECT_EQ(out[1], -1) << "no offset written for a naive time";

    Ref aware = eval("time(0, 30, tzinfo=tz(1))");
    ASSERT_EQ(fn_read_py_vers_time(aware.get(), out), 2);
    EXPECT_EQ(out[0], 30 * kMinute) << "the clock time, not moved";
    EXPECT_EQ(out[1], kHour);

    Ref no_offset = eval("time(1, tzinfo=NoOffset())");
    ASSERT_EQ(fn_read_py_vers_time(no_offset.get(), out), 1);
}

struct SpanCase {
    const char* python;
    int64_t ticks;
    const char* managed;
    const char* back;
};

// Each microsecond is ten ticks, and days, seconds and microseconds add up with their signs, so
// days=-1 plus 1 hour is -23 hours. The largest value that fits is 922337203685.477580 s, or
// INT64_MAX - 7 ticks, since the last tick digit is always 0; its negation is INT64_MIN + 8.
// fn_read_py_datetimedelta must give the same ticks as the argument converter.
TEST_F(DateTimeConversion, TimedeltasBecomeManagedTimeSpansAndComeBack) {
    const SpanCase cases[] = {
        {"timedelta(0)", 0, "value=00:00:00", "timedelta(0)"},
        {"timedelta(microseconds=-1)", -10, "value=-00:00:00.0000010", "timedelta(microseconds=-1)"},
        {"timedelta(days=1, seconds=2, microseconds=3)", 864'020'000'030, "value=1.00:00:02.0000030",
         "timedelta(days=1, seconds=2, microseconds=3)"},
        {"timedelta(days=-1, hours=1)", -23 * kHour, "value=-23:00:00", "timedelta(hours=-23)"},
        {"MyDelta(minutes=90)", 90 * kMinute, "value=01:30:00", "timedelta(minutes=90)"},
        {"timedelta(seconds=922337203685, microseconds=477580)", INT64_MAX - 7,
         "value=10675199.02:48:05.4775800", "timedelta(seconds=922337203685, microseconds=477580)"},
        {"-timedelta(seconds=922337203685, microseconds=477580)", INT64_MIN + 8,
         "value=-10675199.02:48:05.4775800", "-timedelta(seconds=922337203685, microseconds=477580)"},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        // Starts at 1 so that a result of 0 shows the converter wrote it.
        int64_t ticks = 1;
        ASSERT_EQ(fn_conv_py_datetimedelta_to_clr_timespan(value.get(), &ticks), 1) << pending_error();
        EXPECT_EQ(ticks, c.ticks);
        int64_t echoed = 0;
        ASSERT_EQ(echo().time_span(ticks, &echoed), 1);
        EXPECT_EQ(echo::last_entry("EchoTimeSpan"), c.managed);
        Ref back(fn_conv_clr_timespan_to_py_datetimedelta(echoed));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), repr_of(c.back));

        int64_t read = 1;
        ASSERT_EQ(fn_read_py_datetimedelta(value.get(), &read), 1);
        EXPECT_EQ(read, c.ticks);
    }
}

// One microsecond past the limit, 477581, needs 9,223,372,036,854,775,810 ticks, which exceeds
// INT64_MAX, so it overflows with either sign. timedelta.max and timedelta.min are far beyond the
// limit. Other types are TypeErrors that name the type.
TEST_F(DateTimeConversion, RefusedTimeSpanArguments) {
    const RefusalCase cases[] = {
        {"timedelta(seconds=922337203685, microseconds=477581)", &PyExc_OverflowError,
         "value too large or too small for .Net TimeSpan"},
        {"-timedelta(seconds=922337203685, microseconds=477581)", &PyExc_OverflowError,
         "value too large or too small for .Net TimeSpan"},
        {"timedelta.max", &PyExc_OverflowError, "value too large or too small for .Net TimeSpan"},
        {"timedelta.min", &PyExc_OverflowError, "value too large or too small for .Net TimeSpan"},
        {"5", &PyExc_TypeError, "can't build TimeSpan from 'int'"},
        {"time(1)", &PyExc_TypeError, "can't build TimeSpan from 'datetime.time'"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        int64_t ticks = 777;
        EXPECT_EQ(fn_conv_py_datetimedelta_to_clr_timespan(value.get(), &ticks), 0);
        EXPECT_EQ(ticks, 777);
        Ref error(pytest::take_error());
        expect_refusal(error.get(), c);
    }
}

// The write callback turns ticks into microseconds truncating toward zero: -15 gives -1 µs, not
// -2; -9 gives 0; 19 gives 1. INT64_MAX loses its last 7 ticks and INT64_MIN its last 8.
TEST_F(DateTimeConversion, ManagedTimeSpansTruncateTowardZero) {
    struct {
        int64_t ticks;
        const char* back;
    } const cases[] = {
        {-15, "timedelta(microseconds=-1)"},
        {-9, "timedelta(0)"},
        {19, "timedelta(microseconds=1)"},
        {INT64_MAX, "timedelta(seconds=922337203685, microseconds=477580)"},
        {INT64_MIN, "-timedelta(seconds=922337203685, microseconds=477580)"},
    };
    for (const auto& c : cases) {
        Ref back(fn_write_py_datetimedelta(c.ticks));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), repr_of(c.back)) << c.ticks;
    }
}

// The name arrives as UTF-16 units with a count and becomes a Python str, here one with a
// non-ASCII letter. A null name with count -1 gives an unnamed zone, whose str is its UTC±HH:MM
// form. An empty name is kept as given. A 24-hour offset is refused with ValueError.
TEST_F(DateTimeConversion, TimeZonesFromTheManagedSide) {
    const std::u16string name = u"Mitteleurop\u00e4ische Zeit";
    Ref named(fn_write_py_timezone(name.data(), static_cast<int32_t>(name.size()), kHour));
    ASSERT_TRUE(named) << pending_error();
    EXPECT_EQ(repr_of(named.get()), repr_of("tz(1, name='Mitteleuropäische Zeit')"));

    Ref unnamed(fn_write_py_timezone(nullptr, -1, -(5 * kHour + 30 * kMinute)));
    ASSERT_TRUE(unnamed) << pending_error();
    EXPECT_EQ(repr_of(unnamed.get()), repr_of("tz(-5, -30)"));
    EXPECT_EQ(pytest::str_of(unnamed.get()), "UTC-05:30");

    Ref empty_name(fn_write_py_timezone(u"", 0, 0));
    ASSERT_TRUE(empty_name) << pending_error();
    EXPECT_EQ(pytest::str_of(empty_name.get()), "");

    EXPECT_EQ(fn_write_py_timezone(nullptr, -1, 24 * kHour), nullptr);
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(PyExc_ValueError));
}

// _odd_offset is a separate string object so its reference count can be watched. Ten failed
// conversions and reads of each refused value must leave both that value's count and the offset
// object's count unchanged.
TEST_F(DateTimeConversion, RefusedOffsetsKeepTheirCounts) {
    ASSERT_TRUE(pytest::run("_odd_offset = 'x' * 30\n"
                            "class OddOffset(dt):\n"
                            "    def utcoffset(self): return _odd_offset\n"));
    Ref odd_offset = eval("_odd_offset");
    Ref refused[] = {eval("OddOffset(2024, 1, 1, tzinfo=timezone.utc)"),
                     eval("HugeOffset(2024, 1, 1, tzinfo=timezone.utc)"),
                     eval("dt(2024, 1, 1, tzinfo=FailingOffset())")};
    // Taken after the list is built, so only the converter calls can move it.
    const Py_ssize_t odd_refs = Py_REFCNT(odd_offset.get());
    for (const Ref& value : refused) {
        SCOPED_TRACE(repr_of(value.get()));
        const Py_ssize_t value_refs = Py_REFCNT(value.get());
        for (int i = 0; i < 10; ++i) {
            int64_t pair[2] = {0, 0};
            EXPECT_EQ(fn_conv_py_datetime_to_clr_datetime(value.get(), pair), 0);
            EXPECT_TRUE(Ref(pytest::take_error()));
            EXPECT_EQ(fn_read_py_vers_datetime(value.get(), pair), 0);
            EXPECT_TRUE(Ref(pytest::take_error()));
        }
        EXPECT_EQ(Py_REFCNT(value.get()), value_refs);
        EXPECT_EQ(Py_REFCNT(odd_offset.get()), odd_refs);
    }
}

// get_utc_offset reports no offset for naive values and for a tzinfo that returns None, and
// otherwise gives the offset in ticks. A zero offset still counts as has_offset. 23:59 is the
// largest offset timezone accepts.
TEST_F(DateTimeConversion, UtcOffsetOfNaiveAndAwareValues) {
    struct {
        const char* python;
        bool has_offset;
        int64_t ticks;
    } const cases[] = {
        {"dt(2024, 1, 1)", false, 0},
        {"dt(2024, 1, 1, tzinfo=NoOffset())", false, 0},
        {"dt(2024, 1, 1, tzinfo=tz(-5, -30))", true, -(5 * kHour + 30 * kMinute)},
        {"time(1, tzinfo=tz(0, 0))", true, 0},
        {"dt(2024, 1, 1, tzinfo=tz(23, 59))", true, 23 * kHour + 59 * kMinute},
    };
    for (const auto& c : cases) {
        Ref value = eval(c.python);
        const PyUtcOffset offset = get_utc_offset(value.get());
        EXPECT_FALSE(offset.error) << c.python;
        EXPECT_EQ(offset.has_offset, c.has_offset) << c.python;
        EXPECT_EQ(offset.ticks, c.ticks) << c.python;
    }
}

// _zone is shared by the datetime and the time, so a reference to it kept by any converter would
// show in its count. The round runs every converter and callback. The growth block_growth reports
// must stay under 300, and both counts must come back to where they were.
TEST_F(DateTimeConversion, RepeatedConversionsKeepNoReferences) {
    Ref zone = eval("tz(2)");
    ASSERT_EQ(PyDict_SetItemString(pytest::main_dict(), "_zone", zone.get()), 0);
    Ref aware = eval("dt(2024, 1, 2, 3, 4, 5, 6, tzinfo=_zone)");
    Ref time_value = eval("time(0, 30, tzinfo=_zone)");
    Ref delta = eval("timedelta(days=-3, microseconds=5)");
    const Py_ssize_t zone_refs = Py_REFCNT(zone.get());
    const Py_ssize_t aware_refs = Py_REFCNT(aware.get());

    auto round = [&] {
        int64_t word = 0;
        int64_t pair[2] = {0, 0};
        ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(aware.get(), &word), 1);
        ASSERT_EQ(fn_conv_py_datetime_to_clr_datetime(time_value.get(), &word), 1);
        ASSERT_EQ(fn_read_py_vers_datetime(aware.get(), pair), 2);
        Ref offset_value(fn_write_py_date_time_offset(pair));
        ASSERT_TRUE(offset_value);
        // A fresh DateTimeOffset result must be held only by this Ref.
        EXPECT_EQ(Py_REFCNT(offset_value.get()), 1);
        const int64_t local[2] = {kSampleTicks | kLocalBit, kHour};
        Ref local_value(fn_write_py_date_time(local));
        const int64_t utc[2] = {kSampleTicks | kUtcBit, 0};
        Ref utc_value(fn_write_py_date_time(utc));
        ASSERT_TRUE(local_value && utc_value);
        ASSERT_EQ(fn_conv_py_datetimedelta_to_clr_timespan(delta.get(), &word), 1);
        Ref delta_back(fn_write_py_datetimedelta(word));
        Ref zone_back(fn_write_py_timezone(u"x", 1, kHour));
        ASSERT_TRUE(delta_back && zone_back);
    };
    EXPECT_LT(pytest::block_growth(round), 300);
    EXPECT_EQ(Py_REFCNT(zone.get()), zone_refs);
    EXPECT_EQ(Py_REFCNT(aware.get()), aware_refs);
    // Removed so later cases see no _zone in the main namespace.
    PyDict_DelItemString(pytest::main_dict(), "_zone");
}

} // namespace
