// The argument conversions that the adapters share: one for the interface
// adapters and one for the class adapters (array, array list, the two
// collection bases and the stream), each of which adds only its rule for plain
// Python objects.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

// What the shared conversion needs of one interface adapter.
struct PyInterfaceAdapterArg {
    PyTypeObject* type;                      // the adapter type
    bool (*invalidate)();                    // raising validity check
    int32_t (*is_assignable)(VariantArg*);   // the host's btp_IsAssignable
    const char* interface_name;              // "IEnumerable" in "can't build IEnumerable value from '%s'"
    // The record kind under which a plain Python object goes to the managed
    // side (it then travels as itself), or 0 when the interface refuses it;
    // null: every plain Python object is refused.
    uint32_t (*python_kind)(PyObject* object);
};

// The argument converter of an interface adapter: 1 with the record filled,
// 0 with the Python error set. None gives kind 0 with a null handle; an
// instance of the adapter type, or of a wrapper type whose
// "_additional_interfaces" lists the adapter, passes with its handle and no
// managed check; any other wrapped managed object passes when the adapter is
// valid and the managed side finds it assignable, and is refused otherwise. A
// wrapper holding no managed object raises ValueError. Other objects are the
// adapter's python_kind to decide.
int fn_conv_interface_adapter_arg(PyObject* object, VariantArg* arg, const PyInterfaceAdapterArg& adapter);

// What the shared conversion needs of one class adapter.
struct PyClassAdapterArg {
    PyTypeObject* type;                // the adapter type
    bool (*invalidate)();              // raising validity check
    int32_t (*is_assignable)(void*);   // the host's btp_IsAssignable (bare handle)
    const char* refusal;               // the TypeError of a refused object: "can't build Array value from '%s'"
    // The record kind under which a plain Python object goes to the managed
    // side (it then travels as itself), 0 when the adapter refuses it, -1 with
    // the error set; null: a Python list (or list subclass) as kind 2 and any
    // other sized sequence as kind 3.
    int (*python_kind)(PyObject* object) = nullptr;
};

// The argument converter of a class adapter, in order: None gives kind 0 with
// a null handle; an instance of the adapter type or of a subtype passes with
// its handle; a wrapped managed reference object passes as kind 0 when the
// adapter is valid and the managed side finds it assignable, and is refused
// otherwise; other objects are the adapter's python_kind to decide, and pass
// without a reference. A refused object raises the adapter's TypeError, a
// wrapper holding no managed object ValueError. 1, or 0.
int fn_conv_class_adapter_arg(PyObject* object, VariantArg* arg, const PyClassAdapterArg& adapter);
