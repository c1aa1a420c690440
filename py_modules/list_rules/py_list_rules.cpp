// The range rule, operand tests, subscript keys and what they lead to, the
// deletion walk and the item sources of py_list_rules.h.
#include "list_rules/py_list_rules.h"

#include <climits>
#include <utility>

#include "runtime/py_errors.h"
#include "runtime/py_index_conv.h"

// Accepts the full signed 32-bit range, negatives included, since an index still counted from the
// end goes on unchanged; 2147483648 fails with OverflowError and true.
bool fn_index_out_of_int32(Py_ssize_t index) {
    if (index >= INT32_MIN && index <= INT32_MAX) return false;
    PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
    return true;
}

bool fn_count_out_of_int32(Py_ssize_t count) {
    if (count >= INT32_MIN && count <= INT32_MAX) return false;
    PyErr_Format(PyExc_OverflowError, "the value of 'count' (%zi) is out of the INT32 range", count);
    return true;
}

// Status 2 always becomes IndexError with the caller's text, replacing any pending error; any
// other nonzero status keeps the managed side's error, or reports the status as RuntimeError.
bool fn_list_status_failed(int32_t status, const char* out_of_range) {
    if (status == 0) return false;
    if (status == 2) {
        PyErr_SetString(PyExc_IndexError, out_of_range);
    } else if (!PyErr_Occurred()) {
        PyErr_Format(PyExc_RuntimeError, "the managed list operation failed with status %d", static_cast<int>(status));
    }
    return true;
}

// A negative count is a status, never 2, so it ends as the pending error or RuntimeError; 0 is a
// valid empty length.
Py_ssize_t fn_list_length(int32_t count) {
    if (count >= 0) return count;
    fn_list_status_failed(count);
    return -1;
}

// Status 1 means the list was empty, so an empty list reports that rather than a bad index; status
// 2 gives the out-of-range text.
void fn_list_pop_failed(int32_t status) {
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
    } else {
        fn_list_status_failed(status, "pop index out of range");
    }
}

// The pending error is checked first, so a position returned by a failing call is not reported as
// a missing value.
PyObject* fn_list_found_position(int32_t position) {
    if (PyErr_Occurred()) return nullptr;
    if (position < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(position);
}

// Only reverse reaches the host, taken by truthiness; a key other than None is refused because the
// managed sort cannot call it.
bool fn_list_parse_sort(PyObject* args, PyObject* kwargs, int32_t* reverse) {
    static const char* keywords[] = {"key", "reverse", nullptr};
    PyObject* key = nullptr;
    int descending = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op", const_cast<char**>(keywords), &key, &descending)) {
        return false;
    }
    if (key != nullptr && key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return false;
    }
    *reverse = descending != 0 ? 1 : 0;
    return true;
}

// Besides the index, the host gets the argument count, so pop() (given 0, index 0) and pop(0)
// (given 1, index 0) stay distinct.
bool fn_list_parse_pop(PyObject* args, int32_t* given, int32_t* index) {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(count, "pop", 0, 1)) return false;
    Py_ssize_t position = 0;
    if (!fn_conv_py_optional_to_ssize_t(args, &position) || fn_index_out_of_int32(position)) return false;
    *given = static_cast<int32_t>(count);
    *index = static_cast<int32_t>(position);
    return true;
}

// A type has a length when either its sequence or its mapping slots supply one.
bool PyShlObject_HasLength(PyObject* object) {
    PyTypeObject* type = Py_TYPE(object);
    return (type->tp_as_sequence != nullptr && type->tp_as_sequence->sq_length != nullptr) ||
           (type->tp_as_mapping != nullptr && type->tp_as_mapping->mp_length != nullptr);
}

// A sequence without tp_iter still counts, since Python iterates it through item access.
bool PyShlObject_HasIter(PyObject* object) {
    return Py_TYPE(object)->tp_iter != nullptr || PySequence_Check(object);
}

bool fn_is_sized_sequence(PyObject* object) {
    PyTypeObject* type = Py_TYPE(object);
    return PySequence_Check(object) && type->tp_as_sequence != nullptr && type->tp_as_sequence->sq_length != nullptr;
}

