// The root module builder. The wrapped API types join it as they are declared.
#include "py_root_module.h"

#include "py_descriptors.h"
#include "py_module_builder.h"
#include "py_pyinstaller_hook.h"
#include "py_type_markers.h"

namespace {

// Declared ahead so that the method table below can refer to it before its definition.
PyObject* wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs(PyObject* module, PyObject*);

PyMethodDef wrpPy_mlmd_148E3D00_pagora[] = {
    {"get_pyinstaller_hook_dirs", wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs, METH_NOARGS,
     "Function required by PyInstaller. Returns paths to module\n"
     "PyInstaller hooks. Not intended to be called explicitly.\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

// An m_size of -1 declares, per the C API, a module with global state that cannot be
// re-initialized in sub-interpreters.
PyModuleDef wrpPy_mlds_148E3D00_pagora = {
    PyModuleDef_HEAD_INIT, "ostrel.pagora", nullptr, -1, wrpPy_mlmd_148E3D00_pagora,
    nullptr,               nullptr,         nullptr, nullptr,
};

// The folder names of this package and its siblings, whose hook folders are listed.
const char* const kHookPackages[] = {"pagora", "solenx", "morvel", "dravik", "ulvasa", "kembro"};

PyObject* wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs(PyObject*, PyObject*) {
    // The count 6 matches the entries of kHookPackages; the hook folders are looked up under
    // "__pyinstaller".
    return fn_get_pyinstaller_hook_dirs(&wrpPy_mlds_148E3D00_pagora, kHookPackages, 6, "__pyinstaller");
}

}  // namespace

PyObject* wrpPy_mlit_148E3D00_pagora() {
    PyObject* root = fn_create_module(&wrpPy_mlds_148E3D00_pagora);
    if (root == nullptr) return nullptr;
    // The || chain stops at the first failing step, and the partly built module is then released.
    if (PyShModule_AddType(root, &PyShFieldDescr_Type, "_FieldDescrType") < 0 ||
        PyShModule_AddType(root, &PyShMixMethodDescr_Type, "_MixMethodDescrType") < 0 ||
        fn_set_module_package(root, "ostrel.pagora", true) < 0) {
        Py_DECREF(root);
        return nullptr;
    }
    return root;
}
