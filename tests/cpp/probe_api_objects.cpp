// _probe.new_api_object(full_name): a new stand-in library object of any API
// type, wrapped in its registered Python type, for suites that need instances
// before members return them.
#include <Python.h>

#include "clr_test_runtime.h"
#include "probe_module.h"

namespace {

PyObject* new_api_object(PyObject*, PyObject* name) {
    static PyObject* (*make)(const char* full_name) = nullptr;
    if (make == nullptr) {
        clrtest::start_runtime();
        clrtest::bind("Ostrel.StandIn.Testing.LibraryObjectFixture", "NewObject", make);
    }
    const char* text = PyUnicode_AsUTF8(name);
    return text != nullptr ? make(text) : nullptr;
}

const ProbeFunctions functions{{"new_api_object", new_api_object, METH_O, nullptr}};

}  // namespace
