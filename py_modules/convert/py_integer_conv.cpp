/*
 * Converts Python ints to fixed-width integers for argument parsing, and back. Each typed
 * converter hands convert_integer a read function and a range message; convert_integer applies the
 * integral check, reads the value, then narrows it to the target. fn_read_py_vers_long instead
 * tries three ever wider reads and answers which one succeeded. The write callbacks build a new
 * int straight from the value.
 */
#include "convert/py_integer_conv.h"

#include <limits>
#include <utility>

#include "convert/py_integral_check.h"
#include "runtime/py_errors.h"

namespace {

// 1 when `object` may be read as an integer argument; 0 with the error set.
int accept_integer_argument(PyObject* object) {
    const int accepted = PyShLong_Check(object);
    if (accepted == 0) {
        PyErr_Format(PyExc_TypeError, "integer argument expected, got '%s'", Py_TYPE(object)->tp_name);
    }
    // The check may also answer -1 with its error already set, and that too becomes 0 here.
    return accepted == 1 ? 1 : 0;
}

// Reads `object` through `read` (PyLong_AsLong and kin) and narrows the value
// to Target, with OverflowError `range_message` (which formats the value) when
// it lies outside Target's range.
template <typename Target, typename Wide>
int convert_integer(PyObject* object, Target* target, Wide (*read)(PyObject*), const char* range_message) {
    if (!accept_integer_argument(object)) {
        return 0;
    }
    const Wide value = read(object);
    // A read can legitimately return -1, so only a pending error marks failure; for the unsigned
    // reads the cast turns -1 into the all-ones value.
    if (value == static_cast<Wide>(-1) && PyErr_Occurred()) {
        return 0;
    }
    // For example, 300 passed to the int8 converter reads fine as a long but fails here, raising
    // "value '300' is out of the INT8 range".
    if (!std::in_range<Target>(value)) {
        PyErr_Format(PyExc_OverflowError, range_message, value);
        return 0;
    }
    *target = static_cast<Target>(value);
    return 1;
}

} // namespace

int fn_conv_py_long_to_clr_int8(PyObject* object, int8_t* target) {
    return convert_integer(object, target, PyLong_AsLong, "value '%li' is out of the INT8 range");
}

int fn_conv_py_ulong_to_clr_uint8(PyObject* object, uint8_t* target) {
    return convert_integer(object, target, PyLong_AsUnsignedLong, "value '%lu' is out of the UINT8 range");
}

int fn_conv_py_long_to_clr_int16(PyObject* object, int16_t* target) {
    return convert_integer(object, target, PyLong_AsLong, "value '%li' is out of the INT16 range");
}

int fn_conv_py_ulong_to_clr_uint16(PyObject* object, uint16_t* target) {
    return convert_integer(object, target, PyLong_AsUnsignedLong, "value '%lu' is out of the UINT16 range");
}

int fn_conv_py_long_to_clr_int32(PyObject* object, int32_t* target) {
    return convert_integer(object, target, PyLong_AsLong, "value '%li' is out of the INT32 range");
}

int fn_conv_py_ulong_to_clr_uint32(PyObject* object, uint32_t* target) {
    return convert_integer(object, target, PyLong_AsUnsignedLong, "value '%lu' is out of the UINT32 range");
}

// The 64-bit reads cover the whole range: no message is needed.
int fn_conv_py_long_to_clr_int64(PyObject* object, int64_t* target) {
    return convert_integer(object, target, PyLong_AsLongLong, nullptr);
}

int fn_conv_py_ulong_to_clr_uint64(PyObject* object, uint64_t* target) {
    return convert_integer(object, target, PyLong_AsUnsignedLongLong, nullptr);
}

extern "C" {

int fn_read_py_vers_long(PyObject* object, int64_t* target) {
    const long value = PyLong_AsLong(object);
    if (!(value == -1 && PyErr_Occurred())) {
        // A value that fits a long but not Int32, such as 3000000000 where long is 64-bit, falls
        // through to the wider read.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            *target = value;
            return 1;
        }
    }
    // Clears the OverflowError of the failed read so that the next read starts clean. When the
    // range test rejected the value, no error is pending and this does nothing.
    PyErr_Clear();
    const long long wide = PyLong_AsLongLong(object);
    if (!(wide == -1 && PyErr_Occurred())) {
        *target = wide;
        return 2;
    }
    PyErr_Clear();
    const unsigned long long unsigned_wide = PyLong_AsUnsignedLongLong(object);
    if (!(unsigned_wide == static_cast<unsigned long long>(-1) && PyErr_Occurred())) {
        *target = static_cast<int64_t>(unsigned_wide);
        return 3;
    }
    PyErr_Clear();
    return fn_refuse_object(object, "can't build integer value from '%s'");
}

// int32_t and uint32_t widen without loss into long and unsigned long, which are at least 32 bits
// wide.
PyObject* fn_write_py_long(int32_t value) {
    return PyLong_FromLong(value);
}

PyObject* fn_write_py_ulong(uint32_t value) {
    return PyLong_FromUnsignedLong(value);
}

PyObject* fn_write_py_longlong(int64_t value) {
    return PyLong_FromLongLong(value);
}

PyObject* fn_write_py_ulonglong(uint64_t value) {
    return PyLong_FromUnsignedLongLong(value);
}

} // extern "C"
