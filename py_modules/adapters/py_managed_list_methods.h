// The managed-list methods: the templates that implement the Python list
// methods and slots (len, items, slices, index, sort, insert, pop, extend, ...)
// over a managed list or collection, one half of the list support. The other
// half, the list rules they apply (the 32-bit range rule, subscript keys and
// slices, result lists, slice assignment and extension), knows nothing of
// managed objects and lives in list_rules/py_list_rules.h.
//
// Written once for every wrapper that has the list methods: the array,
// array-list, collection and list adapters of _wrpgen._interop and the
// element-typed wrappers of _wrpgen._generic. Each template runs against a
// host (the singleton that binds one managed class's entry points) and an
// element category (how one element crosses the boundary). It sits here
// rather than in list_rules/ because its members read the wrapped object's
// handle (objects/) and convert the adapters' elements (convert/): adapters/
// is the lowest folder above both, and generic/ builds on it.
//
// ELEMENT CATEGORY E (the generic module's are in generic/pygn_elements.h;
// the adapters use PyVariantElement below):
//   E::In, E::InArg   the fresh holder of one element to write or look for,
//                     and what a host operation takes for it (E::pass(in))
//   E::Out            the out place in which a host operation delivers one
//   E::nocheck_fills  true when the unchecked item read fills an Out place,
//                     false when it returns the Out value
//   E::to_clr(value, In*), E::parse(value, void*)   1, or 0 with the error
//   E::to_python(Out&)   a new reference, or NULL with the error set
//   E::release(Out&)     drops what an unused Out place holds
//
// HOST MEMBERS the templates call, through a const host (static
// get_instance()):
//   collection  int32_t sq_length(void* h)      (unless the kind's length is
//               another's), void add(h, InArg), int32_t remove(h, InArg),
//               void clear(h), int32_t sq_contains(h, InArg),
//               int32_t count_of(h, InArg),
//               int32_t sq_inplace_concat(h, VariantArg* source),
//               void sq_inplace_repeat(h, int32_t count),
//               optionally void ensure_capacity(h, int32_t count)
//   indexed     int32_t sq_item(h, int32_t i, Out*), sq_item_nocheck (see
//               nocheck_fills; a filling read may answer a status),
//               int32_t sq_ssitem(h, i, InArg), void sq_ssitem_nocheck(h, i, InArg),
//               int32_t mp_subscript(h, VariantArg* source, start, count, step),
//               void reverse(h), void sort(h, int32_t reverse),
//               int32_t index_by(h, has_start, start, has_stop, stop, InArg),
//               and for a list: void insert(h, i, InArg), int32_t remove_at(h, i),
//               int32_t pop(h, int32_t given, int32_t i, Out*),
//               void mp_remove(h, start, count, step), optionally
//               static constexpr bool kRemovesContiguousFromLowest
//
// Every member is a static function with the C signature of its slot or
// method, usable directly in a type's tables. Each one keeps C++ exceptions
// out of the interpreter (fn_py_guard) and refuses a wrapper without a handle
// (ValueError) before any managed call.
#pragma once

#include <Python.h>

#include <climits>
#include <cstdint>
#include <type_traits>

#include "list_rules/py_list_rules.h"
#include "convert/py_variant_conv.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

// The handle of a wrapper whose operation has already checked it.
inline void* fn_list_handle_of(PyObject* self) { return reinterpret_cast<PyClrObject*>(self)->handle; }

// The element category of the adapters: any Python value through the variant
// conversion, read back as the Python value the managed side builds. An
// element answered without a value and without an error counts as out of
// range (the list shrank under the read).
struct PyVariantElement {
    struct In {
        VariantArg value{0, nullptr};
    };
    using InArg = VariantArg*;
    using Out = PyObject*;
    static constexpr bool nocheck_fills = false;

