#include "modules/pygn_generic_wrappers.h"

#include "modules/pygn_module_builder.h"

namespace {

PyModuleDef wrpPygn_mlds_FFFFFFFF_generic_wrappers = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora._wrpgen._generic", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

// Stands in for the generated builder (a strong definition) when it is not linked.
[[gnu::weak]] PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers() {
    return fn_pygn_build_module(&wrpPygn_mlds_FFFFFFFF_generic_wrappers, nullptr, 0);
}
