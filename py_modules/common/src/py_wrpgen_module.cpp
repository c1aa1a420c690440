/*
 * Creates the _wrpgen package module under the root, along with its _interop and generic child
 * modules.
 */
#include "py_wrpgen_module.h"

#include "py_errors.h"
#include "py_module_builder.h"
#include "pygn_generic_wrappers.h"

namespace {

// Both definitions have no methods or slots, and m_size is -1.
PyModuleDef wrpPye_mlds_FFFFFF_common_wrappers = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

PyModuleDef wrpPye_mlds_FFFFFF_interop_wrappers = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen._interop", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

// The interop module is created empty here.
PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers() { return fn_create_module(&wrpPye_mlds_FFFFFF_interop_wrappers); }

PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* root) {
    PyObject* wrpgen = fn_create_module(&wrpPye_mlds_FFFFFF_common_wrappers);
    if (wrpgen == nullptr) return nullptr;
    // The root holds _wrpgen from here on, also when a child fails below.
    if (fn_add_child_module(root, wrpgen) < 0) return nullptr;

    PyObject* interop = wrpPye_mlit_FFFFFFFF_interop_wrappers();
    // When a child fails, null is returned, while the modules already attached stay with their
    // parents.
    if (interop == nullptr || fn_add_child_module(wrpgen, interop) < 0) return nullptr;
    PyObject* generic = wrpPygn_mlit_FFFFFFFF_generic_wrappers();
    if (generic == nullptr || fn_add_child_module(wrpgen, generic) < 0) return nullptr;
    return wrpgen;
}
