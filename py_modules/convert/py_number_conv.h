// The scalar converters: integers, floating-point numbers, booleans and
// characters, both directions.
#pragma once

#include "convert/py_bool_conv.h"
#include "convert/py_char_conv.h"
#include "convert/py_float_conv.h"
#include "convert/py_integer_conv.h"
#include "convert/py_integral_check.h"
