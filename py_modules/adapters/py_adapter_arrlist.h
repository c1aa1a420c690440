// _ArrListWrapper: a managed array list (a growable list of objects) with the
// whole Python list protocol, in-place concatenation and repetition included.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_array.h"
#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_ArrListWrapper;

// Argument converter of parameters typed as an array list: as the array
// converter, with _ArrListWrapper and "can't build ArrayList value from '%s'".
int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* arg);

// Writer callback of the managed side: a new _ArrListWrapper owning `handle`,
// or NULL with the error set (the handle is then released).
extern "C" PyObject* fn_clbk_olist_write_clr_arrlist(void* handle);

// Validity (the array list host, then the iterable host; its host check reports
// the whole record), creation and casts.
bool wrpPye_bltp_arrlist_is_not_valid(std::string& message);
