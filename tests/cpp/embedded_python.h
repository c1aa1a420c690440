// Starts one embedded interpreter for a whole test binary. Including this
// header registers the environment; every test runs on the main thread, which
// holds the GIL from Py_InitializeEx on.
#pragma once

#include <Python.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"

class EmbeddedPython : public ::testing::Environment {
public:
    void SetUp() override {
        if (!Py_IsInitialized()) {
            Py_InitializeEx(0);
        }
        ASSERT_TRUE(Py_IsInitialized());
        ASSERT_EQ(fn_intern_identifiers(), 0);
        ASSERT_FALSE(PyErr_Occurred());
    }
    // The interpreter is left running: the interned identifiers live until exit.
};

inline ::testing::Environment* const g_embedded_python_env =
    ::testing::AddGlobalTestEnvironment(new EmbeddedPython);

namespace pytest {

// A new reference, released on scope exit: the runtime's owned reference.
using Ref = PyRef;

inline PyObject* main_dict() {
    return PyModule_GetDict(PyImport_AddModule("__main__")); // borrowed
}

// Runs statements in __main__; returns false with the error left pending.
inline bool run(const char* code) {
    PyObject* r = PyRun_String(code, Py_file_input, main_dict(), main_dict());
    Py_XDECREF(r);
    return r != nullptr;
}

// Evaluates an expression in __main__ (new reference, null on error).
inline PyObject* eval(const char* expr) {
    return PyRun_String(expr, Py_eval_input, main_dict(), main_dict());
}

inline std::string utf8(PyObject* str) {
    if (str == nullptr || !PyUnicode_Check(str)) {
        return "<not a str>";
    }
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(str, &size);
    return data != nullptr ? std::string(data, static_cast<size_t>(size)) : "<undecodable>";
}

// str(o) as UTF-8.
inline std::string str_of(PyObject* o) {
    Ref s(PyObject_Str(o));
    if (!s) {
        PyErr_Clear();
        return "<str failed>";
    }
    return utf8(s.get());
}

// Takes the pending exception (new reference, null when none).
inline PyObject* take_error() {
    return PyErr_GetRaisedException();
}

// The interpreter's live memory blocks after a full collection, so that
// objects only waiting for the cyclic collector are not counted; -1 on error.
inline long allocated_blocks() {
    if (!run("import gc, sys\ngc.collect()\n")) return -1;
    Ref count(eval("sys.getallocatedblocks()"));
    return count ? PyLong_AsLong(count.get()) : -1;
}

// Runs `round` `rounds` times after a warm-up and returns the growth of the
// live memory blocks; anything a round keeps grows it by `rounds` or more,
// while the interpreter's own caches may settle by some dozens of blocks.
// A count that cannot be taken gives LONG_MAX, which fails any bound.
template <typename Round>
long block_growth(Round round, int rounds = 3000) {
    for (int i = 0; i < 100; ++i) round();
    const long before = allocated_blocks();
    for (int i = 0; i < rounds; ++i) round();
    const long after = allocated_blocks();
    if (before < 0 || after < 0) {
        PyErr_Print();
        return LONG_MAX;
    }
    return after - before;
}

// Records calls of sys.unraisablehook while alive; restores the previous hook.
class UnraisableRecorder {
public:
    UnraisableRecorder() {
        ok_ = run("import sys\n"
                  "_unraisable_calls = []\n"
                  "_unraisable_saved_hook = sys.unraisablehook\n"
                  "sys.unraisablehook = lambda u: _unraisable_calls.append("
                  "(u.exc_type, u.exc_value, u.object))\n");
        if (!ok_) {
            PyErr_Print();
        }
    }
    ~UnraisableRecorder() {
        PyObject* pending = PyErr_GetRaisedException();
        if (!run("sys.unraisablehook = _unraisable_saved_hook\n"
                 "del _unraisable_calls, _unraisable_saved_hook\n")) {
            PyErr_Print();
        }
        PyErr_SetRaisedException(pending);
    }
    bool ok() const { return ok_; }
    Py_ssize_t count() const {
        PyObject* calls = PyDict_GetItemString(main_dict(), "_unraisable_calls");
        return calls != nullptr ? PyList_GET_SIZE(calls) : -1;
    }
    // Item `field` (0 exc_type, 1 exc_value, 2 object) of call `index`; borrowed.
    PyObject* field(Py_ssize_t index, int field) const {
        PyObject* calls = PyDict_GetItemString(main_dict(), "_unraisable_calls");
        return PyTuple_GET_ITEM(PyList_GET_ITEM(calls, index), field);
    }

private:
    bool ok_ = false;
};

// Makes `import traceback` fail while alive by mapping it to None in sys.modules.
class TracebackModuleBlocked {
public:
    TracebackModuleBlocked() {
        ok_ = run("import sys\n"
                  "_saved_traceback_module = sys.modules.get('traceback')\n"
                  "sys.modules['traceback'] = None\n");
        if (!ok_) {
            PyErr_Print();
        }
    }
    ~TracebackModuleBlocked() {
        PyObject* pending = PyErr_GetRaisedException();
        if (!run("if _saved_traceback_module is None:\n"
                 "    sys.modules.pop('traceback', None)\n"
                 "else:\n"
                 "    sys.modules['traceback'] = _saved_traceback_module\n"
                 "del _saved_traceback_module\n")) {
            PyErr_Print();
        }
        PyErr_SetRaisedException(pending);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace pytest
