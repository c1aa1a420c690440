// The base of every host singleton that binds the static entry points of one
// managed class of the interop assembly by name: the built-in adapters, the
// generic wrappers and the generated API types.
#pragma once

#include <initializer_list>
#include <string>

#include "managed_entry_binder.h"
#include "runtime/py_host_state.h"

class PyManagedHost : public ManagedEntryBinder {
public:
    PyManagedHost(const PyManagedHost&) = delete;
    PyManagedHost& operator=(const PyManagedHost&) = delete;

protected:
    // Takes the assembly name from the exchange service; the host binds its
    // entries with bind({entry(...), ...}) in its constructor.
    explicit PyManagedHost(const char* managed_type);
    ~PyManagedHost() = default;
};

// Builds a validity record from the own host and, in checking order, the
// hosts the type depends on (each given as its "is not valid" check, which
// copies the failed host's message).
using PyHostCheck = bool (*)(std::string& message);
PyHostState fn_build_host_state(const PyManagedHost& own, std::initializer_list<PyHostCheck> dependencies);

// The host check of one host: true, with its message copied, when it failed.
bool fn_check_host(const PyManagedHost& host, std::string& message);
