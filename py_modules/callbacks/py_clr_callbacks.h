// Native functions the managed side calls back into. They use the C calling
// convention, never throw, and expect the caller to hold the GIL.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

extern "C" {

// Py_None as a borrowed reference.
PyObject* fn_get_py_none();
// Py_XINCREF / Py_XDECREF: null is ignored, immortal objects are left as they are.
void fn_xinc_ref(PyObject* o);
void fn_xdec_ref(PyObject* o);

// Raises RuntimeError "Proxy error(<type_text>): <message>", replacing any
// pending error. Takes over both references (either may be null, shown as
// "<unknown>").
void on_clr_exception(PyObject* type_text, PyObject* message);

// Takes the pending Python error, formats it as text (with its traceback when
// it has one) and clears it. On success returns 0, stores the new str in
// *out_text (the caller owns the reference) and a view on its storage in
// *out_view. Returns -1 when no error was pending (outputs untouched) or when no
// text could be made; any error met on the way goes to sys.unraisablehook.
// Never leaves an error pending.
int fn_catch_and_clear_py_error(PyObject** out_text, PyStringArg* out_view);

} // extern "C"
