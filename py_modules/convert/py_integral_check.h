// Which Python objects count as integers where a managed number is expected.
#pragma once

#include <Python.h>

// The integral argument test shared by the integer, floating-point and Object
// converters: 1 for an object whose type is exactly int; 0 for bool, for
// non-ints and for instances of int subclasses that are not instances of
// enum.EnumType (which, EnumType being the metaclass of enumerations, is every
// one of them: IntEnum and IntFlag members are refused); -1 with the error set
// when EnumType cannot be fetched or the instance test fails.
int PyShLong_Check(PyObject* object);
