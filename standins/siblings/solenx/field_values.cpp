// The drawing values whose Python fields are the fields of their record:
// PointF, Size, SizeF and RectangleF. Each type's read-only members (floats or
// 32-bit ints, in the record's order) describe it whole: construction from
// those fields, repr, hash and equality all follow from the members.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "drawing_values.h"

namespace {

// Builds PointF, Size, SizeF and RectangleF from nothing but their member tables. The field count,
// parse format, keywords, repr values, hash values and equality all come from walking tp_members
// up to its sentinel. Because each member offset points into the record inside the object, PyArg
// writes parsed arguments straight into the record, and PyMember_GetOne reads them back.
// kMostFields bounds every per-field array, so no member table may list more than four fields.
constexpr int kMostFields = 4;

int field_count(const PyTypeObject* type) {
    int count = 0;
    while (type->tp_members[count].name != nullptr) ++count;
    return count;
}

const char* field_address(PyObject* self, const PyMemberDef& member) {
    return reinterpret_cast<const char*>(self) + member.offset;
}

bool same_field(PyObject* left, PyObject* right, const PyMemberDef& member) {
    // Floats compare with ==, so NaN never equals itself and -0.0 equals 0.0. Python also hashes
    // those two zeros alike, so hash stays consistent with equality.
    if (member.type == Py_T_FLOAT) {
        return *reinterpret_cast<const float*>(field_address(left, member)) ==
               *reinterpret_cast<const float*>(field_address(right, member));
    }
    // Every member that is not a float is read as a 32-bit int, which matches the Py_T_INT fields
    // here.
    return *reinterpret_cast<const int32_t*>(field_address(left, member)) ==
           *reinterpret_cast<const int32_t*>(field_address(right, member));
}

// The fields' Python values (new references, NULL where making one failed).
int field_values(PyObject* self, PyObject** values) {
    PyMemberDef* members = Py_TYPE(self)->tp_members;
    const int count = field_count(Py_TYPE(self));
    // Slots where PyMember_GetOne failed hold NULL with the error set; the shared repr and hash
    // check for this.
    for (int i = 0; i < count; ++i) values[i] = PyMember_GetOne(reinterpret_cast<const char*>(self), &members[i]);
    return count;
}

// Type(field, ...) with the fields by position or by name, each required.
PyObject* field_value_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    const PyMemberDef* members = type->tp_members;
    const int count = field_count(type);
    // The buffer holds one format code per field and then ":" and the short name, which names the
    // type in argument errors. RectangleF gives "ffff:RectangleF".
    char format[kMostFields + 64];
    // Zero initialisation leaves keywords[count] null, which ends the keyword list PyArg expects.
    const char* keywords[kMostFields + 1] = {};
    for (int i = 0; i < count; ++i) {
        // 'f' writes a C float and 'i' a C int, matching the member's storage type.
        format[i] = members[i].type == Py_T_FLOAT ? 'f' : 'i';
        keywords[i] = members[i].name;
    }
    std::snprintf(format + count, sizeof format - count, ":%s", sibling_short_name(type));

    PyObject* object = PyObject_New(PyObject, type);
    if (object == nullptr) return nullptr;
    // Everything after the header is zeroed so the object holds defined bytes before parsing.
    std::memset(reinterpret_cast<char*>(object) + sizeof(PyObject), 0,
                static_cast<std::size_t>(type->tp_basicsize) - sizeof(PyObject));
    void* fields[kMostFields] = {};
    for (int i = 0; i < count; ++i) fields[i] = reinterpret_cast<char*>(object) + members[i].offset;
    // Exactly four destination pointers are always passed. Slots past count stay null and are
    // never read, because the format has only count codes.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), fields[0], fields[1],
                                     fields[2], fields[3])) {
        // On a bad argument the half-built object is released and PyArg's error is returned.
        Py_DECREF(object);
        return nullptr;
    }
    return object;
}

PyObject* field_value_repr(PyObject* self) {
    const PyMemberDef* members = Py_TYPE(self)->tp_members;
    PyObject* values[kMostFields] = {};
    const int count = field_values(self, values);
    const char* names[kMostFields] = {};
    for (int i = 0; i < count; ++i) names[i] = members[i].name;
    // The type's short name serves as the repr prefix, so a Size shows as "Size(width=3,
    // height=4)".
    return drawing_value_repr(sibling_short_name(Py_TYPE(self)), names, values, count);
}

