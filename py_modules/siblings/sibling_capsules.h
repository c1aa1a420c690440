// The functions the sibling modules supply through their capsules. A capsule's
// pointer is a table of function pointers; the entry of each function is
// given beside it. The start-up copies them into the pointers declared in
// py_sibling_links.h before any wrapper is used.
#pragma once

#include <Python.h>

#include <cstdint>

#include "siblings/shl_value_records.h"

// "ostrel.ulvasa._C_APIF", entry 0: the cast result of a cast code and an
// optional value (borrowed; the factory keeps its own reference).
using PyShCastOpResultNewFn = PyObject* (*)(int32_t code, PyObject* value);

// "ostrel.morvel._C_APIT_Type", entry 1, and "ostrel.morvel._C_APIT_Enum",
// entry 1: the Python object of a managed handle, which the converter takes over.
using ClrHandleToPyFn = PyObject* (*)(void* handle);

// "ostrel.morvel._C_APIT_Object", entry 2: nonzero with the managed handle of
// a reflection Object (still owned by that object), 0 for anything else.
using PyToClrHandleFn = int (*)(PyObject* object, void** handle);

// "ostrel.solenx._C_APITV1_<Value>": entry 0 converts a Python value into a
// zeroed record ("O&" form: 1, or 0 with an error set), entry 1 makes the
// Python value of a record (new reference, or NULL with an error set).
template <typename Record>
using PyToClrRecordFn = int (*)(PyObject* object, Record* record);
template <typename Record>
using ClrRecordToPyFn = PyObject* (*)(const Record* record);

// "ostrel.dravik._C_APIT_<Enumeration>", entry 0: the enumeration value of a
// Python enumeration member ("O&" form).
using PyToClrEnumFn = int (*)(PyObject* object, int32_t* value);

// Capsule entries, by position in the capsule's table.
namespace capsule_entry {
constexpr int kCastResultNew = 0;
constexpr int kTypeToPy = 1;
constexpr int kEnumToPy = 1;
constexpr int kObjectToClr = 2;
constexpr int kValueToClr = 0;
constexpr int kValueToPy = 1;
constexpr int kEnumValueToClr = 0;
}  // namespace capsule_entry
