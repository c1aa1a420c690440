// The interpreters the module runs in: the main interpreter, with the GIL on.
#pragma once

#include <Python.h>

// 0 when the running interpreter may import `package`; otherwise -1 with an
// ImportError that says why. The module keeps its types, its enumerations,
// its imports of other modules and the .NET runtime once per process, made by
// and for the main interpreter, so any other interpreter is refused, isolated
// or sharing the GIL. Its calls count on the GIL to run one at a time, so an
// interpreter running without the GIL (a free-threaded one started with the
// GIL off) is refused as well.
int fn_admit_interpreter(const char* package);
