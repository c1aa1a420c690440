#include "modules/py_wrpgen_module.h"

#include "adapters/py_adapter_array.h"
#include "adapters/py_adapter_arrlist.h"
#include "adapters/py_adapter_colbase.h"
#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_rocolbase.h"
#include "adapters/py_adapter_stream.h"
#include "convert/py_buffer_view.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"
#include "modules/py_module_builder.h"
#include "objects/py_type_markers.h"
#include "modules/pygn_generic_wrappers.h"

namespace {

PyModuleDef common_wrappers_module = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

PyModuleDef interop_wrappers_module = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen._interop", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// One type of _interop: its name there, the adapter types it stands for as
// an argument and as a result (its interface set), and whether it wraps a
// managed object.
struct InteropType {
    PyTypeObject* type;
    const char* name;
    std::size_t interface_count;
    PyTypeObject* interfaces[3];
    bool wraps_managed_object;
};

// In the order in which the module adds them.
const InteropType kInteropTypes[] = {
    {&wrpPye_tyds_IDisposableWrapper, "_IDisposableWrapper", 0, {}, true},
    {&wrpPye_tyds_IterWrapper, "_IterWrapper", 0, {}, true},
    {&wrpPye_tyds_IterableWrapper, "_IterableWrapper", 0, {}, true},
    {&wrpPye_tyds_IColWrapper, "_IColWrapper", 1, {&wrpPye_tyds_IterableWrapper}, true},
    {&wrpPye_tyds_IListWrapper, "_IListWrapper", 2, {&wrpPye_tyds_IterableWrapper, &wrpPye_tyds_IColWrapper}, true},
    {&wrpPye_tyds_RoColBaseWrapper, "_RoColBaseWrapper", 2,
     {&wrpPye_tyds_IterableWrapper, &wrpPye_tyds_IColWrapper}, true},
    {&wrpPye_tyds_ColBaseWrapper, "_ColBaseWrapper", 3,
     {&wrpPye_tyds_IterableWrapper, &wrpPye_tyds_IColWrapper, &wrpPye_tyds_IListWrapper}, true},
    {&wrpPye_tyds_ArrayWrapper, "_ArrayWrapper", 3,
     {&wrpPye_tyds_IterableWrapper, &wrpPye_tyds_IColWrapper, &wrpPye_tyds_IListWrapper}, true},
    {&wrpPye_tyds_ArrListWrapper, "_ArrListWrapper", 3,
     {&wrpPye_tyds_IterableWrapper, &wrpPye_tyds_IColWrapper, &wrpPye_tyds_IListWrapper}, true},
    {&wrpPye_tyds_ShlBufferView, "_ShlBufferView", 0, {}, false},
    {&wrpPye_tyds_StreamWrapper, "_StreamWrapper", 1, {&wrpPye_tyds_IDisposableWrapper}, true},
};

// Reports the type's failure with the code; always false.
bool type_failed(int code, const PyTypeObject* type) {
    PyShlErr_TypeInitializationInternalError(code, type->tp_name);
    return false;
}

// Readies the type, writes its markers and adds it to the module.
bool add_interop_type(PyObject* module, const InteropType& entry) {
    if (PyType_Ready(entry.type) < 0) return type_failed(import_code::kReadyType, entry.type);
    if (entry.wraps_managed_object &&
        !fn_mark_wrapper_type(entry.type, false, entry.interfaces, entry.interface_count)) {
        return false;
    }
    return PyShModule_AddType(module, entry.type, entry.name) == 0;
}

}  // namespace

PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers() {
    PyRef interop(fn_create_module(&interop_wrappers_module));
    if (!interop) return nullptr;
    for (const InteropType& entry : kInteropTypes) {
        if (!add_interop_type(interop.get(), entry)) return nullptr;
    }
    return interop.release();
}

PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* root) {
    PyObject* wrpgen = fn_create_module(&common_wrappers_module);
    if (wrpgen == nullptr) return nullptr;
    // The root owns _wrpgen from here on, also when a child fails below: the
    // failed import discards it with the root.
    if (fn_add_child_module(root, wrpgen) < 0) return nullptr;

    PyObject* interop = wrpPye_mlit_FFFFFFFF_interop_wrappers();
    if (interop == nullptr || fn_add_child_module(wrpgen, interop) < 0) return nullptr;
    PyObject* generic = wrpPygn_mlit_FFFFFFFF_generic_wrappers();
    if (generic == nullptr || fn_add_child_module(wrpgen, generic) < 0) return nullptr;
    return wrpgen;
}
