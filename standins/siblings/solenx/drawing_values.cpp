/*
 * Gives the drawing value types their shared repr, hash and equality. Callers pass arrays of new
 * references that may contain NULL where making a value failed. Both drawing_value_repr and
 * drawing_value_hash take ownership and release every value on every path. drawing_value_compare
 * only maps a computed equality onto the rich-comparison result.
 */
#include "drawing_values.h"

namespace {

void release_all(PyObject** values, int count) {
    // Uses the X form because slots may be NULL after a failed conversion.
    for (int i = 0; i < count; ++i) Py_XDECREF(values[i]);
}

bool all_present(PyObject** values, int count) {
    for (int i = 0; i < count; ++i) {
        if (values[i] == nullptr) return false;
    }
    return true;
}

}  // namespace

PyObject* drawing_value_repr(const char* type_name, const char* const* field_names, PyObject** values, int count) {
    if (!all_present(values, count)) {
        // The Python error left by the failed conversion stays set for the caller.
        release_all(values, count);
        return nullptr;
    }
    PyObject* fields = PyList_New(count);
    if (fields == nullptr) {
        release_all(values, count);
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        PyObject* field = PyUnicode_FromFormat("%s=%R", field_names[i], values[i]);
        if (field == nullptr) {
            Py_DECREF(fields);
            release_all(values, count);
            return nullptr;
        }
        // The list takes over each field string, so Py_DECREF(fields) frees them too.
        PyList_SET_ITEM(fields, i, field);
    }
    // The values are released once formatting is done. For Size the text is "Size(width=3,
    // height=4)".
    release_all(values, count);
    PyObject* separator = PyUnicode_FromString(", ");
    PyObject* joined = separator != nullptr ? PyUnicode_Join(separator, fields) : nullptr;
    Py_XDECREF(separator);
    Py_DECREF(fields);
    if (joined == nullptr) return nullptr;
    PyObject* text = PyUnicode_FromFormat("%s(%U)", type_name, joined);
    Py_DECREF(joined);
    return text;
}

Py_hash_t drawing_value_hash(PyObject** values, int count) {
    if (!all_present(values, count)) {
        release_all(values, count);
        return -1;
    }
    PyObject* tuple = PyTuple_New(count);
    if (tuple == nullptr) {
        release_all(values, count);
        return -1;
    }
    // The tuple takes over each value here, so releasing the tuple releases them all; no
    // release_all follows. The result equals hash((v0, v1, ...)) in Python.
    for (int i = 0; i < count; ++i) PyTuple_SET_ITEM(tuple, i, values[i]);
    const Py_hash_t hash = PyObject_Hash(tuple);
    Py_DECREF(tuple);
    return hash;
}

PyObject* drawing_value_compare(bool same_type, bool equal, int op) {
    if (!same_type || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
    // For Py_NE with equal false, (false == false) gives True. Other types and the four order
    // operators get NotImplemented.
    return PyBool_FromLong((op == Py_EQ) == equal);
}
