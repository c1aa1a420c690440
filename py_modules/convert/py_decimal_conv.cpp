#include "convert/py_decimal_conv.h"

#include <algorithm>

#include "convert/decimal_arg_in_builder.h"
#include "convert/decimal_arg_out_builder.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_dependency_import.h"
#include "runtime/py_ref.h"
#include "runtime/py_errors.h"

namespace {

constexpr const char* k_decimal_module = "decimal";
constexpr const char* k_decimal_type_name = "Decimal";
constexpr const char* k_too_large = "value too large for .Net decimal";
constexpr int k_digits_per_group = 9;
// The digits read at most: 29 kept and the one that rounds them.
constexpr Py_ssize_t k_max_digits_read = DecimalArgOutBuilder::max_digits + 1;

bool is_str(PyObject* text, const char* ascii) {
    return PyUnicode_CompareWithASCIIString(text, ascii) == 0;
}

// The sign attribute: 0 or 1, else -1 with the error set.
int read_sign(PyObject* decimal_tuple) {
    PyObject* sign_obj = PyObject_GetAttr(decimal_tuple, PyWrpIdDecimal_Sign);
    if (sign_obj == nullptr) {
        return -1;
    }
    const long sign = PyLong_AsLong(sign_obj);
    Py_DECREF(sign_obj);
    if (sign == -1 && PyErr_Occurred()) {
        return -1;
    }
    if (sign != 0 && sign != 1) {
        PyErr_Format(PyExc_ValueError, "the sign of a decimal must be 0 or 1, not %ld", sign);
        return -1;
    }
    return static_cast<int>(sign);
}

// The exponent attribute as an int; -1 with the error set when it is none
// (infinity, not a number) or out of range.
long long read_exponent(PyObject* decimal_tuple) {
    const PyRef exponent(PyObject_GetAttr(decimal_tuple, PyWrpIdDecimal_Exponent));
    if (!exponent || is_non_convertable_py_decimal(exponent.get(), k_decimal_type_name)) {
        return -1;
    }
    return PyLong_AsLongLong(exponent.get());
}

// The digits attribute: checks that every item is an int from 0 to 9, counts
// them into `count` and copies the first ones, as many as `first` holds.
// False with the error set.
bool read_digits(PyObject* decimal_tuple, Py_ssize_t& count, uint8_t (&first)[k_max_digits_read]) {
    const PyRef digits_obj(PyObject_GetAttr(decimal_tuple, PyWrpIdDecimal_Digits));
    if (!digits_obj) {
        return false;
    }
    const PyRef digits(PySequence_Fast(digits_obj.get(), "the digits of a decimal must be a sequence"));
    if (!digits) {
        return false;
    }
    count = PySequence_Fast_GET_SIZE(digits.get());
    PyObject** items = PySequence_Fast_ITEMS(digits.get());
    for (Py_ssize_t i = 0; i < count; ++i) {
        const long digit = PyLong_AsLong(items[i]);
        if (digit == -1 && PyErr_Occurred()) {
            return false;
        }
        if (digit < 0 || digit > 9) {
            PyErr_Format(PyExc_ValueError, "the digits of a decimal must be from 0 to 9, not %ld", digit);
            return false;
        }
        if (i < k_max_digits_read) {
            first[i] = static_cast<uint8_t>(digit);
        }
    }
    return true;
}

// Feeds the first `count` digits to the builder in groups of nine, the rest
// as a last, shorter group.
void accept_digits(DecimalArgOutBuilder& builder, const uint8_t* digits, Py_ssize_t count) {
    uint64_t group = 0;
    int32_t in_group = 0;
    for (Py_ssize_t i = 0; i < count; ++i) {
        group = group * 10 + digits[i];
        if (++in_group == k_digits_per_group) {
            builder.accept_decimal_mantissa(group, in_group);
            group = 0;
            in_group = 0;
        }
    }
    if (in_group != 0) {
        builder.accept_decimal_mantissa(group, in_group);
    }
}

} // namespace

bool is_non_convertable_py_decimal(PyObject* exponent, const char* type_name) {
    if (PyLong_Check(exponent)) {
        return false;
    }
    if (!PyUnicode_Check(exponent)) {
        PyErr_Format(PyExc_TypeError, "unknown exponent type '%s'", Py_TYPE(exponent)->tp_name);
    } else if (is_str(exponent, "F")) {
        PyErr_Format(PyExc_OverflowError, "value too large for .Net '%s'", type_name);
    } else if (is_str(exponent, "n") || is_str(exponent, "N")) {
        PyErr_SetString(PyExc_OverflowError, "value is not a number");
    } else {
        PyErr_Format(PyExc_TypeError, "can't build '%s' from exponent value '%U'", type_name, exponent);
    }
    return true;
}

