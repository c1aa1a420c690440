// Object-typed values: the Python value of a parameter typed as Object is
// classified into a variant code and handed to the managed side unchanged;
// the managed side then reads it through the callback table of its code.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

// The kind field of a VariantArg given for an Object-typed parameter. Codes
// 1 and 2 carry the handle of a wrapped managed object, every other code the
// Python object itself (borrowed: no reference is taken).
enum PyVariantCode : uint32_t {
    kVariantNone = 0,           // None
    kVariantObjectHandle = 1,   // wrapper of a managed reference-type object
    kVariantStructHandle = 2,   // wrapper of a managed value-type object
    kVariantString = 3,         // str or a subclass: read entry 0
    kVariantBytes = 4,          // bytes, bytearray or memoryview: buffer table
    kVariantBool = 5,           // bool: read entry 1
    kVariantInteger = 6,        // exactly int: read entry 2
    kVariantFloat = 7,          // float or a subclass: read entry 3
    kVariantDecimal = 8,        // decimal.Decimal: read entry 4
    kVariantDecimalTuple = 9,   // decimal.DecimalTuple: read entry 5
    kVariantDateTime = 10,      // datetime or a subclass: read entry 6
    kVariantDate = 11,          // date or a subclass, not datetime: read entry 7
    kVariantTime = 12,          // time or a subclass: read entry 8
    kVariantTimeDelta = 13,     // timedelta or a subclass: read entry 9
    kVariantUuid = 14,          // uuid.UUID: read entry 10
    kVariantList = 15,          // exactly list: list callbacks
    kVariantTuple = 16,         // exactly tuple: sequence callbacks
};

// Argument converter of Object-typed parameters and setters ("O&" form).
// Sets the value field to the object, then takes the first kind that holds,
// in this order: None; bool; exactly int; another int subclass that
// PyShLong_Check admits; float; DecimalTuple; Decimal; UUID; timedelta,
// datetime, date, time; str; a bytes-like object that exports a buffer; exactly
// list, exactly tuple; a wrapper of a managed object, whose handle replaces
// the value. Returns 1, or 0 with TypeError "unknown variant type" for any
// other object and for a released wrapper (null handle), or with the
// ImportError of a type that could not be fetched.
int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* target);
