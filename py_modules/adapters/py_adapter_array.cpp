// The Python operations and the type object of _ArrayWrapper.
#include "adapters/py_adapter_array.h"

#include "adapters/py_adapter_array_host.h"
#include "adapters/py_adapter_array_ops.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"

namespace {

using Ops = PyArrayOps<PyHost_ph_Array>;

int refuse_removal() {
    PyErr_SetString(PyExc_ValueError, "elements removing not supported");
    return -1;
}

}  // namespace

Py_ssize_t wrpPye_bltp_array_sq_length(PyObject* self) { return Ops::sq_length(self); }
PyObject* wrpPye_bltp_array_length(PyObject* self, void* closure) { return Ops::length_property(self, closure); }
PyObject* wrpPye_bltp_array_sq_item(PyObject* self, Py_ssize_t index) { return Ops::sq_item(self, index); }
PyObject* wrpPye_bltp_array_mp_subscript(PyObject* self, PyObject* key) { return Ops::mp_subscript(self, key); }
PyObject* wrpPye_bltp_array_sq_concat(PyObject* self, PyObject* other) { return Ops::sq_concat(self, other); }
PyObject* wrpPye_bltp_array_sq_repeat(PyObject* self, Py_ssize_t count) { return Ops::sq_repeat(self, count); }
PyObject* wrpPye_bltp_array_copy(PyObject* self, PyObject* unused) { return Ops::copy(self, unused); }
int wrpPye_bltp_array_sq_contains(PyObject* self, PyObject* value) { return Ops::sq_contains(self, value); }
PyObject* wrpPye_bltp_array_contains(PyObject* self, PyObject* value) { return Ops::contains(self, value); }
PyObject* wrpPye_bltp_array_count(PyObject* self, PyObject* value) { return Ops::count(self, value); }
PyObject* wrpPye_bltp_array_index(PyObject* self, PyObject* args) { return Ops::index(self, args); }
PyObject* wrpPye_bltp_array_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return Ops::sort(self, args, kwargs);
}
PyObject* wrpPye_bltp_array_reverse(PyObject* self, PyObject* unused) { return Ops::reverse(self, unused); }

// An array never loses elements: a deletion is refused before anything else.
int wrpPye_bltp_array_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    if (value == nullptr) return refuse_removal();
    void* handle = fn_require_handle(self);
    return handle == nullptr ? -1 : Ops::set_item(handle, index, value);
}

int wrpPye_bltp_array_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const Py_ssize_t count = Ops::length(handle);
    if (count < 0) return -1;
    const PySubscript subscript = fn_read_subscript(key, count);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return wrpPye_bltp_array_sq_ssitem(self, subscript.index, value);
        case PySubscriptKind::Slice:
            if (value == nullptr) return refuse_removal();
            return Ops::assign_slice(self, subscript.slice, value);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}

namespace {

PySequenceMethods wrpPye_tysd_ArrayWrapper = {
    .sq_length = wrpPye_bltp_array_sq_length,
    .sq_concat = wrpPye_bltp_array_sq_concat,
    .sq_repeat = wrpPye_bltp_array_sq_repeat,
    .sq_item = wrpPye_bltp_array_sq_item,
    .sq_ass_item = wrpPye_bltp_array_sq_ssitem,
    .sq_contains = wrpPye_bltp_array_sq_contains,
};

PyMappingMethods wrpPye_tygd_ArrayWrapper = {
    .mp_length = wrpPye_bltp_array_sq_length,
    .mp_subscript = wrpPye_bltp_array_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_array_mp_ssubscript,
};

PyMethodDef wrpPye_tymd_ArrayWrapper[] = {
    {"index", wrpPye_bltp_array_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_array_count, METH_O, nullptr},
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wrpPye_bltp_array_sort)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_array_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_array_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_array_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(array),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef wrpPye_typd_ArrayWrapper[] = {
    {"length", wrpPye_bltp_array_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrayWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._ArrayWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_ArrayWrapper,
    .tp_as_mapping = &wrpPye_tygd_ArrayWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_ArrayWrapper,
    .tp_getset = wrpPye_typd_ArrayWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_alloc = PyType_GenericAlloc,
    .tp_new = wrpPye_tpsb_array_tp_new,
};
