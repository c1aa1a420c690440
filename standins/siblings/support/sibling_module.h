// What every sibling stand-in module does the same way: its definition, its
// creation with the version type and the two version attributes, the types
// and capsules it exports, and the error its capsules' conversion entries raise.
#pragma once

#include <Python.h>

// The definition of a sibling module ("ostrel.solenx"): single-phase, no state.
constexpr PyModuleDef sibling_module_definition(const char* name, const char* doc) {
    return {
        .m_base = PyModuleDef_HEAD_INIT,
        .m_name = name,
        .m_doc = doc,
        .m_size = -1,
    };
}

// Adds a module's own contents (its types and capsules). 0, or -1 with the error set.
using SiblingModuleContents = int (*)(PyObject* module);

// Creates the module from its definition, adds `_ModuleVersionType` (named
// "<module>._ModuleVersionType"), `VERSION` and
// `_BACKWARD_COMPATIBILITY_THRESHOLD` (24.5.3.0 and 24.0.0.0 unless a test
// switch for the module's short name says otherwise), then its contents. New
// module, or NULL with the error set.
PyObject* sibling_module_create(PyModuleDef* definition, SiblingModuleContents add_contents);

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
