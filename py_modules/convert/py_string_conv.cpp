#include "convert/py_string_conv.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "runtime/py_interned_ids.h"
#include "runtime/py_errors.h"

int fn_conv_py_string_to_clr_string(PyObject* object, PyStringArg* target) {
    if (object == Py_None) {
        target->length = -1;
        return 1;
    }
    if (!PyUnicode_Check(object)) {
        return fn_refuse_object(object, "can't build String from '%s'");
    }
    return fn_read_py_string(object, target);
}

extern "C" {

int fn_read_py_string(PyObject* str, PyStringArg* target) {
    const int kind = PyUnicode_KIND(str);
    if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND && kind != PyUnicode_4BYTE_KIND) {
        PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
        return 0;
    }
    const Py_ssize_t length = PyUnicode_GET_LENGTH(str);
    if (length > std::numeric_limits<int32_t>::max()) {
        PyErr_SetString(PyExc_OverflowError, "string is too long");
        return 0;
    }
    target->length = static_cast<int32_t>(length);
    target->unit_width = kind;
    target->data = PyUnicode_DATA(str);
    return 1;
}

PyObject* fn_conv_clr_string_to_py_string_value(const char* units, long count) {
    if (count < 0 || (units == nullptr && count > 0)) {
        PyErr_BadInternalCall();
        return nullptr;
    }
    if (count > PY_SSIZE_T_MAX / 2) {
        PyErr_NoMemory();
        return nullptr;
    }
    if (count == 0) {
        return PyUnicode_New(0, 0);
    }
    // A fixed byte order keeps a leading U+FEFF as a character instead of
    // consuming it as a byte-order mark; the empty handler name makes invalid
    // UTF-16 an error rather than something replaced or skipped.
    int byteorder = -1;
    return PyUnicode_DecodeUTF16(units, static_cast<Py_ssize_t>(count) * 2, "", &byteorder);
}

// The managed side's units are in the machine's byte order, which on every
// supported platform is little-endian.
static_assert(std::endian::native == std::endian::little);

PyObject* fn_conv_clr_string_to_py_string(const char16_t* units, int32_t count) {
    return fn_conv_clr_string_to_py_string_value(reinterpret_cast<const char*>(units), count);
}

PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* units, int32_t count) {
    PyObject* str = fn_conv_clr_string_to_py_string(units, count);
    if (str == nullptr) {
        // Reports and clears the pending error (a null object is accepted,
        // should the identifiers be missing).
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    }
    return str;
}

} // extern "C"
