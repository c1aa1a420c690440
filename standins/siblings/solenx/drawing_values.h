// The drawing value types of ostrel.solenx. Each Python object holds the
// value record that crosses to the managed side, so converting in either
// direction is a copy of the record.
#pragma once

#include <Python.h>

#include "sibling_module.h"
#include "siblings/shl_value_records.h"

template <typename Record>
struct DrawingValueObject {
    PyObject_HEAD
    Record value;
};

// One drawing value per record: its Python type, "ostrel.solenx.<Name>",
// whose short name is the one conversion errors use.
template <typename RecordType>
struct DrawingValue {
    using Record = RecordType;
    static PyTypeObject type;
};

using ColorValue = DrawingValue<ShlColorObject>;            // color.cpp
using PointFValue = DrawingValue<ShlPointFObject>;          // field_values.cpp, as the three below
using SizeValue = DrawingValue<ShlSizeObject>;
using SizeFValue = DrawingValue<ShlSizeFObject>;
using RectangleFValue = DrawingValue<ShlRectangleFObject>;

template <> PyTypeObject ColorValue::type;
template <> PyTypeObject PointFValue::type;
template <> PyTypeObject SizeValue::type;
template <> PyTypeObject SizeFValue::type;
template <> PyTypeObject RectangleFValue::type;

template <typename Value>
typename Value::Record& record_of(PyObject* self) {
    return reinterpret_cast<DrawingValueObject<typename Value::Record>*>(self)->value;
}

// A new Python value holding a copy of the record, or NULL with the error set.
template <typename Value>
PyObject* drawing_value_new(const typename Value::Record& record) {
    auto* object = PyObject_New(DrawingValueObject<typename Value::Record>, &Value::type);
    if (object == nullptr) return nullptr;
    object->value = record;
    return reinterpret_cast<PyObject*>(object);
}

// Capsule entry 0 ("O&" form): only an instance of the value's own type is
// accepted; anything else, numbers and enumeration members included, fails
// with TypeError "can't build <Value> value from '<type>'".
template <typename Value>
int drawing_value_to_record(PyObject* object, typename Value::Record* record) {
    if (!Py_IS_TYPE(object, &Value::type)) return sibling_refuse_conversion(sibling_short_name(&Value::type), object);
    *record = record_of<Value>(object);
    return 1;
}

// Capsule entry 1: the Python value of a record the managed side filled.
template <typename Value>
PyObject* drawing_value_from_record(const typename Value::Record* record) {
    if (record == nullptr) {
        PyErr_Format(PyExc_SystemError, "no %s record to convert", sibling_short_name(&Value::type));
        return nullptr;
    }
    return drawing_value_new<Value>(*record);
}

// "Name(field=repr, ...)" over the given values, which are released; NULL
// with the error set when a value is NULL or formatting fails.
PyObject* drawing_value_repr(const char* type_name, const char* const* field_names, PyObject** values, int count);

// The hash of a tuple of the given values, which are released; -1 with the
// error set on failure.
Py_hash_t drawing_value_hash(PyObject** values, int count);

// The six comparisons of two values of one type: == and != by the given
// equality, NotImplemented for the order operators and other operands.
PyObject* drawing_value_compare(bool same_type, bool equal, int op);
