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
// The test is the thread's own thread state, which a thread has exactly while
// it holds the GIL. PyGILState_Check is no such test: once finalization has
// deleted its key it answers true on every thread, and a daemon thread can be
// ended after that, as late as it next wakes to ask for the GIL.
inline bool fn_thread_may_touch_python() {
#if PY_VERSION_HEX >= 0x030D0000
    return PyThreadState_GetUnchecked() != nullptr;
#else
    return _PyThreadState_UncheckedGet() != nullptr;
#endif
}
