// What every sibling stand-in module does the same way: its definition, its
// import (admitted by the package's rule, built once), its creation with the
// version type and the two version attributes, the types and capsules it
// exports, and the error its capsules' conversion entries raise.
#pragma once

#include <Python.h>

// Adds a module's own contents (its types and capsules). 0, or -1 with the error set.
using SiblingModuleContents = int (*)(PyObject* module);

// A sibling module ("ostrel.solenx"): its definition, single-phase with no
// state and size 0, so that every interpreter's import asks the package's
// rule (runtime/py_interpreter_admission.h); what the refusal of another
// interpreter names as kept once per process ("its types"); its contents; and
// the module once built, kept for the process.
struct SiblingModule {
    PyModuleDef definition;
    const char* kept_once;
    SiblingModuleContents add_contents;
    PyObject* built;
};

constexpr SiblingModule sibling_module(const char* name, const char* doc, const char* kept_once,
                                       SiblingModuleContents add_contents) {
    return {
        .definition = {.m_base = PyModuleDef_HEAD_INIT, .m_name = name, .m_doc = doc, .m_size = 0},
        .kept_once = kept_once,
        .add_contents = add_contents,
        .built = nullptr,
    };
}

// What the module's init function (PyInit_<name>) returns: by the package's
// rule, NULL with an ImportError in an interpreter other than the main one or
// one without the GIL; otherwise the module, the same one at every import. The
// first import creates it from its definition and adds `_ModuleVersionType`
// (named "<module>._ModuleVersionType"), `VERSION` and
// `_BACKWARD_COMPATIBILITY_THRESHOLD` (24.5.3.0 and 24.0.0.0 unless a test
// switch for the module's short name says otherwise), then its contents.
PyObject* sibling_module_import(SiblingModule& module);

// The last component of a type's dotted name: "Color" for "ostrel.solenx.Color".
const char* sibling_short_name(const PyTypeObject* type);

// Readies the type and adds it to the module under its short name. 0, or -1
// with the error set.
int sibling_module_add_type(PyObject* module, PyTypeObject* type);

// Adds the capsule of the given full name ("ostrel.solenx._C_APITV1_Color")
// over the table to the module, under the name's last component. A capsule
// that a test switch lists as missing is not added. 0, or -1 with the error set.
int sibling_module_add_capsule(PyObject* module, const char* capsule_name, void* table);

// The type and the capsule of its conversions, as the two calls above.
int sibling_module_add_type(PyObject* module, PyTypeObject* type, const char* capsule_name, void* table);

// The refusal of a capsule's conversion entry ("O&" form): TypeError "can't
// build <target> value from '<type>'" for the object (which may be NULL).
// Returns 0, the entry's failure result.
int sibling_refuse_conversion(const char* target, PyObject* object);
