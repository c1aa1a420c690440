// The fields of a Python timedelta (days, seconds, microseconds) and the ticks
// of a .NET TimeSpan (signed 100-nanosecond intervals).
#pragma once

#include <cstdint>

class TimeSpanArgBuilder {
public:
    // The range of a TimeSpan at whole microseconds: +-922337203685.477580 s.
    static constexpr int64_t max_total_seconds = 922'337'203'685;
    static constexpr int64_t max_microseconds_at_limit = 477'580;

    int32_t days = 0;
    int32_t seconds = 0;
    int32_t microseconds = 0;

    TimeSpanArgBuilder() = default;
    TimeSpanArgBuilder(int32_t days, int32_t seconds, int32_t microseconds) noexcept
        : days(days), seconds(seconds), microseconds(microseconds) {}
    explicit TimeSpanArgBuilder(int64_t ticks) noexcept { from_ticks(ticks); }

    // Moves one day out of the seconds and microseconds, so a negative span in
    // Python's form (negative days, non-negative seconds and microseconds)
    // gets fields that all carry its sign.
    void normalize() noexcept;
    // True when `total_seconds` and `micros` lie beyond the TimeSpan range.
    static bool is_overflow(int64_t total_seconds, int64_t micros) noexcept;
    // The ticks of the fields (normalised first when days is negative); false
    // when they lie beyond the TimeSpan range.
    bool to_ticks(int64_t& out) noexcept;
    // Fills the fields from ticks, each truncated toward zero; the digit below
    // one microsecond is dropped.
    void from_ticks(int64_t ticks) noexcept;
};
