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

#include "objects/py_enum_pattern.h"

namespace {

// _probe.enum_arg(value, enumeration): what an argument converter of the
// enumeration makes of the value (its integer), or the converter's TypeError.
PyObject* enum_arg(PyObject*, PyObject* args) {
    PyObject* value = nullptr;
    PyObject* enumeration = nullptr;
    if (!PyArg_ParseTuple(args, "OO", &value, &enumeration)) return nullptr;
    unsigned long long bits = 0;
    if (!fn_conv_enum_arg(value, enumeration, false, &bits)) return nullptr;
    return PyLong_FromLongLong(static_cast<long long>(bits));
}

const ProbeFunctions enum_functions{{"enum_arg", enum_arg, METH_VARARGS, nullptr}};

}  // namespace
