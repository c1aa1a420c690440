// The managed object service "Ostrel.WrpGen.Interop.ObjectHost": text, hash
// code, equality, runtime type and disposal of managed objects and value types.
// Like every host, it exposes its bound entry points as function pointers,
// which callers call directly.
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
    int32_t (*to_string_of_obj)(void* handle, void** out_text) = nullptr;
    int32_t (*to_string_of_stc)(void* handle, void** out_text) = nullptr;
    int32_t (*get_hash_code_of_obj)(void* handle) = nullptr;
    int32_t (*get_hash_code_of_stc)(void* handle) = nullptr;
    // Nonzero when equal.
    uint8_t (*equals_of_obj)(void* handle, const VariantArg* other) = nullptr;
    uint8_t (*equals_of_stc)(void* handle, const VariantArg* other) = nullptr;
    uint8_t (*is_type_of)(void* handle, const VariantArg* type) = nullptr;
    int32_t (*get_type_name)(const VariantArg* arg, void** out_name) = nullptr;
    // 0 with a Python error set on failure; `out_type` receives a managed Type.
    int32_t (*get_obj_type)(void* handle, void** out_type) = nullptr;
    int32_t (*get_stc_type)(void* handle, void** out_type) = nullptr;
    // A managed failure leaves a Python error set.
    void (*dispose)(void* handle) = nullptr;

private:
    ObjectHost();
};
