// The type object of _IColWrapper, its creation slot, argument converter and
// cast statics.
#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"

// Creation slot; wrpPye_uafn_icol_invalidate runs through fn_adapter_tp_new before an instance is
// made.
PyObject* wrpPye_tpsb_icol_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_icol_invalidate>(type, args, kwargs);
}

int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* arg) {
    // The converter's description is built once. It holds the wrapper type accepted directly, the
    // validity check, assignability through the host's btp_IsAssignable on the variant record, the
    // name "List" for the error text, and a matcher for plain Python objects.
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IColWrapper,
        wrpPye_uafn_icol_invalidate,
        [](VariantArg* source) { return PyHost_ph_ICol::get_instance().btp_IsAssignable(source); },
        "List",
        [](PyObject* object) -> uint32_t {
            // An object with both a length and an iterator is kind 2. Anything else is 0, for
            // example an iterable that has no length.
            return PyShlObject_HasLength(object) && PyShlObject_HasIter(object) ? 2 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

using IColCasts = PyAdapterCasts<PyHost_ph_ICol, &wrpPye_tyds_IColWrapper, wrpPye_uafn_icol_invalidate,
                                 PyAdapterFamily::Interface>;

// Count, copy, contains and get_type, in the same order as WRPPYE_ICOL_METHOD_ROWS, then the cast
// methods and the terminating null row.
PyMethodDef wrpPye_tymd_IColWrapper[] = {
    {"count", wrpPye_bltp_icol_count, METH_O, nullptr},
    {"copy", wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_icol_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(icol),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyGetSetDef wrpPye_typd_IColWrapper[] = {
    {"length", wrpPye_bltp_icol_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// There is no sq_item or sq_ass_item, so the wrapper supports len, +, * and in but no indexing.
PySequenceMethods wrpPye_tysd_IColWrapper = {
    .sq_length = wrpPye_bltp_icol_sq_length,
    .sq_concat = wrpPye_bltp_icol_sq_concat,
    .sq_repeat = wrpPye_bltp_icol_sq_repeat,
    .sq_contains = wrpPye_bltp_icol_sq_contains,
};

// Defines the icol cast statics from IColCasts, which runs wrpPye_uafn_icol_invalidate first.
WRPPYE_DEFINE_ADAPTER_CASTS(icol, IColCasts)

PyTypeObject wrpPye_tyds_IColWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._IColWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_as_sequence = &wrpPye_tysd_IColWrapper,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_IColWrapper,
    .tp_getset = wrpPye_typd_IColWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_icol_tp_new,
};
