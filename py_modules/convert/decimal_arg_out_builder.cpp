/*
 * Builds a .NET decimal in the caller's four words from digit groups. begin_accept_decimal sets
 * the sign, exponent and rounding position. Each accept_decimal_mantissa multiplies the 96-bit
 * mantissa by ten to the group size and adds the group. end_accept_decimal then writes the flags
 * word or reports failure. The mantissa stays in the lo, mid and hi words throughout, and once the
 * overflow flag is set the end fails.
 */
#include "convert/decimal_arg_out_builder.h"

#include <initializer_list>

#include "convert/ten_pow.h"

namespace {

enum Word { lo = 0, mid = 1, hi = 2, flags = 3 };

using uint128 = unsigned __int128;

constexpr uint128 max_mantissa = (uint128{1} << 96) - 1;

uint128 mantissa_of(const uint32_t* words) {
    return (uint128{words[hi]} << 64) | (uint128{words[mid]} << 32) | words[lo];
}

} // namespace

DecimalArgOutBuilder::DecimalArgOutBuilder(uint32_t* words) noexcept : m_words(words) {
    for (int word : {lo, mid, hi, flags}) {
        m_words[word] = 0;
    }
}

void DecimalArgOutBuilder::begin_accept_decimal(int32_t sign, int64_t exponent, int32_t limit) noexcept {
    m_sign = sign;
    m_exponent = exponent;
    m_digit_limit = limit;
}

void DecimalArgOutBuilder::imul_and_add(uint32_t multiplier, uint32_t addend) noexcept {
    uint64_t carry = addend;
    for (int word : {lo, mid, hi}) {
        // A 32-bit word times a 32-bit multiplier, plus a carry below 2^32, fits in 64 bits; the
        // upper half carries into the next word.
        const uint64_t product = uint64_t{m_words[word]} * multiplier + carry;
        m_words[word] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        m_overflow = true;
    }
}

void DecimalArgOutBuilder::round_last(uint64_t& group, uint64_t carry_value) noexcept {
    const uint64_t q = group / 10;
    const uint64_t r = group % 10;
    // Half to even on the dropped digit: 125 gives 12, 135 gives 14 and 126 gives 13.
    group = (r > 5 || (r == 5 && (q & 1) != 0)) ? q + 1 : q;
    if (group == carry_value) {
        imul_and_add(1, 1);
        group = 0;
    }
}

bool DecimalArgOutBuilder::is_overflow_estimated(uint64_t group) const noexcept {
    constexpr uint128 limit = max_mantissa / 100;
    const uint128 mantissa = mantissa_of(m_words);
    // mantissa * 100 + group exceeds 2^96 - 1 exactly when the mantissa is above (2^96 - 1) / 100,
    // or equal to it with group above the remainder 35.
    return mantissa > limit || (mantissa == limit && group > max_mantissa % 100);
}

void DecimalArgOutBuilder::accept_decimal_mantissa(uint64_t group, int32_t k) noexcept {
    uint64_t mult = TenPow::pow(static_cast<uint32_t>(k));
    if (m_digit_count + k == m_digit_limit) {
        // The group ends with the digit that only rounds the value.
        round_last(group, mult);
        k -= 1;
        mult = TenPow::pow(static_cast<uint32_t>(k));
    }
    m_digit_count += k;
    if (m_digit_count == max_digits && m_exponent < 0 && is_overflow_estimated(group)) {
        // 29 digits that do not fit: keep 28 and one place less of scale.
        m_exponent += 1;
        round_last(group, 10);
        mult = 10;
    }
    imul_and_add(static_cast<uint32_t>(mult), static_cast<uint32_t>(group));
}

void DecimalArgOutBuilder::move_exponent_to_mantissa() noexcept {
    constexpr uint32_t billion = 1'000'000'000;
    if (m_exponent <= 0 || mantissa_of(m_words) == 0) {
        return;
    }
    // Ten to the exponent is applied nine places at a time and then the rest: exponent 20
    // multiplies by 10^9 twice, then by 10^2.
    for (int64_t i = m_exponent / 9; i > 0 && !m_overflow; --i) {
        imul_and_add(billion, 0);
    }
    const int64_t rest = m_exponent % 9;
    if (rest != 0 && !m_overflow) {
        imul_and_add(static_cast<uint32_t>(TenPow::pow(static_cast<uint32_t>(rest))), 0);
    }
}

bool DecimalArgOutBuilder::end_accept_decimal() noexcept {
    if (m_overflow) {
        return false;
    }
    if (mantissa_of(m_words) == 0) {
        m_sign = 0;
        m_words[flags] = 0;
        return true;
    }
    const uint32_t sign_bit = static_cast<uint32_t>(m_sign & 1) << 31;
    if (m_exponent <= 0) {
        // A non-positive exponent becomes the scale in bits 16 to 23, with the sign in bit 31:
        // exponent -3 gives scale 3.
        m_words[flags] = (static_cast<uint32_t>(-m_exponent) << 16) | sign_bit;
        return true;
    }
    move_exponent_to_mantissa();
    if (m_overflow) {
        return false;
    }
    m_words[flags] = sign_bit;
    return true;
}
