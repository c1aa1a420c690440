// The headers every generated source includes, compiled once for the whole
// generated library (CMake's precompiled header of pagora_api), among them
// the generated declarations that seldom change: every wrapped type's type
// object, validity record and converters, the enumerations and the module
// builders. A member function that other types' tables bind is declared at
// the head of the sources that bind it and of the one that defines it
// instead, so that an edit of a shared member rebuilds those sources, not
// this header and every source with it.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "api_declarations.h"
#include "adapters/py_adapter_array_decl.h"
#include "py_wrapper_adapters.h"
#include "convert/py_bytes_conv.h"
#include "objects/py_call_args.h"
#include "objects/py_clr_object.h"
#include "convert/py_datetime_conv.h"
#include "objects/py_enum_pattern.h"
#include "convert/py_guid_conv.h"
#include "runtime/py_managed_host.h"
#include "modules/py_module_layout.h"
#include "convert/py_number_conv.h"
#include "convert/py_param_byref.h"
#include "modules/py_pyinstaller_hook.h"
#include "siblings/py_sibling_links.h"
#include "convert/py_string_conv.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "objects/py_wrapper_casts.h"
#include "objects/py_wrapper_pattern.h"
#include "objects/py_wrapper_slots.h"
#include "generic/pygn_element_fallbacks.h"
#include "generic/pygn_generic_callbacks.h"
#include "modules/pygn_generic_wrappers.h"
#include "generic/pygn_kinds.h"
#include "modules/pygn_module_builder.h"
#include "generic/pygn_type_support.h"
