// Converters between Python decimal.Decimal (and decimal.DecimalTuple) and the
// .NET decimal, which crosses as four 32-bit words lo, mid, hi (the 96-bit
// mantissa) and flags (scale in bits 16 to 23, sign in bit 31).
//
// Python to .NET keeps the value exactly where the .NET type can hold it:
// digits below 10^-28 and digits beyond the 29th are dropped, rounding half to
// even on the first dropped digit alone; a 29-digit value that does not fit in
// 96 bits loses its last digit the same way; an integer part beyond 96 bits
// raises OverflowError "value too large for .Net decimal".
//
// Every function needs the GIL. Converters return 1, or 0 with the Python
// error set; builders return a new reference, or null with the error set.
#pragma once

#include <Python.h>

#include <cstdint>

// True, with the Python error set, when the exponent of a DecimalTuple is not
// an int: "F" (infinity) raises OverflowError "value too large for .Net '%s'"
// with `type_name`, "n" and "N" (NaN) OverflowError "value is not a number",
// another str TypeError "can't build '%s' from exponent value '%U'", any other
// object TypeError "unknown exponent type '%s'".
bool is_non_convertable_py_decimal(PyObject* exponent, const char* type_name);

// A DecimalTuple, or any object with the attributes sign (0 or 1), digits (a
// sequence of ints 0 to 9) and exponent, into the four words. Other signs or
// digits raise ValueError.
int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* decimal_tuple, uint32_t* words);
// A Decimal (through its as_tuple()) or a DecimalTuple into the four words;
// anything else raises TypeError "can't build Decimal from '%s'".
int fn_conv_py_decimal_to_clr_decimal(PyObject* object, uint32_t* words);
// The four words as a new Decimal with the value's scale and sign (0.00 stays
// Decimal('0.00'), negative zero stays negative). The three mantissa words
// are zero afterwards.
PyObject* fn_conv_clr_decimal_to_py_decimal(uint32_t* words);

// Entries of the read and write callback tables for Object-typed values.
extern "C" {

// As fn_conv_py_decimal_to_clr_decimal.
int fn_read_py_decimal(PyObject* object, uint32_t* words);
// As fn_conv_py_decimal_tuple_to_clr_decimal.
int fn_read_py_decimal_tuple(PyObject* decimal_tuple, uint32_t* words);
// As fn_conv_clr_decimal_to_py_decimal.
PyObject* fn_write_py_decimal(uint32_t* words);

} // extern "C"
