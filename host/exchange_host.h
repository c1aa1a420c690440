// The managed exchange service "Ostrel.WrpGen.Interop.ExchangeHost": callback
// registration, handle release, boxing of value types and runtime type names.
#pragma once

#include <cstdint>
#include <string>


struct VariantArg;

class ExchangeHost {
public:
    static constexpr const char* kTypeName = "Ostrel.WrpGen.Interop.ExchangeHost";

    static ExchangeHost& get_instance();

    // Binds the fifteen entry points; false (with error_msg set) at the first
    // that cannot be bound.
    bool initialize(const char* assembly_name);
    const char* get_assembly_name() const { return assembly_name_; }
    const std::string& error_msg() const { return error_text_; }

    void* get_type_name(void* handle) const { return get_type_name_(handle); }
    void set_exception_callback(void* fn) const { set_exception_callback_(fn); }
    void set_catch_and_clear_error_callback(void* fn) const { set_catch_and_clear_error_callback_(fn); }
    void set_u16_bytes_builder_callback(void* fn) const { set_u16_str_builder_callback_(fn); }
    void set_py_str_builder_callback(void* fn) const { set_py_str_builder_callback_(fn); }
    void set_py_unraisable_str_builder(void* fn) const { set_py_unraisable_str_builder_callback_(fn); }
    void set_py_bytes_builder_callback(void* fn) const { set_py_bytes_builder_callback_(fn); }
    void set_py_obj_api_callbacks(void* table) const { set_py_obj_api_callbacks_(table); }
    void set_py_static_callbacks(void* tables) const { set_py_static_callbacks_(tables); }
    void set_py_generic_callbacks(void* tables) const { set_py_generic_callbacks_(tables); }
    void free_pending_args(VariantArg* args, int32_t count) const { free_pending_args_(args, count); }
    void free_instance(void* handle) const { free_instance_(handle); }
    void free_struct(void* handle) const { free_struct_(handle); }
    void init_services() const { init_services_(); }
    void* box_stc_target(void* handle) const { return box_stc_target_(handle); }

private:
    ExchangeHost() = default;

    using register_fn = void (*)(void*);

    void* (*get_type_name_)(void* handle) = nullptr;
    register_fn set_exception_callback_ = nullptr;
    register_fn set_catch_and_clear_error_callback_ = nullptr;
    register_fn set_u16_str_builder_callback_ = nullptr;
    register_fn set_py_str_builder_callback_ = nullptr;
    register_fn set_py_unraisable_str_builder_callback_ = nullptr;
    register_fn set_py_bytes_builder_callback_ = nullptr;
    register_fn set_py_obj_api_callbacks_ = nullptr;
    register_fn set_py_static_callbacks_ = nullptr;
    register_fn set_py_generic_callbacks_ = nullptr;
    void (*free_pending_args_)(VariantArg* args, int32_t count) = nullptr;
    void (*free_instance_)(void* handle) = nullptr;
    void (*free_struct_)(void* handle) = nullptr;
    void (*init_services_)() = nullptr;
    void* (*box_stc_target_)(void* handle) = nullptr;

    const char* assembly_name_ = nullptr;
    std::string error_text_;
};