int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* decimal_tuple, uint32_t* words) {
    DecimalArgOutBuilder builder(words);

    const long long e = read_exponent(decimal_tuple);
    if (e == -1 && PyErr_Occurred()) {
        return 0;
    }
    const int sign = read_sign(decimal_tuple);
    if (sign < 0) {
        return 0;
    }
    Py_ssize_t n = 0;
    uint8_t first_digits[k_max_digits_read] = {};
    if (!read_digits(decimal_tuple, n, first_digits)) {
        return 0;
    }

    // More than 29 integer digits. A single digit passes, so that zero
    // converts with any exponent.
    if (n >= 2 && e > DecimalArgOutBuilder::max_digits - n) {
        PyErr_SetString(PyExc_OverflowError, k_too_large);
        return 0;
    }
    int64_t exponent = e;
    Py_ssize_t kept = n;
    int32_t limit = -1;
    if (e < -DecimalArgOutBuilder::max_scale) {
        // Digits below 10^-28 go; the first of them rounds the rest.
        const int64_t dropped = -DecimalArgOutBuilder::max_scale - e;
        kept = static_cast<Py_ssize_t>(std::max<int64_t>(n - dropped, 0));
        exponent = -DecimalArgOutBuilder::max_scale;
        if (n >= dropped) {
            limit = static_cast<int32_t>(kept + 1);
        }
    }
    if (kept > DecimalArgOutBuilder::max_digits) {
        // Digits beyond the 29th go; the 30th rounds the rest.
        limit = DecimalArgOutBuilder::max_digits + 1;
        exponent += kept - DecimalArgOutBuilder::max_digits;
    }
    builder.begin_accept_decimal(sign, exponent, limit);
    const Py_ssize_t read = std::max<Py_ssize_t>(std::min<Py_ssize_t>(kept, DecimalArgOutBuilder::max_digits), limit);
    accept_digits(builder, first_digits, read);
    if (!builder.end_accept_decimal()) {
        PyErr_SetString(PyExc_OverflowError, k_too_large);
        return 0;
    }
    return 1;
}

int fn_conv_py_decimal_to_clr_decimal(PyObject* object, uint32_t* words) {
    const int is_tuple = PyShImport_IsInstance(object, k_decimal_module, PyWrpIdTypeName_DecimalTuple);
    if (is_tuple != 0) {
        return is_tuple > 0 ? fn_conv_py_decimal_tuple_to_clr_decimal(object, words) : 0;
    }
    const int is_decimal = PyShImport_IsInstance(object, k_decimal_module, PyWrpIdTypeName_Decimal);
    if (is_decimal < 0) {
        return 0;
    }
    if (is_decimal == 0) {
        return fn_refuse_object(object, "can't build Decimal from '%s'");
    }
    const PyRef as_tuple(PyObject_CallMethodNoArgs(object, PyWrpIdDecimal_AsTuple));
    if (!as_tuple) {
        return 0;
    }
    return fn_conv_py_decimal_tuple_to_clr_decimal(as_tuple.get(), words);
}

PyObject* fn_conv_clr_decimal_to_py_decimal(uint32_t* words) {
    const DecimalArgInBuilder value(words);
    const PyRef decimal_type(PyShImport_ImportType(k_decimal_module, PyWrpIdTypeName_Decimal));
    if (!decimal_type) {
        return nullptr;
    }
    PyRef digits(PyTuple_New(value.mantissa_length()));
    if (!digits) {
        return nullptr;
    }
    for (int32_t i = 0; i < value.mantissa_length(); ++i) {
        PyObject* digit = PyLong_FromLong(value.mantissa_cbegin()[i]);
        if (digit == nullptr) {
            return nullptr;
        }
        PyTuple_SET_ITEM(digits.get(), i, digit);
    }
    // (sign, digits, exponent); "N" hands the digits over to the tuple, also
    // when it cannot be built.
    const PyRef parts(Py_BuildValue("(iNi)", value.sign(), digits.release(), -value.exponent()));
    if (!parts) {
        return nullptr;
    }
    return PyObject_CallOneArg(decimal_type.get(), parts.get());
}

extern "C" {

int fn_read_py_decimal(PyObject* object, uint32_t* words) {
    return fn_conv_py_decimal_to_clr_decimal(object, words);
}

int fn_read_py_decimal_tuple(PyObject* decimal_tuple, uint32_t* words) {
    return fn_conv_py_decimal_tuple_to_clr_decimal(decimal_tuple, words);
}

PyObject* fn_write_py_decimal(uint32_t* words) {
    return fn_conv_clr_decimal_to_py_decimal(words);
}

} // extern "C"
