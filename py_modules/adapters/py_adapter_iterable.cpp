#include "adapters/py_adapter_iterable.h"

#include "exchange_host.h"
#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iterable_host.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"

bool PyShlObject_HasIter(PyObject* object) {
    return Py_TYPE(object)->tp_iter != nullptr || PySequence_Check(object);
}

PyObject* wrpPye_bltp_iterable_iter(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObjectOutArg enumerator{nullptr, 0};
    if (PyHost_ph_Iterable::get_instance().get_enumerator(handle, &enumerator) < 0) {
        if (enumerator.handle != nullptr) {
            ExchangeHost::get_instance().free_instance(enumerator.handle);
        }
        return nullptr;
    }
    // None for no enumerator: the interpreter then reports that __iter__
    // returned a non-iterator.
    return fn_conv_clr_ifcimpl_to_py_ifcimpl(enumerator, &wrpPye_tyds_IterWrapper);
}

int wrpPye_conv_py_to_clr_iterable(PyObject* object, VariantArg* arg) noexcept {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IterableWrapper,
        wrpPye_uafn_iterable_invalidate,
        [](VariantArg* source) { return PyHost_ph_Iterable::get_instance().btp_IsAssignable(source); },
        "IEnumerable",
        [](PyObject* object) -> uint32_t { return PyShlObject_HasIter(object) ? 2 : 0; },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

PyMethodDef wrpPye_tymd_IterableWrapper[] = {
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(iterable),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_IterableWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._IterableWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iterable_iter,
    .tp_methods = wrpPye_tymd_IterableWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_iterable_tp_new,
};
