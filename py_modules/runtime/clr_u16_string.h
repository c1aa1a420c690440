// UTF-16 strings owned by native code and handed to the managed side, which
// fills them (a type's name, a text it reports) and hands them back.
#pragma once

#include <cstdint>
#include <string>

using ClrU16String = std::u16string;

extern "C" {

// Copies `count` UTF-16 units into a new ClrU16String (null when out of memory
// or given bad arguments). `units` may be null when `count` is 0. Release with
// fn_release_u16_buffer. Needs no interpreter lock.
void* fn_create_u16_buffer(const char16_t* units, int32_t count) noexcept;
void fn_release_u16_buffer(ClrU16String* buffer) noexcept;

} // extern "C"
