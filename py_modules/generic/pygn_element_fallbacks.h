// Element conversions of generic wrappers whose API element type does not
// offer the converter (yet).
//
// Provisional: the API description uses the wrapper, but the element type is
// not declared with the converter it needs. An element read from the managed
// side becomes a wrapper of the type registered for its exact runtime type
// (TypeError "unknown wrapper type" when there is none); an element written
// is any wrapped managed object, or None; the managed side checks its type.
//
// Unused: a direction that none of the element's kinds uses; the conversion
// refuses with TypeError and releases what it was given.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

// `Name` is the element type's name for the refusal text
// "can't build <Name> value from '%s'".
template <const char* Name>
int fn_pygn_provisional_interface_arg(PyObject* object, VariantArg* arg);
PyObject* fn_pygn_provisional_interface_result(const PyObjectOutArg& out);

int fn_pygn_unused_variant_arg(PyObject* object, VariantArg* arg);
int fn_pygn_unused_handle_arg(PyObject* object, void** handle);
int fn_pygn_unused_enum_arg(PyObject* object, int32_t* value);
PyObject* fn_pygn_unused_interface_result(const PyObjectOutArg& out);
PyObject* fn_pygn_unused_handle_result(void* handle);
PyObject* fn_pygn_unused_enum_result(int32_t value);

template <const char* Name>
int fn_pygn_provisional_interface_arg(PyObject* object, VariantArg* arg) {
    *arg = VariantArg{0, nullptr};
    if (fn_conv_py_obj_to_clr_gen_handle(object, arg)) return 1;
    return fn_refuse_build_value(object, Name);
}
