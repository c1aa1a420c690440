// Reading and writing one element of an indexed managed collection (list,
// read-only collection, array) through its host, by category: the steps the
// item slots, slices, concatenation and repetition of those kinds share.
#pragma once

#include <Python.h>

#include <cstdint>
#include <type_traits>

#include "objects/py_arg_records.h"
#include "adapters/py_list_semantics.h"
#include "generic/pygn_support.h"

template <class Host, class Element>
struct PyGnItemAccess {
    using Out = typename Element::Out;
    using In = typename Element::In;

    static const Host& host() { return Host::get_instance(); }

    // The element count through `Host`'s SqLength: the count, or -1.
    static Py_ssize_t length(void* handle) { return fn_pygn_length(host().sq_length(handle)); }

    // The bounds-reporting read: INT32 range test, then SqGetItem, whose
    // status 2 is IndexError "list index out of range".
    static PyObject* read_checked(void* handle, Py_ssize_t index) {
        if (fn_index_out_of_int32(index)) return nullptr;
        Out out{};
        const int32_t status = host().sq_item(handle, static_cast<int32_t>(index), &out);
        if (status == 0) return Element::to_python(out);
        Element::release(out);
        return fn_pygn_item_failed(status);
    }

    // The direct read of an index known to lie in the collection
    // (PyListItemReader): SqGetItemNoCheck, a pending error being the failure.
    // A filling read may also answer a status: anything but 0 means the
    // element was not written (the collection changed under the caller), so
    // the out place is dropped unread and IndexError raised.
    static PyObject* read_nocheck(PyObject* self, Py_ssize_t index) {
        void* handle = fn_pygn_handle_of(self);
        const int32_t position = static_cast<int32_t>(index);
        if constexpr (Element::nocheck_fills) {
            Out out{};
            if constexpr (std::is_void_v<decltype(host().sq_item_nocheck(handle, position, &out))>) {
                host().sq_item_nocheck(handle, position, &out);
            } else if (const int32_t status = host().sq_item_nocheck(handle, position, &out); status != 0) {
                Element::release(out);
                if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
                return nullptr;
            }
            if (PyErr_Occurred()) return nullptr;
            return Element::to_python(out);
        } else {
            Out out = host().sq_item_nocheck(handle, position);
            if (PyErr_Occurred()) {
                Element::release(out);
                return nullptr;
            }
            return Element::to_python(out);
        }
    }

    // The checked write: INT32 range test, conversion into a fresh record,
    // SqSetItem (status 2 is IndexError). 0, or -1.
    static int write_checked(void* handle, Py_ssize_t index, PyObject* value) {
        if (fn_index_out_of_int32(index)) return -1;
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        const int32_t status = host().sq_ssitem(handle, static_cast<int32_t>(index), Element::pass(in));
        if (status == 0) return 0;
        fn_pygn_item_failed(status);
        return -1;
    }

    // The direct write of an index known to lie in the collection
    // (PyListSliceWriter::write): conversion into a fresh record, then
    // SqSetItemNoChek, a pending error being the failure. 0, or -1.
    static int write_nocheck(PyObject* self, Py_ssize_t index, PyObject* value) {
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        host().sq_ssitem_nocheck(fn_pygn_handle_of(self), static_cast<int32_t>(index), Element::pass(in));
        return PyErr_Occurred() ? -1 : 0;
    }

    // MpSetItems offered a whole slice from a wrapped managed source: 1 when
    // the managed side assigned it, 0 when it declined, -1 with the error.
    static int assign_from_managed(PyObject* self, const VariantArg& source, const PySliceSpan& slice) {
        VariantArg record = source;
        const int32_t done =
            host().mp_subscript(fn_pygn_handle_of(self), &record, static_cast<int32_t>(slice.start),
                                static_cast<int32_t>(slice.length), static_cast<int32_t>(slice.step));
        if (PyErr_Occurred()) return -1;
        return done == 1 ? 1 : 0;
    }

    // Slice assignment of a value of exactly the slice's length; the
    // receiver as its own source is read in full first.
    static int assign_slice(PyObject* self, const PySliceSpan& slice, PyObject* value) {
        static constexpr PyListSliceWriter writer{write_nocheck, assign_from_managed, read_nocheck};
        return fn_list_assign_slice(self, slice, value, writer);
    }

    // A search entry (SqContains, CountOf) with one converted value; the
    // converter's refusal raises rather than answering "not found".
    template <class Search>
    static bool ask(void* handle, PyObject* value, Search search, int32_t* answer) {
        In in{};
        if (!Element::to_clr(value, &in)) return false;
        *answer = search(host(), handle, Element::pass(in));
        return !PyErr_Occurred();
    }

    // index(value[, start[, stop]]) through IndexBy: format "O&|nn", start
    // and stop range-tested and handed on unchanged with their given-flags.
    static PyObject* index(void* handle, PyObject* args) {
        In in{};
        Py_ssize_t start = 0;
        Py_ssize_t stop = 0;
        if (!PyArg_ParseTuple(args, "O&|nn:index", Element::parse, &in, &start, &stop)) return nullptr;
        if (!fn_pygn_bounds_fit(start, stop)) return nullptr;
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        const int32_t position = host().index_by(handle, given > 1 ? 1 : 0, static_cast<int32_t>(start),
                                                 given > 2 ? 1 : 0, static_cast<int32_t>(stop), Element::pass(in));
        return fn_pygn_found_position(position);
    }

    // The elements 0 .. n-1 followed by `other`'s items as they are.
    static PyObject* concat(PyObject* self, Py_ssize_t n, PyObject* other) {
        PyIndexedItemSource items(self, read_nocheck);
        return fn_list_concat(items, n, other);
    }

    // The elements 0 .. n-1 repeated `count` times (each read once).
    static PyObject* repeat(PyObject* self, Py_ssize_t n, Py_ssize_t count) {
        PyIndexedItemSource items(self, read_nocheck);
        return fn_list_repeat(items, n, count);
    }
};
