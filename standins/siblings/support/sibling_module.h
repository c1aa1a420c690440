// What every sibling stand-in module does the same way: its creation with the
// version type and the two version attributes, and the capsules it exports.
#pragma once

#include <Python.h>

struct SiblingModuleInfo {
    const char* short_name;          // "solenx"
    const char* version_type_name;   // "ostrel.solenx._ModuleVersionType"
};

// Creates the module from its definition and adds `_ModuleVersionType`,
// `VERSION` and `_BACKWARD_COMPATIBILITY_THRESHOLD` (24.5.3.0 and 24.0.0.0
// unless a test switch says otherwise). New module, or NULL with the error set.
PyObject* sibling_module_create(PyModuleDef* definition, const SiblingModuleInfo& info);

// Adds the capsule of the given full name ("ostrel.solenx._C_APITV1_Color")
// over the table to the module, under the name's last component. A capsule
// that a test switch lists as missing is not added. 0, or -1 with the error set.
int sibling_module_add_capsule(PyObject* module, const char* capsule_name, void* table);
