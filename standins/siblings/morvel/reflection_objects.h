// The reflection objects of ostrel.morvel: Type (a managed System.Type),
// Object (any managed object) and Enum (a managed enumeration value). Each
// owns one managed handle and releases it when it is deallocated.
#pragma once

#include <Python.h>

struct ReflectionObject {
    PyObject_HEAD
    void* handle;   // owned managed handle
    PyObject* text; // cached text (Type: full name; Enum: text), or NULL
};

extern PyTypeObject ReflectionType_Type;
extern PyTypeObject ReflectionObject_Type;
extern PyTypeObject ReflectionEnum_Type;

// A new object of the type owning the handle (new reference). The handle is
// taken over in every case: released when the object cannot be made. A null
// handle gives None.
PyObject* reflection_wrap(PyTypeObject* type, void* handle);
