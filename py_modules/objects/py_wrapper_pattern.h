// The steps every generated wrapper type shares. The generated code keeps the
// per-type data (names, entry points, converters, tables) and calls these.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "objects/py_arg_records.h"
#include "objects/py_call_args.h"
#include "objects/py_clr_object.h"
#include "runtime/py_host_state.h"

// A method-table function of the keyword-taking form, as the table stores it. A cast, not a function call, so that
// method tables stay constant data that loading the module does not have to fill in.
#define fn_py_cfunction(function) reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function))

// A static wrapper type of one of the two families: the shared slots, the given tables and slots; no flags, so it
// cannot be subclassed in Python. The type object is made at compile time (constinit), so that loading the module
// runs no code for it.
struct PyWrapperTypeLayout {
    const char* name;
    bool value_type;
    PyMethodDef* methods;
    PyGetSetDef* properties;
    PyTypeObject* base;
    initproc init;  // null: the type has no public constructor
    newfunc create;
    PySequenceMethods* sequence = nullptr;
    PyMappingMethods* mapping = nullptr;
    getiterfunc iterate = nullptr;
};
constexpr PyTypeObject fn_make_wrapper_type(const PyWrapperTypeLayout& layout) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = layout.name;
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = layout.value_type ? wrapClrStruct_tp_dealloc : wrapClrObject_tp_dealloc;
    type.tp_repr = layout.value_type ? wrapClrStruct_str : wrapClrObject_str;
    type.tp_hash = layout.value_type ? wrapClrStruct_hash : wrapClrObject_hash;
    type.tp_richcompare = layout.value_type ? wrapClrStruct_tp_richcompare : wrapClrObject_tp_richcompare;
    type.tp_methods = layout.methods;
    type.tp_getset = layout.properties;
    type.tp_base = layout.base;
    type.tp_init = layout.init != nullptr ? layout.init : wrapClrObject_tp_init_fault;
    type.tp_new = layout.create;
    type.tp_as_sequence = layout.sequence;
    type.tp_as_mapping = layout.mapping;
    type.tp_iter = layout.iterate;
    return type;
}

// Creation slot: the type's validity check, then an instance with a null handle.
PyObject* fn_new_wrapper(PyTypeObject* type, const PyHostState& state);

// Argument converters of classes, interfaces and value types. `state` is the
// type's validity record getter, `is_assignable` the managed test; both run
// only for wrappers that are not accepted by their type alone.
int fn_conv_class_arg(PyObject* object, void** handle, PyTypeObject* type, const PyHostState& (*state)(),
                      int32_t (*is_assignable)(void* handle));
int fn_conv_interface_arg(PyObject* object, VariantArg* arg, PyTypeObject* type, const PyHostState& (*state)(),
                          int32_t (*is_assignable)(const VariantArg* arg));
int fn_conv_struct_arg(PyObject* object, VariantArg* arg, PyTypeObject* type, const PyHostState& (*state)(),
                       int32_t (*is_assignable)(const VariantArg* arg));

// One overload of a method or constructor: parses the call and calls. A parse
// failure returns NULL with the error taken into *failure when `failure` is
// given (left pending otherwise); a call failure returns NULL with the error
// pending.
using PyOverloadFn = PyObject* (*)(PyObject* self, PyCallArgs& call, PyObject** failure);

// Ends an overload whose arguments did not parse.
PyObject* fn_overload_parse_failed(PyObject** failure);

// Tries the overloads in order; the first that parses decides. When none
// parses: TypeError whose one argument is the list of the failure texts.
PyObject* fn_call_overloads(const PyOverloadFn* overloads, std::size_t count, PyObject* self, PyCallArgs& call);

// tp_init's answer from an overload result.
int fn_init_result(PyObject* result);

// Stores a constructor's new handle in the instance, releasing an earlier one
// (__init__ run again on a live wrapper).
void fn_store_new_handle(PyObject* self, void* handle);

// The result of an entry point that returns a Python object: NULL after a
// managed failure (releasing what was returned), None for a null object.
PyObject* fn_object_result(PyObject* result);

// Setter answer to `del instance.property`.
int fn_refuse_property_deletion(PyObject* self, const char* property);

// Stores one static-field descriptor per record in the type's dictionary;
// -1 after reporting -1020 with the type's full name and the field's name.
int fn_add_static_fields(PyTypeObject* type, PyGetSetDef* fields, std::size_t count);

// A validity record getter's check for other types: the whole record.
bool fn_report_state(const PyHostState& state, std::string& message);
