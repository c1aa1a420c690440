// The type object of _IListWrapper, its creation slot, argument converter,
// wrapper writers and cast statics.
#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"

// Creation goes through the shared adapter constructor, which takes the list invalidate check as a
// template argument.
PyObject* wrpPye_tpsb_ilist_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_ilist_invalidate>(type, args, kwargs);
}

int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* arg) {
    // Built once. The fields, in order, are the wrapper type, the validity check, the
    // assignability test, the name used in the TypeError message, and a classifier for foreign
    // Python objects.
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IListWrapper,
        wrpPye_uafn_ilist_invalidate,
        [](VariantArg* source) { return PyHost_ph_IList::get_instance().btp_IsAssignable(source); },
        "List",
        [](PyObject* object) -> uint32_t {
            // Kind 2 is a Python list or list subclass, kind 3 is another sized sequence, and 0 is
            // anything else.
            if (PyList_Check(object)) return 2;
            return fn_is_sized_sequence(object) ? 3 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type) noexcept {
    // A null handle gives None, returned as a new reference by Py_RETURN_NONE.
    if (handle == nullptr) Py_RETURN_NONE;
    return fn_new_adapter_instance(type, handle);
}

extern "C" PyObject* fn_clbk_olist_write_clr_ilist(void* handle) noexcept {
    // The list writer is the generic constructor fixed to the _IListWrapper type.
    return fn_py_clr_type_generic_new(handle, &wrpPye_tyds_IListWrapper);
}

namespace {

using IListCasts = PyAdapterCasts<PyHost_ph_IList, &wrpPye_tyds_IListWrapper, wrpPye_uafn_ilist_invalidate,
                                  PyAdapterFamily::Interface>;

// The rows repeat WRPPYE_ILIST_METHOD_ROWS in the same order, followed by the cast rows and the
// sentinel. sort takes three arguments, so it is cast through a plain function pointer to
// PyCFunction, and METH_KEYWORDS makes Python call it with kwargs.
PyMethodDef wrpPye_tymd_IListWrapper[] = {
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
    WRPPYE_ADAPTER_CAST_METHODS(ilist),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// The length slot is the collection adapter's, and the remaining slots are the list adapter's own.
PySequenceMethods wrpPye_tysd_IListWrapper = {
    .sq_length = wrpPye_bltp_icol_sq_length,
    .sq_concat = wrpPye_bltp_ilist_sq_concat,
    .sq_repeat = wrpPye_bltp_ilist_sq_repeat,
    .sq_item = wrpPye_bltp_ilist_sq_item,
    .sq_ass_item = wrpPye_bltp_ilist_sq_ssitem,
    .sq_contains = wrpPye_bltp_ilist_sq_contains,
    .sq_inplace_concat = wrpPye_bltp_ilist_sq_inplace_concat,
    .sq_inplace_repeat = wrpPye_bltp_ilist_sq_inplace_repeat,
};

// The mapping slots report the same length and send subscripts, which may be slices, to the list's
// own handlers.
PyMappingMethods wrpPye_tygd_IListWrapper = {
    .mp_length = wrpPye_bltp_icol_sq_length,
    .mp_subscript = wrpPye_bltp_ilist_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_ilist_mp_ssubscript,
};

// Expands with the IListCasts helper under the ilist prefix, the same prefix used by the cast rows
// in the method table.
WRPPYE_DEFINE_ADAPTER_CASTS(ilist, IListCasts)

PyTypeObject wrpPye_tyds_IListWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._IListWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_IListWrapper,
    .tp_as_mapping = &wrpPye_tygd_IListWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_IListWrapper,
    .tp_getset = wrpPye_typd_IColWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_ilist_tp_new,
};
