// The element categories of the generic collection wrappers: for each, the
// records that carry one element across the managed boundary and the
// conversions applied to it in each direction.
//
// A category E provides:
//   E::In        the holder of one element to write or look for, built fresh
//                (at its preset) for every element; it borrows from the
//                Python value for one managed call
//   E::InArg     what a host operation takes for that element
//   E::Out       the out place in which a host operation delivers an element
//   E::Callback  the out record of the Python list/sequence/iterator callbacks
//   E::nocheck_fills  true when the unchecked item read fills an Out place,
//                false when it returns the Out value
//   to_clr(value, In*)          1, or 0 with the error set ("O&" style)
//   parse(value, void*)         the same as an argument-parsing converter
//   pass(In&)                   the InArg of a filled holder
//   to_python(Out&)             a new reference, or NULL with the error set
//   release(Out&)               drops what an Out place holds when the
//                               element is not used (a failed status)
//   to_callback(value, Callback*)  1, or 0 with the error set
#pragma once

#include <Python.h>

#include <cstdint>
#include <type_traits>

#include "objects/py_arg_records.h"
#include "convert/py_bytes_conv.h"
#include "convert/py_char_conv.h"
#include "convert/py_float_conv.h"
#include "convert/py_integer_conv.h"
#include "siblings/py_sibling_links.h"
#include "convert/py_string_conv.h"
#include "generic/pygn_support.h"
#include "siblings/shl_value_records.h"

// The value a fresh holder starts at: zero, and for a string the null string.
template <class Value>
constexpr Value pygn_holder_preset() {
    return Value{};
}
template <>
constexpr PyStringArg pygn_holder_preset<PyStringArg>() {
    return PyStringArg{-1, 0, nullptr};
}

// The writing side of a category whose holder is one Value filled by ToClr:
// a host operation takes that value (or, with PassAddress, its address), and
// the callbacks convert into the same record with the same function.
template <class Value, int (*ToClr)(PyObject*, Value*), bool PassAddress>
struct PyGnHeldValueIn {
    struct In {
        Value value = pygn_holder_preset<Value>();
    };
    using InArg = std::conditional_t<PassAddress, Value*, Value>;
    using Callback = Value;

    static int to_clr(PyObject* value, In* in) { return ToClr(value, &in->value); }
    static int parse(PyObject* value, void* in) { return to_clr(value, static_cast<In*>(in)); }
    static InArg pass(In& in) {
        if constexpr (PassAddress) {
            return &in.value;
        } else {
            return in.value;
        }
    }
    static int to_callback(PyObject* value, Callback* out) { return ToClr(value, out); }
};

// The reading side of a category whose Out place owns nothing: ToPy makes the
// Python value, and an unused place needs no release.
template <class OutPlace, auto ToPy>
struct PyGnPlainOut {
    using Out = OutPlace;

    static PyObject* to_python(Out& out) { return ToPy(out); }
    static void release(Out&) {}
};

// The reading side of a category whose Out place holds the Python object the
// managed side built (a new reference).
struct PyGnObjectOut {
    using Out = PyObject*;

    static PyObject* to_python(Out& out) { return out != nullptr ? out : fn_pygn_missing_element(); }
    static void release(Out& out) { Py_CLEAR(out); }
};

// Elements typed as an API interface: written as a VariantArg, read as a
// handle with its runtime type id.
template <int (*ToClr)(PyObject*, VariantArg*), PyObject* (*ToPy)(const PyObjectOutArg&)>
struct PyGnInterfaceElement : PyGnHeldValueIn<VariantArg, ToClr, true>, PyGnPlainOut<PyObjectOutArg, ToPy> {
    static constexpr bool nocheck_fills = true;
};

// Elements typed as an API class: a bare managed handle each way. Its
// callbacks fill a VariantArg of kind 0 around the handle, and so replace the
// holder's own.
template <int (*ToClr)(PyObject*, void**), PyObject* (*ToPy)(void*)>
struct PyGnClassElement : PyGnHeldValueIn<void*, ToClr, false>, PyGnPlainOut<void*, ToPy> {
    using Callback = VariantArg;
    static constexpr bool nocheck_fills = false;

