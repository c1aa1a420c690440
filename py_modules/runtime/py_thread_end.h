// What a destructor that drops Python references asks first. Such a
// destructor is noexcept(false): dropping a reference can run Python code, and
// the thread can be ended there.
//
// The interpreter ends a thread that asks for the GIL while it finalizes (see
// failure_boundary.h): the thread unwinds holding neither the GIL nor a thread
// state, and the destructors its unwinding runs must leave Python objects
// alone (what they hold goes with the interpreter).
#pragma once

#include <Python.h>

// False while the thread is being ended that way: it may not touch Python.
inline bool fn_thread_may_touch_python() { return PyGILState_Check() != 0; }
