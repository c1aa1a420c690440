#include "generic/pygn_elements.h"

namespace {

// The PointF functions come from ostrel.solenx at start-up; before that no
// PointF can cross.
bool pointf_converters_loaded() {
    if (wrpPyl_convcaps_py_to_clr_EDE1485C_PointF != nullptr && wrpPyl_convcaps_clr_to_py_EDE1485C_PointF != nullptr) {
        return true;
    }
    PyErr_SetString(PyExc_RuntimeError, "the PointF converters of ostrel.solenx are not loaded");
    return false;
}

}  // namespace

PyObject* fn_pygn_pointf_to_python(ShlPointFObject& out) {
    if (!pointf_converters_loaded()) return nullptr;
    return wrpPyl_convcaps_clr_to_py_EDE1485C_PointF(&out);
}

int fn_pygn_pointf_to_clr(PyObject* value, ShlPointFObject* out) {
    if (!pointf_converters_loaded()) return 0;
    return wrpPyl_convcaps_py_to_clr_EDE1485C_PointF(value, out);
}
