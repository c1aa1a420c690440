// _probe.link_cast_siblings(): links the sibling stand-ins' cast-result
// factory and reflection converters into this process, as the package's
// import does, so that the cast statics of the adapter types can run.
#include <Python.h>

#include <string>

#include "runtime/py_dependency_import.h"
#include "runtime/py_errors.h"
#include "siblings/py_sibling_links.h"
#include "probe_module.h"

namespace {

// The built package folder lies beside the assembly folder of the layout.
std::string python_root() {
    std::string root = OSTREL_TEST_ASSEMBLY_ROOT;
    const std::string::size_type slash = root.find_last_of('/');
    return root.substr(0, slash + 1) + "python";
}

bool put_python_root_on_path() {
    PyObject* path = PySys_GetObject("path");  // borrowed
    PyObject* root = PyUnicode_FromString(python_root().c_str());
    if (path == nullptr || root == nullptr) {
        Py_XDECREF(root);
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "sys.path is missing");
        return false;
    }
    const int present = PySequence_Contains(path, root);
    const bool done = present == 1 || (present == 0 && PyList_Insert(path, 0, root) == 0);
    Py_DECREF(root);
    return done;
}

bool link_cast_result_factory() {
    PyObject* ulvasa = PyShImport_ImportRefModule("ostrel.pagora", "ostrel.ulvasa", 24, 5, 3, 0);
    if (ulvasa == nullptr) return false;
    Py_DECREF(ulvasa);
    auto* table = static_cast<void**>(PyCapsule_Import("ostrel.ulvasa._C_APIF", 0));
    if (table == nullptr) return false;
    PyShCastOpResult_New = reinterpret_cast<PyShCastOpResultNewFn>(table[capsule_entry::kCastResultNew]);
    return true;
}

PyObject* link_cast_siblings(PyObject*, PyObject*) {
    if (PyShCastOpResult_New != nullptr) Py_RETURN_NONE;
    if (!put_python_root_on_path() || !link_cast_result_factory()) return nullptr;
    if (wrpPyl_ciap_148E3D00_pagora() < 0) return nullptr;
    Py_RETURN_NONE;
}

const ProbeFunctions functions({
    {"link_cast_siblings", link_cast_siblings, METH_NOARGS, nullptr},
});

}  // namespace
