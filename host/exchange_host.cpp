#include "exchange_host.h"

#include "missing_method_error.h"

ExchangeHost& ExchangeHost::get_instance() {
    static ExchangeHost service;
    return service;
}

bool ExchangeHost::set_method_ptr(const HostEnvironment& host, const char* method, void** slot) {
    const int32_t code = host.try_create_delegate(assembly_name_, kTypeName, method, slot);
    if (code == 0) return true;
    error_text_ = missing_method_error_message(assembly_name_, kTypeName, method, code);
    return false;
}

bool ExchangeHost::initialize(const char* assembly_name) {
    assembly_name_ = assembly_name;
    const HostEnvironment& host = HostEnvironment::instance();
    auto bind = [&](const char* method, auto& slot) {
        return set_method_ptr(host, method, reinterpret_cast<void**>(&slot));
    };
    // The binding order differs from the slot order: the unraisable str
    // builder is bound before the str builder.
    return bind("GetTypeName", get_type_name_) && bind("SetExceptionCallback", set_exception_callback_) &&
           bind("SetCatchAndClearErrorCallback", set_catch_and_clear_error_callback_) &&
           bind("SetU16StrBuilderCallback", set_u16_str_builder_callback_) &&
           bind("SetPyUnraisableStrBuilderCallback", set_py_unraisable_str_builder_callback_) &&
           bind("SetPyStrBuilderCallback", set_py_str_builder_callback_) &&
           bind("SetPyBytesBuilderCallback", set_py_bytes_builder_callback_) &&
           bind("SetPyObjApiCallbacks", set_py_obj_api_callbacks_) &&
           bind("SetPyStaticCallbacks", set_py_static_callbacks_) &&
           bind("SetPyGenericCallbacks", set_py_generic_callbacks_) &&
           bind("FreePendingArgs", free_pending_args_) && bind("FreeInstance", free_instance_) &&
           bind("FreeInstance", free_struct_) && bind("InitServices", init_services_) &&
           bind("BoxStcTarget", box_stc_target_);
}
