// The table-driven module builder that every generated module uses: create
// the module, attach its children, ready its types, build its enumerations,
// then register, mark and add each type, and set __package__ and __path__.
#pragma once

#include <Python.h>

#include <cstddef>

// One class, interface, value type or static class of the module.
struct PyModuleTypeEntry {
    PyTypeObject* type;
    const char* name;               // attribute name, the Python type name
    const char16_t* registration;   // managed full name, the type registry's key
    bool value_type;
    PyTypeObject* const* interfaces;  // the interface list of both marker sets
    std::size_t interface_count;
    int (*static_initialiser)();    // null when the type has no static fields
};

// One enumeration of the module.
struct PyModuleEnumEntry {
    PyObject* (*build)();  // a new reference to the enumeration type, or NULL
    const char* name;      // attribute name
    const char* full_name; // "ostrel.pagora.LoadFormat", for the error text
};

struct PyModuleLayout {
    PyModuleDef* definition;
    PyObject* (*const* children)();  // child module builders, in name order
    std::size_t child_count;
    PyTypeObject* const* ready_first;  // types of other modules readied before the own ones
    std::size_t ready_first_count;
    const PyModuleEnumEntry* enums;
    std::size_t enum_count;
    const PyModuleTypeEntry* types;  // in name order
    std::size_t type_count;
    const char* package;  // __package__
    bool is_package;      // gets an empty __path__
    bool is_root;         // adds the descriptor types first
};

// A new reference to the built module, or NULL with the ImportError of the
// failed step (codes -1002, -1003, -1013 to -1018, -1021, -1022).
PyObject* fn_build_module(const PyModuleLayout& layout);
