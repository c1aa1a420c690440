// Fetches the standard-library types that values are converted to and from
// (decimal.Decimal, decimal.DecimalTuple, uuid.UUID, datetime.datetime,
// datetime.timezone) afresh on each use; after the first import this is a
// lookup in the loaded modules.
#pragma once

#include <Python.h>

// Imports `module_name` and returns its attribute `type_name` (a new
// reference), or null with ImportError "Unable to import the specified module
// %s. ..." or "Unable to import the specified type %U from the module %s. ...",
// chained to what went wrong. `type_name` is one of the interned identifiers,
// which the module's import makes before any conversion runs.
PyObject* fn_import_value_type(const char* module_name, PyObject* type_name) noexcept;
