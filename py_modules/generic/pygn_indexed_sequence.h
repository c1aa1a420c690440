// The slots that the indexed managed collections (array, read-only
// collection, list) share, all through the kind's own host: reading by index
// and by slice, in, contains, index, count, sort, reverse, concatenation,
// repetition and copy. `Kind` is the collection kind itself: its sq_length
// gives the element count (the host's own unless the kind hides it); sort
// and reverse serve only kinds whose host has them.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_list_semantics.h"
#include "generic/pygn_item_access.h"
#include "generic/pygn_support.h"

// Kind is the collection kind itself. length, subscripting, concatenation and repetition call
// Kind::sq_length, so a kind's own sq_length replaces the host count there. Members such as sort
// and reverse are only instantiated, and so only need the host method, when a kind uses them.
template <class Kind, class Host, class Element>
struct PyGnIndexedSequence {
    using Items = PyGnItemAccess<Host, Element>;
    using InArg = typename Element::InArg;

    // Checks the handle, then reads the count through Items::length. Either step can give -1.
    static Py_ssize_t sq_length(PyObject* self) {
        return fn_pygn_guard<Py_ssize_t>(-1, [&]() -> Py_ssize_t {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? -1 : Items::length(handle);
        });
    }

    static PyObject* length(PyObject* self, void*) {
        const Py_ssize_t count = Kind::sq_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    // The bounds-reporting read: the index must fit 32 bits, and a host status of 2 becomes
    // IndexError.
    static PyObject* sq_item(PyObject* self, Py_ssize_t index) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? nullptr : Items::read_checked(handle, index);
        });
    }

    // The length is read first, which also checks the handle. fn_list_subscript then uses read_at
    // for a single index and the unchecked Items::read_nocheck for slice positions it has already
    // clipped to count.
    static PyObject* mp_subscript(PyObject* self, PyObject* key) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            if (count < 0) return nullptr;
            return fn_list_subscript(self, key, count, read_at, Items::read_nocheck);
        });
    }

    // Any nonzero host answer counts as found, and a converter refusal raises.
    static int sq_contains(PyObject* self, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return -1;
            int32_t found = 0;
            auto contains = [](const Host& h, void* o, InArg v) { return h.sq_contains(o, v); };
            if (!Items::ask(handle, value, contains, &found)) return -1;
            return found != 0 ? 1 : 0;
        });
    }

    static PyObject* contains(PyObject* self, PyObject* value) {
        const int found = sq_contains(self, value);
        return found < 0 ? nullptr : PyBool_FromLong(found);
    }

    // The parsing of value, start and stop, and the IndexBy call, both happen in Items::index.
    static PyObject* index(PyObject* self, PyObject* args) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? nullptr : Items::index(handle, args);
        });
    }

    static PyObject* count(PyObject* self, PyObject* value) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t matches = 0;
            auto count_of = [](const Host& h, void* o, InArg v) { return h.count_of(o, v); };
            return Items::ask(handle, value, count_of, &matches) ? PyLong_FromLong(matches) : nullptr;
        });
    }

    // reverse starts at 0 and is set by fn_pygn_parse_sort. The host sorts in place, and the
    // result is None unless the host left an error.
    static PyObject* sort(PyObject* self, PyObject* args, PyObject* kwargs) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t reverse = 0;
            if (!fn_pygn_parse_sort(args, kwargs, &reverse)) return nullptr;
            Items::host().sort(handle, reverse);
            return fn_none_unless_error();
        });
    }

    static PyObject* reverse(PyObject* self, PyObject*) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            Items::host().reverse(handle);
            return fn_none_unless_error();
        });
    }

    // The elements 0 .. count-1, read through the unchecked reader, are followed by other's items.
    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            return count < 0 ? nullptr : Items::concat(self, count, other);
        });
    }

    // Each element is read once, and the list is built from them repeated `times` times.
    static PyObject* sq_repeat(PyObject* self, Py_ssize_t times) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            return count < 0 ? nullptr : Items::repeat(self, count, times);
        });
    }

    // Repeating once yields a new Python list, which serves as the copy.
    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }

private:
    // Item `index` of a receiver whose handle the length read has checked.
    static PyObject* read_at(PyObject* self, Py_ssize_t index) {
        // No handle check happens here: the caller's Kind::sq_length has already checked the
        // handle.
        return Items::read_checked(fn_pygn_handle_of(self), index);
    }
};
