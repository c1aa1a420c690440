/*
 * Converts single UTF-16 code units. A str is encoded to UTF-16 and accepted only when exactly one
 * unit follows the byte-order mark. A unit is turned back into a str through the managed-string
 * decoder.
 */
#include "convert/py_char_conv.h"

#include <cstring>

#include "convert/py_string_conv.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"

int fn_conv_py_string_to_clr_char(PyObject* object, uint16_t* target) {
    if (!PyUnicode_Check(object)) {
        return fn_refuse_object(object, "can't build Char from '%s'");
    }
    // The encoding starts with a byte-order mark, then the code units.
    const PyRef encoded(PyUnicode_AsUTF16String(object));
    if (!encoded) {
        return 0;
    }
    constexpr Py_ssize_t k_mark_and_one_unit = 4;
    // Four bytes are the mark plus one unit: "A" passes, while an empty string gives 2 bytes and a
    // character outside the Basic Multilingual Plane, a surrogate pair, gives 6.
    if (PyBytes_GET_SIZE(encoded.get()) != k_mark_and_one_unit) {
        PyErr_SetString(PyExc_TypeError, "string must contain one UTF-16 code unit");
        return 0;
    }
    uint16_t unit = 0;
    std::memcpy(&unit, PyBytes_AS_STRING(encoded.get()) + 2, sizeof unit);
    *target = unit;
    return 1;
}

PyObject* fn_conv_clr_char_to_py_string(uint16_t unit) {
    // Managed text arrives as little-endian units.
    const char little_endian[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return fn_conv_clr_string_to_py_string_value(little_endian, 1);
}

extern "C" {

PyObject* fn_write_py_char(uint16_t unit) {
    return fn_conv_clr_char_to_py_string(unit);
}

} // extern "C"
