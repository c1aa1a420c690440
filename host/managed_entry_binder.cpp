/*
 * Creates a delegate for each entry in turn, storing it into the entry's slot, and stops at the
 * first nonzero code, keeping its message.
 */
#include "managed_entry_binder.h"

#include "host_environment.h"
#include "missing_method_error.h"

bool ManagedEntryBinder::bind(std::initializer_list<Entry> entries) {
    if (not_valid_) return false;
    const HostEnvironment& host = HostEnvironment::instance();
    for (const Entry& e : entries) {
        const int32_t code = host.try_create_delegate(assembly_, managed_type_, e.name, e.slot);
        if (code == 0) continue;
        message_ = missing_method_error_message(assembly_, managed_type_, e.name, code);
        not_valid_ = true;
        return false;
    }
    return true;
}
