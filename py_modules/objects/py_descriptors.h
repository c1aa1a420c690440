// Descriptor types for members that the interpreter's own descriptors cannot
// bind: static fields computed by a getter on every read, static and instance
// methods stored in the dictionary of a type made at run time (enumerations),
// and members that are static on the class and instance methods on an
// instance. Reads hand out method objects (py_method_object.h).
//
// The descriptors are made once, while a module initialises, and live in their
// owner type's dictionary. Python code cannot make instances of these types.
#pragma once

#include <Python.h>

#include "objects/py_method_object.h"

// The one layout of the four descriptor types; which members are set depends
// on the type.
struct PyShDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;        // owned
    PyGetSetDef* field;         // _FieldDescrType: the getter's definition (static, borrowed)
    PyMethodDef* definition;    // the method types: the definition instance reads bind
                                // (_StaticMethodDescrType: the static one); static, borrowed
    PyShCMethodObject* method;  // _StaticMethodDescrType and _MixMethodDescrType: the
                                // method object class reads give; owned
};

extern PyTypeObject PyShFieldDescr_Type;
extern PyTypeObject PyShMixMethodDescr_Type;
extern PyTypeObject PyShInstanceMethodDescr_Type;
extern PyTypeObject PyShStaticMethodDescr_Type;

// "ostrel.pagora._FieldDescrType", "ostrel.pagora._MixMethodDescrType",
// "ostrel.pagora._InstanceMethodDescrType", "ostrel.pagora._StaticMethodDescrType".

// Readies the four descriptor types and the method-object type. The
// constructors below ready what they use themselves; module builders that add
// a type to a module ready it through PyShModule_AddType. 0, or -1 with the
// error set.
int fn_ready_descriptor_types();

// Constructors: a new reference, or NULL with the error set. Each keeps a
// reference to `owner` and points at the static definition, which must
// outlive the descriptor.

// Read on the class or on an instance: calls definition->get with a null
// instance and the definition's closure, on every read.
PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, PyGetSetDef* definition);

// Read on an instance of `owner` (or a subtype): a method object bound to it.
// Read on the class: an unbound method object (linked to null when the
// definition is METH_STATIC).
PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, PyMethodDef* definition);

// Every read gives the one method object made here, without bound object.
PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, PyMethodDef* definition);

// Read on the class: the static method object made here from
// `static_definition`; read on an instance: a method object of
// `instance_definition` bound to it.
PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, PyMethodDef* static_definition,
                                   PyMethodDef* instance_definition);
