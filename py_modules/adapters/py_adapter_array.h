// _ArrayWrapper: a managed array of any element type as a fixed-length Python
// list. It reads, writes, searches, counts, sorts and reverses in place and
// assigns slices of the same length, but never adds or removes elements.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

extern PyTypeObject wrpPye_tyds_ArrayWrapper;

// Argument converter of parameters typed as a managed array of objects: None,
// an _ArrayWrapper (or subtype), a wrapped managed object the managed side
// finds assignable, a Python list (kind 2) or a sized sequence (kind 3).
// 1, or 0 with the error set.
int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) noexcept;

// Writer callback of the managed side: a new _ArrayWrapper owning `handle`,
// or NULL with the error set (the handle is then released).
extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) noexcept;

// Its slots, methods and property `length` are PyArrayOps over its host
// (below); the source sets out its tables.

// Validity (the array host, then the iterable host; its host check reports
// the whole record), creation and casts.
WRPPYE_DECLARE_ADAPTER_STATICS(array)

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiArray,
// which the managed array list offers as well: the host of the array adapter
// and the base of the array list's. The most derived host binds these
// (bind_array_entries), then its own, then the type operations.
class PyArrayHost : public PyAdapterHost<PyWrapperKind::Class> {
public:
    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    int32_t sq_contains(void* handle, VariantArg* value) const { return sq_contains_(handle, value); }
    int32_t sq_item(void* handle, int32_t index, PyObject** out) const { return sq_item_(handle, index, out); }
    PyObject* sq_item_nocheck(void* handle, int32_t index) const { return sq_item_nocheck_(handle, index); }
    int32_t sq_ssitem(void* handle, int32_t index, VariantArg* value) const { return sq_ssitem_(handle, index, value); }
    void sq_ssitem_nocheck(void* handle, int32_t index, VariantArg* value) const {
        sq_ssitem_nocheck_(handle, index, value);
    }
    int32_t mp_subscript(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) const {
        return mp_subscript_(handle, source, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* value) const {
        return index_by_(handle, has_start, start, has_stop, stop, value);
    }
    int32_t count_of(void* handle, VariantArg* value) const { return count_of_(handle, value); }
    void* create_instance_from_py_list(void* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(void* sequence) const { return create_instance_from_py_sequence_(sequence); }

protected:
    explicit PyArrayHost(const char* managed_type) : PyAdapterHost(managed_type) {}
    ~PyArrayHost() = default;

    void bind_array_entries();

private:
    int32_t (*sq_length_)(void*) = nullptr;
    int32_t (*sq_contains_)(void*, VariantArg*) = nullptr;
    int32_t (*sq_item_)(void*, int32_t, PyObject**) = nullptr;
    PyObject* (*sq_item_nocheck_)(void*, int32_t) = nullptr;
    int32_t (*sq_ssitem_)(void*, int32_t, VariantArg*) = nullptr;
    void (*sq_ssitem_nocheck_)(void*, int32_t, VariantArg*) = nullptr;
    int32_t (*mp_subscript_)(void*, VariantArg*, int32_t, int32_t, int32_t) = nullptr;
    void (*reverse_)(void*) = nullptr;
    void (*sort_)(void*, int32_t) = nullptr;
    int32_t (*index_by_)(void*, int32_t, int32_t, int32_t, int32_t, VariantArg*) = nullptr;
    int32_t (*count_of_)(void*, VariantArg*) = nullptr;
    void* (*create_instance_from_py_list_)(void*) = nullptr;
    void* (*create_instance_from_py_sequence_)(void*) = nullptr;
};

// The list operations that the array and array-list adapters share (the
// latter includes this header), each run against the adapter's own host:
// length, item and slice reads, searches, sorting, concatenation, repetition,
// slice assignment, and the slot tables and property made of them. Every
// element given to the managed side goes through the variant conversion;
// every element read arrives as the Python value the managed side builds.
//
// Host is the adapter's host singleton, a PyArrayHost. Every function runs with the interpreter
// lock held and returns its result, or NULL (-1) with the Python error set.
template <class Host>
struct PyArrayOps {
    static const Host& host() { return Host::get_instance(); }

    // The receiver's handle, known to be attached: readers and writers run
    // only inside an operation that checked it first.
    static void* handle_of(PyObject* self) { return reinterpret_cast<PyClrObject*>(self)->handle; }

    // --- length -----------------------------------------------------------

    // A negative count is a failure: the managed side's error, or, should it
    // have set none, a RuntimeError naming the count.
    static Py_ssize_t length(void* handle) {
        const int32_t count = host().sq_length(handle);
        if (count >= 0) return count;
        fn_list_status_failed(count);
        return -1;
    }

    static Py_ssize_t sq_length(PyObject* self) {
        void* handle = fn_require_handle(self);
        return handle == nullptr ? -1 : length(handle);
    }

    static PyObject* length_property(PyObject* self, void*) {
        const Py_ssize_t count = sq_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    // --- reading ----------------------------------------------------------

    static PyObject* item_at(void* handle, Py_ssize_t index) {
        if (fn_index_out_of_int32(index)) return nullptr;
        PyObject* item = nullptr;
        const int32_t status = host().sq_item(handle, static_cast<int32_t>(index), &item);
        if (status == 0 && item != nullptr) return item;
        Py_XDECREF(item);
        // An element answered without its value counts as out of range.
        if (status != 0 || !PyErr_Occurred()) fn_list_status_failed(status == 0 ? 2 : status);
        return nullptr;
    }

    // Item `index`, known to lie in range. A read that answers nothing
    // without saying why is reported as an index out of range, so no
    // reader result is ever NULL without an error.
    static PyObject* read_nocheck(PyObject* self, Py_ssize_t index) {
        PyObject* item = host().sq_item_nocheck(handle_of(self), static_cast<int32_t>(index));
        if (item != nullptr && !PyErr_Occurred()) return item;
        Py_XDECREF(item);
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
        return nullptr;
    }

    static PyObject* sq_item(PyObject* self, Py_ssize_t index) {
        void* handle = fn_require_handle(self);
        return handle == nullptr ? nullptr : item_at(handle, index);
    }

    static PyObject* mp_subscript(PyObject* self, PyObject* key) {
        const Py_ssize_t count = sq_length(self);
        if (count < 0) return nullptr;
        return fn_list_subscript(self, key, count, sq_item, read_nocheck);
    }

    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        const Py_ssize_t count = length(handle);
        if (count < 0) return nullptr;
        PyIndexedItemSource items(self, read_nocheck);
        return fn_list_concat(items, count, other);
    }

    static PyObject* sq_repeat(PyObject* self, Py_ssize_t times) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        const Py_ssize_t count = length(handle);
        if (count < 0) return nullptr;
        PyIndexedItemSource items(self, read_nocheck);
        return fn_list_repeat(items, count, times);
    }

    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }

