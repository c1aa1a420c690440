// The callback tables through which the managed side reads Object-typed
// values, builds Python values and takes views of Python buffers. They are
// constant and are handed over, with the other tables, through
// m_all_py_wrapper_callbacks.
#pragma once

// Readers, by variant code: 0 str (3), 1 bool (5), 2 integer (6), 3 float (7),
// 4 Decimal (8), 5 DecimalTuple (9), 6 datetime (10), 7 date (11), 8 time
// (12), 9 timedelta (13), 10 UUID (14).
extern void* m_py_read_callbacks[11];

// Builders, each returning a new reference or null with the error set:
// 0 wrapper of a managed object, 1 bool, 2 Int32, 3 UInt32, 4 Int64,
// 5 UInt64, 6 Double, 7 decimal, 8 DateTime, 9 DateTimeOffset, 10 TimeSpan,
// 11 time zone, 12 Guid, 13 Char.
extern void* m_py_write_callbacks[14];

// Buffer views: 0 size of the view storage, 1 clear it, 2 take a view,
// 3 release it.
extern void* m_py_buffer_callbacks[4];
