// _probe functions for the suites of the array and array-list adapters:
// managed arrays and array lists filled from Python values and handed to
// Python through the adapters' writer callbacks, a view of their managed
// contents, and what the two argument converters produce.
#include <Python.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "adapters/py_adapter_array.h"
#include "adapters/py_adapter_arrlist.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "converter_probe.h"
#include "probe_module.h"

namespace {

struct ArrayFixture {
    void* (*new_array)(int32_t kind, VariantArg* items, int32_t count) = nullptr;
    void* (*new_array_list)(int32_t mode, VariantArg* items, int32_t count) = nullptr;
    void* (*new_handle_to)(void* handle) = nullptr;
    PyObject* (*describe)(void* handle) = nullptr;
};

ArrayFixture& fixture() {
    static ArrayFixture bound;
    static bool ready = false;
    if (!ready) {
        const char* type = "Ostrel.StandIn.Testing.ArrayFixture";
        clrtest::bind(type, "NewArray", bound.new_array);
        clrtest::bind(type, "NewArrayList", bound.new_array_list);
        clrtest::bind(type, "NewHandleTo", bound.new_handle_to);
        clrtest::bind(type, "Describe", bound.describe);
        ready = true;
    }
    return bound;
}

// The position of `name` in `names`, or -1 with ValueError.
int choice(const char* name, std::initializer_list<const char*> names) {
    int position = 0;
    for (const char* candidate : names) {
        if (std::strcmp(name, candidate) == 0) return position;
        ++position;
    }
    PyErr_Format(PyExc_ValueError, "unknown choice '%s'", name);
    return -1;
}

// Variant records of the items of a list, borrowing them; false with the error set.
bool variant_items(PyObject* items, std::vector<VariantArg>& records) {
    if (!PyList_Check(items)) {
        PyErr_SetString(PyExc_TypeError, "a list of items is expected");
        return false;
    }
    records.assign(PyList_GET_SIZE(items), VariantArg{0, nullptr});
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items); ++i) {
        if (!fn_conv_py_variant_to_clr_variant(PyList_GET_ITEM(items, i), &records[i])) return false;
    }
    return true;
}

// Hands a handle from the fixture to Python through a writer callback.
PyObject* written(void* handle, PyObject* (*writer)(void*)) {
    if (handle == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the fixture made no object");
        return nullptr;
    }
    return writer(handle);
}

// new_array(kind, items): kind "object", "int", "double" or "string".
PyObject* new_array(PyObject*, PyObject* args) {
    const char* kind_name = nullptr;
    PyObject* items = nullptr;
    if (!PyArg_ParseTuple(args, "sO", &kind_name, &items)) return nullptr;
    const int kind = choice(kind_name, {"object", "int", "double", "string"});
    std::vector<VariantArg> records;
    if (kind < 0 || !variant_items(items, records)) return nullptr;
    void* handle = fixture().new_array(kind, records.data(), static_cast<int32_t>(records.size()));
    return written(handle, fn_clbk_olist_write_clr_array);
}

// new_arraylist(items[, mode]): mode "plain", "fixed" (fixed size) or "readonly".
PyObject* new_arraylist(PyObject*, PyObject* args) {
    PyObject* items = nullptr;
    const char* mode_name = "plain";
    if (!PyArg_ParseTuple(args, "O|s", &items, &mode_name)) return nullptr;
    const int mode = choice(mode_name, {"plain", "fixed", "readonly"});
    std::vector<VariantArg> records;
    if (mode < 0 || !variant_items(items, records)) return nullptr;
    void* handle = fixture().new_array_list(mode, records.data(), static_cast<int32_t>(records.size()));
    return written(handle, fn_clbk_olist_write_clr_arrlist);
}

void* handle_of(PyObject* wrapper) {
    if (!fn_is_this_module_clr_object(wrapper)) {
        PyErr_SetString(PyExc_TypeError, "a wrapper of a managed object is expected");
        return nullptr;
    }
    return fn_require_handle(wrapper);
}

// rewrap(wrapper, type): a second wrapper, of the given type, of the same managed object.
PyObject* rewrap(PyObject*, PyObject* args) {
    PyObject* wrapper = nullptr;
    PyTypeObject* type = nullptr;
    if (!PyArg_ParseTuple(args, "OO!", &wrapper, &PyType_Type, &type)) return nullptr;
    void* handle = handle_of(wrapper);
    if (handle == nullptr) return nullptr;
    void* second = fixture().new_handle_to(handle);
    if (second == nullptr) return nullptr;
    return fn_conv_clr_clsobj_to_py_clsobj(second, type);
}

// describe_managed(wrapper): "TypeName|ElementType:value|..." of the managed list.
PyObject* describe_managed(PyObject*, PyObject* wrapper) {
    void* handle = handle_of(wrapper);
    return handle == nullptr ? nullptr : fixture().describe(handle);
}

// convert_array_arg(which, object), which "array" or "arrlist": what that
// converter hands over (see probe::handed_over).
PyObject* convert_array_arg(PyObject*, PyObject* args) {
    return probe::handed_over_by_name(
        args, {{"array", wrpPye_conv_py_to_clr_array}, {"arrlist", wrpPye_conv_py_to_clr_arrlist}});
}

const ProbeFunctions functions({
    {"new_array", new_array, METH_VARARGS, nullptr},
    {"new_arraylist", new_arraylist, METH_VARARGS, nullptr},
    {"rewrap", rewrap, METH_VARARGS, nullptr},
    {"describe_managed", describe_managed, METH_O, nullptr},
    {"convert_array_arg", convert_array_arg, METH_VARARGS, nullptr},
});

}  // namespace