    static int to_clr(PyObject* value, In* in) { return fn_conv_py_variant_to_clr_variant(value, &in->value); }
    static int parse(PyObject* value, void* in) { return to_clr(value, static_cast<In*>(in)); }
    static InArg pass(In& in) { return &in.value; }
    static PyObject* to_python(Out& out) {
        if (out != nullptr) return out;
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
        return nullptr;
    }
    static void release(Out& out) { Py_CLEAR(out); }
};

// ---------------------------------------------------------------------------
// One element of an indexed collection, read, written, searched for, through
// its host: the steps the item slots, slices, searches, concatenation and
// repetition share.
template <class Host, class Element>
struct PyListItems {
    using Out = typename Element::Out;
    using In = typename Element::In;
    using InArg = typename Element::InArg;

    static const Host& host() { return Host::get_instance(); }

    // The element count through the host's SqLength: the count, or -1.
    static Py_ssize_t length(void* handle) { return fn_list_length(host().sq_length(handle)); }

    // The bounds-reporting read: INT32 range test, then SqGetItem, whose
    // status 2 is IndexError "list index out of range".
    static PyObject* read_checked(void* handle, Py_ssize_t index) {
        if (fn_index_out_of_int32(index)) return nullptr;
        Out out{};
        const int32_t status = host().sq_item(handle, static_cast<int32_t>(index), &out);
        if (status == 0) return Element::to_python(out);
        Element::release(out);
        fn_list_status_failed(status);
        return nullptr;
    }

    // The direct read of an index known to lie in the collection
    // (PyListItemReader): SqGetItemNoCheck, a pending error being the failure.
    // A filling read may also answer a status: anything but 0 means the
    // element was not written (the collection changed under the caller), so
    // the out place is dropped unread and IndexError raised.
    static PyObject* read_nocheck(PyObject* self, Py_ssize_t index) {
        void* handle = fn_list_handle_of(self);
        const int32_t position = static_cast<int32_t>(index);
        Out out{};
        if constexpr (Element::nocheck_fills) {
            if constexpr (std::is_void_v<decltype(host().sq_item_nocheck(handle, position, &out))>) {
                host().sq_item_nocheck(handle, position, &out);
            } else if (const int32_t status = host().sq_item_nocheck(handle, position, &out); status != 0) {
                Element::release(out);
                if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
                return nullptr;
            }
        } else {
            out = host().sq_item_nocheck(handle, position);
        }
        if (PyErr_Occurred()) {
            Element::release(out);
            return nullptr;
        }
        return Element::to_python(out);
    }

    // The checked write: INT32 range test, conversion into a fresh record,
    // SqSetItem (status 2 is IndexError). 0, or -1.
    static int write_checked(void* handle, Py_ssize_t index, PyObject* value) {
        if (fn_index_out_of_int32(index)) return -1;
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        const int32_t status = host().sq_ssitem(handle, static_cast<int32_t>(index), Element::pass(in));
        return fn_list_status_failed(status) ? -1 : 0;
    }

    // The direct write of an index known to lie in the collection
    // (PyListSliceWriter::write): conversion into a fresh record, then
    // SqSetItemNoChek, a pending error being the failure. 0, or -1.
    static int write_nocheck(PyObject* self, Py_ssize_t index, PyObject* value) {
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        host().sq_ssitem_nocheck(fn_list_handle_of(self), static_cast<int32_t>(index), Element::pass(in));
        return PyErr_Occurred() ? -1 : 0;
    }

