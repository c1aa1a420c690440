/*
 * Converts between timedelta fields and TimeSpan ticks. to_ticks normalises a negative span,
 * checks the range, then multiplies out; from_ticks splits ticks with truncating division.
 */
#include "convert/timespan_arg_builder.h"

namespace {

constexpr int64_t micros_per_second = 1'000'000;
constexpr int64_t seconds_per_day = 86'400;
constexpr int64_t ticks_per_microsecond = 10;
constexpr int64_t ticks_per_second = 10'000'000;
constexpr int64_t ticks_per_day = 864'000'000'000;

} // namespace

void TimeSpanArgBuilder::normalize() noexcept {
    days += 1;
    // The arithmetic is done in 64 bits. For example, days -1, seconds 86399 and microseconds
    // 500000 (that is, -0.5 s) give c = -500000, so days becomes 0, seconds 0 and microseconds
    // -500000.
    const int64_t c = seconds * micros_per_second + microseconds - seconds_per_day * micros_per_second;
    seconds = static_cast<int32_t>(c / micros_per_second);
    microseconds = static_cast<int32_t>(c % micros_per_second);
}

bool TimeSpanArgBuilder::is_overflow(int64_t total_seconds, int64_t micros) noexcept {
    if (total_seconds < -max_total_seconds || total_seconds > max_total_seconds) {
        return true;
    }
    const bool at_limit = total_seconds == max_total_seconds || total_seconds == -max_total_seconds;
    // Microseconds matter only at exactly the limit second; past 477580 the ticks would exceed
    // int64.
    return at_limit && (micros < -max_microseconds_at_limit || micros > max_microseconds_at_limit);
}

bool TimeSpanArgBuilder::to_ticks(int64_t& out) noexcept {
    if (days < 0) {
        normalize();
    }
    const int64_t total_seconds = int64_t{days} * seconds_per_day + seconds;
    if (is_overflow(total_seconds, microseconds)) {
        return false;
    }
    // The range check keeps this in int64: at most 922337203685477580 * 10 = 9223372036854775800.
    out = (total_seconds * micros_per_second + microseconds) * ticks_per_microsecond;
    return true;
}

void TimeSpanArgBuilder::from_ticks(int64_t ticks) noexcept {
    days = static_cast<int32_t>(ticks / ticks_per_day);
    // Truncating quotients and remainders give every field the sign of ticks; for example,
    // -15000000 ticks give days 0, seconds -1 and microseconds -500000.
    seconds = static_cast<int32_t>((ticks / ticks_per_second) % seconds_per_day);
    microseconds = static_cast<int32_t>((ticks / ticks_per_microsecond) % micros_per_second);
}
