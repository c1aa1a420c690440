// Interned Python strings used by the runtime. They are created once by
// fn_intern_identifiers() and kept until the process exits.
#pragma once

#include <Python.h>

extern PyObject* PyWrpIdTraceBack_Unknown;                // "<unknown>"
extern PyObject* PyWrpIdTraceBack_FormatException;        // "format_exception"
extern PyObject* PyWrpIdTraceBack_FormatExceptionOnly;    // "format_exception_only"
extern PyObject* PyWrpIdTraceBack_FormatExceptionWarning; // "FormatCallbackException"
extern PyObject* PyWrpId_EmptyString;                     // ""
extern PyObject* PyWrpId_QualName;                        // "__qualname__"

// Creates every identifier that does not exist yet. Safe to call more than once.
// Returns 0 on success, -1 with a Python error set on failure. Requires the GIL.
int fn_intern_identifiers() noexcept;
