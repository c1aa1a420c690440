// The reading operations and the type object of _ArrListWrapper; the
// operations that add and remove elements are in py_adapter_arrlist_updates.cpp.
#include "adapters/py_adapter_arrlist.h"

#include "adapters/py_adapter_array_ops.h"
#include "adapters/py_adapter_arrlist_host.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"

namespace {

using Ops = PyArrayOps<PyHost_ph_ArrList>;

}  // namespace

Py_ssize_t wrpPye_bltp_arrlist_sq_length(PyObject* self) { return Ops::sq_length(self); }
PyObject* wrpPye_bltp_arrlist_length(PyObject* self, void* closure) { return Ops::length_property(self, closure); }
PyObject* wrpPye_bltp_arrlist_sq_item(PyObject* self, Py_ssize_t index) { return Ops::sq_item(self, index); }
PyObject* wrpPye_bltp_arrlist_mp_subscript(PyObject* self, PyObject* key) { return Ops::mp_subscript(self, key); }
PyObject* wrpPye_bltp_arrlist_sq_concat(PyObject* self, PyObject* other) { return Ops::sq_concat(self, other); }
PyObject* wrpPye_bltp_arrlist_sq_repeat(PyObject* self, Py_ssize_t count) { return Ops::sq_repeat(self, count); }
PyObject* wrpPye_bltp_arrlist_copy(PyObject* self, PyObject* unused) { return Ops::copy(self, unused); }
int wrpPye_bltp_arrlist_sq_contains(PyObject* self, PyObject* value) { return Ops::sq_contains(self, value); }
PyObject* wrpPye_bltp_arrlist_contains(PyObject* self, PyObject* value) { return Ops::contains(self, value); }
PyObject* wrpPye_bltp_arrlist_count(PyObject* self, PyObject* value) { return Ops::count(self, value); }
PyObject* wrpPye_bltp_arrlist_index(PyObject* self, PyObject* args) { return Ops::index(self, args); }
PyObject* wrpPye_bltp_arrlist_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return Ops::sort(self, args, kwargs);
}
PyObject* wrpPye_bltp_arrlist_reverse(PyObject* self, PyObject* unused) { return Ops::reverse(self, unused); }

namespace {

PySequenceMethods wrpPye_tysd_ArrListWrapper = {
    .sq_length = wrpPye_bltp_arrlist_sq_length,
    .sq_concat = wrpPye_bltp_arrlist_sq_concat,
    .sq_repeat = wrpPye_bltp_arrlist_sq_repeat,
    .sq_item = wrpPye_bltp_arrlist_sq_item,
    .sq_ass_item = wrpPye_bltp_arrlist_sq_ssitem,
    .sq_contains = wrpPye_bltp_arrlist_sq_contains,
    .sq_inplace_concat = wrpPye_bltp_arrlist_sq_inplace_concat,
    .sq_inplace_repeat = wrpPye_bltp_arrlist_sq_inplace_repeat,
};

PyMappingMethods wrpPye_tygd_ArrListWrapper = {
    .mp_length = wrpPye_bltp_arrlist_sq_length,
    .mp_subscript = wrpPye_bltp_arrlist_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_arrlist_mp_ssubscript,
};

PyMethodDef wrpPye_tymd_ArrListWrapper[] = {
    {"extend", wrpPye_bltp_arrlist_extend, METH_O, nullptr},
    {"append", wrpPye_bltp_arrlist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_arrlist_insert, METH_VARARGS, nullptr},
    {"remove", wrpPye_bltp_arrlist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_arrlist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_arrlist_clear, METH_NOARGS, nullptr},
    {"index", wrpPye_bltp_arrlist_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_arrlist_count, METH_O, nullptr},
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wrpPye_bltp_arrlist_sort)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_arrlist_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_arrlist_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_arrlist_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(arrlist),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef wrpPye_typd_ArrListWrapper[] = {
    {"length", wrpPye_bltp_arrlist_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrListWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._ArrListWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_ArrListWrapper,
    .tp_as_mapping = &wrpPye_tygd_ArrListWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_ArrListWrapper,
    .tp_getset = wrpPye_typd_ArrListWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_alloc = PyType_GenericAlloc,
    .tp_new = wrpPye_tpsb_arrlist_tp_new,
};
