// _ArrayWrapper: a managed array of any element type as a fixed-length Python
// list. It reads, writes, searches, counts, sorts and reverses in place and
// assigns slices of the same length, but never adds or removes elements.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_adapter_array_decl.h"
#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_host.h"
#include "convert/py_variant_conv.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "objects/py_wrapper_pattern.h"

// Argument converter of parameters typed as a managed array of objects: None,
// an _ArrayWrapper (or subtype), a wrapped managed object the managed side
// finds assignable, a Python list (kind 2) or a sized sequence (kind 3).
// 1, or 0 with the error set.
int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg);

// Writer callback of the managed side: a new _ArrayWrapper owning `handle`,
// or NULL with the error set (the handle is then released).
extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle);

// Its slots, methods and property `length` are the managed-list methods'
// fixed list over its host (below); the source sets out its tables.

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiArray,
// which the managed array list offers as well: the host of the array adapter
// and the base of the array list's. The most derived host binds these
// (bind_array_entries), then its own, then the type operations.
class PyArrayHost : public PyAdapterHost<PyWrapperKind::Class> {
public:
    int32_t (*sq_length)(void* handle) = nullptr;
    int32_t (*sq_contains)(void* handle, VariantArg* value) = nullptr;
    int32_t (*sq_item)(void* handle, int32_t index, PyObject** out) = nullptr;
    PyObject* (*sq_item_nocheck)(void* handle, int32_t index) = nullptr;
    int32_t (*sq_ssitem)(void* handle, int32_t index, VariantArg* value) = nullptr;
    void (*sq_ssitem_nocheck)(void* handle, int32_t index, VariantArg* value) = nullptr;
    int32_t (*mp_subscript)(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) = nullptr;
    void (*reverse)(void* handle) = nullptr;
    void (*sort)(void* handle, int32_t reverse) = nullptr;
    int32_t (*index_by)(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                        VariantArg* value) = nullptr;
    int32_t (*count_of)(void* handle, VariantArg* value) = nullptr;
    void* (*create_instance_from_py_list)(void* list) = nullptr;
    void* (*create_instance_from_py_sequence)(void* sequence) = nullptr;

protected:
    explicit PyArrayHost(const char* managed_type) : PyAdapterHost(managed_type) {}
    ~PyArrayHost() = default;

    void bind_array_entries();
};

// The rows that end the own part of both array adapters' method tables, before
// their casts: searching, ordering, copy and get_type. Ops is the adapter's
// list kind (py_managed_list_methods.h). A macro, as the tables are written
// (WRPPYE_ADAPTER_CAST_ROWS): sort takes keywords.
#define WRPPYE_ARRAY_METHOD_ROWS(Ops)                                            \
    {"index", Ops::index, METH_VARARGS, nullptr},                                \
    {"count", Ops::count, METH_O, nullptr},                                      \
    {"sort", fn_py_cfunction(Ops::sort), METH_VARARGS | METH_KEYWORDS, nullptr}, \
    {"reverse", Ops::reverse, METH_NOARGS, nullptr},                             \
    {"copy", Ops::copy, METH_NOARGS, nullptr},                                   \
    {"contains", Ops::contains, METH_O, nullptr},                                \
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}
