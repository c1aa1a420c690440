// The adapter types of _wrpgen._interop and the adapter functions that the
// generated wrapper types put into their own tables.
#pragma once

#include "py_adapter_disposable.h"
#include "py_adapter_icol.h"
#include "py_adapter_ilist.h"
#include "py_adapter_iter.h"
#include "py_adapter_iterable.h"
#include "py_adapter_stream.h"
#include "py_stream_arg_conv.h"
