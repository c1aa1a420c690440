// The interpreters every module of the package runs in, one rule for
// ostrel.pagora and its sibling modules alike: the main interpreter, with the
// GIL on. Each keeps its types (and whatever else it makes) once per process,
// made by and for the main interpreter, so any other interpreter is refused,
// isolated or sharing the GIL; and its calls count on the GIL to run one at a
// time, so an interpreter running without the GIL (a free-threaded one
// started with the GIL off) is refused as well.
//
// The rule holds because every module's definition has size 0: the import
// system then runs the module's init function in every interpreter that
// imports it, and the init function asks here first. (With size -1 it would
// copy the first module's attributes into another interpreter's module
// without asking.) The sibling modules link this file alone of the runtime.
#pragma once

#include <Python.h>

// 0 when the running interpreter may import `package`; otherwise -1 with an
// ImportError that says why, naming what the package keeps once per process
// (`kept_once`: "its types, enumerations and .NET runtime").
int fn_admit_interpreter(const char* package, const char* kept_once);

// Marks the module as one that runs with the GIL, which a free-threaded
// interpreter then keeps on. 0, or -1 with the error set; nothing to mark in
// an interpreter that always has the GIL.
int fn_declare_gil_used(PyObject* module);

// What the init function of `package` returns: NULL with the refusal of
// fn_admit_interpreter in an interpreter the rule refuses; otherwise the
// module, made by `build` (a new reference, or NULL with the error set) the
// first time and kept in `built` for the process, so that a later import in
// the main interpreter (after the module's entry left sys.modules) gets the
// same module.
template <typename Build>
PyObject* fn_admitted_module(const char* package, const char* kept_once, PyObject*& built, Build build) {
    if (fn_admit_interpreter(package, kept_once) < 0) return nullptr;
    if (built == nullptr) {
        PyObject* made = build();
        if (made == nullptr) return nullptr;
        if (fn_declare_gil_used(made) < 0) {
            Py_DECREF(made);
            return nullptr;
        }
        built = made;
    }
    return Py_NewRef(built);
}
