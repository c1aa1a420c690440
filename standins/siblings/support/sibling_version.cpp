/*
 * Implements the version type: a record of four signed 32-bit numbers plus its owned text, with
 * repr, str, hash and ordering built on them. sibling_version_parse checks the "a.b.c.d" form
 * through read_number and hands the numbers to sibling_version_new, which stores the text as a new
 * str. sibling_version_type renames the one static type object shared by every version this
 * library makes, so the name set last is the one all of them report.
 */
#include "sibling_version.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

SiblingVersionObject* as_version(PyObject* self) { return reinterpret_cast<SiblingVersionObject*>(self); }

void version_dealloc(PyObject* self) {
    Py_CLEAR(as_version(self)->text);
    Py_TYPE(self)->tp_free(self);
}

PyObject* version_repr(PyObject* self) {
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(self)->tp_name, as_version(self)->text);
}

PyObject* version_str(PyObject* self) { return Py_NewRef(as_version(self)->text); }

// 32-bit FNV-1a over the four numbers, each as four bytes, least significant first.
Py_hash_t version_hash(PyObject* self) {
    const SiblingVersionObject* version = as_version(self);
    const int32_t fields[] = {version->major, version->minor, version->patch, version->sub};
    uint32_t hash = 2166136261u;
    for (int32_t field : fields) {
        // Converting to unsigned keeps the two's-complement bits, so a negative number is hashed
        // through its four bytes like any other.
        const uint32_t bits = static_cast<uint32_t>(field);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    // The 32-bit result is sign-extended through int32_t, so equal versions hash alike whatever
    // the width of Py_hash_t.
    const Py_hash_t result = static_cast<int32_t>(hash);
    // -1 means an error to Python's hash protocol, so a real -1 is moved to -2.
    return result == -1 ? -2 : result;
}

int compare_fields(const SiblingVersionObject* left, const SiblingVersionObject* right) {
    const int32_t lhs[] = {left->major, left->minor, left->patch, left->sub};
    const int32_t rhs[] = {right->major, right->minor, right->patch, right->sub};
    for (int i = 0; i < 4; ++i) {
        if (lhs[i] != rhs[i]) return lhs[i] < rhs[i] ? -1 : 1;
    }
    return 0;
}

PyObject* version_richcompare(PyObject* left, PyObject* right, int op) {
    // Only two objects of exactly this type are compared; anything else returns NotImplemented,
    // letting Python try the reflected operation or fall back to identity for == and !=.
    if (!Py_IS_TYPE(left, &SiblingVersion_Type) || !Py_IS_TYPE(right, &SiblingVersion_Type)) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    const int order = compare_fields(as_version(left), as_version(right));
    // Maps the -1/0/1 order onto the requested operator: order -1 with Py_LT gives True.
    Py_RETURN_RICHCOMPARE(order, 0, op);
}

PyObject* get_major(PyObject* self, void*) { return PyLong_FromLong(as_version(self)->major); }
PyObject* get_minor(PyObject* self, void*) { return PyLong_FromLong(as_version(self)->minor); }
PyObject* get_patch(PyObject* self, void*) { return PyLong_FromLong(as_version(self)->patch); }
PyObject* get_sub(PyObject* self, void*) { return PyLong_FromLong(as_version(self)->sub); }
PyObject* get_view(PyObject* self, void*) { return Py_NewRef(as_version(self)->text); }

PyGetSetDef version_getset[] = {
    {"major", get_major, nullptr, "major version number", nullptr},
    {"minor", get_minor, nullptr, "minor version number", nullptr},
    {"patch", get_patch, nullptr, "patch number", nullptr},
    {"sub", get_sub, nullptr, "sub-patch number", nullptr},
    {"view", get_view, nullptr, "the version as written", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Reads one decimal signed 32-bit number and the character after it.
bool read_number(const char*& cursor, int32_t& number) {
    // Only a digit or '-' may start a number, so leading spaces and '+', which strtol would
    // accept, are refused.
    if (*cursor != '-' && (*cursor < '0' || *cursor > '9')) return false;
    char* end = nullptr;
    // errno is cleared first because strtol only sets it on overflow; where long is 64 bits, an
    // out-of-range 32-bit value passes strtol and is caught by the INT32 bounds instead.
    errno = 0;
    const long value = std::strtol(cursor, &end, 10);
    if (end == cursor || errno != 0 || value < INT32_MIN || value > INT32_MAX) return false;
    number = static_cast<int32_t>(value);
    cursor = end;
    return true;
}

}  // namespace

PyTypeObject SiblingVersion_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "_ModuleVersionType",
    .tp_basicsize = sizeof(SiblingVersionObject),
    .tp_dealloc = version_dealloc,
    .tp_repr = version_repr,
    .tp_hash = version_hash,
    .tp_str = version_str,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "Version of a module of the package family.",
    .tp_richcompare = version_richcompare,
    .tp_getset = version_getset,
};

PyTypeObject* sibling_version_type(const char* qualified_name) {
    // Only the pointer is stored, so qualified_name must stay alive as long as the type is used.
    SiblingVersion_Type.tp_name = qualified_name;
    return &SiblingVersion_Type;
}

PyObject* sibling_version_new(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char* text) {
    PyObject* text_object = PyUnicode_FromString(text);
    if (text_object == nullptr) return nullptr;
    // On allocation failure the text str made above is released so it is not leaked.
    auto* version = PyObject_New(SiblingVersionObject, &SiblingVersion_Type);
    if (version == nullptr) {
        Py_DECREF(text_object);
        return nullptr;
    }
    version->major = major;
    version->minor = minor;
    version->patch = patch;
    version->sub = sub;
    version->text = text_object;
    return reinterpret_cast<PyObject*>(version);
}

PyObject* sibling_version_parse(const char* text, const char* origin) {
    int32_t numbers[4] = {};
    const char* cursor = text;
    for (int i = 0; i < 4; ++i) {
        const char expected_end = i < 3 ? '.' : '\0';
        if (!read_number(cursor, numbers[i]) || *cursor != expected_end) {
            PyErr_Format(PyExc_ValueError, "%s: '%s' is not a version of the form a.b.c.d", origin, text);
            return nullptr;
        }
        // Steps over the dot so the next read starts where a digit or '-' must be.
        if (i < 3) ++cursor;
    }
    return sibling_version_new(numbers[0], numbers[1], numbers[2], numbers[3], text);
}
