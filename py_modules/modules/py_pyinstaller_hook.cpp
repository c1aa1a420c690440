/*
 * Answers where the hook folders lie for a loaded extension module. The module is looked up by its
 * definition and its file name is fetched, then hook_dirs_beside joins that file's folder with
 * `folder` and with each sibling name. Every path is built through os.path from Python, so
 * separators follow the running platform.
 */
#include "modules/py_pyinstaller_hook.h"

#include "runtime/py_dependency_import.h"
#include "runtime/py_ref.h"

namespace {

// os.path.join(parts...), a new reference or null.
PyObject* join_path(PyObject* join, PyObject* directory, const char* name, const char* folder) {
    if (name == nullptr) {
        return PyObject_CallFunction(join, "Os", directory, folder);
    }
    return PyObject_CallFunction(join, "Oss", directory, name, folder);
}

PyObject* hook_dirs_beside(PyObject* file_name, const char* const* names, int count, const char* folder) {
    PyRef os_path(PyShImport_ImportModule("os.path"));
    if (!os_path) return nullptr;
    PyRef dirname(PyObject_GetAttrString(os_path.get(), "dirname"));
    if (!dirname) return nullptr;
    PyRef join(PyObject_GetAttrString(os_path.get(), "join"));
    if (!join) return nullptr;
    PyRef directory(PyObject_CallOneArg(dirname.get(), file_name));
    if (!directory) return nullptr;
    // Slot 0 gets the module's own folder and slot i gets names[i - 1]: with count 2, names {"a",
    // "b"} and folder "hooks" the list is [d/hooks, d/a/hooks, d/b/hooks].
    PyRef list(PyList_New(count + 1));
    if (!list) return nullptr;
    for (int i = 0; i <= count; ++i) {
        PyObject* path = join_path(join.get(), directory.get(), i == 0 ? nullptr : names[i - 1], folder);
        if (path == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), i, path);
    }
    return list.release();
}

} // namespace

PyObject* fn_get_pyinstaller_hook_dirs(PyModuleDef* definition, const char* const* names, int count,
                                       const char* folder) {
    // Rejected here because count + 1 sizes the list.
    if (count < 0) {
        PyErr_SetString(PyExc_ValueError, "the count of hook names must not be negative");
        return nullptr;
    }
    PyObject* module = PyState_FindModule(definition); // borrowed
    if (module == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_ImportError, "The module %s is not loaded; its hook folders are unknown.",
                         definition->m_name != nullptr ? definition->m_name : "<unnamed>");
        }
        return nullptr;
    }
    // A new reference, released once the list is built, whether or not that succeeds.
    PyObject* file_name = PyModule_GetFilenameObject(module);
    if (file_name == nullptr) {
        return nullptr;
    }
    PyObject* list = hook_dirs_beside(file_name, names, count, folder);
    Py_DECREF(file_name);
    return list;
}
