/*
 * Refuses a wrapper that holds no managed object, keeping any error the handle check already set.
 */
#include "generic/pygn_arg_converters.h"

namespace pygn_arg {

int refuse_empty_wrapper(PyObject* object) {
    fn_require_handle(object);
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "the wrapper holds no managed object");
    return 0;
}

}  // namespace pygn_arg
