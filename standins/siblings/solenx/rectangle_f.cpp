// RectangleF: a rectangle of single-precision position and size.
#include <cstddef>

#include "drawing_values.h"

namespace {

using Object = DrawingValueObject<ShlRectangleFObject>;

// Gives RectangleF its constructor, repr, hash and equality over the four single-precision fields
// x, y, width and height. The constructor parses four floats into a zeroed record and copies it
// into a new object. Repr and hash turn the record's fields into Python floats and hand them to
// the shared helpers, which take ownership. Equality is field-by-field only against exactly the
// same type.
PyObject* rectangle_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"x", "y", "width", "height", nullptr};
    ShlRectangleFObject rectangle{};
    // Keyword and positional forms are both accepted, so RectangleF(0, 0, width=2, height=3)
    // works; every field is required.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ffff:RectangleF", const_cast<char**>(keywords), &rectangle.x,
                                     &rectangle.y, &rectangle.width, &rectangle.height)) {
        return nullptr;
    }
    return drawing_value_new<RectangleFValue>(rectangle);
}

PyObject* rectangle_repr(PyObject* self) {
    static const char* const names[] = {"x", "y", "width", "height"};
    const ShlRectangleFObject& rectangle = record_of<RectangleFValue>(self);
    // The order here fixes the repr order; it must stay in step with names above.
    PyObject* values[] = {PyFloat_FromDouble(rectangle.x), PyFloat_FromDouble(rectangle.y),
                          PyFloat_FromDouble(rectangle.width), PyFloat_FromDouble(rectangle.height)};
    return drawing_value_repr("RectangleF", names, values, 4);
}

Py_hash_t rectangle_hash(PyObject* self) {
    const ShlRectangleFObject& rectangle = record_of<RectangleFValue>(self);
    // The hash is that of the tuple (x, y, width, height) of widened floats, matching the
    // four-field equality.
    PyObject* values[] = {PyFloat_FromDouble(rectangle.x), PyFloat_FromDouble(rectangle.y),
                          PyFloat_FromDouble(rectangle.width), PyFloat_FromDouble(rectangle.height)};
    return drawing_value_hash(values, 4);
}

PyObject* rectangle_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, &RectangleFValue::type);
    bool equal = false;
    if (same_type) {
        const ShlRectangleFObject& left = record_of<RectangleFValue>(self);
        const ShlRectangleFObject& right = record_of<RectangleFValue>(other);
        // Float ==, so a NaN field leaves the rectangle unequal to everything, itself included.
        equal = left.x == right.x && left.y == right.y && left.width == right.width && left.height == right.height;
    }
    return drawing_value_compare(same_type, equal, op);
}

// Turns an offset inside the record into an offset inside the Python object, as the member table
// needs.
constexpr Py_ssize_t field_offset(std::size_t record_offset) {
    return static_cast<Py_ssize_t>(offsetof(Object, value) + record_offset);
}

// Read-only members expose the record fields directly, with Py_T_FLOAT matching their float
// storage.
PyMemberDef rectangle_members[] = {
    {"x", Py_T_FLOAT, field_offset(offsetof(ShlRectangleFObject, x)), Py_READONLY, "left edge"},
    {"y", Py_T_FLOAT, field_offset(offsetof(ShlRectangleFObject, y)), Py_READONLY, "top edge"},
    {"width", Py_T_FLOAT, field_offset(offsetof(ShlRectangleFObject, width)), Py_READONLY, "width"},
    {"height", Py_T_FLOAT, field_offset(offsetof(ShlRectangleFObject, height)), Py_READONLY, "height"},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

// The type name's last component, RectangleF, is the short name used by conversion errors.
PyTypeObject RectangleFValue::type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.solenx.RectangleF",
    .tp_basicsize = sizeof(Object),
    .tp_repr = rectangle_repr,
    .tp_hash = rectangle_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "RectangleF(x, y, width, height): a rectangle with single-precision position and size.",
    .tp_richcompare = rectangle_compare,
    .tp_members = rectangle_members,
    .tp_new = rectangle_new,
};
