// The host of the array adapter: binds the entry points of the managed class
// Ostrel.WrpGen.Interop.SiApiArray on first use and forwards calls to them.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"

// Public members call the bound pointers as they are, with no null check. The constructor is
// private, so the instance from get_instance is the only one and is bound when first built.
class PyHost_ph_Array : public PyManagedHost {
public:
    static PyHost_ph_Array& get_instance();

    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    int32_t sq_contains(void* handle, VariantArg* value) const { return sq_contains_(handle, value); }
    // sq_item hands the element back through out, while sq_item_nocheck returns it directly.
    int32_t sq_item(void* handle, int32_t index, PyObject** out) const { return sq_item_(handle, index, out); }
    PyObject* sq_item_nocheck(void* handle, int32_t index) const { return sq_item_nocheck_(handle, index); }
    int32_t sq_ssitem(void* handle, int32_t index, VariantArg* value) const { return sq_ssitem_(handle, index, value); }
    // The no-check setter returns nothing, so it gives no status for the caller to act on.
    void sq_ssitem_nocheck(void* handle, int32_t index, VariantArg* value) const {
        sq_ssitem_nocheck_(handle, index, value);
    }
    // mp_subscript assigns source over the slice given as start, count and step.
    int32_t mp_subscript(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) const {
        return mp_subscript_(handle, source, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    // The reverse flag travels as an int32_t because that is how the bound entry takes it.
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    // has_start and has_stop flag whether each bound was given, so an omitted bound is told apart
    // from any index value.
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* value) const {
        return index_by_(handle, has_start, start, has_stop, stop, value);
    }
    int32_t count_of(void* handle, VariantArg* value) const { return count_of_(handle, value); }
    void* create_instance_from_py_list(void* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(void* sequence) const { return create_instance_from_py_sequence_(sequence); }
    // Takes a bare handle, matching the is_assignable pointer that the converters hold.
    int32_t btp_IsAssignable(void* handle) const { return btp_IsAssignable_(handle); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    // Both casts read a const source record and return the new handle through out.
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_ReInterpretObj(void* handle, void** out) const { return btp_ReInterpretObj_(handle, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Array();

    // Each pointer is null until the constructor binds it, and no member checks for null before
    // calling.
    int32_t (*sq_length_)(void*) = nullptr;
    int32_t (*sq_contains_)(void*, VariantArg*) = nullptr;
    int32_t (*sq_item_)(void*, int32_t, PyObject**) = nullptr;
    PyObject* (*sq_item_nocheck_)(void*, int32_t) = nullptr;
    int32_t (*sq_ssitem_)(void*, int32_t, VariantArg*) = nullptr;
    void (*sq_ssitem_nocheck_)(void*, int32_t, VariantArg*) = nullptr;
    int32_t (*mp_subscript_)(void*, VariantArg*, int32_t, int32_t, int32_t) = nullptr;
    void (*reverse_)(void*) = nullptr;
    void (*sort_)(void*, int32_t) = nullptr;
    int32_t (*index_by_)(void*, int32_t, int32_t, int32_t, int32_t, VariantArg*) = nullptr;
    int32_t (*count_of_)(void*, VariantArg*) = nullptr;
    void* (*create_instance_from_py_list_)(void*) = nullptr;
    void* (*create_instance_from_py_sequence_)(void*) = nullptr;
    int32_t (*btp_IsAssignable_)(void*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_ReInterpretObj_)(void*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};
