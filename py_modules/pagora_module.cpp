// The import entry point of ostrel.pagora.
#include <Python.h>

#include <exception>

#include "clr_host_start.h"
#include "py_errors.h"
#include "py_interned_ids.h"

namespace {

constexpr const char* kPackageName = "ostrel.pagora";
constexpr const char* kInteropAssembly = "WrpInterop.Ostrel.Pagora";
constexpr int kRuntimeHostStepCode = -1007;

PyModuleDef root_module_def = {
    PyModuleDef_HEAD_INIT, kPackageName, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Runs the host start-up; a native failure of the host loader becomes a
// RuntimeError with its text, so the import ends in an orderly way.
int start_clr_host() {
    try {
        return initialize_clr_host("", kInteropAssembly, false, "ostrel", "pagora");
    } catch (const std::exception& failure) {
        PyErr_SetString(PyExc_RuntimeError, failure.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown native failure while starting the .NET host");
    }
    return -1;
}

}  // namespace

PyMODINIT_FUNC PyInit_pagora() {
    if (fn_intern_identifiers() < 0) return nullptr;
    if (start_clr_host() < 0) {
        PyShlErr_ModulePyInitError(kPackageName, kRuntimeHostStepCode);
        return nullptr;
    }
    return PyModule_Create(&root_module_def);
}
