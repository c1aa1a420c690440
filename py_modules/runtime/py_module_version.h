// "ostrel.pagora._ModuleVersionType": the version objects of the package's
// `VERSION` and `_BACKWARD_COMPATIBILITY_THRESHOLD` attributes. Each sibling
// module of the package family carries a version type of its own with the
// same record layout.
#pragma once

#include <Python.h>

#include <cstdint>

struct PyShVersionObject {
    PyObject_HEAD
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t sub;
    PyObject* text; // owned str: the version as written, "26.7.0.0"
};

// Static, not garbage-collected; Python code cannot make instances. Read-only
// attributes major, minor, patch, sub and view (the text); str() is the text;
// objects of exactly this type compare field by field, major first.
extern PyTypeObject PyShModuleVersion_Type;

// A new version object, or NULL with the error set. A null `text` stands for
// the four numbers joined with points.
PyObject* PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub,
                                 const char* text);

// The object read through the version record layout, or null (no error set)
// when it does not have that layout. Accepted: an object of PyShModuleVersion_Type,
// or of a sibling module's version type, recognised as a static (non-heap)
// type whose name ends in "._ModuleVersionType" (or is that name), whose
// instances have exactly this record's size and no items, and whose text
// field holds a str. Classes made by Python code are heap types and never
// pass, whatever their name.
const PyShVersionObject* fn_as_module_version(PyObject* object);

// -1, 0 or 1 as the first version is lower, equal or higher, comparing
// major, minor, patch and sub in turn as signed numbers.
int fn_compare_versions(const int32_t left[4], const int32_t right[4]) noexcept;
