// The digit arithmetic of DecimalArgInBuilder, DecimalArgOutBuilder and
// TenPow, without the interpreter. Words are lo, mid, hi, flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/decimal_arg_in_builder.h"
#include "convert/decimal_arg_out_builder.h"
#include "convert/ten_pow.h"

namespace {

using uint128 = unsigned __int128;

// The largest 96-bit mantissa the three lower words can hold, 79228162514264337593543950335.
constexpr uint128 kMaxMantissa = (uint128{1} << 96) - 1;

// w[0..2] are lo, mid and hi of the mantissa and w[3] holds the flags; all start at zero.
struct Words {
    uint32_t w[4] = {};
};

// Splits the mantissa into three 32-bit words, dropping any bits above 96.
Words words_of(uint128 mantissa, uint32_t flags = 0) {
    return Words{{static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32),
                  static_cast<uint32_t>(mantissa >> 64), flags}};
}

uint128 mantissa_of(const uint32_t* w) {
    return (uint128{w[2]} << 64) | (uint128{w[1]} << 32) | w[0];
}

// do-while, so a value of zero still gives "0" rather than an empty string.
std::string decimal_text(uint128 value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// The builder holds digits as values 0 to 9, most significant first, as the cases show.
std::string digits_of(const DecimalArgInBuilder& in) {
    std::string text;
    for (int32_t i = 0; i < in.mantissa_length(); ++i) {
        text += static_cast<char>('0' + in.mantissa_cbegin()[i]);
    }
    return text;
}

// expected is multiplied by 10 only after each check, so it stays exactly 10^n up to max_exponent.
TEST(TenPow, EveryPowerThatFitsIn64Bits) {
    uint64_t expected = 1;
    for (uint32_t n = 0; n <= TenPow::max_exponent; ++n, expected *= 10) {
        EXPECT_EQ(TenPow::pow(n), expected) << n;
    }
}

// The flags carry the scale from bit 16 and the sign in bit 31, so 1500 with 3u << 16 is 1.500.
// The constructor reads the digits by dividing the caller's mantissa words down to zero but leaves
// the flags word as it is. Zero still yields one digit.
TEST(DecimalArgInBuilder, DigitsScaleAndSignOfTheWords) {
    struct {
        uint128 mantissa;
        uint32_t flags;
        const char* digits;
        int32_t scale, sign;
    } const cases[] = {
        {1500, 3u << 16, "1500", 3, 0},
        {125, (1u << 16) | 0x8000'0000u, "125", 1, 1},
        {0, 0, "0", 0, 0},
        {0, (2u << 16), "0", 2, 0},
        {0, 0x8000'0000u, "0", 0, 1},
        {kMaxMantissa, 0, "79228162514264337593543950335", 0, 0},
        {kMaxMantissa, 28u << 16, "79228162514264337593543950335", 28, 0},
        {uint128{1} << 32, 0, "4294967296", 0, 0},
        {uint128{1} << 64, 0, "18446744073709551616", 0, 0},
    };
    for (const auto& c : cases) {
        Words words = words_of(c.mantissa, c.flags);
        const DecimalArgInBuilder in(words.w);
        EXPECT_EQ(digits_of(in), c.digits);
        EXPECT_EQ(in.mantissa_length(), static_cast<int32_t>(std::string(c.digits).size()));
        EXPECT_EQ(in.exponent(), c.scale) << c.digits;
        EXPECT_EQ(in.sign(), c.sign) << c.digits;
        EXPECT_EQ(mantissa_of(words.w), 0u) << "the mantissa words are divided down to zero";
        EXPECT_EQ(words.w[3], c.flags) << "the flags word stays";
    }
}

// All four words are zeroed, flags included, so building starts from a zero decimal.
TEST(DecimalArgOutBuilder, ConstructionClearsAllFourWords) {
    Words words = words_of(kMaxMantissa, 0xFFFF'FFFFu);
    DecimalArgOutBuilder out(words.w);
    for (uint32_t w : words.w) EXPECT_EQ(w, 0u);
    EXPECT_FALSE(out.is_overflow());
}

// Adding 1 to 0xFFFFFFFF carries into the mid word, giving 2^32; multiplying by 0xFFFFFFFF then
// spans two words. At the limit, the words are refilled after construction: 2^96 - 1 times 1 fits,
// but adding 1 needs bit 96 and sets overflow.
TEST(DecimalArgOutBuilder, MultiplyAndAddCarriesAcrossWordsAndFlagsOverflow) {
    Words words;
    DecimalArgOutBuilder out(words.w);
    out.imul_and_add(1, 0xFFFF'FFFFu);
    out.imul_and_add(1, 1);
    EXPECT_EQ(mantissa_of(words.w), uint128{1} << 32);
    out.imul_and_add(0xFFFF'FFFFu, 0);
    EXPECT_EQ(mantissa_of(words.w), (uint128{1} << 32) * 0xFFFF'FFFFu);
    EXPECT_FALSE(out.is_overflow());

    Words full = words_of(kMaxMantissa);
    DecimalArgOutBuilder at_limit(full.w);
    full = words_of(kMaxMantissa); // the constructor cleared them
    at_limit.imul_and_add(1, 0);
    EXPECT_FALSE(at_limit.is_overflow());
    at_limit.imul_and_add(1, 1);
    EXPECT_TRUE(at_limit.is_overflow());
}

// The group loses its last digit, which alone decides the rounding: above 5 rounds up, and 5
// rounds up only when the kept part is odd. So 15 gives 2, 25 gives 2 and 26 gives 3. When the
// rounded part reaches carry it becomes 0 and 1 is added to the mantissa words, as with 95 and 99
// at carry 10.
TEST(DecimalArgOutBuilder, RoundLastIsHalfToEvenOnTheDroppedDigitAlone) {
    struct {
        uint64_t group, carry, rounded;
        uint128 mantissa_added;
    } const cases[] = {
        {14, 100, 1, 0}, {15, 100, 2, 0}, {16, 100, 2, 0}, {25, 100, 2, 0}, {26, 100, 3, 0},
        {5, 10, 0, 0},   {9, 10, 1, 0},   {95, 10, 0, 1},   {99, 10, 0, 1},   {94, 10, 9, 0},
        {123456785, 1'000'000'000, 12345678, 0},          {123456775, 1'000'000'000, 12345678, 0},
    };
    for (const auto& c : cases) {
        Words words;
        DecimalArgOutBuilder out(words.w);
        uint64_t group = c.group;
        out.round_last(group, c.carry);
        EXPECT_EQ(group, c.rounded) << c.group;
        EXPECT_EQ(mantissa_of(words.w), c.mantissa_added) << c.group;
    }
}

// The cases treat the check as mantissa × 100 + group against 2^96 - 1. At limit, group 35 fits
// and 36 does not; one above limit overflows even with group 0.
TEST(DecimalArgOutBuilder, OverflowEstimateIsExactAtTheLimit) {
    const uint128 limit = kMaxMantissa / 100; // ...503, and 2^96 - 1 ends in 35
    struct {
        uint128 mantissa;
        uint64_t group;
        bool overflow;
    } const cases[] = {
        {limit, 35, false}, {limit, 36, true}, {limit - 1, 99, false}, {limit + 1, 0, true}, {0, 99, false},
    };
    for (const auto& c : cases) {
        Words words;
        DecimalArgOutBuilder out(words.w);
        Words preset = words_of(c.mantissa);
        // Preset after construction, because the constructor clears the words.
        std::copy(preset.w, preset.w + 4, words.w);
        EXPECT_EQ(out.is_overflow_estimated(c.group), c.overflow) << decimal_text(c.mantissa) << " " << c.group;
    }
}

// Feeds digits the way the converter does: groups of nine, then the rest.
bool build(Words& words, const std::string& digits, int32_t sign, int64_t exponent, int32_t limit) {
    // Takes the sign, a power-of-ten exponent and a digit limit, with -1 in most cases;
    // end_accept_decimal reports whether the result fit.
    DecimalArgOutBuilder out(words.w);
    out.begin_accept_decimal(sign, exponent, limit);
    size_t i = 0;
    // Full nine-digit groups come first, then any shorter tail with its real length.
    for (; i + 9 <= digits.size(); i += 9) out.accept_decimal_mantissa(std::stoull(digits.substr(i, 9)), 9);
    if (i < digits.size()) {
        out.accept_decimal_mantissa(std::stoull(digits.substr(i)), static_cast<int32_t>(digits.size() - i));
    }
    return out.end_accept_decimal();
}

// A negative exponent becomes the scale in the flags, while a positive one multiplies the
// mantissa, so "12" with exponent 2 gives 1200. A zero loses its sign and scale. 29 digits at
// scale 28 that exceed 96 bits drop the last digit with rounding, and the scale becomes 27. With a
// limit, the digit at the limit only rounds: "15" gives 2, "5" gives 0 with the flags cleared. The
// 30-digit cases round half to even: ...885 keeps 88, ...895 becomes 90.
TEST(DecimalArgOutBuilder, BuildsMantissaAndFlagsFromDigitGroups) {
    struct {
        const char* digits;
        int32_t sign;
        int64_t exponent;
        int32_t limit;
        const char* mantissa;
        uint32_t flags;
    } const cases[] = {
        {"1500", 0, -3, -1, "1500", 3u << 16},
        {"125", 1, -1, -1, "125", (1u << 16) | 0x8000'0000u},
        {"0", 1, -5, -1, "0", 0},
        {"1", 0, 28, -1, "10000000000000000000000000000", 0},
        {"12", 0, 2, -1, "1200", 0},
        {"79228162514264337593543950335", 0, 0, -1, "79228162514264337593543950335", 0},
        {"79228162514264337593543950335", 0, -28, -1, "79228162514264337593543950335", 28u << 16},
        // 29 digits that do not fit keep 28, rounded on the 29th.
        {"79228162514264337593543950336", 0, -28, -1, "7922816251426433759354395034", 27u << 16},
        // The digit at the limit only rounds.
        {"15", 0, -28, 2, "2", 28u << 16},
        {"25", 0, -28, 2, "2", 28u << 16},
        {"5", 0, -28, 1, "0", 0},
        {"1234567895", 0, -20, 10, "123456789", 20u << 16}, // a one-digit last group rounds as if even
        {"123456789012345678901234567885", 0, 0, 30, "12345678901234567890123456788", 0},
        {"123456789012345678901234567895", 0, 0, 30, "12345678901234567890123456790", 0},
    };
    for (const auto& c : cases) {
        Words words;
        ASSERT_TRUE(build(words, c.digits, c.sign, c.exponent, c.limit)) << c.digits;
        EXPECT_EQ(decimal_text(mantissa_of(words.w)), c.mantissa) << c.digits;
        EXPECT_EQ(words.w[3], c.flags) << c.digits;
    }
}

// Each failing case needs more than 96 bits for its integer part: 2^96 itself, 10^29, and 8 ×
// 10^28, which is above 2^96 - 1 ≈ 7.92 × 10^28. Zero fits with any exponent, and its flags stay
// 0.
TEST(DecimalArgOutBuilder, IntegerPartsBeyond96BitsFail) {
    Words words;
    EXPECT_FALSE(build(words, "79228162514264337593543950336", 0, 0, -1));
    EXPECT_FALSE(build(words, "1", 0, 29, -1));
    EXPECT_FALSE(build(words, "8", 0, 28, -1));
    EXPECT_FALSE(build(words, "1", 0, 1'000'000'000'000, -1)) << "a huge exponent stops at the first overflow";
    EXPECT_TRUE(build(words, "0", 0, 1'000'000'000'000, -1)) << "zero fits with any exponent";
    EXPECT_EQ(words.w[3], 0u);
}

} // namespace
