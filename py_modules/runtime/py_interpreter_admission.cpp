#include "runtime/py_interpreter_admission.h"

// Written with plain reference counts, not PyRef: a destructor to run while
// unwinding would have every module that links this file load the C++ runtime
// library, which the sibling modules otherwise do without (their import would
// take a millisecond more).

namespace {

// Raises the ImportError of `package` with `message` (a new reference, or
// NULL with the error set). Returns -1.
int refuse(const char* package, PyObject* message) {
    if (message == nullptr) return -1;
    PyObject* name = PyUnicode_FromString(package);
    if (name != nullptr) PyErr_SetImportError(message, name, nullptr);
    Py_XDECREF(name);
    Py_DECREF(message);
    return -1;
}

// 1 when the interpreter runs with the GIL, 0 when without, -1 on an error.
// sys._is_gil_enabled answers on 3.13 and later; before, the GIL is always on.
// A free-threaded interpreter turns the GIL on while it imports a module that
// declares no GIL-free use (as these), and keeps it on after, unless it was
// started with the GIL off (PYTHON_GIL=0 or -X gil=0).
int gil_enabled() {
    PyObject* check = PySys_GetObject("_is_gil_enabled");  // borrowed
    if (check == nullptr) return 1;
    PyObject* answer = PyObject_CallNoArgs(check);
    if (answer == nullptr) return -1;
    const int enabled = PyObject_IsTrue(answer);
    Py_DECREF(answer);
    return enabled;
}

}  // namespace

int fn_admit_interpreter(const char* package, const char* kept_once) {
    if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
        return refuse(package, PyUnicode_FromFormat("%s cannot be imported in a sub-interpreter: %s exist once per "
                                                    "process, for the main interpreter. Import it in the main "
                                                    "interpreter.",
                                                    package, kept_once));
    }
    const int gil = gil_enabled();
    if (gil < 0) return -1;
    if (gil == 0) {
        return refuse(package, PyUnicode_FromFormat("%s cannot be imported while the GIL is disabled: its calls rely "
                                                    "on the GIL to run one at a time. Run Python with the GIL enabled "
                                                    "(PYTHON_GIL=1 or -X gil=1).",
                                                    package));
    }
    return 0;
}

int fn_declare_gil_used(PyObject* module) {
#ifdef Py_GIL_DISABLED
    return PyUnstable_Module_SetGIL(module, Py_MOD_GIL_USED);
#else
    (void)module;
    return 0;
#endif
}
