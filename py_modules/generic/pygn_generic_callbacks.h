// The element-typed callback tables through which the managed side reads the
// items of Python lists, sequences and iterators passed as generic
// collections. The table (m_all_py_generic_callbacks, 34 entries) is generated
// with the wrappers (tools/apigen, emit_generic.py); a program that links the
// runtime without them hands over a table of empty entries, which tells the
// managed side that no element-typed table is available.
#pragma once

// The address of the table of 34 one-entry callback tables.
void* get_all_pygn_generic_callbacks();
