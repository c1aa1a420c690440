// A managed one-dimensional array of one element type as a Python list of
// fixed length: len, `length`, reading and writing by index and by slice,
// in, contains, index, count, sort, reverse, concatenation, repetition and
// copy. Nothing changes the length: every deletion is refused.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_list_semantics.h"
#include "generic/pygn_indexed_sequence.h"
#include "generic/pygn_item_access.h"
#include "generic/pygn_support.h"

template <class Host, class Element>
struct PyGnArray : PyGnIndexedSequence<PyGnArray<Host, Element>, Host, Element> {
    using Sequence = PyGnIndexedSequence<PyGnArray<Host, Element>, Host, Element>;
    using Items = PyGnItemAccess<Host, Element>;

    // A deletion is refused before anything else is looked at.
    static int sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            if (value == nullptr) return refuse_removal();
            void* handle = fn_require_handle(self);
            return handle == nullptr ? -1 : Items::write_checked(handle, index, value);
        });
    }

    // The unchecked store of one element at an index known to lie in the
    // array (the slice assignment's writer).
    static int sq_ssitem_nocheck(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            if (fn_require_handle(self) == nullptr) return -1;
            return Items::write_nocheck(self, index, value);
        });
    }

    static int mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            const Py_ssize_t count = Sequence::sq_length(self);
            if (count < 0) return -1;
            static constexpr PySubscriptWriter writer{sq_ssitem, Items::assign_slice, refuse_slice_removal};
            return fn_list_assign_subscript(self, key, count, value, writer);
        });
    }

private:
    static int refuse_slice_removal(PyObject*, const PySliceSpan&) { return refuse_removal(); }

    static int refuse_removal() {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
};
