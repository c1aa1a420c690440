// The test-only module "_probe" that the embedded Python suites import: it
// hands managed test objects to Python, wrapped in the runtime's own types.
// Test files add their functions with a ProbeFunctions object at namespace
// scope; the module is made once the runtime has started.
#pragma once

#include <Python.h>

#include <initializer_list>

struct ProbeFunctions {
    ProbeFunctions(std::initializer_list<PyMethodDef> functions);
};

// The module, entered in sys.modules as "_probe" (a new reference), or NULL.
PyObject* probe_module();
