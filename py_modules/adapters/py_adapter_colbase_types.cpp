// The type objects of _ColBaseWrapper and _RoColBaseWrapper: the list and
// collection adapters' slot tables and methods, with cast statics of their own.
#include "adapters/py_adapter_colbase.h"
#include "adapters/py_adapter_rocolbase.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"

namespace {

using ColBaseCasts = PyAdapterCasts<PyHost_ph_ColBase, &wrpPye_tyds_ColBaseWrapper, wrpPye_uafn_colbase_invalidate,
                                    PyAdapterFamily::Class>;
using RoColBaseCasts = PyAdapterCasts<PyHost_ph_RoColBase, &wrpPye_tyds_RoColBaseWrapper,
                                      wrpPye_uafn_rocolbase_invalidate, PyAdapterFamily::Class>;

// The method table of _ColBaseWrapper gives it the Python list methods, each served by the list
// adapter's function, followed by get_type and the colbase cast methods. It ends with the all-null
// row that CPython reads as the end of the table. sort is the only row that takes keyword
// arguments, so its three-parameter function is cast through a plain function pointer to
// PyCFunction, and METH_KEYWORDS tells CPython to pass the keyword dict.
PyMethodDef wrpPye_tymd_ColBaseWrapper[] = {
    {"append", wrpPye_bltp_ilist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_ilist_insert, METH_VARARGS, nullptr},
    {"extend", wrpPye_bltp_ilist_extend, METH_O, nullptr},
    {"remove", wrpPye_bltp_ilist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_ilist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_ilist_clear, METH_NOARGS, nullptr},
    {"index", wrpPye_bltp_ilist_index_by, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_ilist_count, METH_O, nullptr},
    {"contains", wrpPye_bltp_ilist_contains, METH_O, nullptr},
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wrpPye_bltp_ilist_sort)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_ilist_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_ilist_copy, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(colbase),
    {nullptr, nullptr, 0, nullptr},
};

// The read-only base has only the collection adapter's count, copy and contains, plus get_type and
// its casts. It has no method that changes the collection.
PyMethodDef wrpPye_tymd_RoColBaseWrapper[] = {
    {"count", wrpPye_bltp_icol_count, METH_O, nullptr},
    {"copy", wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_icol_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(rocolbase),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Defines the cast statics of both names from the aliases above. Each alias ties together a host,
// the type object that the casts produce, the invalidate check run before them, and the class
// family.
WRPPYE_DEFINE_ADAPTER_CASTS(colbase, ColBaseCasts)
WRPPYE_DEFINE_ADAPTER_CASTS(rocolbase, RoColBaseCasts)

PyTypeObject wrpPye_tyds_ColBaseWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._ColBaseWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_IListWrapper,
    .tp_as_mapping = &wrpPye_tygd_IListWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_ColBaseWrapper,
    .tp_getset = wrpPye_typd_IColWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_colbase_tp_new,
};

// Both types use PyClrObject as their layout and share its dealloc, hash, rich compare and
// iteration. _ColBaseWrapper takes the list adapter's sequence and mapping tables, so indexing,
// slicing and item assignment reach the list functions. This one takes only the collection's
// sequence table and no mapping table, so it supports len, in, + and * but not subscripts. Both
// types take the collection's `length` property.
PyTypeObject wrpPye_tyds_RoColBaseWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._RoColBaseWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_IColWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_RoColBaseWrapper,
    .tp_getset = wrpPye_typd_IColWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_rocolbase_tp_new,
};
