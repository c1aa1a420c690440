/*
 * Exposes list, sequence and str operations as C-callable functions for the managed side. Lengths,
 * pop, clear and iteration go through the Python C API or through list methods looked up by
 * interned name, and they report failure as -1 or null with the Python error set. create_fast_list
 * hands out a new list together with its raw item array for direct filling. get_unicode_bytes
 * hands out a UTF-16 bytes object whose buffer stays readable until the caller releases it.
 */
#include "callbacks/py_reverse_callbacks_ucol.h"

#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"
#include "callbacks/py_reverse_callbacks_support.h"
#include "runtime/py_errors.h"

namespace {

// The item array handed out for an empty list, which has none of its own.
PyObject* no_items[1] = {nullptr};

PyObject** fast_list(int64_t count, PyObject** list) {
    *list = nullptr;
    // Negative counts are refused: -1 gives ValueError "a list cannot have -1 items" and leaves
    // `list` null.
    if (count < 0 || count > PY_SSIZE_T_MAX) {
        PyErr_Format(PyExc_ValueError, "a list cannot have %lld items", static_cast<long long>(count));
        return nullptr;
    }
    PyObject* made = PyList_New(static_cast<Py_ssize_t>(count));
    if (made == nullptr) return nullptr;
    *list = made;
    // A list made with no items has no item array of its own, so the shared one-slot array stands
    // in and a null result keeps meaning failure.
    return count == 0 ? no_items : reinterpret_cast<PyListObject*>(made)->ob_item;
}

// Calls a list method by name, dropping its result: 0, or -1 with the error.
int call_dropping(PyObject* list, PyObject* name, PyObject* argument) {
    PyObject* result = argument != nullptr ? PyObject_CallMethodOneArg(list, name, argument)
                                           : PyObject_CallMethodNoArgs(list, name);
    if (result == nullptr) return -1;
    // The method's result, such as the item that pop removed, is not needed, so it is released at
    // once.
    Py_DECREF(result);
    return 0;
}

}  // namespace

// The 32-bit forms narrow the length through fn_clbk_length32; the 64-bit forms pass the -1 error
// result straight through.
int32_t fn_clbk_ucol_list_length(PyObject* list) { return fn_clbk_length32(PyList_Size(list)); }
int64_t fn_clbk_ucol_list_longlength(PyObject* list) { return PyList_Size(list); }
int32_t fn_clbk_ucol_sequence_length(PyObject* sequence) { return fn_clbk_length32(PySequence_Size(sequence)); }
int64_t fn_clbk_ucol_sequence_longlength(PyObject* sequence) { return PySequence_Size(sequence); }
int32_t fn_clbk_ucol_object_length(PyObject* object) { return fn_clbk_length32(PyObject_Size(object)); }

int32_t fn_clbk_ucol_remove_at(PyObject* list, int32_t index) {
    PyObject* position = PyLong_FromLong(index);
    if (position == nullptr) return -1;
    // list.pop takes a Python int, so the index is boxed first and released whatever the call's
    // outcome; the failure code comes from fn_clbk_item_failure.
    const int done = call_dropping(list, PyWrpIdList_Pop, position);
    Py_DECREF(position);
    return done == 0 ? 0 : fn_clbk_item_failure();
}

int32_t fn_clbk_ucol_clear(PyObject* list) { return call_dropping(list, PyWrpIdList_Clear, nullptr); }

PyObject* fn_clbk_ucol_get_enumerator(PyObject* object) {
    PyObject* iterator = PyObject_GetIter(object);
    // A null iterator with no pending error is not returned here; it falls through to the
    // TypeError below.
    if (iterator == nullptr && PyErr_Occurred()) return nullptr;
    if (iterator == nullptr || !PyIter_Check(iterator)) {
        // A result that is not an iterator is released before the TypeError is raised, so its
        // reference does not leak.
        Py_XDECREF(iterator);
        PyErr_Format(PyExc_TypeError, "No iterator in '%s'", Py_TYPE(object)->tp_name);
        return nullptr;
    }
    return iterator;
}

PyObject** fn_clbk_ucol_create_fast_list(int32_t count, PyObject** list) { return fast_list(count, list); }
PyObject** fn_clbk_ucol_create_fast_longlist(int64_t count, PyObject** list) { return fast_list(count, list); }

int32_t fn_clbk_ucol_get_unicode_bytes(PyObject* text, PyObject** bytes, int32_t* count, const void** units) {
    *bytes = nullptr;
    *count = 0;
    *units = nullptr;
    if (!PyUnicode_Check(text)) {
        return fn_refuse_object(text, "can't build Char from '%s'");
    }
    // The encoder starts with the two-byte byte-order mark, then the code
    // units in the machine's (little-endian) order.
    PyRef encoded(PyUnicode_AsUTF16String(text));
    if (!encoded) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "cannot convert unicode object to byte string");
        return 0;
    }
    if (!PyBytes_Check(encoded.get())) {
        PyErr_Format(PyExc_TypeError, "converted string must be bytes-like object, not '%s'",
                     Py_TYPE(encoded.get())->tp_name);
        return 0;
    }
    // The two byte-order-mark bytes are dropped and the rest is halved: "ab" encodes to 6 bytes,
    // giving (6 - 2) / 2 = 2 code units, and a character outside the BMP counts as two.
    const int32_t unit_count = fn_clbk_length32((PyBytes_GET_SIZE(encoded.get()) - 2) / 2);
    if (unit_count < 0) return 0;
    *count = unit_count;
    *units = PyBytes_AS_STRING(encoded.get()) + 2;
    *bytes = encoded.release();
    return 1;
}
