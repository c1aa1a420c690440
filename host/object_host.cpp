#include "object_host.h"

#include "exchange_host.h"
#include "missing_method_error.h"

ObjectHost& ObjectHost::get_instance() {
    static ObjectHost service;
    return service;
}

ObjectHost::ObjectHost() : assembly_name_(ExchangeHost::get_instance().get_assembly_name()) {
    const HostEnvironment& host = HostEnvironment::instance();
    auto bind = [&](const char* method, auto& slot) {
        return set_method_ptr(host, method, reinterpret_cast<void**>(&slot));
    };
    (void)(bind("ToStringOfObj", to_string_of_obj_) && bind("ToStringOfStc", to_string_of_stc_) &&
        bind("GetHashOfObj", get_hash_of_obj_) && bind("GetHashOfStc", get_hash_of_stc_) &&
        bind("IsEqualsOfObj", is_equals_of_obj_) && bind("IsEqualsOfStc", is_equals_of_stc_) &&
        bind("IsTypeOf", is_type_of_) && bind("GetTypeName", get_type_name_) && bind("GetObjType", get_obj_type_) &&
        bind("GetStcType", get_stc_type_) && bind("Dispose", dispose_));
}

bool ObjectHost::set_method_ptr(const HostEnvironment& host, const char* method, void** slot) {
    const int32_t code = host.try_create_delegate(assembly_name_, kTypeName, method, slot);
    if (code == 0) return true;
    error_text_ = missing_method_error_message(assembly_name_, kTypeName, method, code);
    not_valid_ = true;
    return false;
}