    // --- searching and ordering -------------------------------------------

    static int sq_contains(PyObject* self, PyObject* value) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return -1;
        VariantArg item{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &item)) return -1;
        const int32_t found = host().sq_contains(handle, &item);
        if (PyErr_Occurred()) return -1;
        return found != 0 ? 1 : 0;
    }

    static PyObject* contains(PyObject* self, PyObject* value) {
        const int found = sq_contains(self, value);
        return found < 0 ? nullptr : PyBool_FromLong(found);
    }

    static PyObject* count(PyObject* self, PyObject* value) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        VariantArg item{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &item)) return nullptr;
        const int32_t found = host().count_of(handle, &item);
        if (PyErr_Occurred()) return nullptr;
        return PyLong_FromLong(found);
    }

    // index(value[, start[, stop]]): start and stop reach the managed side
    // unchanged, with flags telling which were given.
    static PyObject* index(PyObject* self, PyObject* args) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        VariantArg item{0, nullptr};
        Py_ssize_t start = 0;
        Py_ssize_t stop = 0;
        if (!PyArg_ParseTuple(args, "O&|nn", fn_conv_py_variant_to_clr_variant, &item, &start, &stop)) return nullptr;
        if (fn_index_out_of_int32(start) || fn_index_out_of_int32(stop)) return nullptr;
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        const int32_t position = host().index_by(handle, given > 1 ? 1 : 0, static_cast<int32_t>(start),
                                                 given > 2 ? 1 : 0, static_cast<int32_t>(stop), &item);
        if (PyErr_Occurred()) return nullptr;
        if (position < 0) {
            PyErr_SetString(PyExc_ValueError, "value is not in list");
            return nullptr;
        }
        return PyLong_FromLong(position);
    }

    static PyObject* sort(PyObject* self, PyObject* args, PyObject* kwargs) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        static const char* keywords[] = {"key", "reverse", nullptr};
        PyObject* key = nullptr;
        int reverse = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op", const_cast<char**>(keywords), &key, &reverse)) {
            return nullptr;
        }
        if (key != nullptr && key != Py_None) {
            PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
            return nullptr;
        }
        host().sort(handle, reverse != 0 ? 1 : 0);
        return fn_none_unless_error();
    }

    static PyObject* reverse(PyObject* self, PyObject*) {
        void* handle = fn_require_handle(self);
        if (handle == nullptr) return nullptr;
        host().reverse(handle);
        return fn_none_unless_error();
    }

    // --- writing ----------------------------------------------------------

    // Stores a value at an index the managed side checks: 0, or -1.
    static int set_item(void* handle, Py_ssize_t index, PyObject* value) {
        if (fn_index_out_of_int32(index)) return -1;
        VariantArg item{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &item)) return -1;
        return fn_list_status_failed(host().sq_ssitem(handle, static_cast<int32_t>(index), &item)) ? -1 : 0;
    }

    static int write_nocheck(PyObject* self, Py_ssize_t index, PyObject* value) {
        VariantArg item{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &item)) return -1;
        host().sq_ssitem_nocheck(handle_of(self), static_cast<int32_t>(index), &item);
        return PyErr_Occurred() ? -1 : 0;
    }

    // Offers a whole slice to the managed side: 1 assigned, 0 declined, -1.
    static int assign_from_managed(PyObject* self, const VariantArg& source, const PySliceSpan& slice) {
        VariantArg record = source;
        const int32_t done = host().mp_subscript(handle_of(self), &record, static_cast<int32_t>(slice.start),
                                                 static_cast<int32_t>(slice.length), static_cast<int32_t>(slice.step));
        if (PyErr_Occurred()) return -1;
        return done == 1 ? 1 : 0;
    }

    // A value of exactly the slice's length; the receiver as its own source
    // is read in full before anything is written.
    static int assign_slice(PyObject* self, const PySliceSpan& slice, PyObject* value) {
        static const PyListSliceWriter writer{write_nocheck, assign_from_managed, read_nocheck};
        return fn_list_assign_slice(self, slice, value, writer);
    }

    // Subscript assignment and deletion: an index goes to the adapter's own
    // AssignItem (which also deletes, given NULL); a slice is assigned here or
    // handed to its RemoveSlice.
    template <ssizeobjargproc AssignItem, int (*RemoveSlice)(PyObject* self, const PySliceSpan& slice)>
    static int mp_ass_subscript(PyObject* self, PyObject* key, PyObject* value) {
        const Py_ssize_t count = sq_length(self);
        if (count < 0) return -1;
        static constexpr PySubscriptWriter writer{AssignItem, assign_slice, RemoveSlice};
        return fn_list_assign_subscript(self, key, count, value, writer);
    }

    // --- the type's tables ------------------------------------------------

    // Item assignment is the adapter's own; the in-place slots only the
    // array list has.
    static constexpr PySequenceMethods sequence_slots(ssizeobjargproc assign_item, binaryfunc inplace_concat = nullptr,
                                                      ssizeargfunc inplace_repeat = nullptr) {
        return {
            .sq_length = sq_length,
            .sq_concat = sq_concat,
            .sq_repeat = sq_repeat,
            .sq_item = sq_item,
            .sq_ass_item = assign_item,
            .sq_contains = sq_contains,
            .sq_inplace_concat = inplace_concat,
            .sq_inplace_repeat = inplace_repeat,
        };
    }

    static constexpr PyMappingMethods mapping_slots(objobjargproc assign_subscript) {
        return {
            .mp_length = sq_length,
            .mp_subscript = mp_subscript,
            .mp_ass_subscript = assign_subscript,
        };
    }

    static inline PyGetSetDef properties[] = {
        {"length", length_property, nullptr, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
};

// The rows that end the method table of both array adapters before their
// casts: searching, ordering, copy and get_type. Ops is the adapter's
// PyArrayOps.
#define WRPPYE_ARRAY_METHOD_ROWS(Ops)                                                                  \
    {"index", Ops::index, METH_VARARGS, nullptr},                                                      \
    {"count", Ops::count, METH_O, nullptr},                                                            \
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Ops::sort)),                   \
     METH_VARARGS | METH_KEYWORDS, nullptr},                                                           \
    {"reverse", Ops::reverse, METH_NOARGS, nullptr},                                                   \
    {"copy", Ops::copy, METH_NOARGS, nullptr},                                                         \
    {"contains", Ops::contains, METH_O, nullptr},                                                      \
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}
