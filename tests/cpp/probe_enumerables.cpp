// _probe functions for the suites of the disposable, iterator and iterable
// adapters: managed enumerables, enumerators and disposables wrapped in the
// adapter types, and a view of what the three argument converters produce.
#include <Python.h>

#include <cstdint>

#include "clr_test_runtime.h"
#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iterable.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"
#include "converter_probe.h"
#include "probe_module.h"

namespace {

struct EnumerableFixture {
    void* (*new_enumerable)(int32_t kind, int32_t count) = nullptr;
    void* (*new_enumerator)(int32_t kind, int32_t count) = nullptr;
    int32_t (*enumerators_made)() = nullptr;
};

EnumerableFixture& fixture() {
    static EnumerableFixture bound;
    static bool ready = false;
    if (!ready) {
        const char* type = "Ostrel.StandIn.Testing.EnumerableFixture";
        clrtest::bind(type, "NewEnumerable", bound.new_enumerable);
        clrtest::bind(type, "NewEnumerator", bound.new_enumerator);
        clrtest::bind(type, "EnumeratorsMade", bound.enumerators_made);
        ready = true;
    }
    return bound;
}

// The wrapper type given as the optional last argument, or the default.
bool wrapper_type(PyObject* given, PyTypeObject* fallback, PyTypeObject** type) {
    if (given == nullptr) {
        *type = fallback;
        return true;
    }
    if (!PyType_Check(given)) {
        PyErr_SetString(PyExc_TypeError, "a wrapper type is expected");
        return false;
    }
    *type = reinterpret_cast<PyTypeObject*>(given);
    return true;
}

// A managed object from the fixture, wrapped in the type (which takes the handle).
PyObject* wrap_new(void* handle, PyTypeObject* type) {
    if (handle == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the fixture made no object");
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(handle, type);
}

// new_enumerable(kind, count[, type]) and new_enumerator(kind, count[, type]).
PyObject* new_from_fixture(PyObject* args, void* (*make)(int32_t, int32_t), PyTypeObject* fallback) {
    int kind = 0;
    int count = 0;
    PyObject* given = nullptr;
    if (!PyArg_ParseTuple(args, "ii|O", &kind, &count, &given)) return nullptr;
    PyTypeObject* type = nullptr;
    if (!wrapper_type(given, fallback, &type)) return nullptr;
    return wrap_new(make(kind, count), type);
}

PyObject* new_enumerable(PyObject*, PyObject* args) {
    return new_from_fixture(args, fixture().new_enumerable, &wrpPye_tyds_IterableWrapper);
}

PyObject* new_enumerator(PyObject*, PyObject* args) {
    return new_from_fixture(args, fixture().new_enumerator, &wrpPye_tyds_IterWrapper);
}

PyObject* enumerators_made(PyObject*, PyObject*) { return PyLong_FromLong(fixture().enumerators_made()); }

// new_plain_sample([type]): a plain managed object (no IDisposable, no IEnumerable).
PyObject* new_sample(PyObject*, PyObject* args) {
    PyObject* given = nullptr;
    if (!PyArg_ParseTuple(args, "|O", &given)) return nullptr;
    PyTypeObject* type = nullptr;
    if (!wrapper_type(given, &wrpPye_tyds_IDisposableWrapper, &type)) return nullptr;
    return wrap_new(clrtest::start_runtime().new_sample("probe"), type);
}

// new_tracked_disposable([type]): a managed disposable that counts its disposals.
PyObject* new_tracked(PyObject*, PyObject* args) {
    PyObject* given = nullptr;
    if (!PyArg_ParseTuple(args, "|O", &given)) return nullptr;
    PyTypeObject* type = nullptr;
    if (!wrapper_type(given, &wrpPye_tyds_IDisposableWrapper, &type)) return nullptr;
    return wrap_new(clrtest::start_runtime().new_disposable(), type);
}

PyObject* tracked_dispose_count(PyObject*, PyObject*) {
    return PyLong_FromLong(clrtest::start_runtime().tracked_dispose_count());
}

PyObject* live_handles(PyObject*, PyObject*) { return PyLong_FromLong(clrtest::start_runtime().live_handle_count()); }

// convert(name, object): what the converter "idisposable", "iter" or
// "iterable" hands over (see probe::handed_over).
PyObject* convert(PyObject*, PyObject* args) {
    return probe::handed_over_by_name(args, {{"idisposable", wrpPye_conv_py_to_clr_idisposable},
                                             {"iter", wrpPye_conv_py_to_clr_iter},
                                             {"iterable", wrpPye_conv_py_to_clr_iterable}});
}

const ProbeFunctions functions({
    {"new_enumerable", new_enumerable, METH_VARARGS, nullptr},
    {"new_enumerator", new_enumerator, METH_VARARGS, nullptr},
    {"enumerators_made", enumerators_made, METH_NOARGS, nullptr},
    {"new_plain_sample", new_sample, METH_VARARGS, nullptr},
    {"new_tracked_disposable", new_tracked, METH_VARARGS, nullptr},
    {"tracked_dispose_count", tracked_dispose_count, METH_NOARGS, nullptr},
    {"live_handle_count", live_handles, METH_NOARGS, nullptr},
    {"convert_adapter_arg", convert, METH_VARARGS, nullptr},
});

}  // namespace
