// Plain records exchanged with the managed side. Their layout belongs to the
// native/managed contract: the managed declarations mirror these field by field,
// so any change here must be made on both sides.
#pragma once

#include <cstddef>
#include <cstdint>

// A tagged value handed over as a kind plus an untyped pointer.
struct VariantArg {
    uint32_t kind;
    void* value;
};

// A Python object handed to the managed side together with the id of its type.
struct PyObjectOutArg {
    void* handle;
    int64_t type_id;
};

// An element of a collection: its kind and the object itself.
struct PyCollectionArg {
    uint32_t kind;
    PyObjectOutArg arg;
};

// A view on the storage of a Python str: `length` code points of `unit_width`
// bytes each (1, 2 or 4) starting at `data`.
struct PyStringArg {
    int32_t length;
    int32_t unit_width;
    const void* data;
};

// A view on a bytes-like object; `has_buffer` tells whether a buffer is held.
struct PyBytesArg {
    uint32_t has_buffer;
    int32_t length;
    const void* data;
};

static_assert(sizeof(VariantArg) == 16);
static_assert(offsetof(VariantArg, value) == 8);
static_assert(sizeof(PyObjectOutArg) == 16);
static_assert(offsetof(PyObjectOutArg, type_id) == 8);
static_assert(sizeof(PyCollectionArg) == 24);
static_assert(offsetof(PyCollectionArg, arg) == 8);
static_assert(sizeof(PyStringArg) == 16);
static_assert(offsetof(PyStringArg, unit_width) == 4);
static_assert(offsetof(PyStringArg, data) == 8);
static_assert(sizeof(PyBytesArg) == 16);
static_assert(offsetof(PyBytesArg, length) == 4);
static_assert(offsetof(PyBytesArg, data) == 8);
