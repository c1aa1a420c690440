/*
 * Fills the three fixed callback tables with the addresses of the value converters, stored as
 * untyped pointers so that the managed side can take them by position.
 */
#include "callbacks/py_value_callback_tables.h"

#include "convert/py_bool_conv.h"
#include "convert/py_bytes_conv.h"
#include "convert/py_char_conv.h"
#include "convert/py_datetime_conv.h"
#include "convert/py_decimal_conv.h"
#include "convert/py_float_conv.h"
#include "convert/py_guid_conv.h"
#include "convert/py_integer_conv.h"
#include "convert/py_string_conv.h"
#include "objects/py_types_map.h"

// The position of each reader is the variant code that the managed side uses, so reordering or
// inserting entries changes every later code, and the array size must grow with the list.
void* m_py_read_callbacks[11] = {
    reinterpret_cast<void*>(&fn_read_py_string),
    reinterpret_cast<void*>(&fn_read_py_bool),
    reinterpret_cast<void*>(&fn_read_py_vers_long),
    reinterpret_cast<void*>(&fn_read_py_double),
    reinterpret_cast<void*>(&fn_read_py_decimal),
    reinterpret_cast<void*>(&fn_read_py_decimal_tuple),
    reinterpret_cast<void*>(&fn_read_py_vers_datetime),
    reinterpret_cast<void*>(&fn_read_py_vers_date),
    reinterpret_cast<void*>(&fn_read_py_vers_time),
    reinterpret_cast<void*>(&fn_read_py_datetimedelta),
    reinterpret_cast<void*>(&fn_read_py_guid),
};

// Builders are taken by index in the same way; slot 0 wraps a managed object through
// fn_write_py_tpo rather than converting a value.
void* m_py_write_callbacks[14] = {
    reinterpret_cast<void*>(&fn_write_py_tpo),
    reinterpret_cast<void*>(&fn_write_py_bool),
    reinterpret_cast<void*>(&fn_write_py_long),
    reinterpret_cast<void*>(&fn_write_py_ulong),
    reinterpret_cast<void*>(&fn_write_py_longlong),
    reinterpret_cast<void*>(&fn_write_py_ulonglong),
    reinterpret_cast<void*>(&fn_write_py_double),
    reinterpret_cast<void*>(&fn_write_py_decimal),
    reinterpret_cast<void*>(&fn_write_py_date_time),
    reinterpret_cast<void*>(&fn_write_py_date_time_offset),
    reinterpret_cast<void*>(&fn_write_py_datetimedelta),
    reinterpret_cast<void*>(&fn_write_py_timezone),
    reinterpret_cast<void*>(&fn_write_py_guid),
    reinterpret_cast<void*>(&fn_write_py_char),
};

// The buffer routines must stay in this order: size the storage, clear it, take a view, release
// it.
void* m_py_buffer_callbacks[4] = {
    reinterpret_cast<void*>(&fn_get_sizeof_py_byffer),
    reinterpret_cast<void*>(&fn_create_py_byffer),
    reinterpret_cast<void*>(&fn_read_py_buffer_view),
    reinterpret_cast<void*>(&fn_release_py_buffer),
};
