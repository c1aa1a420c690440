#include "runtime/clr_u16_string.h"

#include <new>

extern "C" {

void* fn_create_u16_buffer(const char16_t* units, int32_t count) noexcept {
    if (count < 0 || (units == nullptr && count > 0)) {
        return nullptr;
    }
    try {
        return count == 0 ? new ClrU16String() : new ClrU16String(units, static_cast<size_t>(count));
    } catch (...) { // std::bad_alloc / std::length_error
        return nullptr;
    }
}

void fn_release_u16_buffer(ClrU16String* buffer) noexcept {
    delete buffer;
}

} // extern "C"