    static int to_callback(PyObject* value, Callback* out) {
        out->kind = 0;
        return ToClr(value, &out->value);
    }
};

// Elements typed as an API value type: written as a VariantArg, read as the
// handle of a boxed copy.
template <int (*ToClr)(PyObject*, VariantArg*), PyObject* (*ToPy)(void*)>
struct PyGnValueTypeElement : PyGnHeldValueIn<VariantArg, ToClr, true>, PyGnPlainOut<void*, ToPy> {
    static constexpr bool nocheck_fills = false;
};

// Elements typed as an API enumeration: the 32-bit value; only members of the
// enumeration convert.
template <int (*ToClr)(PyObject*, int32_t*), PyObject* (*ToPy)(int32_t)>
struct PyGnEnumElement : PyGnHeldValueIn<int32_t, ToClr, false>, PyGnPlainOut<int32_t, ToPy> {
    static constexpr bool nocheck_fills = false;
};

// Single: a 32-bit float by value.
inline PyObject* fn_pygn_float32_to_python(float value) { return PyFloat_FromDouble(static_cast<double>(value)); }

struct PyGnFloat32Element : PyGnHeldValueIn<float, fn_conv_py_float_to_clr_float, false>,
                            PyGnPlainOut<float, fn_pygn_float32_to_python> {
    static constexpr bool nocheck_fills = false;
};

// String: written as a borrowed view of the str (None the null string), read
// as the Python object the managed side built.
struct PyGnStringElement : PyGnHeldValueIn<PyStringArg, fn_conv_py_string_to_clr_string, true>, PyGnObjectOut {
    static constexpr bool nocheck_fills = false;
};

// Byte[]: written as a borrowed buffer view released when the holder goes
// away, read as the bytearray the managed side built. Its callbacks take the
// view storage as well (PyGnPyListCallback and siblings are specialised).
struct PyGnBytesElement : PyGnObjectOut {
    using In = PyBytesArgBuilder;
    using InArg = PyBytesArg*;
    using Callback = PyBytesArg;
    static constexpr bool nocheck_fills = false;

    static int to_clr(PyObject* value, In* in) { return fn_conv_py_bytes_to_clr_bytes(value, in); }
    static int parse(PyObject* value, void* in) { return to_clr(value, static_cast<In*>(in)); }
    static InArg pass(In& in) { return in.get_info(); }
    static int to_callback(PyObject* value, Py_buffer* view, Callback* out) {
        return fn_conv_py_bytes_to_clr_bytes_value(value, view, out);
    }
};

// PointF: the drawing sibling module's record, converted by its capsule
// functions (pygn_elements.cpp).
int fn_pygn_pointf_to_clr(PyObject* value, ShlPointFObject* out);
PyObject* fn_pygn_pointf_to_python(ShlPointFObject& out);

struct PyGnPointFElement : PyGnHeldValueIn<ShlPointFObject, fn_pygn_pointf_to_clr, true>,
                           PyGnPlainOut<ShlPointFObject, fn_pygn_pointf_to_python> {
    static constexpr bool nocheck_fills = true;
};

// The element types that occur only in arrays handed to the managed side as
// Python lists or sequences: they need the callback conversion alone.
struct PyGnDoubleElement {
    using Callback = double;
    static int to_callback(PyObject* value, Callback* out) { return fn_conv_py_float_to_clr_double(value, out); }
};

struct PyGnInt32Element {
    using Callback = int32_t;
    static int to_callback(PyObject* value, Callback* out) { return fn_conv_py_long_to_clr_int32(value, out); }
};

struct PyGnCharElement {
    using Callback = uint16_t;
    static int to_callback(PyObject* value, Callback* out) { return fn_conv_py_string_to_clr_char(value, out); }
};
