// The managed entry points ostrel.morvel uses, reached without linking the
// product: through the runtime-wrapper library that the product loads with
// global symbols ("coreclr_wrap_create_delegate"), bound by name on first use.
// When no runtime is there (or it is shut down), nothing is called: handles
// are leaked rather than released into a runtime that does not exist.
#pragma once

#include <cstdint>

namespace managed_runtime {

// Writes the UTF-8 text of a handle into the buffer when it fits and returns
// the text's length in bytes, or -1 on failure (with the Python error set
// when the product's callbacks are registered).
using TextFn = int32_t (*)(void* handle, uint8_t* buffer, int32_t buffer_size);

// ReflectionHost.TypeFullName and ReflectionHost.ToText, or null when they
// cannot be bound now.
TextFn type_full_name_entry();
TextFn to_text_entry();

// Releases a managed handle through ExchangeHost.FreeInstance; a no-op
// (the handle is leaked) when that cannot be bound now.
void release(void* handle);

}  // namespace managed_runtime
