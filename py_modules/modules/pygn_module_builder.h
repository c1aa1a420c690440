// Building the internal module _wrpgen._generic from the generated list of
// its types: readying, marking and adding each in the fixed order.
#pragma once

#include <Python.h>

#include <cstddef>

// The interface set a generic type carries in both "_additional_interfaces"
// and "_implicit_interfaces": adapter types of _wrpgen._interop by kind.
enum class PyGnInterfaces {
    Iterator,            // _IDisposableWrapper, _IterWrapper
    Iterable,            // _IterableWrapper (enumerables and lists)
    ReadOnlyCollection,  // _IterableWrapper, _IListWrapper, _IColWrapper
    Array,               // _IListWrapper, _IColWrapper, _IterableWrapper
};

struct PyGnModuleType {
    PyTypeObject* type;
    const char* name;             // the attribute name, the last part of tp_name
    PyGnInterfaces interfaces;
    PyTypeObject* also = nullptr;  // one more member of the set, of this module
};

// The module of the definition with the types, in their order: all readied
// first (-1015), then each marked (-1017, -1018, -1016, -1021) and added
// (-1014). A new reference, or NULL with the ImportError of the failed step
// (its cause the error that made the step fail); the module is released.
PyObject* fn_pygn_build_module(PyModuleDef* definition, const PyGnModuleType* types, std::size_t count);
