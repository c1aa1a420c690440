#include "py_wrapper_callbacks.h"

#include "py_types_map.h"
#include "py_value_callback_tables.h"

// An empty slot tells the managed side that the table is not available.
void* m_all_py_wrapper_callbacks[9] = {
    m_py_read_callbacks,     // read callbacks
    m_py_write_callbacks,    // write callbacks
    m_py_buffer_callbacks,   // buffer callbacks
    m_py_tpo_api_callbacks,  // type-object callbacks
    nullptr,                 // iterator callbacks
    nullptr,                 // collection callbacks
    nullptr,                 // list callbacks
    nullptr,                 // sequence callbacks
    nullptr,                 // raw-stream callbacks
};

void* get_all_py_wrapper_callbacks() { return static_cast<void*>(m_all_py_wrapper_callbacks); }
