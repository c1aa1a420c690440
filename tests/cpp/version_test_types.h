// Version objects for tests: the package's own, a sibling module's (its own
// static type with the same record), and static types that only look alike.
// make_version(...) and make_sibling_version(...) are put into __main__ so that
// Python code can build them.
#pragma once

#include <Python.h>

#include <cstdint>

#include "embedded_python.h"
#include "runtime/py_module_version.h"

namespace version_test {

inline void free_version(PyObject* o) {
    Py_XDECREF(reinterpret_cast<PyShVersionObject*>(o)->text);
    Py_TYPE(o)->tp_free(o);
}

// A static version type of that name and record size.
inline PyTypeObject version_type(const char* name, Py_ssize_t size) {
    return {
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
        .tp_name = name,
        .tp_basicsize = size,
        .tp_dealloc = free_version,
        .tp_flags = Py_TPFLAGS_DEFAULT,
    };
}

// A sibling module's version type: another type object, the same record.
inline PyTypeObject SiblingVersion_Type = version_type("ostrel.solenx._ModuleVersionType", sizeof(PyShVersionObject));

// The right name, a larger record.
struct LargerVersionObject {
    PyShVersionObject base;
    int64_t build;
};

inline PyTypeObject LargerVersion_Type = version_type("ostrel.other._ModuleVersionType", sizeof(LargerVersionObject));

// The right size, another name.
inline PyTypeObject OtherNamedVersion_Type = version_type("ostrel.other.ReleaseInfo", sizeof(PyShVersionObject));

// A new object of `type` with the version record filled in; null on error.
inline PyObject* new_foreign_version(PyTypeObject* type, int32_t major, int32_t minor, int32_t patch, int32_t sub,
                                     const char* text) {
    if (PyType_Ready(type) < 0) {
        return nullptr;
    }
    PyObject* text_object = PyUnicode_FromString(text);
    if (text_object == nullptr) {
        return nullptr;
    }
    PyObject* o = type->tp_alloc(type, 0);
    if (o == nullptr) {
        Py_DECREF(text_object);
        return nullptr;
    }
    auto* version = reinterpret_cast<PyShVersionObject*>(o);
    version->major = major;
    version->minor = minor;
    version->patch = patch;
    version->sub = sub;
    version->text = text_object;
    return o;
}

inline PyObject* make_version(PyObject*, PyObject* args) {
    int major = 0, minor = 0, patch = 0, sub = 0;
    const char* text = nullptr;
    if (!PyArg_ParseTuple(args, "iiii|z", &major, &minor, &patch, &sub, &text)) {
        return nullptr;
    }
    return PyShVersionAttr_Create(major, minor, patch, sub, text);
}

inline PyObject* make_sibling_version(PyObject*, PyObject* args) {
    int major = 0, minor = 0, patch = 0, sub = 0;
    const char* text = nullptr;
    if (!PyArg_ParseTuple(args, "iiiis", &major, &minor, &patch, &sub, &text)) {
        return nullptr;
    }
    return new_foreign_version(&SiblingVersion_Type, major, minor, patch, sub, text);
}

inline PyMethodDef make_version_def = {"make_version", make_version, METH_VARARGS, nullptr};
inline PyMethodDef make_sibling_version_def = {"make_sibling_version", make_sibling_version, METH_VARARGS, nullptr};

// Puts make_version and make_sibling_version into __main__.
inline bool expose_makers() {
    for (PyMethodDef* def : {&make_version_def, &make_sibling_version_def}) {
        pytest::Ref function(PyCFunction_New(def, nullptr));
        if (!function || PyDict_SetItemString(pytest::main_dict(), def->ml_name, function.get()) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace version_test
