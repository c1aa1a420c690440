#include "object_host.h"

#include "exchange_host.h"

ObjectHost& ObjectHost::get_instance() {
    static ObjectHost service;
    return service;
}

ObjectHost::ObjectHost() : ManagedEntryBinder(ExchangeHost::get_instance().get_assembly_name(), kTypeName) {
    using Binder = ManagedEntryBinder;
    bind({
        Binder::entry("ToStringOfObj", to_string_of_obj_),
        Binder::entry("ToStringOfStc", to_string_of_stc_),
        Binder::entry("GetHashOfObj", get_hash_of_obj_),
        Binder::entry("GetHashOfStc", get_hash_of_stc_),
        Binder::entry("IsEqualsOfObj", is_equals_of_obj_),
        Binder::entry("IsEqualsOfStc", is_equals_of_stc_),
        Binder::entry("IsTypeOf", is_type_of_),
        Binder::entry("GetTypeName", get_type_name_),
        Binder::entry("GetObjType", get_obj_type_),
        Binder::entry("GetStcType", get_stc_type_),
        Binder::entry("Dispose", dispose_),
    });
}
