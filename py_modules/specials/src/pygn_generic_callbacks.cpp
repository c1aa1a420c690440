#include "pygn_generic_callbacks.h"

// Filled by the generic collection wrappers; an empty slot tells the managed
// side that the element type's table is not available.
void* m_all_py_generic_callbacks[34] = {};

void* get_all_pygn_generic_callbacks() { return static_cast<void*>(m_all_py_generic_callbacks); }
