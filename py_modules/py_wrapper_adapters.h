// The adapter types of _wrpgen._interop and the adapter functions that the
// generated wrapper types put into their own tables, and the generic wrappers
// of _wrpgen._generic that they use (generic_declarations.h is generated).
// For the generated sources only (through their precompiled header,
// pagora_api_pch.h): it sits beside that header, above every folder, since it
// gathers the wrappers' generated declarations, which the runtime's folders
// never include.
#pragma once

#include "generic_declarations.h"
#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_stream.h"