// Index keys are shifted once by the length: -1 with length 5 gives 4, while -7 gives -2, left for
// the item reader to refuse. An integer too large for Py_ssize_t fails as IndexError.
PySubscript fn_read_subscript(PyObject* key, Py_ssize_t length) {
    PySubscript result;
    if (PyIndex_Check(key)) {
        Py_ssize_t index = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (index == -1 && PyErr_Occurred()) return result;
        if (index < 0) index += length;
        result.kind = PySubscriptKind::Index;
        result.index = index;
        return result;
    }
    if (Py_IS_TYPE(key, &PySlice_Type)) {
        Py_ssize_t start = 0;
        Py_ssize_t stop = 0;
        Py_ssize_t step = 0;
        if (PySlice_Unpack(key, &start, &stop, &step) < 0) return result;
        // The adjusted indices give the item count: 1:8:3 over length 10 gives start 1, length 3
        // (items 1, 4, 7).
        result.slice.length = PySlice_AdjustIndices(length, &start, &stop, step);
        result.slice.start = start;
        // The step of a slice of at most one item changes nothing; making it 1
        // keeps every step handed on within 32 bits.
        result.slice.step = result.slice.length > 1 ? step : 1;
        result.kind = PySubscriptKind::Slice;
        return result;
    }
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
    return result;
}

PyObject* fn_list_subscript(PyObject* receiver, PyObject* key, Py_ssize_t length,
                            PyObject* (*item)(PyObject* receiver, Py_ssize_t index),
                            PyObject* (*read)(PyObject* receiver, Py_ssize_t index)) {
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return item(receiver, subscript.index);
        case PySubscriptKind::Slice:
            return fn_list_read_slice(receiver, subscript.slice, read);
        case PySubscriptKind::Failed:
            break;
    }
    return nullptr;
}

// A NULL value means deletion; for an index key the item writer receives that NULL and does the
// removal itself.
int fn_list_assign_subscript(PyObject* receiver, PyObject* key, Py_ssize_t length, PyObject* value,
                             const PySubscriptWriter& writer) {
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return writer.item(receiver, subscript.index, value);
        case PySubscriptKind::Slice:
            if (value == nullptr) return writer.remove(receiver, subscript.slice);
            return writer.assign(receiver, subscript.slice, value);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}

// The walk always runs from the highest index down, so each removal leaves the indices still to
// remove unshifted: start 2, count 3, step 2 becomes start 6, step -2. An empty forward slice at 0
// would start at -1 and is clamped to 0.
PyRemovalWalk fn_removal_walk(const PySliceSpan& slice, bool contiguous_from_lowest) {
    PyRemovalWalk walk{slice.start, slice.length, slice.step};
    if (walk.step > 0) {
        walk.start += (walk.count - 1) * walk.step;
        walk.step = -walk.step;
    }
    // With contiguous_from_lowest, a run of step -1 starts at its lowest index instead: start 4,
    // count 3 becomes 2.
    if (contiguous_from_lowest && walk.step == -1) walk.start -= walk.count - 1;
    if (walk.start < 0) walk.start = 0;
    return walk;
}

namespace {

// Raised whenever the enumeration yields fewer or more items than the operation counted.
void raise_count_mismatch() { PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence"); }

}  // namespace

// The iterator is made once and kept; calling tp_iter directly lets a None from a managed
// enumerable be detected here rather than failing as a plain TypeError.
bool PyEnumeratedItemSource::start() {
    if (iterator_) return true;
    getiterfunc iter = Py_TYPE(receiver_)->tp_iter;
    PyRef iterator(iter != nullptr ? iter(receiver_) : nullptr);
    if (iterator && PyIter_Check(iterator.get())) {
        iterator_ = std::move(iterator);
        return true;
    }
    // A managed collection that hands out no enumerator (None) has changed
    // under the operation.
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "the collection was modified during the operation");
    return false;
}

// Running out before the caller's expected count is a mismatch, unless iteration itself raised.
PyObject* PyEnumeratedItemSource::next() {
    if (!start()) return nullptr;
    PyObject* item = PyIter_Next(iterator_.get());
    if (item == nullptr && !PyErr_Occurred()) raise_count_mismatch();
    return item;
}

// Succeeds only when the enumerator is exhausted without error; one extra item means the
// collection grew.
bool PyEnumeratedItemSource::finish() {
    if (!start()) return false;
    const PyRef extra(PyIter_Next(iterator_.get()));
    if (extra) {
        raise_count_mismatch();
        return false;
    }
    return !PyErr_Occurred();
}
