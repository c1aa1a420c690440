// The methods of the list adapter, and its membership, concatenation and
// repetition slots.
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"

namespace {

PyHost_ph_IList& list_host() { return PyHost_ph_IList::get_instance(); }

// None when the managed call left no error, NULL otherwise.
PyObject* none_unless_error() {
    // Used after the void host calls, whose only way to report a failure is a pending Python
    // error.
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// "SqContains" or "CountOf" with one converted item: the result, or -1 with the error set.
template <int32_t (PyHost_ph_IList::*Entry)(void*, VariantArg*) const>
int64_t ask_about(PyObject* self, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    const int32_t answer = (list_host().*Entry)(handle, &arg);
    if (PyErr_Occurred()) return -1;
    return answer;
}

int append_item(PyObject* self, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    list_host().add(handle, &arg);
    return PyErr_Occurred() ? -1 : 0;
}

int extend_from_managed(PyObject* self, const VariantArg& source) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg record = source;
    const int32_t done = list_host().sq_inplaceconcat(handle, &record);
    if (PyErr_Occurred()) return -1;
    // 1 means the managed side took the whole source itself, 0 means it declined, and -1 means an
    // error.
    return done == 1 ? 1 : 0;
}

const PyListAppender kAppender{append_item, extend_from_managed, nullptr};

int extend_with(PyObject* self, PyObject* items) {
    // The handle is checked before fn_list_extend is given the items, so a wrapper without a
    // handle fails before any item is read.
    if (fn_require_handle(self) == nullptr) return -1;
    return fn_list_extend(self, items, kAppender);
}

}  // namespace

PyObject* wrpPye_bltp_ilist_append(PyObject* self, PyObject* item) {
    if (append_item(self, item) < 0) return nullptr;
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_insert(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    Py_ssize_t index = 0;
    VariantArg arg{0, nullptr};
    // O& converts the item during parsing, and n reads the index as a Py_ssize_t, which is
    // range-checked before it is narrowed.
    if (!PyArg_ParseTuple(args, "nO&:insert", &index, fn_conv_py_variant_to_clr_variant, &arg)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    list_host().insert(handle, static_cast<int32_t>(index), &arg);
    return none_unless_error();
}

PyObject* wrpPye_bltp_ilist_extend(PyObject* self, PyObject* items) {
    if (extend_with(self, items) < 0) return nullptr;
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_remove(PyObject* self, PyObject* item) {
    // remove goes through ask_about, and an answer of 0 means nothing matched, which becomes the
    // list ValueError.
    const int64_t removed = ask_about<&PyHost_ph_IList::remove>(self, item);
    if (removed < 0 && PyErr_Occurred()) return nullptr;
    if (removed == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_pop(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    // The tuple size also serves as the has_index flag: 0 when no index was passed, 1 when one
    // was.
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) return nullptr;
    Py_ssize_t index = 0;
    if (!fn_conv_py_optional_to_ssize_t(args, &index) || fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status =
        list_host().pop(handle, static_cast<int32_t>(given), static_cast<int32_t>(index), &item);
    // Status 1 is tested before the generic status check so that an empty list gets its own
    // message.
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
        return nullptr;
    }
    // Any other failing status, including 2, raises with the pop-specific out-of-range message.
    if (fn_list_status_failed(status, "pop index out of range")) return nullptr;
    if (item == nullptr && !PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "pop index out of range");
    return item;
}

PyObject* wrpPye_bltp_ilist_clear(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    list_host().clear(handle);
    return none_unless_error();
}

PyObject* wrpPye_bltp_ilist_index_by(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    VariantArg arg{0, nullptr};
    Py_ssize_t start = 0;
    Py_ssize_t stop = 0;
    if (!PyArg_ParseTuple(args, "O&|nn:index", fn_conv_py_variant_to_clr_variant, &arg, &start, &stop)) {
        return nullptr;
    }
    if (fn_index_out_of_int32(start) || fn_index_out_of_int32(stop)) return nullptr;
    // The flags come from the argument count. For example, index(x, 2) has size 2, so start is
    // flagged as given and stop is not, and stop's default 0 is ignored.
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    const int32_t found = list_host().index_by(handle, given >= 2 ? 1 : 0, static_cast<int32_t>(start),
                                               given >= 3 ? 1 : 0, static_cast<int32_t>(stop), &arg);
    if (PyErr_Occurred()) return nullptr;
    if (found < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(found);
}

PyObject* wrpPye_bltp_ilist_count(PyObject* self, PyObject* item) {
    const int64_t count = ask_about<&PyHost_ph_IList::count_of>(self, item);
    if (count < 0 && PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(count);
}

int wrpPye_bltp_ilist_sq_contains(PyObject* self, PyObject* item) {
    const int64_t found = ask_about<&PyHost_ph_IList::sq_contains>(self, item);
    if (found < 0 && PyErr_Occurred()) return -1;
    // Any non-zero answer from the managed side counts as found.
    return found != 0 ? 1 : 0;
}

// The Python-visible contains method reuses the slot and turns its 1 or 0 into a bool.
PyObject* wrpPye_bltp_ilist_contains(PyObject* self, PyObject* item) {
    const int found = wrpPye_bltp_ilist_sq_contains(self, item);
    if (found < 0) return nullptr;
    return PyBool_FromLong(found);
}

PyObject* wrpPye_bltp_ilist_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    // The p format turns any truthy reverse into 1 or 0, and key stays None unless one is passed.
    static const char* keywords[] = {"key", "reverse", nullptr};
    PyObject* key = Py_None;
    int reverse = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op:sort", const_cast<char**>(keywords), &key, &reverse)) {
        return nullptr;
    }
    // Only the managed side's own ordering is available, so any key other than None is refused
    // before the list is touched.
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return nullptr;
    }
    list_host().sort(handle, reverse != 0 ? 1 : 0);
    return none_unless_error();
}

PyObject* wrpPye_bltp_ilist_reverse(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    list_host().reverse(handle);
    return none_unless_error();
}

PyObject* wrpPye_bltp_ilist_sq_repeat(PyObject* self, Py_ssize_t count) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    // Items are read unchecked, since every index taken comes from the length n read just before.
    PyIndexedItemSource items(self, wrpPye_bltp_ilist_sq_item_nocheck);
    return fn_list_repeat(items, n, count);
}

// copy is repetition with count 1, so it returns a new Python list holding the same items.
PyObject* wrpPye_bltp_ilist_copy(PyObject* self, PyObject*) { return wrpPye_bltp_ilist_sq_repeat(self, 1); }

PyObject* wrpPye_bltp_ilist_sq_concat(PyObject* self, PyObject* other) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyIndexedItemSource items(self, wrpPye_bltp_ilist_sq_item_nocheck);
    return fn_list_concat(items, n, other);
}

PyObject* wrpPye_bltp_ilist_sq_inplace_concat(PyObject* self, PyObject* other) {
    // += changes the managed list through extend, then returns self as a new reference, as an
    // in-place slot must.
    if (extend_with(self, other) < 0) return nullptr;
    return Py_NewRef(self);
}

PyObject* wrpPye_bltp_ilist_sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
    void* handle = fn_require_handle(self);
    // The count is range-checked before narrowing, and the managed side repeats the list in place.
    if (handle == nullptr || fn_count_out_of_int32(count)) return nullptr;
    list_host().sq_inplacerepeat(handle, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return nullptr;
    return Py_NewRef(self);
}
