// Color: an ARGB colour, alpha in the top byte, then red, green and blue.
#include <cstdint>

#include "drawing_values.h"

namespace {

// Builds Color values from one 32-bit ARGB integer or from separate 8-bit components, and reads
// them back. The constructor and the component path both finish in drawing_value_new with a
// ShlColorObject record. Every getter, repr, hash and comparison reads that record's argb through
// argb_of, so the stored integer is the only state. Alpha, red, green and blue are shifted out of
// it at 24, 16, 8 and 0 bits.
uint32_t argb_of(PyObject* self) { return record_of<ColorValue>(self).argb; }
// Shifts the wanted byte down and masks off the rest. For 0xFFFF8000, a shift of 16 gives 0xFF
// (255) and a shift of 8 gives 0x80 (128).
long component(PyObject* self, int shift) { return static_cast<long>((argb_of(self) >> shift) & 0xFFu); }

// An ARGB integer: 0 to 2**32 - 1, or a negative 32-bit number as .NET writes it.
bool argb_from_object(PyObject* object, uint32_t& argb) {
    // bool is a subclass of int, so it is refused explicitly; otherwise Color(True) would be
    // accepted as argb 1.
    if (!PyLong_Check(object) || PyBool_Check(object)) {
        PyErr_Format(PyExc_TypeError, "argb must be an int, not '%s'", Py_TYPE(object)->tp_name);
        return false;
    }
    const long long value = PyLong_AsLongLong(object);
    // Only -1 with an error set means failure, since -1 is also a valid argb. Integers too large
    // for long long fail here with OverflowError.
    if (value == -1 && PyErr_Occurred()) return false;
    // The accepted range is INT32_MIN to UINT32_MAX. For example, 2**32 is refused, while -1 is
    // accepted.
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) {
        PyErr_Format(PyExc_OverflowError, "argb value %lld is out of the 32-bit range", value);
        return false;
    }
    // The conversion wraps negative values modulo 2**32. -1 becomes 0xFFFFFFFF and -16777216
    // becomes 0xFF000000, so both spellings of one colour compare equal.
    argb = static_cast<uint32_t>(value);
    return true;
}

// Reports the first component out of range, naming it, with ValueError.
bool check_component(const char* name, int value) {
    if (value >= 0 && value <= 255) return true;
    PyErr_Format(PyExc_ValueError, "colour component '%s' must be in 0..255, not %d", name, value);
    return false;
}

PyObject* color_from_components(int a, int r, int g, int b) {
    // The components are checked in the order a, r, g, b; the error names the first bad one.
    if (!check_component("a", a) || !check_component("r", r) || !check_component("g", g) ||
        !check_component("b", b)) {
        return nullptr;
    }
    // For from_rgb(255, 128, 0) the alpha is 255, so argb = 0xFF<<24 | 0xFF<<16 | 0x80<<8 | 0 =
    // 0xFFFF8000.
    const uint32_t argb = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
                          (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    return drawing_value_new<ColorValue>(ShlColorObject{argb});
}

// The type argument is ignored, so the result is always exactly ColorValue::type.
PyObject* color_new(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"argb", nullptr};
    PyObject* argb_object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:Color", const_cast<char**>(keywords), &argb_object)) {
        return nullptr;
    }
    uint32_t argb = 0;
    if (!argb_from_object(argb_object, argb)) return nullptr;
    return drawing_value_new<ColorValue>(ShlColorObject{argb});
}

PyObject* color_from_argb(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"a", "r", "g", "b", nullptr};
    int a = 0, r = 0, g = 0, b = 0;
    // The "i" format accepts any C int. Values that fit an int but lie outside 0..255 reach
    // check_component; larger ones fail in parsing with OverflowError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "iiii:from_argb", const_cast<char**>(keywords), &a, &r, &g, &b)) {
        return nullptr;
    }
    return color_from_components(a, r, g, b);
}

PyObject* color_from_rgb(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"r", "g", "b", nullptr};
    int r = 0, g = 0, b = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "iii:from_rgb", const_cast<char**>(keywords), &r, &g, &b)) {
        return nullptr;
    }
    // Alpha is fixed at 255, which makes the colour opaque.
    return color_from_components(255, r, g, b);
}

PyObject* get_a(PyObject* self, void*) { return PyLong_FromLong(component(self, 24)); }
PyObject* get_r(PyObject* self, void*) { return PyLong_FromLong(component(self, 16)); }
PyObject* get_g(PyObject* self, void*) { return PyLong_FromLong(component(self, 8)); }
PyObject* get_b(PyObject* self, void*) { return PyLong_FromLong(component(self, 0)); }
PyObject* get_argb(PyObject* self, void*) { return PyLong_FromUnsignedLong(argb_of(self)); }

PyObject* color_repr(PyObject* self) {
    static const char* const names[] = {"a", "r", "g", "b"};
    // A getter that fails leaves NULL in its slot. drawing_value_repr checks for that and releases
    // all four values in every case.
    PyObject* values[] = {get_a(self, nullptr), get_r(self, nullptr), get_g(self, nullptr), get_b(self, nullptr)};
    return drawing_value_repr("Color", names, values, 4);
}

Py_hash_t color_hash(PyObject* self) {
    // The hash rests on argb alone, the same value the comparison uses, so equal colours hash
    // equal.
    PyObject* values[] = {get_argb(self, nullptr)};
    return drawing_value_hash(values, 1);
}

PyObject* color_compare(PyObject* self, PyObject* other, int op) {
    const bool same_type = Py_IS_TYPE(other, &ColorValue::type);
    return drawing_value_compare(same_type, same_type && argb_of(self) == argb_of(other), op);
}

// The three-argument functions go through a plain function pointer before the cast to PyCFunction.
// METH_CLASS makes the ignored first argument the class.
PyMethodDef color_methods[] = {
    {"from_argb", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(color_from_argb)),
     METH_VARARGS | METH_KEYWORDS | METH_CLASS, "from_argb(a, r, g, b): the colour of four 8-bit components."},
    {"from_rgb", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(color_from_rgb)),
     METH_VARARGS | METH_KEYWORDS | METH_CLASS, "from_rgb(r, g, b): the opaque colour of three 8-bit components."},
    {nullptr, nullptr, 0, nullptr},
};

// No entry has a setter, so all five attributes are read-only.
PyGetSetDef color_getset[] = {
    {"a", get_a, nullptr, "alpha component, 0..255", nullptr},
    {"r", get_r, nullptr, "red component, 0..255", nullptr},
    {"g", get_g, nullptr, "green component, 0..255", nullptr},
    {"b", get_b, nullptr, "blue component, 0..255", nullptr},
    {"argb", get_argb, nullptr, "the 32-bit ARGB value", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

template <>
PyTypeObject ColorValue::type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.solenx.Color",
    .tp_basicsize = sizeof(DrawingValueObject<ShlColorObject>),
    .tp_repr = color_repr,
    .tp_hash = color_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "Color(argb): an ARGB colour.",
    .tp_richcompare = color_compare,
    .tp_methods = color_methods,
    .tp_getset = color_getset,
    .tp_new = color_new,
};
