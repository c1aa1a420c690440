// The operations of the collection adapter: length, membership, count, and
// the new Python lists of concatenation, repetition and copy, which enumerate
// the collection.
#include "adapters/py_adapter_icol.h"

#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"

namespace {

// Asks the collection host for an item count: the count, or -1 with the error set.
Py_ssize_t managed_length(void* handle) {
    const int32_t length = PyHost_ph_ICol::get_instance().sq_length(handle);
    if (length >= 0) return length;
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "the collection reported a negative length");
    return -1;
}

// "SqContains" or "CountOf" with one converted item: the result, or -1 with the error set.
template <int32_t (PyHost_ph_ICol::*Entry)(void*, VariantArg*) const>
int64_t ask_about(PyObject* self, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    const int32_t answer = (PyHost_ph_ICol::get_instance().*Entry)(handle, &arg);
    if (PyErr_Occurred()) return -1;
    return answer;
}

}  // namespace

Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    return managed_length(handle);
}

PyObject* wrpPye_bltp_icol_length(PyObject* self, void*) {
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return nullptr;
    return PyLong_FromSsize_t(length);
}

int wrpPye_bltp_icol_sq_contains(PyObject* self, PyObject* item) {
    const int64_t found = ask_about<&PyHost_ph_ICol::sq_contains>(self, item);
    if (found < 0 && PyErr_Occurred()) return -1;
    return found != 0 ? 1 : 0;
}

PyObject* wrpPye_bltp_icol_contains(PyObject* self, PyObject* item) {
    const int found = wrpPye_bltp_icol_sq_contains(self, item);
    if (found < 0) return nullptr;
    return PyBool_FromLong(found);
}

PyObject* wrpPye_bltp_icol_count(PyObject* self, PyObject* item) {
    const int64_t count = ask_about<&PyHost_ph_ICol::count_of>(self, item);
    if (count < 0 && PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(count);
}

PyObject* wrpPye_bltp_icol_sq_repeat(PyObject* self, Py_ssize_t count) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyEnumeratedItemSource items(self);
    return fn_list_repeat(items, n, count);
}

PyObject* wrpPye_bltp_icol_copy(PyObject* self, PyObject*) { return wrpPye_bltp_icol_sq_repeat(self, 1); }

PyObject* wrpPye_bltp_icol_sq_concat(PyObject* self, PyObject* other) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyEnumeratedItemSource items(self);
    return fn_list_concat(items, n, other);
}
