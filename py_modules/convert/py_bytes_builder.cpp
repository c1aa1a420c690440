/*
 * Copies managed bytes into a new bytearray; a negative length, or null data with bytes to copy,
 * is an internal-call error.
 */
#include "convert/py_bytes_builder.h"

extern "C" PyObject* fn_conv_clr_bytes_to_py_bytes(const char* data, int length) {
    if (length < 0 || (data == nullptr && length > 0)) {
        PyErr_BadInternalCall();
        return nullptr;
    }
    if (length == 0) {
        return PyByteArray_FromStringAndSize(nullptr, 0);
    }
    return PyByteArray_FromStringAndSize(data, length);
}
