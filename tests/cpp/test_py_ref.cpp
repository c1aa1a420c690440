// The owned reference: each way it ends its ownership releases the object
// exactly once, and a handed-over reference is not released again.
#include <gtest/gtest.h>

#include <utility>

#include "embedded_python.h"
#include "runtime/py_ref.h"

namespace {

// A fresh object only the test holds, and its reference count.
PyObject* fresh() { return PyList_New(0); }
Py_ssize_t count(PyObject* object) { return Py_REFCNT(object); }

TEST(PyRef, EveryEndOfOwnershipReleasesOnce) {
    PyObject* object = fresh();
    Py_INCREF(object);  // the test's own reference, to watch the count
    {
        PyRef held(object);
        EXPECT_EQ(count(object), 2);
    }
    EXPECT_EQ(count(object), 1);  // scope end

    PyRef replaced(Py_NewRef(object));
    replaced.reset(fresh());
    EXPECT_EQ(count(object), 1);  // reset

    PyRef source(Py_NewRef(object));
    PyRef moved(std::move(source));
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.get(), object);
    EXPECT_EQ(count(object), 2);  // a move hands over, it takes no reference
    moved = PyRef(fresh());
    EXPECT_EQ(count(object), 1);  // move assignment releases the old object

    PyRef handed(Py_NewRef(object));
    PyObject* taken = handed.release();
    EXPECT_FALSE(handed);
    EXPECT_EQ(count(object), 2);  // release hands the reference over...
    handed.reset();
    EXPECT_EQ(count(object), 2);  // ...so the emptied holder releases nothing
    Py_DECREF(taken);
    Py_DECREF(object);
}

}  // namespace
