// By-reference (ref/out) parameters, carried in a Python list.
//
// The caller passes an empty list or [None] for the element's default value,
// or [value] to pass a value in; after the managed call the output value is
// appended to the empty list or replaces item 0.
#pragma once

#include <Python.h>

// An argument converter with an untyped target.
using PyArgConverter = int (*)(PyObject* object, void* target);

// Adapts a typed argument converter (such as fn_conv_py_long_to_clr_int32) to
// the untyped form a PyParamByRef holds:
//   PyParamByRef ref{nullptr, &fn_as_arg_converter<int32_t, fn_conv_py_long_to_clr_int32>, &value};
// Any converter of the (object, Target*) form fits: argument converters report
// failures through the Python error and never throw.
template <typename Target, auto Convert>
int fn_as_arg_converter(PyObject* object, void* target) {
    return Convert(object, static_cast<Target*>(target));
}

// The target type of an argument converter of the (object, Target*) form.
template <typename Converter>
struct PyConverterTarget;
template <typename Target>
struct PyConverterTarget<int (*)(PyObject*, Target*)> {
    using type = Target;
};

// The untyped form of a typed converter, its target type taken from its
// signature: fn_element_converter<fn_conv_py_long_to_clr_int32>.
template <auto Convert>
inline constexpr PyArgConverter fn_element_converter =
    &fn_as_arg_converter<typename PyConverterTarget<decltype(Convert)>::type, Convert>;

struct PyParamByRef {
    // The caller's list, borrowed: the argument tuple keeps it alive.
    PyObject* list;
    // The element type's converter.
    PyArgConverter converter;
    // Storage of the element value, preset by the caller to the default value.
    void* target;
};

// Argument converter of by-reference parameters ("O&" form). The object must be
// exactly a list, else TypeError "argument should be empty list or list contains
// default value, not '%.200s'". The list is stored in the record; for [] and
// [None, ...] the target keeps its default, otherwise item 0 goes through the
// record's converter (items after it are ignored). Returns 1, or 0 with the
// error set.
int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* target);

// Writes the output `value` (a new reference) back into `list`: it replaces
// item 0 of a non-empty list or is appended to an empty one; either way the
// reference is taken over and 0 returned. On failure returns -1 with the error
// set, and the reference stays with the caller.
int fn_push_parbyref_outvalue(PyObject* list, PyObject* value);

// Stores the converted output `value` (a new reference, or NULL when its
// conversion failed with the error set) in the list of `ref`, as
// fn_push_parbyref_outvalue does. Returns 0, or -1 with the error set; the
// value is released on failure.
int fn_store_parbyref_outvalue(const PyParamByRef& ref, PyObject* value);
