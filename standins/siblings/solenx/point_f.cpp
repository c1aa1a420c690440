// PointF: a point of two single-precision coordinates.
#include <cstddef>

#include "drawing_values.h"

namespace {

using Object = DrawingValueObject<ShlPointFObject>;

// Gives PointF its own constructor, repr, hash and equality by naming the record's x and y
// directly. Construction parses two floats into a zeroed record and copies it into a new object
// through drawing_value_new. Repr and hash build Python floats from the stored record and pass
// them to the shared helpers, which release them. Equality compares both coordinates only for
// exactly the same type.
PyObject* point_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"x", "y", nullptr};
    ShlPointFObject point{};
    // "ff" narrows each argument to single precision, so PointF(0.1, 0).x reads back
    // 0.10000000149011612.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ff:PointF", const_cast<char**>(keywords), &point.x, &point.y)) {
        return nullptr;
    }
    return drawing_value_new<PointFValue>(point);
}

PyObject* point_repr(PyObject* self) {
    static const char* const names[] = {"x", "y"};
    const ShlPointFObject& point = record_of<PointFValue>(self);
    // Each float is widened to double exactly. A NULL from a failed allocation is handled by
    // drawing_value_repr.
    PyObject* values[] = {PyFloat_FromDouble(point.x), PyFloat_FromDouble(point.y)};
    return drawing_value_repr("PointF", names, values, 2);
}

Py_hash_t point_hash(PyObject* self) {
    const ShlPointFObject& point = record_of<PointFValue>(self);
    PyObject* values[] = {PyFloat_FromDouble(point.x), PyFloat_FromDouble(point.y)};
    // The hash equals hash((x, y)) of the widened floats, so points that compare equal hash equal.
    return drawing_value_hash(values, 2);
}

PyObject* point_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, &PointFValue::type);
    bool equal = false;
    if (same_type) {
        const ShlPointFObject& left = record_of<PointFValue>(self);
        const ShlPointFObject& right = record_of<PointFValue>(other);
        // Float ==, so a NaN coordinate makes a point unequal even to itself.
        equal = left.x == right.x && left.y == right.y;
    }
    return drawing_value_compare(same_type, equal, op);
}

// The offsets count from the start of the Python object, so x and y read the record in place.
PyMemberDef point_members[] = {
    {"x", Py_T_FLOAT, offsetof(Object, value) + offsetof(ShlPointFObject, x), Py_READONLY, "x coordinate"},
    {"y", Py_T_FLOAT, offsetof(Object, value) + offsetof(ShlPointFObject, y), Py_READONLY, "y coordinate"},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

PyTypeObject PointFValue::type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.solenx.PointF",
    .tp_basicsize = sizeof(Object),
    .tp_repr = point_repr,
    .tp_hash = point_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "PointF(x, y): a point with single-precision coordinates.",
    .tp_richcompare = point_compare,
    .tp_members = point_members,
    .tp_new = point_new,
};
