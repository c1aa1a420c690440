// Slice assignment and extension of py_list_rules.h.
#include "list_rules/py_list_rules.h"


namespace {

// A mismatch sets the ValueError and answers false, so each caller returns -1 before anything is
// written.
bool size_matches(Py_ssize_t size, const PySliceSpan& slice) {
    if (size == slice.length) return true;
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", size,
                 slice.length);
    return false;
}

// Writes the items of a tuple (a snapshot nobody else changes) to the slice.
int write_items(PyObject* receiver, const PySliceSpan& slice, PyObject* items, const PyListSliceWriter& writer) {
    // The size already matched, so tuple position j is slice position j. The tuple's items are
    // borrowed and stay owned by the tuple.
    for (Py_ssize_t j = 0; j < slice.length; ++j) {
        if (writer.write(receiver, slice.at(j), PyTuple_GET_ITEM(items, j)) < 0) return -1;
    }
    return 0;
}

// `PySequence_Tuple` gives a tuple of the value's items, read once before any write. `result`
// starts at -1 so that a size mismatch fails while the tuple is still released.
int assign_from_tuple_of(PyObject* receiver, const PySliceSpan& slice, PyObject* value,
                         const PyListSliceWriter& writer) {
    PyObject* items = PySequence_Tuple(value);
    if (items == nullptr) return -1;
    int result = -1;
    if (size_matches(PyTuple_GET_SIZE(items), slice)) result = write_items(receiver, slice, items, writer);
    Py_DECREF(items);
    return result;
}

// The receiver as its own source: its items are read before any is written.
int assign_from_itself(PyObject* receiver, const PySliceSpan& slice, const PyListSliceWriter& writer) {
    // The caller has checked that the receiver's length equals `slice.length`, so this reads all
    // its items. Example: for a[::-1] = a on [x0, x1, x2], writing straight from the receiver
    // would store x0 at 2, x1 at 1, then read index 2 (now x0) for index 0. The snapshot gives
    // [x2, x1, x0].
    PyObject* snapshot = fn_list_read_slice(receiver, PySliceSpan{0, 1, slice.length}, writer.read);
    if (snapshot == nullptr) return -1;
    // The snapshot is a list, so it is copied to a tuple again and its size re-checked.
    const int result = assign_from_tuple_of(receiver, slice, snapshot, writer);
    Py_DECREF(snapshot);
    return result;
}

int assign_from_sequence(PyObject* receiver, const PySliceSpan& slice, PyObject* value,
                         const PyListSliceWriter& writer) {
    const Py_ssize_t size = PySequence_Size(value);
    // A -1 with no pending error is left to `size_matches` to refuse.
    if (size < 0 && PyErr_Occurred()) return -1;
    if (!size_matches(size, slice)) return -1;
    // The managed side is offered the slice only after the size check. A decline (0) falls through
    // to reading item by item.
    if (writer.assign_from_managed != nullptr) {
        const int assigned = writer.assign_from_managed(receiver, value, slice);
        if (assigned < 0) return -1;
        if (assigned == 1) return 0;
    }
    for (Py_ssize_t j = 0; j < slice.length; ++j) {
        // Each item is a new reference, released after its write. Items written before a failed
        // read stay written.
        PyObject* item = PySequence_GetItem(value, j);
        if (item == nullptr) return -1;
        const int written = writer.write(receiver, slice.at(j), item);
        Py_DECREF(item);
        if (written < 0) return -1;
    }
    return 0;
}

int append_all_of_tuple(PyObject* receiver, PyObject* items, const PyListAppender& appender) {
    const Py_ssize_t count = PyTuple_GET_SIZE(items);
    // A tuple's size is exact, so room for all of it is reserved at once.
    if (appender.reserve != nullptr && appender.reserve(receiver, count) < 0) return -1;
    for (Py_ssize_t j = 0; j < count; ++j) {
        if (appender.append(receiver, PyTuple_GET_ITEM(items, j)) < 0) return -1;
    }
    return 0;
}

int extend_from_sequence(PyObject* receiver, PyObject* items, const PyListAppender& appender) {
    const Py_ssize_t size = PySequence_Size(items);
    // A negative size with no pending error appends nothing and answers success.
    if (size < 0) return PyErr_Occurred() ? -1 : 0;
    // Example: a claimed length of 10000 reserves 4096, and a length of 10 reserves 10.
    const Py_ssize_t room = size < kListRoomAheadOfItems ? size : kListRoomAheadOfItems;
    if (appender.reserve != nullptr && appender.reserve(receiver, room) < 0) return -1;
    for (Py_ssize_t j = 0; j < size; ++j) {
        PyObject* item = PySequence_GetItem(items, j);
        if (item == nullptr) return -1;
        const int appended = appender.append(receiver, item);
        Py_DECREF(item);
        if (appended < 0) return -1;
    }
    return 0;
}

int extend_from_iterable(PyObject* receiver, PyObject* items, const PyListAppender& appender) {
    PyObject* iterator = PyObject_GetIter(items);
    if (iterator == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        return -1;
    }
    while (PyObject* item = PyIter_Next(iterator)) {
        const int appended = appender.append(receiver, item);
        Py_DECREF(item);
        // After a failed append the error stays set, which the final `PyErr_Occurred` reports. It
        // also catches an error that ends `PyIter_Next`.
        if (appended < 0) break;
    }
    Py_DECREF(iterator);
    return PyErr_Occurred() ? -1 : 0;
}

}  // namespace

int fn_list_assign_slice(PyObject* receiver, const PySliceSpan& slice, PyObject* value,
                         const PyListSliceWriter& writer) {
    // Only an exact list or tuple takes this path; subclasses are handled as sized sequences.
    if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        return assign_from_tuple_of(receiver, slice, value, writer);
    }
    if (!fn_is_sized_sequence(value)) {
        PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
        return -1;
    }
    // Identity is tested only after the sized-sequence check. The size is checked before the
    // snapshot, so the snapshot covers all the receiver's items.
    if (value == receiver) {
        const Py_ssize_t size = PySequence_Size(value);
        if (size < 0 && PyErr_Occurred()) return -1;
        if (!size_matches(size, slice)) return -1;
        return assign_from_itself(receiver, slice, writer);
    }
    return assign_from_sequence(receiver, slice, value, writer);
}

int fn_list_extend(PyObject* receiver, PyObject* items, const PyListAppender& appender) {
    // A wrapped managed operand is offered first, before even the list and tuple paths.
    if (appender.extend_from_managed != nullptr) {
        const int extended = appender.extend_from_managed(receiver, items);
        if (extended < 0) return -1;
        if (extended == 1) return 0;
    }
    if (PyList_CheckExact(items) || PyTuple_CheckExact(items)) {
        // Taken once, so appending never sees the operand change under it.
        PyObject* snapshot = PySequence_Tuple(items);
        if (snapshot == nullptr) return -1;
        const int result = append_all_of_tuple(receiver, snapshot, appender);
        Py_DECREF(snapshot);
        return result;
    }
    if (fn_is_sized_sequence(items)) return extend_from_sequence(receiver, items, appender);
    if (PyShlObject_HasIter(items)) return extend_from_iterable(receiver, items, appender);
    PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
    return -1;
}
