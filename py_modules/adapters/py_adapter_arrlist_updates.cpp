// The operations of _ArrListWrapper that add and remove elements: item and
// slice deletion, append, insert, remove, pop, clear, extend and the in-place
// concatenation and repetition.
#include "adapters/py_adapter_arrlist.h"

#include <climits>

#include "adapters/py_adapter_array_ops.h"
#include "adapters/py_adapter_arrlist_host.h"
#include "runtime/py_errors.h"

namespace {

using Ops = PyArrayOps<PyHost_ph_ArrList>;

const PyHost_ph_ArrList& host() { return PyHost_ph_ArrList::get_instance(); }

// The managed calls that return nothing report failure only by setting the Python error. This
// helper turns a set error into NULL and otherwise returns None.
PyObject* none_unless_error() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// A slice is removed from its highest index downwards; a contiguous range
// reaches the managed side as (lowest index, count, -1).
int remove_slice(void* handle, const PySliceSpan& slice) {
    // mp_remove returns no status, so success is read only from the error indicator.
    const PyRemovalWalk walk = fn_removal_walk(slice, true);
    host().mp_remove(handle, static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                     static_cast<int32_t>(walk.step));
    return PyErr_Occurred() ? -1 : 0;
}

// Appenders of extend: one element, a whole managed collection, a reservation.
int append_item(PyObject* self, PyObject* item) {
    // A record of kind 0 with a null value is the empty starting state. The converter fills it in,
    // or sets an error and returns 0.
    VariantArg value{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &value)) return -1;
    host().add(Ops::handle_of(self), &value);
    return PyErr_Occurred() ? -1 : 0;
}

// The record is copied because sq_inplace_concat takes a non-const pointer. A managed result of 1
// gives 1 and any other result gives 0. -1 is kept for a set error.
int extend_from_managed(PyObject* self, const VariantArg& source) {
    VariantArg record = source;
    const int32_t done = host().sq_inplace_concat(Ops::handle_of(self), &record);
    if (PyErr_Occurred()) return -1;
    return done == 1 ? 1 : 0;
}

int reserve(PyObject* self, Py_ssize_t count) {
    // Counts above INT32_MAX are clamped rather than refused. For example, 3,000,000,000 is sent
    // as 2,147,483,647.
    const int32_t capped = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    host().ensure_capacity(Ops::handle_of(self), capped);
    return PyErr_Occurred() ? -1 : 0;
}

int extend(PyObject* self, PyObject* items) {
    // The handle check comes first, so a wrapper with no managed object fails before any element
    // is converted. The appender is static, so its three callbacks are wired once.
    if (fn_require_handle(self) == nullptr) return -1;
    static const PyListAppender appender{append_item, extend_from_managed, reserve};
    return fn_list_extend(self, items, appender);
}

}  // namespace

// Assignment goes through the shared array set_item. Deletion (value NULL) is a removal at the
// index, which must fit in int32; fn_list_status_failed turns the managed status into an error.
int wrpPye_bltp_arrlist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    if (value != nullptr) return Ops::set_item(handle, index, value);
    if (fn_index_out_of_int32(index)) return -1;
    return fn_list_status_failed(host().remove_at(handle, static_cast<int32_t>(index))) ? -1 : 0;
}

int wrpPye_bltp_arrlist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    // The length is read before the key so that indices and slice bounds can be resolved against
    // it. A negative length means the managed call failed.
    const Py_ssize_t count = Ops::length(handle);
    if (count < 0) return -1;
    const PySubscript subscript = fn_read_subscript(key, count);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            // A single index reuses the item slot, so self[i] = v and del self[i] follow the same
            // path as sequence item access.
            return wrpPye_bltp_arrlist_sq_ssitem(self, subscript.index, value);
        case PySubscriptKind::Slice:
            // Deleting a slice is one managed call on the handle. Assigning to a slice goes
            // through the shared array code, which takes the wrapper itself.
            if (value == nullptr) return remove_slice(handle, subscript.slice);
            return Ops::assign_slice(self, subscript.slice, value);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}

PyObject* wrpPye_bltp_arrlist_append(PyObject* self, PyObject* value) {
    if (fn_require_handle(self) == nullptr) return nullptr;
    // A conversion or managed failure returns NULL. An error set later still takes precedence over
    // None.
    return append_item(self, value) < 0 ? nullptr : none_unless_error();
}

// insert(index, value): the index reaches the managed side unchanged.
PyObject* wrpPye_bltp_arrlist_insert(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    Py_ssize_t index = 0;
    VariantArg value{0, nullptr};
    // n reads a Py_ssize_t and O& converts the value into a variant record before anything is
    // sent. The index is not adjusted here, so insert(-1, x) sends -1.
    if (!PyArg_ParseTuple(args, "nO&", &index, fn_conv_py_variant_to_clr_variant, &value)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    host().insert(handle, static_cast<int32_t>(index), &value);
    return none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_remove(PyObject* self, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    VariantArg item{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(value, &item)) return nullptr;
    // The managed side returns 0 when no element matched, which becomes the ValueError with list's
    // own message. Any non-zero result returns None.
    const int32_t removed = host().remove(handle, &item);
    if (PyErr_Occurred()) return nullptr;
    if (removed == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

// pop([index]): the managed side is told whether an index was given; None
// counts as given, with index 0.
PyObject* wrpPye_bltp_arrlist_pop(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    // The size of the positional tuple (0 or 1) is checked, then also sent to the managed side as
    // the flag for a given index.
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) return nullptr;
    Py_ssize_t index = 0;
    if (given == 1 && !fn_conv_py_optional_to_ssize_t(args, &index)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status = host().pop(handle, static_cast<int32_t>(given), static_cast<int32_t>(index), &item);
    // Only status 0 with an item is success, and that new reference is returned as is. Otherwise
    // any item is released. Status 1 gives "pop from empty list", as in pop() on []. Any other
    // non-zero status goes through fn_list_status_failed. Status 0 with no item and no error set
    // is reported as status 2, "pop index out of range".
    if (status == 0 && item != nullptr) return item;
    Py_XDECREF(item);
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
    } else if (status != 0 || !PyErr_Occurred()) {
        fn_list_status_failed(status == 0 ? 2 : status, "pop index out of range");
    }
    return nullptr;
}

PyObject* wrpPye_bltp_arrlist_clear(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    host().clear(handle);
    return none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_extend(PyObject* self, PyObject* items) {
    return extend(self, items) < 0 ? nullptr : none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_sq_inplace_concat(PyObject* self, PyObject* other) {
    if (extend(self, other) < 0) return nullptr;
    // += rebinds the name to what this slot returns, so self is returned with a new reference.
    return Py_NewRef(self);
}

// The count reaches the managed side unchanged, zero and negative included.
PyObject* wrpPye_bltp_arrlist_sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    // Only the int32 range is checked here. A count outside it fails before the managed call is
    // made.
    if (fn_count_out_of_int32(count)) return nullptr;
    host().sq_inplace_repeat(handle, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return nullptr;
    return Py_NewRef(self);
}