    // MpSetItems offered a whole slice from a wrapped managed source: 1 when
    // the managed side assigned it, 0 when it declined, -1 with the error.
    static int assign_from_managed(PyObject* self, PyObject* value, const PySliceSpan& slice) {
        VariantArg record{};
        if (!fn_managed_source(value, &record)) return 0;
        const int32_t done =
            host().mp_subscript(fn_list_handle_of(self), &record, static_cast<int32_t>(slice.start),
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

    // A search entry (SqContains, CountOf, Remove) with one converted value:
    // the answer, or false with the error set. The converter's refusal raises
    // rather than answering "not found".
    template <class Search>
    static bool ask(void* handle, PyObject* value, Search search, int32_t* answer) {
        In in{};
        if (!Element::to_clr(value, &in)) return false;
        *answer = search(host(), handle, Element::pass(in));
        return !PyErr_Occurred();
    }

    // The search entries `ask` calls (generic, so that a host without one of
    // them still serves the others).
    static constexpr auto contains_entry = [](const auto& h, void* o, auto v) { return h.sq_contains(o, v); };
    static constexpr auto count_entry = [](const auto& h, void* o, auto v) { return h.count_of(o, v); };
    static constexpr auto remove_entry = [](const auto& h, void* o, auto v) { return h.remove(o, v); };

    // index(value[, start[, stop]]) through IndexBy: start and stop
    // range-tested and handed on unchanged with their given-flags.
    static PyObject* index(void* handle, PyObject* args) {
        In in{};
        Py_ssize_t start = 0;
        Py_ssize_t stop = 0;
        if (!PyArg_ParseTuple(args, "O&|nn", Element::parse, &in, &start, &stop)) return nullptr;
        if (fn_index_out_of_int32(start) || fn_index_out_of_int32(stop)) return nullptr;
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        const int32_t position = host().index_by(handle, given > 1 ? 1 : 0, static_cast<int32_t>(start),
                                                 given > 2 ? 1 : 0, static_cast<int32_t>(stop), Element::pass(in));
        return fn_list_found_position(position);
    }
};

// ---------------------------------------------------------------------------
// Membership and counting through the host's SqContains and CountOf: every
// kind has them.
template <class Host, class Element>
struct PyListSearches {
    using Items = PyListItems<Host, Element>;

    static int sq_contains(PyObject* self, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
            void* handle = fn_require_handle(self);
            int32_t found = 0;
            if (handle == nullptr || !Items::ask(handle, value, Items::contains_entry, &found)) return -1;
            return found != 0 ? 1 : 0;
        });
    }

    static PyObject* contains(PyObject* self, PyObject* value) {
        const int found = sq_contains(self, value);
        return found < 0 ? nullptr : PyBool_FromLong(found);
    }

    static PyObject* count(PyObject* self, PyObject* value) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            int32_t matches = 0;
            if (handle == nullptr || !Items::ask(handle, value, Items::count_entry, &matches)) return nullptr;
            return PyLong_FromLong(matches);
        });
    }
};

// ---------------------------------------------------------------------------
// The reading slots of every indexed kind (array, read-only collection, list):
// items by index and by slice, in, contains, index, count, sort, reverse,
// concatenation, repetition and copy. `Kind` is the kind itself: its
// sq_length gives the element count; sort and reverse serve only kinds whose
// host has them.
template <class Kind, class Host, class Element>
struct PyIndexedList : PyListSearches<Host, Element> {
    using Items = PyListItems<Host, Element>;

    static Py_ssize_t sq_length(PyObject* self) {
        return fn_py_guard<Py_ssize_t>(-1, [&]() -> Py_ssize_t {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? -1 : Items::length(handle);
        });
    }

    static PyObject* length(PyObject* self, void*) {
        const Py_ssize_t count = Kind::sq_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    static PyObject* sq_item(PyObject* self, Py_ssize_t index) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? nullptr : Items::read_checked(handle, index);
        });
    }

    // The unchecked read of an index known to lie in the collection.
    static PyObject* sq_item_nocheck(PyObject* self, Py_ssize_t index) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            return fn_require_handle(self) == nullptr ? nullptr : Items::read_nocheck(self, index);
        });
    }

    static PyObject* mp_subscript(PyObject* self, PyObject* key) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            if (count < 0) return nullptr;
            return fn_list_subscript(self, key, count, read_at, Items::read_nocheck);
        });
    }

    static PyObject* index(PyObject* self, PyObject* args) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? nullptr : Items::index(handle, args);
        });
    }

    static PyObject* sort(PyObject* self, PyObject* args, PyObject* kwargs) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t reverse = 0;
            if (!fn_list_parse_sort(args, kwargs, &reverse)) return nullptr;
            Items::host().sort(handle, reverse);
            return fn_none_unless_error();
        });
    }

    static PyObject* reverse(PyObject* self, PyObject*) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            Items::host().reverse(handle);
            return fn_none_unless_error();
        });
    }

    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            if (count < 0) return nullptr;
            PyIndexedItemSource items(self, Items::read_nocheck);
            return fn_list_concat(items, count, other);
        });
    }

    static PyObject* sq_repeat(PyObject* self, Py_ssize_t times) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t count = Kind::sq_length(self);
            if (count < 0) return nullptr;
            PyIndexedItemSource items(self, Items::read_nocheck);
            return fn_list_repeat(items, count, times);
        });
    }

    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }

