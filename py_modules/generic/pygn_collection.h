// A managed generic collection (ICollection of one element type) with the
// Python collection protocol: len, `length`, in, append, remove, clear,
// contains, count, extend, concatenation, repetition and their in-place
// forms, and copy. A collection has no indexer: concatenation, repetition
// and copy take the elements from the wrapper's own iteration.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "adapters/py_list_semantics.h"
#include "generic/pygn_support.h"

// The in-place group of a collection or list kind (extend, += and *=): single
// items go through AddHost's Add; a wrapped managed operand is offered whole
// to InPlaceHost's SqInplaceConcat, and *= is InPlaceHost's SqInplaceRepeat.
// The collection kind is its own InPlaceHost; the list kind uses the list host.
template <class InPlaceHost, class AddHost, class Element>
struct PyGnInPlace {
    using In = typename Element::In;

    // Checks for the managed handle first, so a wrapper without one fails before any item is read.
    // fn_list_extend then hands single items to append_item and offers a wrapped managed operand
    // to extend_from_managed. The result is None, or NULL with the error set when fn_list_extend
    // answers below zero.
    static PyObject* extend(PyObject* self, PyObject* other) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            if (fn_require_handle(self) == nullptr) return nullptr;
            static constexpr PyListAppender appender{append_item, extend_from_managed, nullptr};
            return fn_list_extend(self, other, appender) < 0 ? nullptr : Py_NewRef(Py_None);
        });
    }

    // += reuses extend and then trades its None for a new reference to the receiver, which the
    // in-place slot must return. The None is released so that it does not leak.
    static PyObject* sq_inplace_concat(PyObject* self, PyObject* other) {
        PyObject* done = extend(self, other);
        if (done == nullptr) return nullptr;
        Py_DECREF(done);
        return Py_NewRef(self);
    }

    // *= stops counts that do not fit the host's int32_t before any managed call. For example, 3
    // is passed on as 3, while a count above the 32-bit range fails in fn_count_out_of_int32.
    static PyObject* sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr || fn_count_out_of_int32(count)) return nullptr;
            // The host's answer is not read here, so a pending Python error is the only failure
            // this path can see.
            InPlaceHost::get_instance().sq_inplace_repeat(handle, static_cast<int32_t>(count));
            return PyErr_Occurred() ? nullptr : Py_NewRef(self);
        });
    }

    // One element converted into a fresh record and added: 0, or -1.
    static int add_one(void* handle, PyObject* value) {
        // A fresh holder at its preset is made for every element. It borrows from value only for
        // the one add call.
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        // add reports failure only through a pending Python error.
        AddHost::get_instance().add(handle, Element::pass(in));
        return PyErr_Occurred() ? -1 : 0;
    }

    // PyListAppender::append.
    static int append_item(PyObject* self, PyObject* value) { return add_one(fn_pygn_handle_of(self), value); }

    // SqInplaceConcat offered a wrapped managed source: 1 taken, 0 declined, -1.
    static int extend_from_managed(PyObject* self, const VariantArg& source) {
        // The source is copied into a local record because the host takes a non-const pointer, and
        // the caller's record stays unchanged.
        VariantArg record = source;
        const int32_t done = InPlaceHost::get_instance().sq_inplace_concat(fn_pygn_handle_of(self), &record);
        if (PyErr_Occurred()) return -1;
        // Only an answer of exactly 1 counts as taken. Any other value, such as 0 or 2, is
        // reported as 0 (declined).
        return done == 1 ? 1 : 0;
    }
};

// The collection kind is both hosts of its in-place group, so extend, += and *= reach the same
// Host as len, remove and clear.
template <class Host, class Element>
struct PyGnCollection : PyGnInPlace<Host, Host, Element> {
    using InPlace = PyGnInPlace<Host, Host, Element>;
    using InPlace::add_one;
    using In = typename Element::In;
    using InArg = typename Element::InArg;

    static const Host& host() { return Host::get_instance(); }

    // fn_pygn_length turns the host's count into a Py_ssize_t, or into -1 for a failure. A missing
    // handle also gives -1.
    static Py_ssize_t sq_length(PyObject* self) {
        return fn_pygn_guard<Py_ssize_t>(-1, [&]() -> Py_ssize_t {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return -1;
            return fn_pygn_length(host().sq_length(handle));
        });
    }

    // The getter of the `length` attribute, which reuses the length slot. The closure argument is
    // ignored.
    static PyObject* length(PyObject* self, void*) {
        const Py_ssize_t count = sq_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    static PyObject* append(PyObject* self, PyObject* value) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            return add_one(handle, value) < 0 ? nullptr : Py_NewRef(Py_None);
        });
    }

    // The host reports through `removed` whether a match was taken out. A zero answer raises the
    // same ValueError text as a Python list's remove, and a converter refusal raises instead of
    // reporting "not in list".
    static PyObject* remove(PyObject* self, PyObject* value) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t removed = 0;
            if (!ask(handle, value, &removed, [](const Host& h, void* o, InArg v) { return h.remove(o, v); })) {
                return nullptr;
            }
            if (removed == 0) {
                PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
                return nullptr;
            }
            Py_RETURN_NONE;
        });
    }

    // fn_none_unless_error gives None, or NULL when the host's clear left an error pending.
    static PyObject* clear(PyObject* self, PyObject*) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            host().clear(handle);
            return fn_none_unless_error();
        });
    }

    // Any nonzero host answer counts as found. A value the element converter refuses raises an
    // error instead of answering "not found".
    static int sq_contains(PyObject* self, PyObject* value) {
        return fn_pygn_guard<int>(-1, [&]() -> int {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return -1;
            int32_t found = 0;
            if (!ask(handle, value, &found, [](const Host& h, void* o, InArg v) { return h.sq_contains(o, v); })) {
                return -1;
            }
            return found != 0 ? 1 : 0;
        });
    }

    // The `contains` method is the `in` slot with its 0/1 answer turned into a bool.
    static PyObject* contains(PyObject* self, PyObject* value) {
        const int found = sq_contains(self, value);
        return found < 0 ? nullptr : PyBool_FromLong(found);
    }

    // The host's 32-bit match count becomes a Python int. A converter refusal or a host error
    // gives NULL.
    static PyObject* count(PyObject* self, PyObject* value) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t matches = 0;
            if (!ask(handle, value, &matches, [](const Host& h, void* o, InArg v) { return h.count_of(o, v); })) {
                return nullptr;
            }
            return PyLong_FromLong(matches);
        });
    }

    // A collection has no indexer, so PyEnumeratedItemSource takes the elements from the wrapper's
    // own iteration. The length read first also checks the handle.
    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t n = sq_length(self);
            if (n < 0) return nullptr;
            PyEnumeratedItemSource items(self);
            return fn_list_concat(items, n, other);
        });
    }

    static PyObject* sq_repeat(PyObject* self, Py_ssize_t count) {
        return fn_pygn_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t n = sq_length(self);
            if (n < 0) return nullptr;
            PyEnumeratedItemSource items(self);
            return fn_list_repeat(items, n, count);
        });
    }

    // A repeat count of 1 yields a new Python list of the elements, which serves as the copy.
    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }

private:
    // Converts value into a fresh holder and runs the search against the host. The answer is
    // written only when the conversion succeeds, and the result is false on a converter refusal or
    // on an error the search left pending.
    template <class Search>
    static bool ask(void* handle, PyObject* value, int32_t* answer, Search search) {
        In in{};
        if (!Element::to_clr(value, &in)) return false;
        *answer = search(host(), handle, Element::pass(in));
        return !PyErr_Occurred();
    }
};
