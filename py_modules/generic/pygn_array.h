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
            const PySubscript subscript = fn_read_subscript(key, count);
            switch (subscript.kind) {
                case PySubscriptKind::Index:
                    return sq_ssitem(self, subscript.index, value);
                case PySubscriptKind::Slice:
                    if (value == nullptr) return refuse_removal();
                    return Items::assign_slice(self, subscript.slice, value);
                case PySubscriptKind::Failed:
                    break;
            }
            return -1;
        });
    }

private:
    static int refuse_removal() {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    }
};
