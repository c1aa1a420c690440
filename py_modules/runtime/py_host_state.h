// The validity record of a wrapper type: whether its managed entry points (and
// those of the types it depends on) could be bound.
#pragma once

#include <string>

struct PyHostState {
    bool invalid = false;
    bool dependency_invalid = false;
    std::string message;

    // True after raising TypeError with the message (and, for a dependency's
    // failure, TypeError "one or more refereced type is not initialized"
    // chained on top of it); false when the type is valid.
    bool raise_if_invalid() const;
};

// The raising check of a record built on first use by `record`: as
// raise_if_invalid, and true with MemoryError when building it ran out of memory.
bool fn_raise_if_invalid(const PyHostState& (*record)());
