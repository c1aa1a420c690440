/*
 * Computes 10^n by binary exponentiation.
 */
#include "convert/ten_pow.h"

uint64_t TenPow::pow(uint32_t n) noexcept {
    uint64_t result = 1;
    uint64_t base = 10;
    while (n != 0) {
        if ((n & 1u) != 0) {
            result *= base;
        }
        n >>= 1;
        // Skipping the last squaring keeps base from overflowing: for n = 19 it stops at 10^16.
        if (n != 0) {
            base *= base;
        }
    }
    return result;
}
