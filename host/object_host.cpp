/*
 * Builds the process-wide object service on first use. The constructor binds its eleven entry
 * points in order, under the assembly name stored by the exchange service. After a failure the
 * later pointers stay null, and is_not_valid and error_msg report it.
 */
#include "object_host.h"

#include "exchange_host.h"

ObjectHost& ObjectHost::get_instance() {
    static ObjectHost service;
    return service;
}

ObjectHost::ObjectHost() : ManagedEntryBinder(ExchangeHost::get_instance().get_assembly_name(), kTypeName) {
    bind({
        entry("ToStringOfObj", to_string_of_obj),
        entry("ToStringOfStc", to_string_of_stc),
        entry("GetHashOfObj", get_hash_code_of_obj),
        entry("GetHashOfStc", get_hash_code_of_stc),
        entry("IsEqualsOfObj", equals_of_obj),
        entry("IsEqualsOfStc", equals_of_stc),
        entry("IsTypeOf", is_type_of),
        entry("GetTypeName", get_type_name),
        entry("GetObjType", get_obj_type),
        entry("GetStcType", get_stc_type),
        entry("Dispose", dispose),
    });
}
