// Size: a size of two signed 32-bit integers.
#include <cstddef>

#include "drawing_values.h"

namespace {

using Object = DrawingValueObject<ShlSizeObject>;

// Gives Size its constructor, repr, hash and equality over two signed integer fields, width and
// height. The constructor parses two C ints into a zeroed record and copies it into a new object
// through drawing_value_new. Repr and hash turn the fields into Python ints and pass them to the
// shared helpers, which release them. Equality compares both fields only against exactly the same
// type.
PyObject* size_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"width", "height", nullptr};
    ShlSizeObject size{};
    // "ii" accepts any C int, negative ones included. Python ints beyond that range fail with
    // OverflowError, and floats are refused with TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ii:Size", const_cast<char**>(keywords), &size.width,
                                     &size.height)) {
        return nullptr;
    }
    return drawing_value_new<SizeValue>(size);
}

PyObject* size_repr(PyObject* self) {
    static const char* const names[] = {"width", "height"};
    const ShlSizeObject& size = record_of<SizeValue>(self);
    // A NULL from a failed conversion is passed on, and drawing_value_repr sets no result but
    // releases both slots.
    PyObject* values[] = {PyLong_FromLong(size.width), PyLong_FromLong(size.height)};
    return drawing_value_repr("Size", names, values, 2);
}

Py_hash_t size_hash(PyObject* self) {
    const ShlSizeObject& size = record_of<SizeValue>(self);
    PyObject* values[] = {PyLong_FromLong(size.width), PyLong_FromLong(size.height)};
    // This hashes like the Python tuple (width, height), so Size(3, 4) and Size(3, 4) share a
    // hash.
    return drawing_value_hash(values, 2);
}

PyObject* size_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, &SizeValue::type);
    bool equal = false;
    if (same_type) {
        const ShlSizeObject& left = record_of<SizeValue>(self);
        const ShlSizeObject& right = record_of<SizeValue>(other);
        // Integer comparison is exact, with no NaN case as in the float types.
        equal = left.width == right.width && left.height == right.height;
    }
    return drawing_value_compare(same_type, equal, op);
}

// Py_T_INT reads the fields as C ints at their offset inside the Python object.
PyMemberDef size_members[] = {
    {"width", Py_T_INT, offsetof(Object, value) + offsetof(ShlSizeObject, width), Py_READONLY, "width"},
    {"height", Py_T_INT, offsetof(Object, value) + offsetof(ShlSizeObject, height), Py_READONLY, "height"},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

// No setter and read-only members make each Size immutable, which keeps its hash stable.
PyTypeObject SizeValue::type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.solenx.Size",
    .tp_basicsize = sizeof(Object),
    .tp_repr = size_repr,
    .tp_hash = size_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "Size(width, height): a size in whole units.",
    .tp_richcompare = size_compare,
    .tp_members = size_members,
    .tp_new = size_new,
};
