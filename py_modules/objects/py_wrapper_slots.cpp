/*
 * Implements the sequence and mapping slots of generated collection wrappers over the per-type
 * read, write and slice-assign functions that the generated code passes in. Each slot first
 * requires a live handle, then narrows Python indices to the 32-bit range that the managed indexer
 * takes. Mapping reads and writes resolve the key against PyObject_Size into an index or a slice
 * span. Slice writes check that the source length matches, then either hand a wrapped managed
 * collection to `assign` whole or write the items one at a time without the managed range check.
 */
#include "objects/py_wrapper_slots.h"

#include "objects/py_clr_object.h"
#include "list_rules/py_list_rules.h"

bool fn_item_status_failed(int32_t status) { return fn_list_status_failed(status); }

PyObject* fn_wrapper_sq_item(PyObject* self, Py_ssize_t index, PyItemRead read) {
    // Rejects indices outside int32 before the narrowing cast below would truncate them.
    if (fn_index_out_of_int32(index)) return nullptr;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    // The index is not compared with the length here, so the read asks for the managed range
    // check.
    return read(handle, static_cast<int32_t>(index), true);
}

PyObject* fn_wrapper_mp_subscript(PyObject* self, PyObject* key, PyItemRead read, PyListItemReader read_unchecked) {
    if (fn_require_handle(self) == nullptr) return nullptr;
    // The length, obtained through the type's own length slot, bounds negative indices and slices.
    const Py_ssize_t length = PyObject_Size(self);
    if (length < 0) return nullptr;
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return fn_wrapper_sq_item(self, subscript.index, read);
        case PySubscriptKind::Slice:
            // The slice positions come from the span over the length just read, so each element is
            // read without the managed check.
            return fn_list_read_slice(self, subscript.slice, read_unchecked);
        case PySubscriptKind::Failed:
            break;
    }
    return nullptr;
}

int fn_wrapper_sq_ass_item(PyObject* self, Py_ssize_t index, PyObject* value, PyItemWrite write) {
    if (value == nullptr) {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
    if (fn_index_out_of_int32(index)) return -1;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    return write(handle, static_cast<int32_t>(index), value, true);
}

namespace {

int wrong_size(Py_ssize_t size, Py_ssize_t slice_length) {
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", size,
                 slice_length);
    return -1;
}

// Writes `count` items, each got by `item(k)` (a new reference), at the slice's positions.
template <typename Item>
int write_items(void* handle, const PySliceSpan& slice, PyItemWrite write, Item item) {
    for (Py_ssize_t k = 0; k < slice.length; ++k) {
        PyObject* value = item(k);
        if (value == nullptr) return -1;
        // Positions come from fn_read_subscript's span over the length read earlier, so each write
        // is passed unchecked.
        const int written = write(handle, static_cast<int32_t>(slice.at(k)), value, false);
        // The item's reference is released whether or not the write succeeded.
        Py_DECREF(value);
        if (written < 0) return -1;
    }
    return 0;
}

}  // namespace

int fn_wrapper_mp_ass_subscript(PyObject* self, PyObject* key, PyObject* value, PyItemWrite write,
                                PySliceAssign assign) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const Py_ssize_t length = PyObject_Size(self);
    if (length < 0) return -1;
    if (PyIndex_Check(key)) {
        Py_ssize_t index = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (index == -1 && PyErr_Occurred()) return -1;
        // A negative index counts from the end: with length 5, -1 becomes 4, while -7 becomes -2
        // and is left for the managed range check.
        if (index < 0) index += length;
        return fn_wrapper_sq_ass_item(self, index, value, write);
    }
    if (!PySlice_Check(key)) {
        PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
        return -1;
    }
    const PySubscript subscript = fn_read_subscript(key, length);
    // A failed subscript leaves its error pending.
    if (subscript.kind != PySubscriptKind::Slice) return -1;
    const PySliceSpan& slice = subscript.slice;
    if (value == nullptr) {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
    if (value == self || PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        // A snapshot of the items (the receiver itself included): writing one
        // must not change the others.
        PyObject* items = value == self ? PySequence_List(value)
                                        : PySequence_Fast(value, "must assign iterable to extended slice");
        if (items == nullptr) return -1;
        // For example, assigning 2 items to a[::2] of a length-5 collection, which has 3
        // positions, raises "sequence of size 2 to extended slice of size 3".
        int result = PySequence_Fast_GET_SIZE(items) != slice.length
                         ? wrong_size(PySequence_Fast_GET_SIZE(items), slice.length)
                         : write_items(handle, slice, write, [items](Py_ssize_t k) {
                               return Py_NewRef(PySequence_Fast_GET_ITEM(items, k));
                           });
        Py_DECREF(items);
        return result;
    }
    // Other sources need both the sequence protocol and a length, so plain iterables such as
    // generators are refused.
    if (!PySequence_Check(value) || !PyShlObject_HasLength(value)) {
        PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
        return -1;
    }
    const Py_ssize_t size = PySequence_Size(value);
    if (size < 0) return -1;
    if (size != slice.length) return wrong_size(size, slice.length);
    VariantArg source{};
    // Only a wrapped managed collection is offered to `assign` whole. Status 1 means the slice was
    // assigned; any other status without an error falls back to writing item by item.
    if (fn_managed_source(value, &source)) {
        const int32_t status = assign(handle, &source, static_cast<int32_t>(slice.start),
                                      static_cast<int32_t>(slice.length), static_cast<int32_t>(slice.step),
                                      static_cast<int32_t>(length));
        if (PyErr_Occurred()) return -1;
        if (status == 1) return 0;
    }
    // Items are fetched one at a time with PySequence_GetItem, each just before it is written.
    return write_items(handle, slice, write, [value](Py_ssize_t k) { return PySequence_GetItem(value, k); });
}
