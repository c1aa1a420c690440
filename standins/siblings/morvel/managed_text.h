// Text of managed objects, read through a ReflectionHost text entry.
#pragma once

#include <Python.h>

#include "managed_runtime.h"

// The str that the entry writes for the handle (new reference), or NULL with
// the error set: the managed error when the entry reported one, otherwise
// RuntimeError naming what was to be read.
PyObject* managed_text(managed_runtime::TextFn entry, void* handle, const char* what);