private:
    // Item `index` of a receiver whose handle the length read has checked.
    static PyObject* read_at(PyObject* self, Py_ssize_t index) {
        return Items::read_checked(fn_list_handle_of(self), index);
    }
};

// ---------------------------------------------------------------------------
// The in-place group of a collection or list kind (extend, += and *=): single
// items go through AddHost's Add; a wrapped managed operand is offered whole
// to InPlaceHost's SqInplaceConcat, and *= is InPlaceHost's SqInplaceRepeat.
// When InPlaceHost has EnsureCapacity, room is reserved before a list, tuple
// or sized sequence is appended.
template <class InPlaceHost, class AddHost, class Element>
struct PyListInPlace {
    using In = typename Element::In;

    static PyObject* extend(PyObject* self, PyObject* other) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            if (fn_require_handle(self) == nullptr) return nullptr;
            static constexpr PyListAppender appender{append_item, extend_from_managed, reserver()};
            return fn_list_extend(self, other, appender) < 0 ? nullptr : Py_NewRef(Py_None);
        });
    }

    static PyObject* sq_inplace_concat(PyObject* self, PyObject* other) {
        PyObject* done = extend(self, other);
        if (done == nullptr) return nullptr;
        Py_DECREF(done);
        return Py_NewRef(self);
    }

    // The count reaches the managed side unchanged, zero and negative included.
    static PyObject* sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr || fn_count_out_of_int32(count)) return nullptr;
            InPlaceHost::get_instance().sq_inplace_repeat(handle, static_cast<int32_t>(count));
            return PyErr_Occurred() ? nullptr : Py_NewRef(self);
        });
    }

    // One element converted into a fresh record and added: 0, or -1.
    static int add_one(void* handle, PyObject* value) {
        In in{};
        if (!Element::to_clr(value, &in)) return -1;
        AddHost::get_instance().add(handle, Element::pass(in));
        return PyErr_Occurred() ? -1 : 0;
    }

private:
    static int append_item(PyObject* self, PyObject* value) { return add_one(fn_list_handle_of(self), value); }

    static int extend_from_managed(PyObject* self, PyObject* items) {
        VariantArg record{};
        if (!fn_managed_source(items, &record)) return 0;
        const int32_t done = InPlaceHost::get_instance().sq_inplace_concat(fn_list_handle_of(self), &record);
        if (PyErr_Occurred()) return -1;
        return done == 1 ? 1 : 0;
    }

    static int reserve(PyObject* self, Py_ssize_t count) {
        const int32_t capped = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
        InPlaceHost::get_instance().ensure_capacity(fn_list_handle_of(self), capped);
        return PyErr_Occurred() ? -1 : 0;
    }

    static constexpr int (*reserver())(PyObject*, Py_ssize_t) {
        if constexpr (requires(const InPlaceHost& host) { host.ensure_capacity(nullptr, 0); }) {
            return reserve;
        } else {
            return nullptr;
        }
    }
};

