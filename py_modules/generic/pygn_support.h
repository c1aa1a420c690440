// Steps that every kind of the generic collection wrappers shares: the
// boundary that keeps C++ exceptions out of the interpreter, the reading of
// statuses and lengths, and the parsing of the list methods' arguments.
#pragma once

#include <Python.h>

#include <cstdint>
#include <new>

#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

// Runs `body` and turns any C++ exception it lets out into MemoryError, so
// none crosses a CPython frame. `failure` is the slot's error result.
template <class Result, class Body>
Result fn_pygn_guard(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        PyErr_NoMemory();
    }
    return failure;
}

// The handle of a wrapper whose operation has already checked it.
inline void* fn_pygn_handle_of(PyObject* self) { return reinterpret_cast<PyClrObject*>(self)->handle; }

// A managed element delivered as no object at all: NULL with RuntimeError.
PyObject* fn_pygn_missing_element();

// A status the caller does not expect: keeps the managed side's pending error,
// or, should it have set none, raises RuntimeError naming the status. NULL.
PyObject* fn_pygn_unexpected_status(int32_t status);

// A managed element count: the count, or -1 with the error set (a negative
// count without an error of its own raises RuntimeError).
Py_ssize_t fn_pygn_length(int32_t count);

// The position an IndexBy call found: an int, ValueError "value is not in
// list" for a negative one, NULL when an error is pending.
PyObject* fn_pygn_found_position(int32_t position);

// A count reported by CountOf, or NULL when an error is pending.
PyObject* fn_pygn_count_result(int32_t count);

// The start and stop of index(value[, start[, stop]]), parsed already:
// the INT32 range test (start first); true when both pass.
bool fn_pygn_bounds_fit(Py_ssize_t start, Py_ssize_t stop);

// sort(key=None, reverse=False): the reverse flag, or false with the error
// set (a key other than None raises ValueError "custom sorting key is not
// supported").
bool fn_pygn_parse_sort(PyObject* args, PyObject* kwargs, int32_t* reverse);

// pop([index]): the number of arguments and the index (0 when none, or
// None, was given), range-tested; false with the error set.
bool fn_pygn_parse_pop(PyObject* args, int32_t* given, int32_t* index);

// The answer of Pop for a status other than 0: IndexError "pop from empty
// list" (1), "pop index out of range" (2), or the managed side's error. NULL.
PyObject* fn_pygn_pop_failed(int32_t status);

// The answer of an item operation for a status other than 0: IndexError
// "list index out of range" (2) or the managed side's error.
PyObject* fn_pygn_item_failed(int32_t status);
