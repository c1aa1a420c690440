// An owned reference to a Python object, released when it goes out of scope:
// for a reference that is held across several steps, each of which may fail.
// Requires the interpreter lock wherever it releases.
#pragma once

#include <Python.h>

#include "runtime/py_thread_end.h"

class PyRef {
public:
    PyRef() = default;
    // Takes over `object`, a new reference (or null).
    explicit PyRef(PyObject* object) : object_(object) {}
    PyRef(const PyRef&) = delete;
    PyRef& operator=(const PyRef&) = delete;
    PyRef(PyRef&& other) noexcept : object_(other.release()) {}
    PyRef& operator=(PyRef&& other) {
        if (this != &other) reset(other.release());
        return *this;
    }
    // Dropping the reference can run Python code, in which the thread can be
    // ended: noexcept(false) lets that unwind pass. Left alone while the
    // thread is being ended (see runtime/py_thread_end.h).
    ~PyRef() noexcept(false) {
        if (fn_thread_may_touch_python()) Py_XDECREF(object_);
    }

    // The object, still owned here (borrowed by the caller).
    PyObject* get() const { return object_; }
    // Hands the reference over to the caller.
    [[nodiscard]] PyObject* release() {
        PyObject* object = object_;
        object_ = nullptr;
        return object;
    }
    // Releases the object held and takes over `object`.
    void reset(PyObject* object = nullptr) {
        PyObject* old = object_;
        object_ = object;
        Py_XDECREF(old);
    }
    explicit operator bool() const { return object_ != nullptr; }

private:
    PyObject* object_ = nullptr;
};
