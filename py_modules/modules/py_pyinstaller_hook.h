// The answer to the PyInstaller packager's question where the hook folders of
// this package and its sibling packages lie.
#pragma once

#include <Python.h>

// For the module made from `definition`: a new list of count + 1 paths, the
// module file's folder joined with `folder`, then for each name in order that
// folder joined with the name and `folder`. NULL with the error set; ImportError
// when no module made from the definition is loaded.
PyObject* fn_get_pyinstaller_hook_dirs(PyModuleDef* definition, const char* const* names, int count,
                                       const char* folder);

