/*
 * Keeps the process-wide exchange service and binds its managed entry points by name into its
 * function-pointer fields. One binder does this over the given assembly and the ExchangeHost type.
 * initialize stores the assembly name for other services to read, and copies the binder's error
 * text so that it outlives the binder.
 */
#include "exchange_host.h"

#include "managed_entry_binder.h"

ExchangeHost& ExchangeHost::get_instance() {
    static ExchangeHost service;
    return service;
}

bool ExchangeHost::initialize(const char* assembly_name) {
    // Stored before binding, so it is set even when binding fails.
    assembly_name_ = assembly_name;
    using Binder = ManagedEntryBinder;
    // The binder calls HostEnvironment::instance(), which starts the host with default arguments
    // if it has not started yet. Both free_instance and free_struct are bound to the same managed
    // FreeInstance.
    Binder binder(assembly_name, kTypeName);
    // The binding order differs from the slot order: the unraisable str
    // builder is bound before the str builder.
    const bool bound = binder.bind({
        Binder::entry("GetTypeName", get_type_name),
        Binder::entry("SetExceptionCallback", set_exception_callback),
        Binder::entry("SetCatchAndClearErrorCallback", set_catch_and_clear_error_callback),
        Binder::entry("SetU16StrBuilderCallback", set_u16_bytes_builder_callback),
        Binder::entry("SetPyUnraisableStrBuilderCallback", set_py_unraisable_str_builder),
        Binder::entry("SetPyStrBuilderCallback", set_py_str_builder_callback),
        Binder::entry("SetPyBytesBuilderCallback", set_py_bytes_builder_callback),
        Binder::entry("SetPyObjApiCallbacks", set_py_obj_api_callbacks),
        Binder::entry("SetPyStaticCallbacks", set_py_static_callbacks),
        Binder::entry("SetPyGenericCallbacks", set_py_generic_callbacks),
        Binder::entry("FreePendingArgs", free_pending_args),
        Binder::entry("FreeInstance", free_instance),
        Binder::entry("FreeInstance", free_struct),
        Binder::entry("InitServices", init_services),
        Binder::entry("BoxStcTarget", box_stc_target),
    });
    // Left empty when every entry bound, because the binder sets its message only on failure.
    error_text_ = binder.error_msg();
    return bound;
}
