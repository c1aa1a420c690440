// Steps shared by the module builders, each reporting its failure code.
#pragma once

#include <Python.h>

#include <cstddef>

// A new module of the definition; NULL after reporting -1003.
PyObject* fn_create_module(PyModuleDef* definition);

// Adds a child module under the last component of its name; the child
// reference is taken over in every case. -1 after reporting -1002.
int fn_add_child_module(PyObject* parent, PyObject* child);

// Sets __package__ and, for packages, an empty __path__. -1 after reporting -1022.
int fn_set_module_package(PyObject* module, const char* package, bool is_package);

// Marks a wrapper type: the interface list as both "_additional_interfaces"
// and "_implicit_interfaces" (when it has any), the host marker of its family
// and no castable types. false after reporting -1017, -1018, -1016 or -1021.
bool fn_mark_wrapper_type(PyTypeObject* type, bool value_type, PyTypeObject* const* interfaces, std::size_t count);
