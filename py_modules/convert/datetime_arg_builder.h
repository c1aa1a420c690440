// Calendar fields of a .NET DateTime and its ticks: 100-nanosecond intervals
// since 0001-01-01 00:00:00 of the proleptic Gregorian calendar, with the
// DateTime kind in the top two bits of the 64-bit word.
#pragma once

#include <cstdint>

class DateTimeArgBuilder {
public:
    static constexpr int64_t ticks_per_microsecond = 10;
    static constexpr int64_t ticks_per_second = 10'000'000;
    static constexpr int64_t ticks_per_minute = 600'000'000;
    static constexpr int64_t ticks_per_hour = 36'000'000'000;
    static constexpr int64_t ticks_per_day = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t max_ticks = 3'155'378'975'999'999'999;

    // Values of the kind field and of the two kind bits.
    static constexpr int32_t kind_unspecified = 0;
    static constexpr int32_t kind_utc = 1;
    static constexpr int32_t kind_local = 2;
    static constexpr int kind_shift = 62;
    static constexpr int64_t ticks_mask = (int64_t{1} << kind_shift) - 1;

    // Cumulative days before each month (index 0 to 12) in common and leap years.
    static constexpr int32_t m_days_to_month365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    static constexpr int32_t m_days_to_month366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

    int32_t kind = kind_unspecified;
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t microsecond = 0;

    // Midnight of 0001-01-01, kind Unspecified.
    DateTimeArgBuilder() = default;
    // The fields of a DateTime word (kind bits included).
    explicit DateTimeArgBuilder(int64_t ticks) noexcept { from_ticks(ticks); }

    bool is_leap_year() const noexcept;

    // The ticks of the fields without kind bits. False when a field is out of
    // its range or the result lies beyond max_ticks.
    bool to_ticks_non_kind(int64_t& out) const noexcept;
    // ORs the kind into bits 62 and 63.
    void add_shift(int64_t& ticks) const noexcept;
    // to_ticks_non_kind, then add_shift.
    bool to_ticks(int64_t& out) const noexcept;
    // The ticks of the fields less `offset` (the UTC instant of a clock time at
    // that offset), with the kind bits. False when the result leaves the range.
    bool to_utc_ticks(int64_t offset, int64_t& out) const noexcept;
    // The time of day of the fields moved back by `offset` and wrapped into one
    // day, with the kind bits. The date fields do not enter.
    void to_time_ticks(int64_t offset, int64_t& out) const noexcept;
    // Fills every field from a DateTime word. The digit below one microsecond
    // is dropped.
    void from_ticks(int64_t ticks) noexcept;
};
