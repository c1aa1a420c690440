// The host of the collection adapter: the entry points of the managed class
// Ostrel.WrpGen.Interop.SiApiCntCollection, bound on first use, and the
// adapter's validity record.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_ICol final : public PyManagedHost {
public:
    static PyHost_ph_ICol& get_instance();

    // Item count; negative with the Python error set when it failed.
    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    // Non-zero when an equal item is present; the Python error tells failure.
    int32_t sq_contains(void* handle, VariantArg* item) const { return sq_contains_(handle, item); }
    // Number of equal items; the Python error tells failure.
    int32_t count_of(void* handle, VariantArg* item) const { return count_of_(handle, item); }
    void* create_instance_from_py_list(PyObject* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_iterable(PyObject* iterable) const {
        return create_instance_from_py_iterable_(iterable);
    }
    int32_t btp_IsAssignable(VariantArg* arg) const { return btp_IsAssignable_(arg); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* arg, void** out) const { return btp_CastTo_(arg, out); }
    int32_t btp_CastAs(const VariantArg* arg, void** out) const { return btp_CastAs_(arg, out); }

private:
    PyHost_ph_ICol();

    int32_t (*sq_length_)(void* handle) = nullptr;
    int32_t (*sq_contains_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*count_of_)(void* handle, VariantArg* item) = nullptr;
    void* (*create_instance_from_py_list_)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_iterable_)(PyObject* iterable) = nullptr;
    int32_t (*btp_IsAssignable_)(VariantArg* arg) = nullptr;
    int32_t (*btp_TypeOf_)(void** out) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg* arg, void** out) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg* arg, void** out) = nullptr;
};

// The validity record: the collection host, then the iterable host.
const PyHostState& wrpPye_uafn_icol_get_aggregate_host_state();
// True with the TypeError set when the adapter cannot be used.
bool wrpPye_uafn_icol_invalidate();
// The collection host's own binding: true, with its message copied, when it failed.
bool wrpPye_bltp_icollection_is_not_valid(std::string& message);
