#include "adapters/py_adapter_iter.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iter_host.h"
#include "objects/py_clr_object.h"

namespace {

constexpr int32_t kAdvanced = 0;
constexpr int32_t kEnded = 1;

}  // namespace

PyObject* wrpPye_bltp_iter_iter(PyObject* self) { return Py_NewRef(self); }

PyObject* wrpPye_bltp_iter_iternext(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObject* current = nullptr;
    const int32_t status = PyHost_ph_Iter::get_instance().move_next(handle, &current);
    if (status == kAdvanced) return current;
    Py_XDECREF(current);  // an out reference is ours whatever the status says
    if (status == kEnded) PyErr_SetNone(PyExc_StopIteration);
    return nullptr;
}

int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* arg) noexcept {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IterWrapper,
        wrpPye_uafn_iter_invalidate,
        [](VariantArg* source) { return PyHost_ph_Iter::get_instance().btp_IsAssignable(source); },
        "IEnumerator",
        [](PyObject* object) -> uint32_t { return PyIter_Check(object) ? 2 : 0; },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

PyMethodDef wrpPye_tymd_IterWrapper[] = {
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(iter),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_IterWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._IterWrapper",
    .tp_basicsize = sizeof(PyClrObject),
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_iter_iter,
    .tp_iternext = wrpPye_bltp_iter_iternext,
    .tp_methods = wrpPye_tymd_IterWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_iter_tp_new,
};
