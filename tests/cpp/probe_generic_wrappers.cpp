// _probe functions for the suite of the generated generic wrappers
// (_wrpgen._generic): real managed generic collections from the stand-in's
// GenericFixture, wrapped in the generated types, their managed contents, the
// generated argument converters and the generic callback table.
//
// The functions exist when this program links the generated wrappers (the
// header generic_declarations.h is then on the include path); otherwise the
// suite finds none of them and skips.
#if __has_include("generic_declarations.h")

#include <Python.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "api_declarations.h"
#include "clr_test_runtime.h"
#include "generic_declarations.h"
#include "probe_module.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "generic/pygn_generic_callbacks.h"
#include "modules/pygn_generic_wrappers.h"

namespace {

struct GenericFixture {
    void* (*new_collection)(const char* kind, VariantArg* items, int32_t count) = nullptr;
    PyObject* (*describe)(void* handle) = nullptr;
    PyObject* (*take_array)(const char* element_id, VariantArg* arg, int32_t fill) = nullptr;
    PyObject* (*take_enumerable)(const char* element_id, VariantArg* arg) = nullptr;
};

GenericFixture& fixture() {
    static GenericFixture bound;
    static bool ready = false;
    if (!ready) {
        clrtest::start_runtime();
        const char* type = "Ostrel.StandIn.Testing.GenericFixture";
        clrtest::bind(type, "NewCollection", bound.new_collection);
        clrtest::bind(type, "Describe", bound.describe);
        clrtest::bind(type, "TakeArray", bound.take_array);
        clrtest::bind(type, "TakeEnumerable", bound.take_enumerable);
        ready = true;
    }
    return bound;
}

using Converter = int (*)(PyObject*, VariantArg*);

struct NamedConverter {
    const char* element_id;
    Converter convert;
};

// The argument converters the suite exercises: every non-API element and
// elements of each form.
const NamedConverter kArrayConverters[] = {
    {"A4A29720", wrpPygn_conv_py_to_clr_array_A4A29720}, {"1BA766B5", wrpPygn_conv_py_to_clr_array_1BA766B5},
    {"A6D8D2A5", wrpPygn_conv_py_to_clr_array_A6D8D2A5}, {"CBE911FC", wrpPygn_conv_py_to_clr_array_CBE911FC},
    {"FCB07591", wrpPygn_conv_py_to_clr_array_FCB07591}, {"8A028265", wrpPygn_conv_py_to_clr_array_8A028265},
    {"2A1D6ECF", wrpPygn_conv_py_to_clr_array_2A1D6ECF}, {"E4915DEF", wrpPygn_conv_py_to_clr_array_E4915DEF},
    {"CA80CAA3", wrpPygn_conv_py_to_clr_array_CA80CAA3},
};
const NamedConverter kIterableConverters[] = {
    {"5CF41E59", wrpPygn_conv_py_to_clr_iterable_5CF41E59},
    {"2652F50E", wrpPygn_conv_py_to_clr_iterable_2652F50E},
};

Converter find(const NamedConverter* table, std::size_t count, const char* element_id) {
    for (std::size_t k = 0; k < count; ++k) {
        if (std::strcmp(table[k].element_id, element_id) == 0) return table[k].convert;
    }
    PyErr_Format(PyExc_ValueError, "no converter of element %s here", element_id);
    return nullptr;
}

Converter converter(const char* which, const char* element_id) {
    if (std::strcmp(which, "array") == 0) return find(kArrayConverters, std::size(kArrayConverters), element_id);
    return find(kIterableConverters, std::size(kIterableConverters), element_id);
}

// generic_setup(): builds the API modules once (readying and registering every
// API type, as the import does) and returns the module _wrpgen._generic.
PyObject* generic_setup(PyObject*, PyObject*) {
    fixture();
    static PyObject* root = nullptr;
    if (root == nullptr) {
        root = wrpPy_mlit_148E3D00_pagora();
        if (root == nullptr) return nullptr;
    }
    return wrpPygn_mlit_FFFFFFFF_generic_wrappers();
}

// generic_new(kind, items, type): a collection of GenericFixture.Make, wrapped in type.
PyObject* generic_new(PyObject*, PyObject* args) {
    const char* kind = nullptr;
    PyObject* items = nullptr;
    PyTypeObject* type = nullptr;
    if (!PyArg_ParseTuple(args, "sO!O!", &kind, &PyList_Type, &items, &PyType_Type, &type)) return nullptr;
    std::vector<VariantArg> records(PyList_GET_SIZE(items), VariantArg{0, nullptr});
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items); ++i) {
        if (!fn_conv_py_variant_to_clr_variant(PyList_GET_ITEM(items, i), &records[i])) return nullptr;
    }
    void* handle = fixture().new_collection(kind, records.data(), static_cast<int32_t>(records.size()));
    if (handle == nullptr) return nullptr;
    return fn_conv_clr_clsobj_to_py_clsobj(handle, type);
}

