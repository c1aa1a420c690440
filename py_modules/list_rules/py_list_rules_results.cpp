// Result lists of py_list_rules.h: slices, repetition and concatenation.
#include "list_rules/py_list_rules.h"

#include "runtime/py_ref.h"

namespace {

// A list of `size` empty slots, owned here until it is complete; empty slots
// are safe to release.
PyRef new_slots(Py_ssize_t size) { return PyRef(PyList_New(size)); }

// Fills slots [0, n) of `list` from `items` and checks that they ended there.
bool fill_from(PyListItemSource& items, PyObject* list, Py_ssize_t n) {
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items.next();
        if (item == nullptr) return false;
        PyList_SET_ITEM(list, i, item);
    }
    return items.finish();
}

// Appends every item of an iterable.
bool append_iterated(PyObject* list, PyObject* iterable) {
    PyObject* iterator = PyObject_GetIter(iterable);
    if (iterator == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        return false;
    }
    while (PyObject* item = PyIter_Next(iterator)) {
        const int appended = PyList_Append(list, item);
        Py_DECREF(item);
        if (appended < 0) break;
    }
    Py_DECREF(iterator);
    return !PyErr_Occurred();
}

// Concatenation with a list or tuple: its items are taken before the
// receiver is read, since reading may run Python code that changes them.
PyObject* concat_fast(PyListItemSource& items, Py_ssize_t n, PyObject* other) {
    PyRef snapshot(PySequence_Tuple(other));
    if (!snapshot) return nullptr;
    const Py_ssize_t m = PyTuple_GET_SIZE(snapshot.get());
    PyRef list = new_slots(n + m);
    if (!list) return nullptr;
    for (Py_ssize_t k = 0; k < m; ++k) {
        PyList_SET_ITEM(list.get(), n + k, Py_NewRef(PyTuple_GET_ITEM(snapshot.get(), k)));
    }
    snapshot.reset();  // the list holds its items now
    if (!fill_from(items, list.get(), n)) return nullptr;
    return list.release();
}

PyObject* concat_sequence(PyListItemSource& items, Py_ssize_t n, PyObject* other) {
    const Py_ssize_t m = PySequence_Size(other);
    if (m < 0) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
        return nullptr;
    }
    PyRef list = new_slots(n);
    if (!list || !fill_from(items, list.get(), n)) return nullptr;
    // The sequence's items are read by Python code: append them, so that the
    // list never shows an empty slot to that code, and grows by the items
    // read, whatever length the sequence claims.
    for (Py_ssize_t k = 0; k < m; ++k) {
        const PyRef item(PySequence_GetItem(other, k));
        if (!item || PyList_Append(list.get(), item.get()) < 0) return nullptr;
    }
    return list.release();
}

PyObject* concat_iterable(PyListItemSource& items, Py_ssize_t n, PyObject* other) {
    PyRef list = new_slots(n);
    if (!list || !fill_from(items, list.get(), n) || !append_iterated(list.get(), other)) return nullptr;
    return list.release();
}

}  // namespace

PyObject* fn_list_read_slice(PyObject* receiver, const PySliceSpan& slice, PyListItemReader read) {
    if (slice.length <= 0) return PyList_New(0);
    PyRef list = new_slots(slice.length);
    if (!list) return nullptr;
    for (Py_ssize_t j = 0; j < slice.length; ++j) {
        PyObject* item = read(receiver, slice.at(j));
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), j, item);
    }
    return list.release();
}

PyObject* fn_list_repeat(PyListItemSource& items, Py_ssize_t n, Py_ssize_t count) {
    if (count < 0) count = 0;
    if (n > 0 && count > PY_SSIZE_T_MAX / static_cast<Py_ssize_t>(sizeof(PyObject*)) / n) return PyErr_NoMemory();
    PyRef list = new_slots(n * count);
    if (!list) return nullptr;
    for (Py_ssize_t i = 0; i < n; ++i) {
        const PyRef item(items.next());
        if (!item) return nullptr;
        for (Py_ssize_t r = 0; r < count; ++r) PyList_SET_ITEM(list.get(), i + r * n, Py_NewRef(item.get()));
    }
    if (!items.finish()) return nullptr;
    return list.release();
}

PyObject* fn_list_concat(PyListItemSource& items, Py_ssize_t n, PyObject* other) {
    if (PyList_CheckExact(other) || PyTuple_CheckExact(other)) return concat_fast(items, n, other);
    if (fn_is_sized_sequence(other)) return concat_sequence(items, n, other);
    if (PyShlObject_HasIter(other)) return concat_iterable(items, n, other);
    PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
    return nullptr;
}
