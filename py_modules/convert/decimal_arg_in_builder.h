// Reads a .NET decimal (four 32-bit words lo, mid, hi, flags) as decimal
// digits, most significant first, with its scale and sign.
#pragma once

#include <cstdint>

class DecimalArgInBuilder {
public:
    // Stores `words` and reads them at once (see assign).
    explicit DecimalArgInBuilder(uint32_t* words) noexcept;

    // Splits the 96-bit mantissa into digits by dividing it by ten in place, so
    // the three mantissa words are zero afterwards; the flags word is left as
    // it is. A zero mantissa gives the single digit 0.
    void assign() noexcept;

    const uint8_t* mantissa_cbegin() const noexcept { return m_digits; }
    int32_t mantissa_length() const noexcept { return m_length; }
    // The scale: the number of digits after the decimal point.
    int32_t exponent() const noexcept { return m_exponent; }
    // 1 for a negative value (negative zero included), else 0.
    int32_t sign() const noexcept { return m_sign; }

private:
    uint32_t* m_words;
    uint8_t m_digits[32] = {};
    int32_t m_length = 0;
    int32_t m_exponent = 0;
    int32_t m_sign = 0;
};