// generic_describe(wrapper): "<type>|element|..." of the managed collection.
PyObject* generic_describe(PyObject*, PyObject* wrapper) {
    if (!fn_is_this_module_clr_object(wrapper)) {
        PyErr_SetString(PyExc_TypeError, "a wrapper of a managed object is expected");
        return nullptr;
    }
    void* handle = fn_require_handle(wrapper);
    return handle == nullptr ? nullptr : fixture().describe(handle);
}

// generic_convert(which, element_id, object): the record that the "array" or
// "iterable" converter fills, as (kind, value): the object itself for kinds 2,
// 3 and 5, None for a null handle, otherwise the handle as an int.
PyObject* generic_convert(PyObject*, PyObject* args) {
    const char* which = nullptr;
    const char* element_id = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "ssO", &which, &element_id, &object)) return nullptr;
    Converter convert = converter(which, element_id);
    if (convert == nullptr) return nullptr;
    VariantArg arg{99, nullptr};
    if (!convert(object, &arg)) return nullptr;
    if (arg.kind >= 2) return Py_BuildValue("(IO)", arg.kind, static_cast<PyObject*>(arg.value));
    if (arg.value == nullptr) return Py_BuildValue("(IO)", arg.kind, Py_None);
    return Py_BuildValue("(IK)", arg.kind, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg.value)));
}

// generic_take(which, element_id, object[, fill]): the object converted as an
// argument and handed to a managed member that decodes it (and, with fill,
// writes every element of the array): the member's view of it.
PyObject* generic_take(PyObject*, PyObject* args) {
    const char* which = nullptr;
    const char* element_id = nullptr;
    PyObject* object = nullptr;
    int fill = 0;
    if (!PyArg_ParseTuple(args, "ssO|p", &which, &element_id, &object, &fill)) return nullptr;
    Converter convert = converter(which, element_id);
    if (convert == nullptr) return nullptr;
    VariantArg arg{0, nullptr};
    if (!convert(object, &arg)) return nullptr;
    if (std::strcmp(which, "array") == 0) return fixture().take_array(element_id, &arg, fill);
    return fixture().take_enumerable(element_id, &arg);
}

// generic_callback_entries(): for each of the 34 entries of the generic
// callback table, whether it holds a callback; and whether entry 9 (index 8)
// is the iterator callback of element 5CF41E59.
PyObject* generic_callback_entries(PyObject*, PyObject*) {
    auto* const* tables = static_cast<void* const* const*>(get_all_pygn_generic_callbacks());
    PyObject* present = PyList_New(34);
    if (present == nullptr) return nullptr;
    for (Py_ssize_t k = 0; k < 34; ++k) PyList_SET_ITEM(present, k, PyBool_FromLong(tables[k] != nullptr));
    const bool iterator = tables[8] != nullptr &&
                          tables[8][0] == reinterpret_cast<void*>(&fn_clbk_pyiter_5CF41E59_iter_next);
    return Py_BuildValue("(NN)", present, PyBool_FromLong(iterator));
}

// generic_read_list(form, element, object, index): one element read through the
// list or sequence callback of Int32 (A4A29720) or String (CBE911FC) elements:
// (status, value); a pending error after a failed read is raised.
PyObject* generic_read_list(PyObject*, PyObject* args) {
    const char* form = nullptr;
    const char* element_id = nullptr;
    PyObject* object = nullptr;
    int index = 0;
    if (!PyArg_ParseTuple(args, "ssOi", &form, &element_id, &object, &index)) return nullptr;
    const bool list = std::strcmp(form, "list") == 0;
    PyObject* item = nullptr;
    int32_t status = 0;
    PyObject* value = nullptr;
    if (std::strcmp(element_id, "A4A29720") == 0) {
        int32_t number = 0;
        status = list ? fn_clbk_pylist_A4A29720_get_item(object, index, &number)
                      : fn_clbk_pyseq_A4A29720_get_item(object, index, &item, &number);
        if (status == 0) value = PyLong_FromLong(number);
    } else {
        PyStringArg text{-1, 0, nullptr};
        status = list ? fn_clbk_pylist_CBE911FC_get_item(object, index, &text)
                      : fn_clbk_pyseq_CBE911FC_get_item(object, index, &item, &text);
        if (status == 0) {
            value = text.length < 0 ? Py_NewRef(Py_None)
                                    : PyUnicode_FromKindAndData(text.unit_width, text.data, text.length);
        }
    }
    // The managed side would own the item handed out; here the probe releases it.
    Py_XDECREF(item);
    if (status != 0) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_AssertionError, "a failed read left no error");
        return nullptr;
    }
    return value == nullptr ? nullptr : Py_BuildValue("(iN)", status, value);
}


const ProbeFunctions kFunctions{
    {"generic_setup", generic_setup, METH_NOARGS, nullptr},
    {"generic_new", generic_new, METH_VARARGS, nullptr},
    {"generic_describe", generic_describe, METH_O, nullptr},
    {"generic_convert", generic_convert, METH_VARARGS, nullptr},
    {"generic_take", generic_take, METH_VARARGS, nullptr},
    {"generic_callback_entries", generic_callback_entries, METH_NOARGS, nullptr},
    {"generic_read_list", generic_read_list, METH_VARARGS, nullptr},
};

}  // namespace

#endif
