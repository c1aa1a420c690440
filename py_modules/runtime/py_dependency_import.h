// Importing sibling modules with the version check, and fetching types from
// other modules by name.
#pragma once

#include <Python.h>

#include <cstdint>

// Imports `module_name`: a new reference, or NULL with an ImportError
// "Unable to import the specified module ..." chained to the interpreter's own
// error.
PyObject* PyShImport_ImportModule(const char* module_name);

// Imports `module_name` and returns its attribute `attribute_name` (a str), a
// new reference; NULL with an ImportError chained to the interpreter's own
// error when the module or the attribute cannot be had.
PyObject* PyShImport_ImportType(const char* module_name, PyObject* attribute_name);

// 1 when `object` is an instance of the type `type_name` of `module_name`, 0
// when not, -1 with the error of the import (as PyShImport_ImportType) or of
// the instance test.
int PyShImport_IsInstance(PyObject* object, const char* module_name, PyObject* type_name);

// Imports the dependency `dependency` of the module `importer` and accepts it
// when its _BACKWARD_COMPATIBILITY_THRESHOLD <= `referenced` <= its VERSION,
// comparing major, minor, patch and sub in turn. Both attributes must be
// version objects (fn_as_module_version); an attribute of another type is
// refused with an ImportError naming its type. A new reference to the
// module, or NULL with an ImportError.
PyObject* PyShImport_ImportRefModule(const char* importer, const char* dependency, int32_t major, int32_t minor,
                                     int32_t patch, int32_t sub);
// The same with the referenced version as an array {major, minor, patch, sub}.
PyObject* PyShImport_ImportRefModule(const char* importer, const char* dependency,
                                     const int32_t referenced[4]);
