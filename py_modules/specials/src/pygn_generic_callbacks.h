// The element-typed callback tables through which the managed side reads the
// items of Python lists, sequences and iterators passed as generic collections.
#pragma once

extern void* m_all_py_generic_callbacks[34];

void* get_all_pygn_generic_callbacks();