Py_hash_t field_value_hash(PyObject* self) {
    PyObject* values[kMostFields] = {};
    const int count = field_values(self, values);
    return drawing_value_hash(values, count);
}

PyObject* field_value_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, Py_TYPE(self));
    // equal starts false for a foreign type, so the field loop is skipped. For the same type it
    // stops at the first differing field.
    bool equal = same_type;
    const PyMemberDef* members = Py_TYPE(self)->tp_members;
    for (int i = 0; equal && members[i].name != nullptr; ++i) equal = same_field(self, other, members[i]);
    return drawing_value_compare(same_type, equal, op);
}

// constexpr lets each type object below be built at compile time, which the constinit definitions
// need.
constexpr PyTypeObject field_value_type(const char* name, Py_ssize_t size, const char* doc, PyMemberDef* members) {
    return {
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
        .tp_name = name,
        .tp_basicsize = size,
        .tp_repr = field_value_repr,
        .tp_hash = field_value_hash,
        .tp_flags = Py_TPFLAGS_DEFAULT,
        .tp_doc = doc,
        .tp_richcompare = field_value_compare,
        .tp_members = members,
        .tp_new = field_value_new,
    };
}

// The member of a record field: its offset in the Python object.
template <typename Value>
constexpr PyMemberDef field(const char* name, int type, std::size_t offset_in_record, const char* doc) {
    using Object = DrawingValueObject<typename Value::Record>;
    // The offset counts from the start of the Python object: the record's offset inside the object
    // plus the field's offset inside the record. Py_READONLY blocks assignment.
    return {name, type, static_cast<Py_ssize_t>(offsetof(Object, value) + offset_in_record), Py_READONLY, doc};
}

template <typename Value>
constexpr Py_ssize_t object_size = sizeof(DrawingValueObject<typename Value::Record>);

PyMemberDef point_members[] = {
    field<PointFValue>("x", Py_T_FLOAT, offsetof(ShlPointFObject, x), "x coordinate"),
    field<PointFValue>("y", Py_T_FLOAT, offsetof(ShlPointFObject, y), "y coordinate"),
    {nullptr, 0, 0, 0, nullptr},
};

PyMemberDef size_members[] = {
    field<SizeValue>("width", Py_T_INT, offsetof(ShlSizeObject, width), "width"),
    field<SizeValue>("height", Py_T_INT, offsetof(ShlSizeObject, height), "height"),
    {nullptr, 0, 0, 0, nullptr},
};

PyMemberDef size_f_members[] = {
    field<SizeFValue>("width", Py_T_FLOAT, offsetof(ShlSizeFObject, width), "width"),
    field<SizeFValue>("height", Py_T_FLOAT, offsetof(ShlSizeFObject, height), "height"),
    {nullptr, 0, 0, 0, nullptr},
};

// Order matters: it is the positional order of the constructor arguments and the order of the
// repr.
PyMemberDef rectangle_members[] = {
    field<RectangleFValue>("x", Py_T_FLOAT, offsetof(ShlRectangleFObject, x), "left edge"),
    field<RectangleFValue>("y", Py_T_FLOAT, offsetof(ShlRectangleFObject, y), "top edge"),
    field<RectangleFValue>("width", Py_T_FLOAT, offsetof(ShlRectangleFObject, width), "width"),
    field<RectangleFValue>("height", Py_T_FLOAT, offsetof(ShlRectangleFObject, height), "height"),
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

// The constructor, repr, hash and comparison for this and the three types below all come from
// field_value_type and the member table.
template <>
constinit PyTypeObject PointFValue::type =
    field_value_type("ostrel.solenx.PointF", object_size<PointFValue>,
                     "PointF(x, y): a point with single-precision coordinates.", point_members);

template <>
constinit PyTypeObject SizeValue::type =
    field_value_type("ostrel.solenx.Size", object_size<SizeValue>, "Size(width, height): a size in whole units.",
                     size_members);

template <>
constinit PyTypeObject SizeFValue::type =
    field_value_type("ostrel.solenx.SizeF", object_size<SizeFValue>,
                     "SizeF(width, height): a size with single-precision dimensions.", size_f_members);

template <>
constinit PyTypeObject RectangleFValue::type =
    field_value_type("ostrel.solenx.RectangleF", object_size<RectangleFValue>,
                     "RectangleF(x, y, width, height): a rectangle with single-precision position and size.",
                     rectangle_members);
