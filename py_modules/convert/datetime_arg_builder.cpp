/*
 * Converts between calendar fields (year through microsecond, plus a kind) and a 64-bit tick count
 * whose top bits carry the kind. to_ticks_non_kind validates the fields and counts the ticks.
 * to_ticks and to_utc_ticks add the kind, the latter after subtracting an offset, and
 * to_time_ticks keeps only the time of day. from_ticks splits a tick count back into fields by
 * peeling off 400-, 100-, 4- and 1-year periods.
 */
#include "convert/datetime_arg_builder.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t days_per_year = 365;
constexpr int64_t days_per_4_years = days_per_year * 4 + 1;       // 1461
constexpr int64_t days_per_100_years = days_per_4_years * 25 - 1; // 36524
constexpr int64_t days_per_400_years = days_per_100_years * 4 + 1; // 146097

bool in_range(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

constexpr int64_t no_limit = std::numeric_limits<int64_t>::max();

// How many whole periods of `length` days the day count `days` holds, at most
// `most` (the last day of the enclosing period would make one more); `days`
// keeps the rest.
int64_t take_whole_periods(int64_t& days, int64_t length, int64_t most) {
    // With `most` set to 3, a count of 4 whole periods becomes 3, so the last day of a cycle stays
    // in the final period and `days` keeps the extra period's days.
    const int64_t periods = std::min(days / length, most);
    days -= periods * length;
    return periods;
}

} // namespace

bool DateTimeArgBuilder::is_leap_year() const noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool DateTimeArgBuilder::to_ticks_non_kind(int64_t& out) const noexcept {
    if (!in_range(year, 1, 9999) || !in_range(month, 1, 12)) {
        return false;
    }
    const int32_t* days_to_month = is_leap_year() ? m_days_to_month366 : m_days_to_month365;
    // The day limit is the gap between consecutive cumulative month starts, so February allows 29
    // days only in a leap year.
    if (!in_range(day, 1, days_to_month[month] - days_to_month[month - 1])) {
        return false;
    }
    if (!in_range(hour, 0, 23) || !in_range(minute, 0, 59) || !in_range(second, 0, 59) ||
        !in_range(microsecond, 0, 999'999)) {
        return false;
    }
    const int64_t y = year - 1;
    // These are the days before January 1 of `year` plus the day of the year: for 1 March of year
    // 5, y is 4, giving 4 * 365 + 1 = 1461 days, and then the days before March and day - 1 are
    // added.
    const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + days_to_month[month - 1] + day - 1;
    const int64_t ticks = days * ticks_per_day + hour * ticks_per_hour + minute * ticks_per_minute +
                          second * ticks_per_second + microsecond * ticks_per_microsecond;
    if (ticks > max_ticks) {
        return false;
    }
    out = ticks;
    return true;
}

void DateTimeArgBuilder::add_shift(int64_t& ticks) const noexcept {
    // kind is masked to two bits and ORed into the bits above the tick value.
    ticks = static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind & 3) << kind_shift));
}

bool DateTimeArgBuilder::to_ticks(int64_t& out) const noexcept {
    int64_t ticks = 0;
    if (!to_ticks_non_kind(ticks)) {
        return false;
    }
    add_shift(ticks);
    out = ticks;
    return true;
}

bool DateTimeArgBuilder::to_utc_ticks(int64_t offset, int64_t& out) const noexcept {
    int64_t ticks = 0;
    if (!to_ticks_non_kind(ticks)) {
        return false;
    }
    int64_t utc = 0;
    // The offset is subtracted with an overflow check, and the result must stay within
    // 0..max_ticks.
    if (__builtin_sub_overflow(ticks, offset, &utc) || utc < 0 || utc > max_ticks) {
        return false;
    }
    add_shift(utc);
    out = utc;
    return true;
}

void DateTimeArgBuilder::to_time_ticks(int64_t offset, int64_t& out) const noexcept {
    const int64_t time_of_day = hour * ticks_per_hour + minute * ticks_per_minute + second * ticks_per_second +
                                microsecond * ticks_per_microsecond;
    // offset % ticks_per_day keeps the shift under a day, and adding one day before the last %
    // keeps the result non-negative: 01:00 with a +02:00 offset gives -1 hour, then 23:00.
    int64_t ticks = ((time_of_day - offset % ticks_per_day) + ticks_per_day) % ticks_per_day;
    add_shift(ticks);
    out = ticks;
}

void DateTimeArgBuilder::from_ticks(int64_t ticks) noexcept {
    // The bits from kind_shift upward give the kind; the mask keeps only the tick value.
    kind = static_cast<int32_t>(static_cast<uint64_t>(ticks) >> kind_shift);
    const int64_t t = ticks & ticks_mask;

    int64_t n = t / ticks_per_day;
    const int64_t y400 = take_whole_periods(n, days_per_400_years, no_limit);
    const int64_t y100 = take_whole_periods(n, days_per_100_years, 3); // 4: the last day of a 400-year cycle
    const int64_t y4 = take_whole_periods(n, days_per_4_years, no_limit);
    const int64_t y1 = take_whole_periods(n, days_per_year, 3); // 4: the last day of a 4-year cycle

    year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    // Worked example: a day count of 146096 gives y400 0, y100 3 (capped from 4), y4 24 and y1 3
    // (capped from 4), so the year is 400 and day_of_year is 365, in a leap year because y100 is
    // 3.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days_to_month = leap ? m_days_to_month366 : m_days_to_month365;
    const int32_t day_of_year = static_cast<int32_t>(n);
    // day_of_year / 32 + 1 is a first guess at the month, and the loop only walks forward from it:
    // day 365 starts at month 12.
    int32_t m = (day_of_year >> 5) + 1;
    while (day_of_year >= days_to_month[m]) {
        ++m;
    }
    month = m;
    day = day_of_year - days_to_month[m - 1] + 1;

    hour = static_cast<int32_t>((t / ticks_per_hour) % 24);
    minute = static_cast<int32_t>((t / ticks_per_minute) % 60);
    second = static_cast<int32_t>((t / ticks_per_second) % 60);
    microsecond = static_cast<int32_t>((t / ticks_per_microsecond) % 1'000'000);
}
