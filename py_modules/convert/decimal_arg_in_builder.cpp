/*
 * Turns the four words of a .NET decimal into its decimal digits, scale and sign. The constructor
 * calls assign, which divides the 96-bit mantissa by ten again and again, collects the remainders
 * and then reverses them.
 */
#include "convert/decimal_arg_in_builder.h"

#include <algorithm>
#include <initializer_list>

namespace {

enum Word { lo = 0, mid = 1, hi = 2, flags = 3 };

// Divides the 96-bit mantissa by ten in place and returns the remainder.
uint32_t divide_by_ten(uint32_t* words) {
    uint64_t remainder = 0;
    for (int word : {hi, mid, lo}) {
        const uint64_t current = (remainder << 32) | words[word];
        words[word] = static_cast<uint32_t>(current / 10);
        remainder = current % 10;
    }
    return static_cast<uint32_t>(remainder);
}

bool is_zero(const uint32_t* words) {
    return words[lo] == 0 && words[mid] == 0 && words[hi] == 0;
}

} // namespace

DecimalArgInBuilder::DecimalArgInBuilder(uint32_t* words) noexcept : m_words(words) {
    assign();
}

void DecimalArgInBuilder::assign() noexcept {
    m_length = 0;
    do {
        m_digits[m_length++] = static_cast<uint8_t>(divide_by_ten(m_words));
    } while (!is_zero(m_words));
    // Remainders come out lowest digit first: mantissa 123 gives 3, 2, 1, which this reverses to
    // 1, 2, 3.
    std::reverse(m_digits, m_digits + m_length);
    m_exponent = static_cast<int32_t>((m_words[flags] >> 16) & 0xFFu);
    m_sign = static_cast<int32_t>(m_words[flags] >> 31);
}
