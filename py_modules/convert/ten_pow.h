// Powers of ten as unsigned 64-bit integers.
#pragma once

#include <cstdint>

class TenPow {
public:
    // The largest exponent whose power fits in 64 bits.
    static constexpr uint32_t max_exponent = 19;

    // 10^n by repeated squaring, for n from 0 to max_exponent.
    static uint64_t pow(uint32_t n) noexcept;
};
