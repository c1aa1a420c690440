/*
 * Builds each managed host against the exchange service's assembly name, and turns host validity
 * into a PyHostState. The own host is checked first, then each dependency check in the order
 * given. The first failure stops the checks and keeps its message.
 */
#include "runtime/py_managed_host.h"

#include "exchange_host.h"

PyManagedHost::PyManagedHost(const char* managed_type)
    : ManagedEntryBinder(ExchangeHost::get_instance().get_assembly_name(), managed_type) {}

bool fn_check_host(const PyManagedHost& host, std::string& message) {
    // is_not_valid() is true for a failed host, so a true result from this function means failure.
    if (!host.is_not_valid()) return false;
    message = host.error_msg();
    return true;
}

PyHostState fn_build_host_state(const PyManagedHost& own, std::initializer_list<PyHostCheck> dependencies) {
    PyHostState state;
    if (fn_check_host(own, state.message)) {
        state.invalid = true;
        return state;
    }
    for (PyHostCheck dependency_failed : dependencies) {
        if (dependency_failed(state.message)) {
            state.invalid = true;
            state.dependency_invalid = true;
            return state;
        }
    }
    return state;
}
