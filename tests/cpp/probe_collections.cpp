// _probe functions for the suites of the collection, list and collection-base
// adapters: managed collections filled from Python values and wrapped in the
// adapter types, their managed contents read back without the adapters, the
// list writer callback, and what the four argument converters produce.
#include <Python.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "adapters/py_adapter_colbase.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_rocolbase.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "converter_probe.h"
#include "probe_module.h"

namespace {

struct CollectionFixture {
    void* (*new_collection)(const char* kind, VariantArg* items, int32_t count) = nullptr;
    void* (*new_handle_to)(void* handle) = nullptr;
    int32_t (*enumerated_count)(void* handle) = nullptr;
    PyObject* (*enumerated_item)(void* handle, int32_t position) = nullptr;
};

CollectionFixture& fixture() {
    static CollectionFixture bound;
    static bool ready = false;
    if (!ready) {
        const char* type = "Ostrel.StandIn.Testing.CollectionFixture";
        clrtest::bind(type, "NewCollection", bound.new_collection);
        clrtest::bind(type, "NewHandleTo", bound.new_handle_to);
        clrtest::bind(type, "EnumeratedCount", bound.enumerated_count);
        clrtest::bind(type, "EnumeratedItem", bound.enumerated_item);
        ready = true;
    }
    return bound;
}

// The adapter type a collection kind is wrapped in unless the caller names one.
PyTypeObject* default_type(const char* kind) {
    if (std::strcmp(kind, "colbase") == 0) return &wrpPye_tyds_ColBaseWrapper;
    if (std::strcmp(kind, "rocolbase") == 0) return &wrpPye_tyds_RoColBaseWrapper;
    if (std::strcmp(kind, "enumerable") == 0) return &wrpPye_tyds_IterableWrapper;
    const bool list = std::strcmp(kind, "list") == 0 || std::strcmp(kind, "readonly") == 0 ||
                      std::strcmp(kind, "fixed") == 0;
    return list ? &wrpPye_tyds_IListWrapper : &wrpPye_tyds_IColWrapper;
}

bool chosen_type(PyObject* given, PyTypeObject* fallback, PyTypeObject** type) {
    if (given == nullptr || given == Py_None) {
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

PyObject* wrap(void* handle, PyTypeObject* type) {
    if (handle == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the fixture made no object");
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(handle, type);
}

// The handle of a wrapper given to a probe function; NULL with the error set.
void* handle_of(PyObject* wrapper) {
    if (!fn_is_this_module_clr_object(wrapper)) {
        PyErr_SetString(PyExc_TypeError, "a wrapper of a managed object is expected");
        return nullptr;
    }
    return fn_require_handle(wrapper);
}

// new_collection(kind, items[, type]): see CollectionFixture.NewCollection for the kinds.
PyObject* new_collection(PyObject*, PyObject* args) {
    const char* kind = nullptr;
    PyObject* items = nullptr;
    PyObject* given = nullptr;
    if (!PyArg_ParseTuple(args, "sO!|O", &kind, &PyList_Type, &items, &given)) return nullptr;
    PyTypeObject* type = nullptr;
    if (!chosen_type(given, default_type(kind), &type)) return nullptr;
    std::vector<VariantArg> records(PyList_GET_SIZE(items), VariantArg{0, nullptr});
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items); ++i) {
        if (!fn_conv_py_variant_to_clr_variant(PyList_GET_ITEM(items, i), &records[i])) return nullptr;
    }
    return wrap(fixture().new_collection(kind, records.data(), static_cast<int32_t>(records.size())), type);
}

// managed_items(wrapper): a tuple of what the managed collection enumerates,
// read by the fixture and not through the adapter.
PyObject* managed_items(PyObject*, PyObject* wrapper) {
    void* handle = handle_of(wrapper);
    if (handle == nullptr) return nullptr;
    const int32_t count = fixture().enumerated_count(handle);
    if (count < 0) return nullptr;
    PyObject* items = PyTuple_New(count);
    if (items == nullptr) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        PyObject* item = fixture().enumerated_item(handle, i);
        if (item == nullptr) {
            Py_DECREF(items);
            return nullptr;
        }
        PyTuple_SET_ITEM(items, i, item);
    }
    return items;
}

// view_as(wrapper, type): a new wrapper of the given type over the same managed object.
PyObject* view_as(PyObject*, PyObject* args) {
    PyObject* wrapper = nullptr;
    PyObject* given = nullptr;
    if (!PyArg_ParseTuple(args, "OO", &wrapper, &given)) return nullptr;
    void* handle = handle_of(wrapper);
    PyTypeObject* type = nullptr;
    if (handle == nullptr || !chosen_type(given, nullptr, &type)) return nullptr;
    return wrap(fixture().new_handle_to(handle), type);
}

// write_clr_ilist(wrapper or None): the list writer callback given a new
// handle to the wrapper's managed object (a null handle for None).
PyObject* write_clr_ilist(PyObject*, PyObject* wrapper) {
    void* handle = nullptr;
    if (wrapper != Py_None) {
        void* own = handle_of(wrapper);
        if (own == nullptr) return nullptr;
        handle = fixture().new_handle_to(own);
        if (handle == nullptr) return nullptr;
    }
    return fn_clbk_olist_write_clr_ilist(handle);
}

// convert_collection_arg(name, object): what the converter "icollection",
// "ilist", "colbase" or "rocolbase" hands over (see probe::handed_over).
PyObject* convert_collection_arg(PyObject*, PyObject* args) {
    return probe::handed_over_by_name(args, {{"icollection", wrpPye_conv_py_to_clr_icollection},
                                             {"ilist", wrpPye_conv_py_to_clr_ilist},
                                             {"colbase", wrpPye_conv_py_to_clr_colbase},
                                             {"rocolbase", wrpPye_conv_py_to_clr_rocolbase}});
}


const ProbeFunctions functions({
    {"new_collection", new_collection, METH_VARARGS, nullptr},
    {"managed_items", managed_items, METH_O, nullptr},
    {"view_as", view_as, METH_VARARGS, nullptr},
    {"write_clr_ilist", write_clr_ilist, METH_O, nullptr},
    {"convert_collection_arg", convert_collection_arg, METH_VARARGS, nullptr},
});

}  // namespace
