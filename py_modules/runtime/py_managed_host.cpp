#include "runtime/py_managed_host.h"

#include "exchange_host.h"
#include "missing_method_error.h"

PyManagedHost::PyManagedHost(const char* managed_type)
    : managed_type_(managed_type), assembly_(ExchangeHost::get_instance().get_assembly_name()) {}

bool PyManagedHost::set_method_ptr(const HostEnvironment& host, const char* entry, void** slot) {
    const int32_t code = host.try_create_delegate(assembly_, managed_type_, entry, slot);
    if (code == 0) return true;
    message_ = missing_method_error_message(assembly_, managed_type_, entry, code);
    not_valid_ = true;
    return false;
}

void PyManagedHost::bind(std::initializer_list<Entry> entries) {
    const HostEnvironment& host = HostEnvironment::instance();
    for (const Entry& e : entries) {
        if (!set_method_ptr(host, e.name, e.slot)) return;
    }
}

bool fn_check_host(const PyManagedHost& host, std::string& message) {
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
