// Pauses the cyclic garbage collector for a scope and gives it back its
// earlier state on every way out. An import builds tens of thousands of
// long-lived objects at once; collections during that only walk them again.
#pragma once

#include <Python.h>

#include "runtime/py_thread_end.h"

class PyGcPause {
public:
    PyGcPause() : was_enabled_(PyGC_Disable() != 0) {}
    ~PyGcPause() {
        if (was_enabled_ && fn_thread_may_touch_python()) PyGC_Enable();
    }
    PyGcPause(const PyGcPause&) = delete;
    PyGcPause& operator=(const PyGcPause&) = delete;

private:
    bool was_enabled_;
};
