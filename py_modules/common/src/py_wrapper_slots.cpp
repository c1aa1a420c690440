/*
 * Implements the sequence item, subscript and item-assignment slots of wrapper types. Each slot
 * checks the index, fetches the managed handle and calls the reader or writer that its caller
 * supplies.
 */
#include "py_wrapper_slots.h"

#include "py_clr_object.h"
#include "py_list_semantics.h"

bool fn_item_status_failed(int32_t status) { return fn_list_status_failed(status); }

PyObject* fn_wrapper_sq_item(PyObject* self, Py_ssize_t index, PyItemRead read) {
    // Indexes that do not fit in 32 bits fail before the handle is fetched.
    if (fn_index_out_of_int32(index)) return nullptr;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    return read(handle, static_cast<int32_t>(index), true);
}

PyObject* fn_wrapper_mp_subscript(PyObject* self, PyObject* key, PyItemRead read, PyListItemReader read_unchecked) {
    if (fn_require_handle(self) == nullptr) return nullptr;
    // The length comes from the type's own size slot and lets the subscript resolve negative
    // indexes and slices.
    const Py_ssize_t length = PyObject_Size(self);
    if (length < 0) return nullptr;
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return fn_wrapper_sq_item(self, subscript.index, read);
        case PySubscriptKind::Slice:
            return fn_list_read_slice(self, subscript.slice, read_unchecked);
        case PySubscriptKind::Failed:
            break;
    }
    return nullptr;
}

int fn_wrapper_sq_ass_item(PyObject* self, Py_ssize_t index, PyObject* value, PyItemWrite write) {
    // A null value means deletion, which these wrappers refuse.
    if (value == nullptr) {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
    if (fn_index_out_of_int32(index)) return -1;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    return write(handle, static_cast<int32_t>(index), value, true);
}