// ---------------------------------------------------------------------------
// A collection without an indexer: len, `length`, in, append, remove, clear,
// contains, count, extend, concatenation, repetition and their in-place
// forms, and copy. Concatenation, repetition and copy take the elements from
// the wrapper's own iteration.
template <class Host, class Element>
struct PyListCollection : PyListSearches<Host, Element>, PyListInPlace<Host, Host, Element> {
    using InPlace = PyListInPlace<Host, Host, Element>;
    using InPlace::add_one;
    using Items = PyListItems<Host, Element>;

    static const Host& host() { return Host::get_instance(); }

    static Py_ssize_t sq_length(PyObject* self) {
        return fn_py_guard<Py_ssize_t>(-1, [&]() -> Py_ssize_t {
            void* handle = fn_require_handle(self);
            return handle == nullptr ? -1 : fn_list_length(host().sq_length(handle));
        });
    }

    static PyObject* length(PyObject* self, void*) {
        const Py_ssize_t count = sq_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    static PyObject* append(PyObject* self, PyObject* value) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            return add_one(handle, value) < 0 ? nullptr : Py_NewRef(Py_None);
        });
    }

    static PyObject* remove(PyObject* self, PyObject* value) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            int32_t removed = 0;
            if (handle == nullptr || !Items::ask(handle, value, Items::remove_entry, &removed)) return nullptr;
            if (removed == 0) {
                PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
                return nullptr;
            }
            Py_RETURN_NONE;
        });
    }

    static PyObject* clear(PyObject* self, PyObject*) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            host().clear(handle);
            return fn_none_unless_error();
        });
    }

    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t n = sq_length(self);
            if (n < 0) return nullptr;
            PyEnumeratedItemSource items(self);
            return fn_list_concat(items, n, other);
        });
    }

    static PyObject* sq_repeat(PyObject* self, Py_ssize_t count) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            const Py_ssize_t n = sq_length(self);
            if (n < 0) return nullptr;
            PyEnumeratedItemSource items(self);
            return fn_list_repeat(items, n, count);
        });
    }

    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }
};

// ---------------------------------------------------------------------------
// A list: the indexed kind's reading slots, with item and slice writing and
// deletion, insert, pop, extend and the in-place forms. ColHost adds single
// items (and answers remove and clear, through PyListCollection<ColHost>);
// Length::sq_length gives the element count, by default ColHost's.
template <class ListHost, class ColHost, class Element, class Length = PyListCollection<ColHost, Element>>
struct PyMutableList : PyIndexedList<PyMutableList<ListHost, ColHost, Element, Length>, ListHost, Element>,
                       PyListInPlace<ListHost, ColHost, Element> {
    using Items = PyListItems<ListHost, Element>;
    using In = typename Element::In;
    using Out = typename Element::Out;

    static const ListHost& host() { return ListHost::get_instance(); }

    static Py_ssize_t sq_length(PyObject* self) { return Length::sq_length(self); }

    // Writes the item, or removes it (RemoveAt) when `value` is NULL.
    static int sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return -1;
            if (value != nullptr) return Items::write_checked(handle, index, value);
            if (fn_index_out_of_int32(index)) return -1;
            return fn_list_status_failed(host().remove_at(handle, static_cast<int32_t>(index))) ? -1 : 0;
        });
    }

    // insert(index, value): the index reaches the managed side unchanged.
    static PyObject* insert(PyObject* self, PyObject* args) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            Py_ssize_t index = 0;
            In in{};
            if (!PyArg_ParseTuple(args, "nO&", &index, Element::parse, &in)) return nullptr;
            if (fn_index_out_of_int32(index)) return nullptr;
            host().insert(handle, static_cast<int32_t>(index), Element::pass(in));
            return fn_none_unless_error();
        });
    }

    // pop([index]): the managed side is told how many arguments were given;
    // None counts as given, with index 0.
    static PyObject* pop(PyObject* self, PyObject* args) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            int32_t given = 0;
            int32_t index = 0;
            if (!fn_list_parse_pop(args, &given, &index)) return nullptr;
            Out out{};
            const int32_t status = host().pop(handle, given, index, &out);
            if (status == 0) return Element::to_python(out);
            Element::release(out);
            fn_list_pop_failed(status);
            return nullptr;
        });
    }

    // Index keys write or delete one item; slice keys assign a value of the
    // slice's own length, or delete the slice from its highest index down.
    static int mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
            const Py_ssize_t length = sq_length(self);
            if (length < 0) return -1;
            static constexpr PySubscriptWriter writer{sq_ssitem, Items::assign_slice, delete_slice};
            return fn_list_assign_subscript(self, key, length, value, writer);
        });
    }

