// Takes the import's permanent objects out of the cycle collector's care.
#pragma once

#include <Python.h>

// Walks the package's modules from `root` and, for every static type in them
// (and the static types nested in those), stops the collector tracking the
// type's dictionary, the values in it and what those values hold. A static
// type is never freed and cannot be changed from Python, so none of these can
// ever become garbage; left tracked, every later collection would walk tens of
// thousands of them again. Types, modules, and anything of another package
// are left as they are. Cannot fail.
void gc_untrack_static_type_contents(PyObject* root);
