// The Python object of a wrapped managed instance, and the type slots shared
// by every wrapper type.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

// Owns one managed handle: an object handle for reference-type wrappers, a
// struct handle for value-type wrappers. Null before it is attached and after
// it is released.
struct PyClrObject {
    PyObject_HEAD
    void* handle;
};

// The stream adapter's instance record.
struct PyShStreamObject {
    PyClrObject base;
    int32_t closed;
};

// Slots of the reference-type wrappers.
void wrapClrObject_tp_dealloc(PyObject* self);
Py_hash_t wrapClrObject_hash(PyObject* self);
PyObject* wrapClrObject_tp_richcompare(PyObject* self, PyObject* other, int op);
PyObject* wrapClrObject_str(PyObject* self);

// Slots of the value-type wrappers.
void wrapClrStruct_tp_dealloc(PyObject* self);
Py_hash_t wrapClrStruct_hash(PyObject* self);
PyObject* wrapClrStruct_tp_richcompare(PyObject* self, PyObject* other, int op);
PyObject* wrapClrStruct_str(PyObject* self);

// Initialiser of every type without a public managed constructor.
int wrapClrObject_tp_init_fault(PyObject* self, PyObject* args, PyObject* kwargs);

// get_type() of the wrapper types: the reflection Type of the managed object.
PyObject* wrapClrObject_get_type(PyObject* self, PyObject* unused);
PyObject* wrapClrStruct_get_type(PyObject* self, PyObject* unused);

// Whether an object is one of this module's wrappers; none of these raises.
//
// Made by this module: the type's deallocator is one of the two above
// (kind 0 reference type, 1 value type).
bool fn_is_this_module_clr_instance(PyObject* object, int* kind);
bool fn_is_this_module_clr_object(PyObject* object);
// Made by this module and marked as a host type in its type's own dictionary
// ("_ostrel_clr_host": None kind 0, Ellipsis kind 1). The marker is trusted
// only on this module's wrapper layout: a Python class that defines it itself
// is an ordinary object.
bool fn_is_instance_has_host_markattr(PyObject* object, int* kind);
bool fn_is_refobj_has_host_markattr(PyObject* object);
// A wrapper made by this module that holds a handle, as a record of its kind
// (0 reference type, 1 value type, told by its layout) and handle. False for
// anything else, including a wrapper that holds no handle.
bool fn_managed_source(PyObject* object, VariantArg* source);

// Handle tests (not argument converters: they never raise). 1 with the
// handle when the object carries one, 0 otherwise with the target untouched.
int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** handle);
int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* arg);
// As above, and None gives kind 0 with a null handle.
int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* arg);

// A new instance of a wrapper type made through its creation slot with null
// arguments, holding `handle`. When creation fails the handle is released
// through the exchange service and NULL is returned with the slot's error.
PyObject* fn_new_wrapper_instance(PyTypeObject* type, void* handle);

// The handle of a wrapper that members are about to use: NULL with ValueError
// "the wrapper holds no managed object" when the wrapper was made without one
// (by __new__ alone) or has released it, so no member hands a null handle on.
void* fn_require_handle(PyObject* self);
