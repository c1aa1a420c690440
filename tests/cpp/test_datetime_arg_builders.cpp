// The calendar and span arithmetic of DateTimeArgBuilder and TimeSpanArgBuilder,
// without the interpreter. Expected ticks are those of .NET's DateTime(...).Ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "convert/datetime_arg_builder.h"
#include "convert/timespan_arg_builder.h"

namespace {

// Ticks are 100 ns, so one hour is 3600 * 10,000,000 and one day is 24 of those, 864,000,000,000.
// kUtcBit is kind 1 placed in the top two bits.
constexpr int64_t kHour = 36'000'000'000;
constexpr int64_t kDay = 864'000'000'000;
constexpr int64_t kUtcBit = int64_t{1} << 62;

// Fields the caller leaves out give midnight with kind 0, which round-trips as kind 0 from plain
// ticks.
DateTimeArgBuilder date_time(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                             int32_t second = 0, int32_t microsecond = 0, int32_t kind = 0) {
    DateTimeArgBuilder builder;
    builder.kind = kind;
    builder.year = year;
    builder.month = month;
    builder.day = day;
    builder.hour = hour;
    builder.minute = minute;
    builder.second = second;
    builder.microsecond = microsecond;
    return builder;
}

struct CalendarCase {
    int32_t year, month, day, hour, minute, second, microsecond;
    int64_t ticks;
};

// Cycle edges of the Gregorian decomposition: leap days, the last day of a
// 4-year, 100-year and 400-year cycle, both ends of the range.
const CalendarCase kCalendarCases[] = {
    {1, 1, 1, 0, 0, 0, 0, 0},
    {1, 12, 31, 0, 0, 0, 0, 314'496'000'000'000},
    {4, 2, 29, 0, 0, 0, 0, 997'056'000'000'000},
    {4, 12, 31, 0, 0, 0, 0, 1'261'440'000'000'000},
    {400, 12, 31, 0, 0, 0, 0, 126'226'944'000'000'000},
    {1600, 12, 31, 0, 0, 0, 0, 504'910'368'000'000'000},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000},
    {2000, 2, 29, 0, 0, 0, 0, 630'873'792'000'000'000},
    {2024, 1, 2, 3, 4, 5, 6, 638'397'614'450'000'060},
    {2024, 12, 31, 23, 59, 59, 0, 638'712'863'990'000'000},
    {2100, 3, 1, 0, 0, 0, 0, 662'431'392'000'000'000},
    {9999, 12, 31, 23, 59, 59, 999'999, 3'155'378'975'999'999'990},
};

TEST(DateTimeArgBuilder, DefaultIsMidnightOfTheFirstDayUnspecified) {
    const DateTimeArgBuilder builder;
    int64_t ticks = -1;
    ASSERT_TRUE(builder.to_ticks(ticks));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(builder.kind, 0);
}

TEST(DateTimeArgBuilder, FieldsAndTicksAgreeBothWays) {
    for (const CalendarCase& c : kCalendarCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        int64_t ticks = -1;
        ASSERT_TRUE(date_time(c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond).to_ticks(ticks));
        EXPECT_EQ(ticks, c.ticks);

        // Ticks with the top two bits clear come back with kind 0, the value the loop checks.
        const DateTimeArgBuilder back(c.ticks);
        EXPECT_EQ(back.kind, 0);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.microsecond, c.microsecond);
    }
}

// 1601 starts a 400-year cycle, and 146,097 days is 400 * 365 plus 97 leap days, so the loop
// covers every leap case once.
TEST(DateTimeArgBuilder, EveryDayOfAFourHundredYearCycleRoundTrips) {
    // 1601-01-01 to 2000-12-31: each day's ticks give back the day and the next day's ticks.
    int64_t ticks = 0;
    ASSERT_TRUE(date_time(1601, 1, 1).to_ticks(ticks));
    for (int i = 0; i < 146'097; ++i, ticks += kDay) {
        const DateTimeArgBuilder day(ticks);
        int64_t again = -1;
        ASSERT_TRUE(day.to_ticks(again)) << ticks;
        ASSERT_EQ(again, ticks);
    }
    // After the loop, ticks stands 146,097 days past 1601-01-01, which is 2001-01-01.
    EXPECT_EQ(DateTimeArgBuilder(ticks).year, 2001);
}

TEST(DateTimeArgBuilder, LeapYears) {
    // 4, 400, 1600 and 2000 are leap years, while the century years 100, 1700, 1900 and 2100 are
    // not, because they are not divisible by 400.
    for (int32_t year : {4, 400, 1600, 2000, 2024}) EXPECT_TRUE(date_time(year, 1, 1).is_leap_year()) << year;
    for (int32_t year : {1, 100, 1700, 1900, 2023, 2100}) EXPECT_FALSE(date_time(year, 1, 1).is_leap_year()) << year;
}

TEST(DateTimeArgBuilder, FieldsOutsideTheCalendarGiveNoTicks) {
    // These include February 29 in the plain year 2023 and in the century year 1900, day 31 of a
    // 30-day month and a negative hour.
    const DateTimeArgBuilder refused[] = {
        date_time(0, 1, 1),          date_time(10000, 1, 1),        date_time(2024, 0, 1),
        date_time(2024, 13, 1),      date_time(2024, 1, 0),         date_time(2024, 1, 32),
        date_time(2023, 2, 29),      date_time(1900, 2, 29),        date_time(2024, 4, 31),
        date_time(2024, 1, 1, 24),   date_time(2024, 1, 1, 0, 60),  date_time(2024, 1, 1, 0, 0, 60),
        date_time(2024, 1, 1, 0, 0, 0, 1'000'000), date_time(2024, 1, 1, -1),
    };
    for (const DateTimeArgBuilder& builder : refused) {
        int64_t ticks = 12345;
        EXPECT_FALSE(builder.to_ticks(ticks)) << builder.year << "-" << builder.month << "-" << builder.day << " "
                                              << builder.hour << ":" << builder.minute << ":" << builder.second;
        // The sentinel 12345 shows that a refused builder leaves the output untouched.
        EXPECT_EQ(ticks, 12345) << "nothing written on failure";
    }
}

TEST(DateTimeArgBuilder, KindGoesIntoTheTopTwoBitsAndComesBack) {
    const int64_t clock = 638'397'614'450'000'060;
    for (int32_t kind : {0, 1, 2, 3}) {
        int64_t word = 0;
        ASSERT_TRUE(date_time(2024, 1, 2, 3, 4, 5, 6, kind).to_ticks(word));
        // The largest clock, about 3.16e18, stays below 2^62, about 4.61e18, so the kind bits
        // never overlap the ticks; kind 3 sets both top bits.
        EXPECT_EQ(static_cast<uint64_t>(word), static_cast<uint64_t>(clock) | (uint64_t(kind) << 62));
        const DateTimeArgBuilder back(word);
        EXPECT_EQ(back.kind, kind);
        EXPECT_EQ(back.year, 2024);
        EXPECT_EQ(back.microsecond, 6);
    }
}

TEST(DateTimeArgBuilder, FromTicksDropsTheDigitBelowOneMicrosecond) {
    // The 69 ticks under the second are 6 microseconds plus 9 ticks, and those 9 are dropped, not
    // rounded.
    const DateTimeArgBuilder builder(638'397'614'450'000'069);
    EXPECT_EQ(builder.second, 5);
    EXPECT_EQ(builder.microsecond, 6);
}

TEST(DateTimeArgBuilder, UtcTicksMoveTheClockByTheOffsetWithinTheRange) {
    const int64_t clock = 638'397'614'450'000'060;
    int64_t word = 0;
    // The offset is subtracted from the local clock, so +2 h moves it 2 h earlier, and the result
    // carries the UTC bit.
    ASSERT_TRUE(date_time(2024, 1, 2, 3, 4, 5, 6, 1).to_utc_ticks(2 * kHour, word));
    EXPECT_EQ(word, (clock - 2 * kHour) | kUtcBit);
    ASSERT_TRUE(date_time(2024, 1, 2, 3, 4, 5, 6, 1).to_utc_ticks(-2 * kHour, word));
    EXPECT_EQ(word, (clock + 2 * kHour) | kUtcBit);

    ASSERT_TRUE(date_time(1, 1, 1, 0, 0, 0, 0, 1).to_utc_ticks(-kHour, word));
    EXPECT_EQ(word, kHour | kUtcBit);
    // At 1-01-01 00:00, a positive offset of even one tick would go below tick 0, and adding an
    // hour to 9999-12-31 23:59 would pass the end of the range, so both are refused. The minimum
    // int64 offset, whose negation does not fit, and an invalid month are refused as well.
    EXPECT_FALSE(date_time(1, 1, 1, 0, 0, 0, 0, 1).to_utc_ticks(1, word));
    EXPECT_FALSE(date_time(9999, 12, 31, 23, 59, 0, 0, 1).to_utc_ticks(-kHour, word));
    EXPECT_FALSE(date_time(2024, 1, 1).to_utc_ticks(std::numeric_limits<int64_t>::min(), word));
    EXPECT_FALSE(date_time(2024, 13, 1).to_utc_ticks(0, word));
}

// The time of day minus the offset wraps into [0, one day): 00:30 with +1 h gives -30 min, then
// 23:30; 12:00 with +25 h gives -13 h, then 11:00; with -25 h it gives 37 h, then 13:00.
TEST(DateTimeArgBuilder, TimeTicksWrapIntoOneDay) {
    struct {
        int32_t hour, minute;
        int64_t offset;
        int64_t expected;
    } const cases[] = {
        {0, 30, kHour, 23 * kHour + 30 * 60 * 10'000'000LL},
        {23, 30, -kHour, 30 * 60 * 10'000'000LL},
        {12, 0, 0, 12 * kHour},
        {12, 0, 25 * kHour, 11 * kHour},
        {12, 0, -25 * kHour, 13 * kHour},
        {0, 0, 24 * kHour, 0},
    };
    for (const auto& c : cases) {
        int64_t word = -1;
        date_time(1, 1, 1, c.hour, c.minute, 0, 0, 1).to_time_ticks(c.offset, word);
        EXPECT_EQ(word, c.expected | kUtcBit) << c.hour << ":" << c.minute << " offset " << c.offset;
    }
}

TEST(TimeSpanArgBuilder, NormalizeGivesFieldsOfOneSign) {
    // Python keeps days signed but seconds and microseconds non-negative, so -1 µs is (-1, 86399,
    // 999999); after normalize, every field has the sign of the total.
    TimeSpanArgBuilder span(-1, 86'399, 999'999); // -1 microsecond in Python's form
    span.normalize();
    EXPECT_EQ(span.days, 0);
    EXPECT_EQ(span.seconds, 0);
    EXPECT_EQ(span.microseconds, -1);

    // -3 days + 3600 s is -71 h, that is -2 days and -23 h, and -23 * 3600 = -82,800 s.
    TimeSpanArgBuilder days(-3, 3600, 0); // -2 days 23 hours
    days.normalize();
    EXPECT_EQ(days.days, -2);
    EXPECT_EQ(days.seconds, -82'800);
    EXPECT_EQ(days.microseconds, 0);
}

// int64 max, 9,223,372,036,854,775,807 ticks, is 922,337,203,685 s and 4,775,807 ticks, so 477,580
// whole microseconds is the last that fits. The minimum is symmetric, because its extra 0.8 µs is
// not whole.
TEST(TimeSpanArgBuilder, OverflowLimitsAreTheWholeMicrosecondsOfATimeSpan) {
    EXPECT_FALSE(TimeSpanArgBuilder::is_overflow(922'337'203'685, 477'580));
    EXPECT_TRUE(TimeSpanArgBuilder::is_overflow(922'337'203'685, 477'581));
    EXPECT_FALSE(TimeSpanArgBuilder::is_overflow(922'337'203'684, 999'999));
    EXPECT_TRUE(TimeSpanArgBuilder::is_overflow(922'337'203'686, 0));
    EXPECT_FALSE(TimeSpanArgBuilder::is_overflow(-922'337'203'685, -477'580));
    EXPECT_TRUE(TimeSpanArgBuilder::is_overflow(-922'337'203'685, -477'581));
    EXPECT_TRUE(TimeSpanArgBuilder::is_overflow(-922'337'203'686, 0));
}

// Ticks are (days * 86400 + seconds) * 10^7 + microseconds * 10. For example, (1, 2, 3) is 86,402
// s and 3 µs, which gives 864,020,000,030. The extreme rows land 7 ticks inside the maximum and 8
// inside the minimum.
TEST(TimeSpanArgBuilder, TicksOfPythonFields) {
    struct {
        int32_t days, seconds, microseconds;
        int64_t ticks;
    } const cases[] = {
        {0, 0, 0, 0},
        {0, 0, 1, 10},
        {-1, 86'399, 999'999, -10},
        {1, 2, 3, 864'020'000'030},
        {-1, 0, 0, -kDay},
        {10'675'199, 10'085, 477'580, std::numeric_limits<int64_t>::max() - 7},
        {-10'675'200, 76'314, 522'420, std::numeric_limits<int64_t>::min() + 8},
    };
    for (const auto& c : cases) {
        TimeSpanArgBuilder span(c.days, c.seconds, c.microseconds);
        int64_t ticks = 0;
        ASSERT_TRUE(span.to_ticks(ticks)) << c.days << " " << c.seconds << " " << c.microseconds;
        EXPECT_EQ(ticks, c.ticks) << c.days << " " << c.seconds << " " << c.microseconds;
    }
}

// The first two spans are one microsecond past each limit of the test above, and the last two
// exceed the range by their days alone.
TEST(TimeSpanArgBuilder, FieldsBeyondTheRangeGiveNoTicks) {
    for (TimeSpanArgBuilder span : {TimeSpanArgBuilder(10'675'199, 10'085, 477'581),
                                    TimeSpanArgBuilder(-10'675'200, 76'314, 522'419),
                                    TimeSpanArgBuilder(999'999'999, 86'399, 999'999),
                                    TimeSpanArgBuilder(-999'999'999, 0, 0)}) {
        int64_t ticks = 0;
        EXPECT_FALSE(span.to_ticks(ticks)) << span.days;
    }
}

// Each field carries the sign of the ticks and is cut toward zero: -15 ticks is -1.5 µs, giving
// -1; -9 ticks gives 0; 19 ticks gives 1. So the minimum gives -477,580, not -477,581.
TEST(TimeSpanArgBuilder, FromTicksTruncatesEachFieldTowardZero) {
    struct {
        int64_t ticks;
        int32_t days, seconds, microseconds;
    } const cases[] = {
        {-10, 0, 0, -1},
        {-15, 0, 0, -1},
        {-9, 0, 0, 0},
        {19, 0, 0, 1},
        {864'020'000'030, 1, 2, 3},
        {-864'020'000'030, -1, -2, -3},
        {std::numeric_limits<int64_t>::max(), 10'675'199, 10'085, 477'580},
        {std::numeric_limits<int64_t>::min(), -10'675'199, -10'085, -477'580},
    };
    for (const auto& c : cases) {
        const TimeSpanArgBuilder span(c.ticks);
        EXPECT_EQ(span.days, c.days) << c.ticks;
        EXPECT_EQ(span.seconds, c.seconds) << c.ticks;
        EXPECT_EQ(span.microseconds, c.microseconds) << c.ticks;
    }
}

} // namespace
