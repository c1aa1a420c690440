// What an argument converter hands to the managed side, read back as a Python
// value: the one probe the adapter test modules share for their converters.
#pragma once

#include <Python.h>

#include <cstring>
#include <initializer_list>

#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"

namespace probe {

using ArgConverter = int (*)(PyObject*, VariantArg*);

struct NamedConverter {
    const char* name;
    ArgConverter converter;
};

// What `converter` fills in for `object`, as (record kind, value): the object
// itself for kinds 2 and 3 (a Python object handed over as it is), None for a
// null handle, "own" when the object is one of this module's reference-type
// wrappers and the handle is its own, "other" for any other handle. NULL with the converter's
// error set when it refuses the object.
inline PyObject* handed_over(ArgConverter converter, PyObject* object) {
    VariantArg arg{99, nullptr};
    if (!converter(object, &arg)) return nullptr;
    if (arg.kind == 2 || arg.kind == 3) return Py_BuildValue("(IO)", arg.kind, static_cast<PyObject*>(arg.value));
    if (arg.value == nullptr) return Py_BuildValue("(IO)", arg.kind, Py_None);
    const bool own = fn_is_this_module_clr_object(object) && reinterpret_cast<PyClrObject*>(object)->handle == arg.value;
    return Py_BuildValue("(Is)", arg.kind, own ? "own" : "other");
}

// handed_over for arguments (name, object), the converter chosen by its name
// among `converters`; ValueError "no converter named <name>" for another name.
inline PyObject* handed_over_by_name(PyObject* args, std::initializer_list<NamedConverter> converters) {
    const char* name = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "sO", &name, &object)) return nullptr;
    for (const NamedConverter& candidate : converters) {
        if (std::strcmp(name, candidate.name) == 0) return handed_over(candidate.converter, object);
    }
    return PyErr_Format(PyExc_ValueError, "no converter named %s", name);
}

}  // namespace probe
