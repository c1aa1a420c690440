// The host of the iterable adapter: binds the entry points of the managed
// class Ostrel.WrpGen.Interop.SiApiEnumerable on first use and forwards calls
// to them.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_Iterable : public PyManagedHost {
public:
    static PyHost_ph_Iterable& get_instance();

    // 0 or more: `out` holds the enumerator (null when there is none) and its
    // runtime type id; negative: failed, the error is set.
    int32_t get_enumerator(void* enumerable, PyObjectOutArg* out) const { return get_enumerator_(enumerable, out); }
    // A managed enumerable over a Python iterable.
    void* create_instance_from_py_iterable(PyObject* iterable) const {
        return create_instance_from_py_iterable_(iterable);
    }
    int32_t btp_IsAssignable(VariantArg* source) const { return btp_IsAssignable_(source); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Iterable();

    int32_t (*get_enumerator_)(void*, PyObjectOutArg*) = nullptr;
    void* (*create_instance_from_py_iterable_)(PyObject*) = nullptr;
    int32_t (*btp_IsAssignable_)(VariantArg*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};
