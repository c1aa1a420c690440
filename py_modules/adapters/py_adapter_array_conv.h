// The argument converter shared by the array and array-list adapters, for
// parameters typed as a managed array of objects or as an array list.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

// What the converter needs of one of the two adapters.
struct PyArrayAdapterArg {
    PyTypeObject* type;                   // _ArrayWrapper or _ArrListWrapper
    bool (*invalidate)();                 // raising validity check
    int32_t (*is_assignable)(void*);      // the host's btp_IsAssignable (bare handle)
    const char* class_name;               // "Array" in "can't build Array value from '%s'"
};

// In order: None gives kind 0 with a null handle; an instance of the adapter
// type or of a subtype passes with its handle; a wrapped managed reference
// object passes as kind 0 when the adapter is valid and the managed side
// finds it assignable; a Python list (or list subclass) is handed over as
// kind 2 and any other sized sequence as kind 3, both without a reference.
// Anything else raises TypeError "can't build <class> value from '%s'".
// A wrapper holding no managed object raises ValueError. 1, or 0.
int fn_conv_py_to_clr_array_adapter(PyObject* object, VariantArg* arg, const PyArrayAdapterArg& adapter) noexcept;
