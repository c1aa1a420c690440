// The tables through which the managed side reads and writes Python values and
// drives Python objects that stand in for managed collections and streams.
#pragma once

// Nine pointers to callback tables, in this order: read, write, buffer,
// tpo-API, iterator, collection, list, sequence and raw-stream callbacks.
extern void* m_all_py_wrapper_callbacks[9];

void* get_all_py_wrapper_callbacks();
