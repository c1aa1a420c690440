// The host of the iterator adapter: binds the entry points of the managed
// class Ostrel.WrpGen.Interop.SiApiEnumerator on first use and forwards calls
// to them.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_Iter : public PyManagedHost {
public:
    static PyHost_ph_Iter& get_instance();

    // 0: advanced, `out` holds a new reference to the current element's value;
    // 1: the enumeration has ended; any other value: failed, the error is set.
    int32_t move_next(void* enumerator, PyObject** out) const { return move_next_(enumerator, out); }
    int32_t btp_IsAssignable(VariantArg* source) const { return btp_IsAssignable_(source); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Iter();

    int32_t (*move_next_)(void*, PyObject**) = nullptr;
    int32_t (*btp_IsAssignable_)(VariantArg*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};
