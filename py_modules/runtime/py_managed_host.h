// The base of every host singleton that binds the static entry points of one
// managed class of the interop assembly by name: the built-in adapters, the
// generic wrappers and the generated API types.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "host_environment.h"
#include "runtime/py_host_state.h"

class PyManagedHost {
public:
    PyManagedHost(const PyManagedHost&) = delete;
    PyManagedHost& operator=(const PyManagedHost&) = delete;

    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return message_; }
    const char* managed_type() const { return managed_type_; }

    // Binds one entry point into its slot; false (with the binding message
    // kept and the host marked invalid) when the runtime cannot give it.
    bool set_method_ptr(const HostEnvironment& host, const char* entry, void** slot);

protected:
    // Takes the assembly name from the exchange service.
    explicit PyManagedHost(const char* managed_type);
    ~PyManagedHost() = default;

    // One entry point: its managed name and the slot it is bound into.
    struct Entry {
        const char* name;
        void** slot;
    };

    template <typename Fn>
    static Entry entry(const char* name, Fn& slot) {
        return Entry{name, reinterpret_cast<void**>(&slot)};
    }

    // Binds the entries in order and stops at the first that fails: the
    // later ones stay null and are never asked for.
    void bind(std::initializer_list<Entry> entries);

private:
    const char* managed_type_;
    const char* assembly_;
    bool not_valid_ = false;
    std::string message_;
};

// Builds a validity record from the own host and, in checking order, the
// hosts the type depends on (each given as its "is not valid" check, which
// copies the failed host's message).
using PyHostCheck = bool (*)(std::string& message);
PyHostState fn_build_host_state(const PyManagedHost& own, std::initializer_list<PyHostCheck> dependencies);

// The host check of one host: true, with its message copied, when it failed.
bool fn_check_host(const PyManagedHost& host, std::string& message);
