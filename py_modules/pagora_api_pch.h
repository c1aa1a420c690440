// The headers every generated source includes, compiled once for the whole
// generated library (CMake's precompiled header of pagora_api).
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "py_adapter_array.h"
#include "py_adapter_types.h"
#include "py_bytes_conv.h"
#include "py_call_args.h"
#include "py_clr_object.h"
#include "py_datetime_conv.h"
#include "py_enum_pattern.h"
#include "py_guid_conv.h"
#include "py_managed_host.h"
#include "py_module_layout.h"
#include "py_number_conv.h"
#include "py_param_byref.h"
#include "py_pyinstaller_hook.h"
#include "py_sibling_links.h"
#include "py_string_conv.h"
#include "py_types_map.h"
#include "py_variant_conv.h"
#include "py_wrapper_casts.h"
#include "py_wrapper_pattern.h"
#include "py_wrapper_slots.h"
#include "pygn_element_fallbacks.h"
#include "pygn_generic_callbacks.h"
#include "pygn_generic_wrappers.h"
#include "pygn_kinds.h"
#include "pygn_module_builder.h"
#include "pygn_type_support.h"
