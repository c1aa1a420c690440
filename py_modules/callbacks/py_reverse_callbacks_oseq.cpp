#include "callbacks/py_reverse_callbacks_oseq.h"

#include "callbacks/py_reverse_callbacks_support.h"
#include "convert/py_variant_conv.h"
#include "runtime/py_ref.h"

namespace {

// Item i compared with the value: 1 equal, 0 not, -1 with the error set (a
// missing item without an error raises IndexError "item is null").
int item_equals(PyObject* sequence, Py_ssize_t i, PyObject* value) {
    PyObject* item = PySequence_GetItem(sequence, i);
    if (item == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "item is null");
        return -1;
    }
    const int equal = PyObject_RichCompareBool(item, value, Py_EQ);
    Py_DECREF(item);
    return equal;
}

}  // namespace

int32_t fn_clbk_oseq_get_item(PyObject* sequence, int32_t index, PyObject** item, VariantArg* value) {
    *item = nullptr;
    *value = VariantArg{0, nullptr};
    PyObject* taken = PySequence_GetItem(sequence, index);
    if (taken == nullptr) return fn_clbk_item_failure();
    if (!fn_conv_py_variant_to_clr_variant(taken, value)) {
        Py_DECREF(taken);
        *value = VariantArg{0, nullptr};
        return -1;
    }
    *item = taken;
    return 0;
}

// The entries below take over the reference of the value.

int32_t fn_clbk_oseq_contains(PyObject* sequence, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -1;
    int found = 0;
    // The length is asked again before every step: comparisons run Python code.
    for (Py_ssize_t i = 0; found == 0; ++i) {
        const Py_ssize_t length = PySequence_Size(sequence);
        if (length < 0) {
            found = -1;
            break;
        }
        if (i >= length) break;
        found = item_equals(sequence, i, value);
    }
    return found;
}

int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -2;
    const Py_ssize_t length = PySequence_Size(sequence);
    Py_ssize_t found = length < 0 ? -2 : -1;
    for (Py_ssize_t i = 0; i < length; ++i) {
        const int equal = item_equals(sequence, i, value);
        if (equal != 0) {
            found = equal > 0 ? i : -2;
            break;
        }
    }
    if (found > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", found);
        return -2;
    }
    return static_cast<int32_t>(found);
}
