/*
 * Creates and frees, behind a C interface, UTF-16 string buffers for the managed side;
 * catch_failures turns allocation failures into null instead of letting them cross that interface.
 */
#include "runtime/clr_u16_string.h"

#include <new>

#include "failure_boundary.h"

extern "C" {

void* fn_create_u16_buffer(const char16_t* units, int32_t count) noexcept {
    if (count < 0 || (units == nullptr && count > 0)) {
        return nullptr;
    }
    return catch_failures(
        [&]() -> void* {
            return count == 0 ? new ClrU16String() : new ClrU16String(units, static_cast<size_t>(count));
        },
        [](const char*) -> void* { return nullptr; });  // std::bad_alloc / std::length_error
}

void fn_release_u16_buffer(ClrU16String* buffer) noexcept {
    delete buffer;
}

} // extern "C"
