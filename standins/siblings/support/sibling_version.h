// The version type of a sibling module, `_ModuleVersionType`. Its record has
// the layout every module of the package family reads from a dependency:
// four signed 32-bit numbers and the text. Each sibling module carries its
// own copy of the type (the type object lives in the module's own library).
#pragma once

#include <Python.h>

#include <cstdint>

struct SiblingVersionObject {
    PyObject_HEAD
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t sub;
    PyObject* text;  // str, owned
};

extern PyTypeObject SiblingVersion_Type;

// The type, named (for example "ostrel.solenx._ModuleVersionType") for the
// module that is being made.
PyTypeObject* sibling_version_type(const char* qualified_name);

// A new version object, or NULL with the error set.
PyObject* sibling_version_new(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char* text);

// Parses "a.b.c.d" (four decimal signed 32-bit numbers) into a new version
// object whose text is the given text; NULL with ValueError naming the
// origin of the text when it has another form.
PyObject* sibling_version_parse(const char* text, const char* origin);
