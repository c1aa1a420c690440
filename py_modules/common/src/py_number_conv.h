// The scalar converters: integers, floating-point numbers, booleans and
// characters, both directions.
#pragma once

#include "py_bool_conv.h"
#include "py_char_conv.h"
#include "py_float_conv.h"
#include "py_integer_conv.h"
#include "py_integral_check.h"
