// The steps that every argument converter of an interface adapter runs before
// its own fallback for objects that are not wrapped managed objects.
#pragma once

#include <Python.h>

#include <cstdint>

#include "py_arg_records.h"

enum class PyAdapterArgMatch {
    kConverted,   // the record holds kind and handle
    kFailed,      // the Python error is set
    kNotManaged,  // no wrapped managed object: the converter's own fallback decides
};

// What the shared steps need of one interface adapter.
struct PyInterfaceAdapterArg {
    PyTypeObject* type;                      // the adapter type
    bool (*invalidate)();                    // raising validity check
    int32_t (*is_assignable)(VariantArg*);   // the host's btp_IsAssignable
    const char* interface_name;              // "IEnumerable" in "can't build IEnumerable value from '%s'"
};

// None gives kind 0 with a null handle; an instance of the adapter type, or of
// a wrapper type whose "_additional_interfaces" lists the adapter, passes with
// its handle and no managed check; any other wrapped managed object passes
// when the adapter is valid and the managed side finds it assignable, and is
// refused otherwise. A wrapper holding no managed object raises ValueError.
PyAdapterArgMatch fn_match_interface_adapter_arg(PyObject* object, VariantArg* arg,
                                                 const PyInterfaceAdapterArg& adapter);

// TypeError "can't build <interface> value from '<type name>'"; returns 0.
int fn_refuse_adapter_arg(PyObject* object, const char* interface_name);
