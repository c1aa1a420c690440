/*
 * Creates the internal module ostrel.pagora._wrpgen._generic, which has no methods, from a static
 * definition with m_size -1.
 */
#include "pygn_generic_wrappers.h"

#include "py_module_builder.h"

namespace {

PyModuleDef wrpPygn_mlds_FFFFFF_generic_wrappers = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen._generic", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers() { return fn_create_module(&wrpPygn_mlds_FFFFFF_generic_wrappers); }
