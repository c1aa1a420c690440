// Markers in a wrapper type's own dictionary, and adding types to modules.
#pragma once

#include <Python.h>

#include <cstddef>

// Setters: true, or false with the interpreter's exception.
bool fn_set_obj_type_host_markattr(PyTypeObject* type);   // "_ostrel_clr_host" = None
bool fn_set_stc_type_host_markattr(PyTypeObject* type);   // "_ostrel_clr_host" = Ellipsis
bool fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value);
bool fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* marker, int count, ...);
bool fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...);
bool fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...);
bool fn_set_ifcs_markattr_array(PyTypeObject* type, PyObject* marker, PyTypeObject* const* interfaces,
                                std::size_t count);

// Tests: the type's own dictionary only, never raising.
// The host marker (borrowed: None on reference types, Ellipsis on value
// types), or null when the type sets none.
PyObject* fn_type_host_markattr(PyTypeObject* type);
bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* marker, PyTypeObject* interface_type);
bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* interface_type);
bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* interface_type);

// Readies the type and adds it to the module under the name; 0, or -1 with
// the type-initialisation ImportError (-1015 readying, -1014 adding).
int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* name);
