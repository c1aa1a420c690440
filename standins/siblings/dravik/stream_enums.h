// The stream enumerations of ostrel.dravik: System.IO.FileMode, FileAccess
// and SeekOrigin as enum.IntEnum types with the .NET values, built when the
// module initialises.
#pragma once

#include <Python.h>

#include <cstdint>

#include "sibling_module.h"

struct StreamEnumMember {
    const char* name;
    int32_t value;
};

struct StreamEnumeration {
    const char* name;                 // "FileMode"
    const StreamEnumMember* members;
    int member_count;
    PyObject* type;                   // the IntEnum type once built; owned, kept for the process
};

extern StreamEnumeration file_mode_enumeration;
extern StreamEnumeration file_access_enumeration;
extern StreamEnumeration seek_origin_enumeration;

// Builds the enumeration through enum.IntEnum's functional form and adds it
// to the module under its name. 0, or -1 with the error set.
int stream_enum_build(PyObject* module, StreamEnumeration& enumeration);

// Capsule entry 0 ("O&" form): the value of a member of exactly this
// enumeration; anything else, plain ints included, fails with TypeError
// "can't build <Name> value from '<type>'".
template <StreamEnumeration& Enumeration>
int stream_enum_to_value(PyObject* object, int32_t* value) {
    if (Enumeration.type == nullptr || !Py_IS_TYPE(object, reinterpret_cast<PyTypeObject*>(Enumeration.type))) {
        return sibling_refuse_conversion(Enumeration.name, object);
    }
    const long number = PyLong_AsLong(object);
    if (number == -1 && PyErr_Occurred()) return 0;
    *value = static_cast<int32_t>(number);
    return 1;
}

// Capsule entry 1: the member of a value (new reference), or NULL with the
// enumeration's ValueError for a value it does not have.
template <StreamEnumeration& Enumeration>
PyObject* stream_enum_from_value(int32_t value) {
    if (Enumeration.type == nullptr) {
        PyErr_Format(PyExc_SystemError, "the %s enumeration is not built", Enumeration.name);
        return nullptr;
    }
    return PyObject_CallFunction(Enumeration.type, "i", static_cast<int>(value));
}
