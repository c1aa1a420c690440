// The managed object service "Ostrel.WrpGen.Interop.ObjectHost": text, hash
// code, equality, runtime type and disposal of managed objects and value types.
#pragma once

#include <cstdint>

#include "managed_entry_binder.h"

struct VariantArg;

class ObjectHost : public ManagedEntryBinder {
public:
    static constexpr const char* kTypeName = "Ostrel.WrpGen.Interop.ObjectHost";

    // The first call constructs the service and binds its entry points; the
    // exchange service must have been initialised before.
    static ObjectHost& get_instance();

    // `out_text` receives a new Python str when the result is 1.
    int32_t to_string_of_obj(void* handle, void** out_text) const { return to_string_of_obj_(handle, out_text); }
    int32_t to_string_of_stc(void* handle, void** out_text) const { return to_string_of_stc_(handle, out_text); }
    int32_t get_hash_code_of_obj(void* handle) const { return get_hash_of_obj_(handle); }
    int32_t get_hash_code_of_stc(void* handle) const { return get_hash_of_stc_(handle); }
    bool equals_of_obj(void* handle, const VariantArg* other) const { return is_equals_of_obj_(handle, other) != 0; }
    bool equals_of_stc(void* handle, const VariantArg* other) const { return is_equals_of_stc_(handle, other) != 0; }
    uint8_t is_type_of(void* handle, const VariantArg* type) const { return is_type_of_(handle, type); }
    int32_t get_type_name(const VariantArg* arg, void** out_name) const { return get_type_name_(arg, out_name); }
    int32_t get_obj_type(void* handle, void** out_type) const { return get_obj_type_(handle, out_type); }
    int32_t get_stc_type(void* handle, void** out_type) const { return get_stc_type_(handle, out_type); }
    void dispose(void* handle) const { dispose_(handle); }

private:
    ObjectHost();

    int32_t (*to_string_of_obj_)(void* handle, void** out_text) = nullptr;
    int32_t (*to_string_of_stc_)(void* handle, void** out_text) = nullptr;
    int32_t (*get_hash_of_obj_)(void* handle) = nullptr;
    int32_t (*get_hash_of_stc_)(void* handle) = nullptr;
    uint8_t (*is_equals_of_obj_)(void* handle, const VariantArg* other) = nullptr;
    uint8_t (*is_equals_of_stc_)(void* handle, const VariantArg* other) = nullptr;
    uint8_t (*is_type_of_)(void* handle, const VariantArg* type) = nullptr;
    int32_t (*get_type_name_)(const VariantArg* arg, void** out_name) = nullptr;
    int32_t (*get_obj_type_)(void* handle, void** out_type) = nullptr;
    int32_t (*get_stc_type_)(void* handle, void** out_type) = nullptr;
    void (*dispose_)(void* handle) = nullptr;
};
