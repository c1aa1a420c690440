// Items of the list adapter by index and by slice: reading, assignment and
// deletion.
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"

namespace {

PyHost_ph_IList& list_host() { return PyHost_ph_IList::get_instance(); }

// Writes one item at an index known to lie in range.
int write_nocheck(PyObject* self, Py_ssize_t index, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    // The nocheck setter returns no status, so success is judged only by whether the managed call
    // left a Python error.
    list_host().sq_setitem_nocheck(handle, static_cast<int32_t>(index), &arg);
    return PyErr_Occurred() ? -1 : 0;
}

// Offers a whole slice to the managed side: 1 assigned, 0 declined, -1 error.
int assign_from_managed(PyObject* self, const VariantArg& source, const PySliceSpan& slice) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    // A local copy, because the host takes a non-const pointer while the source arrives as const.
    VariantArg record = source;
    const int32_t done = list_host().mp_set_items(handle, &record, static_cast<int32_t>(slice.start),
                                                  static_cast<int32_t>(slice.length),
                                                  static_cast<int32_t>(slice.step));
    if (PyErr_Occurred()) return -1;
    // Any answer other than 1 counts as declined.
    return done == 1 ? 1 : 0;
}

// The writer's members, in order: the per-item writer, the whole-slice offer and the unchecked
// reader.
const PyListSliceWriter kSliceWriter{write_nocheck, assign_from_managed, wrpPye_bltp_ilist_sq_item_nocheck};

int delete_slice(PyObject* self, const PySliceSpan& slice) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    // The slice is reduced to a start, count and step, so the whole removal is a single managed
    // call.
    const PyRemovalWalk walk = fn_removal_walk(slice, false);
    list_host().mp_remove_items(handle, static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                                static_cast<int32_t>(walk.step));
    return PyErr_Occurred() ? -1 : 0;
}

}  // namespace

PyObject* wrpPye_bltp_ilist_sq_item(PyObject* self, Py_ssize_t index) {
    void* handle = fn_require_handle(self);
    // Indexes outside the int32 range are rejected before the narrowing cast, which would
    // otherwise wrap them to another position.
    if (handle == nullptr || fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status = list_host().sq_getitem(handle, static_cast<int32_t>(index), &item);
    if (fn_list_status_failed(status)) return nullptr;
    // Status 0 with no item and no error must still raise, so this slot never returns NULL without
    // an exception set.
    if (item == nullptr && !PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
    return item;
}

PyObject* wrpPye_bltp_ilist_sq_item_nocheck(PyObject* self, Py_ssize_t index) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObject* item = list_host().sq_getitem_nocheck(handle, static_cast<int32_t>(index));
    // A pending error wins over a returned item, and the item's reference is dropped so it does
    // not leak.
    if (PyErr_Occurred()) {
        Py_XDECREF(item);
        return nullptr;
    }
    // No item and no error: the list shrank under the read.
    if (item == nullptr) PyErr_SetString(PyExc_IndexError, "list index out of range");
    return item;
}

int wrpPye_bltp_ilist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr || fn_index_out_of_int32(index)) return -1;
    int32_t status = 0;
    // A NULL value is Python's del x[i] and maps to RemoveAt. Any other value is converted and
    // stored with the checked setter.
    if (value == nullptr) {
        status = list_host().remove_at(handle, static_cast<int32_t>(index));
    } else {
        VariantArg arg{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &arg)) return -1;
        status = list_host().sq_setitem(handle, static_cast<int32_t>(index), &arg);
    }
    return fn_list_status_failed(status) ? -1 : 0;
}

PyObject* wrpPye_bltp_ilist_mp_subscript(PyObject* self, PyObject* key) {
    // The length is read first because fn_read_subscript resolves the key against the current
    // size.
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return nullptr;
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return wrpPye_bltp_ilist_sq_item(self, subscript.index);
        case PySubscriptKind::Slice:
            // Slice items are read with the unchecked reader, since the slice was computed from
            // the length read above.
            return fn_list_read_slice(self, subscript.slice, wrpPye_bltp_ilist_sq_item_nocheck);
        // fn_read_subscript has already set the error, and control falls through to return NULL.
        case PySubscriptKind::Failed:
            break;
    }
    return nullptr;
}

int wrpPye_bltp_ilist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return -1;
    const PySubscript subscript = fn_read_subscript(key, length);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return wrpPye_bltp_ilist_sq_ssitem(self, subscript.index, value);
        case PySubscriptKind::Slice:
            // Deleting a slice is one managed call. Assigning a slice goes through the shared
            // slice logic with this adapter's writer.
            if (value == nullptr) return delete_slice(self, subscript.slice);
            return fn_list_assign_slice(self, subscript.slice, value, kSliceWriter);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}
