#include "py_wrapper_callbacks.h"

// Each slot is filled with its table by the subsystem that owns it; an empty
// slot tells the managed side that the table is not available.
void* m_all_py_wrapper_callbacks[9] = {};

void* get_all_py_wrapper_callbacks() { return static_cast<void*>(m_all_py_wrapper_callbacks); }
