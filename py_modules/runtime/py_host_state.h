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
