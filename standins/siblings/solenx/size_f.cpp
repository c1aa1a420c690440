// SizeF: a size of two single-precision numbers.
#include <cstddef>

#include "drawing_values.h"

namespace {

using Object = DrawingValueObject<ShlSizeFObject>;

// Gives SizeF its constructor, repr, hash and equality over two single-precision fields, width and
// height. The constructor parses two floats into a zeroed record and copies it into a new object.
// Repr and hash widen the fields to Python floats for the shared helpers, which take ownership of
// them. Equality compares both fields only against exactly the same type.
PyObject* size_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"width", "height", nullptr};
    ShlSizeFObject size{};
    // Each argument is narrowed to a C float, so values needing double precision read back
    // rounded.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ff:SizeF", const_cast<char**>(keywords), &size.width,
                                     &size.height)) {
        return nullptr;
    }
    return drawing_value_new<SizeFValue>(size);
}

PyObject* size_repr(PyObject* self) {
    static const char* const names[] = {"width", "height"};
    const ShlSizeFObject& size = record_of<SizeFValue>(self);
    PyObject* values[] = {PyFloat_FromDouble(size.width), PyFloat_FromDouble(size.height)};
    // The prefix is "SizeF", which keeps the repr distinct from the integer Size.
    return drawing_value_repr("SizeF", names, values, 2);
}

Py_hash_t size_hash(PyObject* self) {
    const ShlSizeFObject& size = record_of<SizeFValue>(self);
    PyObject* values[] = {PyFloat_FromDouble(size.width), PyFloat_FromDouble(size.height)};
    // The hash matches hash((width, height)) of the widened floats, so -0.0 and 0.0 widths hash
    // alike, as they compare equal.
    return drawing_value_hash(values, 2);
}

PyObject* size_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, &SizeFValue::type);
    bool equal = false;
    if (same_type) {
        const ShlSizeFObject& left = record_of<SizeFValue>(self);
        const ShlSizeFObject& right = record_of<SizeFValue>(other);
        // Float ==, so a NaN dimension never compares equal.
        equal = left.width == right.width && left.height == right.height;
    }
    return drawing_value_compare(same_type, equal, op);
}

// Py_T_FLOAT matches the record's float fields, and the offsets include the record's position in
// the object.
PyMemberDef size_members[] = {
    {"width", Py_T_FLOAT, offsetof(Object, value) + offsetof(ShlSizeFObject, width), Py_READONLY, "width"},
    {"height", Py_T_FLOAT, offsetof(Object, value) + offsetof(ShlSizeFObject, height), Py_READONLY, "height"},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

// Read-only members and no setters keep each SizeF unchanged after construction.
PyTypeObject SizeFValue::type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.solenx.SizeF",
    .tp_basicsize = sizeof(Object),
    .tp_repr = size_repr,
    .tp_hash = size_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "SizeF(width, height): a size with single-precision dimensions.",
    .tp_richcompare = size_compare,
    .tp_members = size_members,
    .tp_new = size_new,
};
