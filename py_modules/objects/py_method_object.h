// The method object "ostrel.pagora._MethodObjectType": a native method
// definition, optionally bound to an object, that the descriptors of
// py_descriptors.h hand out when they are read.
#pragma once

#include <Python.h>

struct PyShCMethodObject;

// One of the six call forms; chosen when the object is made, never changed.
using PyShCMethodCall = PyObject* (*)(PyShCMethodObject* self, PyObject* args, PyObject* kwargs);

struct PyShCMethodObject {
    PyObject_HEAD
    PyMethodDef* definition; // static, borrowed
    PyObject* bound;         // owned; null for static and unbound method objects
    PyObject* weakrefs;
    PyTypeObject* owner;     // owned
    PyShCMethodCall call;
};

// Garbage-collected, weakly referenceable; Python code cannot make instances.
extern PyTypeObject PyShCMethod_Type;

// A new method object of `owner` for `definition`, bound to `bound` (may be
// null). With a bound object, or a METH_STATIC definition, the function gets the
// bound object (null when static) as its first argument; otherwise the first
// call argument is the receiver and must be an instance of `owner`.
// The definition's calling convention must be METH_NOARGS, METH_O or
// METH_VARARGS (with or without METH_KEYWORDS); any other gives SystemError.
// New reference, or NULL with the error set.
PyObject* PyShCMethod_New(PyTypeObject* owner, PyMethodDef* definition, PyObject* bound);

// 0 when method objects can call the definition, -1 with that SystemError.
int fn_check_cmethod_definition(const PyMethodDef* definition);
