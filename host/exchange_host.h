// The managed exchange service "Ostrel.WrpGen.Interop.ExchangeHost": callback
// registration, handle release, boxing of value types and runtime type names.
// Like every host, it exposes its bound entry points as function pointers,
// which callers call directly.
#pragma once

#include <cstdint>
#include <string>


struct VariantArg;

class ExchangeHost {
public:
    static constexpr const char* kTypeName = "Ostrel.WrpGen.Interop.ExchangeHost";

    // The service is constructed empty; initialize binds its entry points.
    static ExchangeHost& get_instance();

    // Binds the fifteen entry points; false (with error_msg set) at the first
    // that cannot be bound.
    bool initialize(const char* assembly_name);
    const char* get_assembly_name() const { return assembly_name_; }
    const std::string& error_msg() const { return error_text_; }

    using register_fn = void (*)(void*);

    // The managed full name of the handle's runtime type, as a UTF-16 string
    // made by the UTF-16 builder callback; the caller releases it.
    void* (*get_type_name)(void* handle) = nullptr;
    register_fn set_exception_callback = nullptr;
    register_fn set_catch_and_clear_error_callback = nullptr;
    register_fn set_u16_bytes_builder_callback = nullptr;
    register_fn set_py_str_builder_callback = nullptr;
    register_fn set_py_unraisable_str_builder = nullptr;
    register_fn set_py_bytes_builder_callback = nullptr;
    register_fn set_py_obj_api_callbacks = nullptr;    // a table of callbacks
    register_fn set_py_static_callbacks = nullptr;     // a table of callback tables
    register_fn set_py_generic_callbacks = nullptr;    // a table of callback tables
    void (*free_pending_args)(VariantArg* args, int32_t count) = nullptr;
    // Release a managed object handle / value-type handle (one managed entry).
    void (*free_instance)(void* handle) = nullptr;
    void (*free_struct)(void* handle) = nullptr;
    void (*init_services)() = nullptr;
    // A managed object boxing the value; the value-type handle is dead afterwards.
    void* (*box_stc_target)(void* handle) = nullptr;

private:
    ExchangeHost() = default;

    const char* assembly_name_ = nullptr;
    std::string error_text_;
};
