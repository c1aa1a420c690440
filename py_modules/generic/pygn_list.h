// A managed generic list (IList of one element type) with the Python list
// protocol: item and slice reading, writing and deletion, insert, pop,
// index, count, sort, reverse, extend, concatenation, repetition, their
// in-place forms and copy. The length and single appends go through the
// collection kind of the same element id; extend and the in-place forms
// are the shared in-place group over the list host.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_list_semantics.h"
#include "generic/pygn_collection.h"
#include "generic/pygn_indexed_sequence.h"
#include "generic/pygn_item_access.h"
#include "generic/pygn_support.h"

template <class ListHost, class ColHost, class Element>
struct PyGnList : PyGnIndexedSequence<PyGnList<ListHost, ColHost, Element>, ListHost, Element>,
                  PyGnInPlace<ListHost, ColHost, Element> {
    using Items = PyGnItemAccess<ListHost, Element>;
    using Collection = PyGnCollection<ColHost, Element>;
    using In = typename Element::In;
    using Out = typename Element::Out;

    static const ListHost& host() { return ListHost::get_instance(); }

    // The element count, the collection kind's.
    static Py_ssize_t sq_length(PyObject* self) { return Collection::sq_length(self); }

    // Writes the item, or removes it (RemoveAt) when `value` is NULL.
    static int sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return -1;
            if (value != nullptr) return Items::write_checked(handle, index, value);
            if (fn_index_out_of_int32(index)) return -1;
            const int32_t status = host().remove_at(handle, static_cast<int32_t>(index));
            if (status == 0) return 0;
            fn_pygn_item_failed(status);
            return -1;
        });
    }

    static PyObject* insert(PyObject* self, PyObject* args) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            Py_ssize_t index = 0;
            In in{};
            if (!PyArg_ParseTuple(args, "nO&:insert", &index, Element::parse, &in)) return nullptr;
            if (fn_index_out_of_int32(index)) return nullptr;
            host().insert(handle, static_cast<int32_t>(index), Element::pass(in));
            return fn_none_unless_error();
        });
    }

    static PyObject* pop(PyObject* self, PyObject* args) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t given = 0;
            int32_t index = 0;
            if (!fn_pygn_parse_pop(args, &given, &index)) return nullptr;
            Out out{};
            const int32_t status = host().pop(handle, given, index, &out);
            if (status == 0) return Element::to_python(out);
            Element::release(out);
            return fn_pygn_pop_failed(status);
        });
    }

    // Index keys write or delete one item; slice keys assign a value of the
    // slice's own length, or delete the slice from its highest index down.
    static int mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            const Py_ssize_t length = Collection::sq_length(self);
            if (length < 0) return -1;
            static constexpr PySubscriptWriter writer{sq_ssitem, Items::assign_slice, delete_slice};
            return fn_list_assign_subscript(self, key, length, value, writer);
        });
    }

private:
    static int delete_slice(PyObject* self, const PySliceSpan& slice) {
        const PyRemovalWalk walk = fn_removal_walk(slice, false);
        host().mp_remove(fn_pygn_handle_of(self), static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                         static_cast<int32_t>(walk.step));
        return PyErr_Occurred() ? -1 : 0;
    }
};