private:
    // A host that removes a contiguous range from its lowest index says so.
    static constexpr bool contiguous_from_lowest() {
        if constexpr (requires { ListHost::kRemovesContiguousFromLowest; }) {
            return ListHost::kRemovesContiguousFromLowest;
        } else {
            return false;
        }
    }

    static int delete_slice(PyObject* self, const PySliceSpan& slice) {
        const PyRemovalWalk walk = fn_removal_walk(slice, contiguous_from_lowest());
        host().mp_remove(fn_list_handle_of(self), static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                         static_cast<int32_t>(walk.step));
        return PyErr_Occurred() ? -1 : 0;
    }
};

// ---------------------------------------------------------------------------
// An array: the indexed kind's reading slots, with item and slice writing.
// Nothing changes the length: every deletion is refused.
template <class Host, class Element>
struct PyFixedList : PyIndexedList<PyFixedList<Host, Element>, Host, Element> {
    using Sequence = PyIndexedList<PyFixedList<Host, Element>, Host, Element>;
    using Items = PyListItems<Host, Element>;

    // A deletion is refused before anything else is looked at.
    static int sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
            if (value == nullptr) return refuse_removal();
            void* handle = fn_require_handle(self);
            return handle == nullptr ? -1 : Items::write_checked(handle, index, value);
        });
    }

    // The unchecked store of one element at an index known to lie in the
    // array (the slice assignment's writer).
    static int sq_ssitem_nocheck(PyObject* self, Py_ssize_t index, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
            if (fn_require_handle(self) == nullptr) return -1;
            return Items::write_nocheck(self, index, value);
        });
    }

    static int mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
        return fn_py_guard<int>(-1, [&]() -> int {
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

// A read-only collection with an indexer, read as a Python sequence: the
// indexed kind's reading slots alone.
template <class Host, class Element>
struct PyReadOnlyList : PyIndexedList<PyReadOnlyList<Host, Element>, Host, Element> {};

// ---------------------------------------------------------------------------
// The type tables of a list kind: its sequence slots (the in-place ones and
// item assignment when the kind has them), its mapping slots and its
// `length` property.
template <class Kind>
constexpr PySequenceMethods fn_list_sequence_slots() {
    PySequenceMethods slots{};
    slots.sq_length = Kind::sq_length;
    slots.sq_concat = Kind::sq_concat;
    slots.sq_repeat = Kind::sq_repeat;
    slots.sq_contains = Kind::sq_contains;
    if constexpr (requires { Kind::sq_item; }) slots.sq_item = Kind::sq_item;
    if constexpr (requires { Kind::sq_ssitem; }) slots.sq_ass_item = Kind::sq_ssitem;
    if constexpr (requires { Kind::sq_inplace_repeat; }) {
        slots.sq_inplace_concat = Kind::sq_inplace_concat;
        slots.sq_inplace_repeat = Kind::sq_inplace_repeat;
    }
    return slots;
}

template <class Kind>
constexpr PyMappingMethods fn_list_mapping_slots() {
    PyMappingMethods slots{};
    slots.mp_length = Kind::sq_length;
    slots.mp_subscript = Kind::mp_subscript;
    if constexpr (requires { Kind::mp_ssubscript; }) slots.mp_ass_subscript = Kind::mp_ssubscript;
    return slots;
}

template <class Kind>
inline PyGetSetDef PyListProperties[] = {
    {"length", Kind::length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
