/*
 * Implements the cast result as a garbage-collected object holding a code and an optional owned
 * value; since that value can refer back to the result, traverse and clear let the collector break
 * cycles. cast_result_new tracks each object only once its fields are set, the value reads back as
 * None when absent, and truth follows the code.
 */
#include "cast_result.h"

namespace {

CastResultObject* as_result(PyObject* self) { return reinterpret_cast<CastResultObject*>(self); }

int result_traverse(PyObject* self, visitproc visit, void* arg) {
    Py_VISIT(as_result(self)->value);
    return 0;
}

int result_clear(PyObject* self) {
    Py_CLEAR(as_result(self)->value);
    return 0;
}

void result_dealloc(PyObject* self) {
    // Untracked before clearing so the collector never visits an object being freed.
    PyObject_GC_UnTrack(self);
    result_clear(self);
    Py_TYPE(self)->tp_free(self);
}

PyObject* value_or_none(const CastResultObject* result) {
    // Returns a new reference in both cases, which result_repr releases after formatting.
    return Py_NewRef(result->value != nullptr ? result->value : Py_None);
}

PyObject* result_repr(PyObject* self) {
    const CastResultObject* result = as_result(self);
    PyObject* value = value_or_none(result);
    PyObject* text = PyUnicode_FromFormat("CastResult(code=%d, value=%R)", static_cast<int>(result->code), value);
    Py_DECREF(value);
    return text;
}

// Truth depends on the code alone: code 0, a cast that is not possible, is falsy even when a value
// is present.
int result_bool(PyObject* self) { return as_result(self)->code != 0 ? 1 : 0; }

PyObject* get_code(PyObject* self, void*) { return PyLong_FromLong(as_result(self)->code); }
PyObject* get_value(PyObject* self, void*) { return value_or_none(as_result(self)); }

PyGetSetDef result_getset[] = {
    {"code", get_code, nullptr, "the cast code; 0 when the cast is not possible", nullptr},
    {"value", get_value, nullptr, "the value the cast produced, or None", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyNumberMethods result_number = {
    .nb_bool = result_bool,
};

}  // namespace

PyTypeObject CastResult_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.ulvasa.CastResult",
    .tp_basicsize = sizeof(CastResultObject),
    .tp_dealloc = result_dealloc,
    .tp_repr = result_repr,
    .tp_as_number = &result_number,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "Outcome of a managed cast: its code and the resulting value.",
    .tp_traverse = result_traverse,
    .tp_clear = result_clear,
    .tp_getset = result_getset,
};

PyObject* cast_result_new(int32_t code, PyObject* value) {
    auto* result = PyObject_GC_New(CastResultObject, &CastResult_Type);
    if (result == nullptr) return nullptr;
    result->code = code;
    // Py_XNewRef accepts NULL, so "no value" stays NULL rather than becoming None.
    result->value = Py_XNewRef(value);
    // Tracked only after value is set, so traversal never meets an uninitialised field.
    PyObject_GC_Track(result);
    return reinterpret_cast<PyObject*>(result);
}
