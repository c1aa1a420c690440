/*
 * Serves the managed side's list callbacks on a Python list through list C-API calls or the list's
 * own index and remove methods. Failed item accesses map IndexError to -2 and other errors to -1
 * through fn_clbk_item_failure, while index_of reports every error as -2 because -1 there means
 * absent.
 */
#include "callbacks/py_reverse_callbacks_olist.h"

#include "adapters/py_adapter_array.h"
#include "adapters/py_adapter_arrlist.h"
#include "adapters/py_adapter_ilist.h"
#include "runtime/py_index_conv.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"
#include "callbacks/py_reverse_callbacks_support.h"
#include "convert/py_variant_conv.h"

int32_t fn_clbk_olist_get_item(PyObject* list, int32_t index, VariantArg* value) {
    *value = VariantArg{0, nullptr};
    // PyList_GetItem gives a borrowed reference and raises IndexError for any index outside
    // 0..size-1, negative ones included, so -1 is not the last item.
    PyObject* item = PyList_GetItem(list, index);
    if (item == nullptr) return fn_clbk_item_failure();
    if (!fn_conv_py_variant_to_clr_variant(item, value)) {
        *value = VariantArg{0, nullptr};
        return -1;
    }
    return 0;
}

int32_t fn_clbk_olist_set_item(PyObject* list, int32_t index, PyObject* value) {
    // No PyRef here: PyList_SetItem steals the reference, so owning it as well would release it
    // twice.
    if (!fn_clbk_value_given(value)) return -1;
    // The list takes the reference, also when it refuses the value.
    if (PyList_SetItem(list, index, value) < 0) return fn_clbk_item_failure();
    return 0;
}

// The entries below that take a value take over its reference.

int32_t fn_clbk_olist_add(PyObject* list, PyObject* value) {
    // The PyRef releases the handed-over reference on every path; PyList_Append keeps its own.
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -1;
    if (PyList_Append(list, value) < 0) return -1;
    // The new length, so a list of 3 answers 4.
    return fn_clbk_length32(PyList_GET_SIZE(list));
}

int32_t fn_clbk_olist_insert(PyObject* list, int32_t index, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -1;
    return PyList_Insert(list, index, value) < 0 ? fn_clbk_item_failure() : 0;
}

int32_t fn_clbk_olist_remove(PyObject* list, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -1;
    const PyRef result(PyObject_CallMethodOneArg(list, PyWrpIdList_Remove, value));
    return result ? 0 : -1;
}

int32_t fn_clbk_olist_contains(PyObject* list, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -1;
    const PyRef result(PyObject_CallMethodOneArg(list, PyWrpIdList_Index, value));
    // list.index serves as the membership test: a result means present, and only a ValueError
    // means absent, so it is cleared and 0 returned.
    if (result) return 1;
    if (!PyErr_ExceptionMatches(PyExc_ValueError)) return -1;
    PyErr_Clear();
    return 0;
}

int32_t fn_clbk_olist_index_of(PyObject* list, PyObject* value) {
    const PyRef owned(value);
    if (!fn_clbk_value_given(value)) return -2;
    const PyRef result(PyObject_CallMethodOneArg(list, PyWrpIdList_Index, value));
    if (!result) {
        if (!PyErr_ExceptionMatches(PyExc_ValueError)) return -2;
        PyErr_Clear();
        return -1;
    }
    Py_ssize_t index = 0;
    if (!fn_conv_py_obj_to_ssize_t(result.get(), &index)) return -2;
    // A Py_ssize_t index can exceed what the 32-bit return carries.
    if (index < INT32_MIN || index > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
        return -2;
    }
    return static_cast<int32_t>(index);
}

// Neither the index nor the old slot's reference is handled; the caller keeps both.
void fn_clbk_olist_set_fast_item(PyObject** items, int32_t index, PyObject* value) noexcept { items[index] = value; }
