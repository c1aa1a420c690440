// Builds a .NET decimal (four 32-bit words lo, mid, hi, flags) from decimal
// digits fed in groups of up to nine, with the rounding and range rules of
// the Python-to-.NET decimal conversion.
#pragma once

#include <cstdint>

class DecimalArgOutBuilder {
public:
    // The most significant digits a decimal can carry.
    static constexpr int32_t max_digits = 29;
    // The largest scale of a decimal.
    static constexpr int32_t max_scale = 28;

    // Stores `words` and clears all four of them.
    explicit DecimalArgOutBuilder(uint32_t* words) noexcept;

    // Starts a value: its sign (0 or 1), the power of ten of its last accepted
    // digit, and the position (counted from 1) of the digit that only rounds
    // the value, or -1 when there is none.
    void begin_accept_decimal(int32_t sign, int64_t exponent, int32_t limit) noexcept;
    // mantissa = mantissa * multiplier + addend; a carry beyond 96 bits sets
    // the overflow flag.
    void imul_and_add(uint32_t multiplier, uint32_t addend) noexcept;
    // Drops the last digit of `group`, rounding half to even on that digit
    // alone. When the rounded group equals `carry_value`, one is added to the
    // mantissa and the group becomes 0.
    void round_last(uint64_t& group, uint64_t carry_value) noexcept;
    // True when mantissa * 100 + group would not fit in 96 bits.
    bool is_overflow_estimated(uint64_t group) const noexcept;
    // Accepts the next `k` digits (1 to 9), given as the number they form.
    void accept_decimal_mantissa(uint64_t group, int32_t k) noexcept;
    // Multiplies the mantissa by 10^exponent (for a positive exponent); stops
    // at the first overflow.
    void move_exponent_to_mantissa() noexcept;
    // Writes the flags word. False when the value does not fit; a zero
    // mantissa gives positive zero with scale 0.
    bool end_accept_decimal() noexcept;

    bool is_overflow() const noexcept { return m_overflow; }

private:
    uint32_t* m_words;
    bool m_overflow = false;
    int32_t m_digit_limit = -1;
    int64_t m_exponent = 0;
    int32_t m_sign = 0;
    int32_t m_digit_count = 0;
};
