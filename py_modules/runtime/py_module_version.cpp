/*
 * Defines the static version type, whose instances hold four signed numbers and their display
 * text. It also provides helpers to create instances, to read any object with the same record
 * layout, and to order versions. Hash and comparison both read the numbers through numbers_of, so
 * the text never affects them. fn_as_module_version also accepts the version types of sibling
 * modules when the name, the static type and the instance size all match.
 */
#include "runtime/py_module_version.h"

#include <cstring>

#include "runtime/py_static_type.h"

namespace {

constexpr char k_version_type_name[] = "_ModuleVersionType";

// The cast is unchecked, so callers must already know the object has the version record layout.
PyShVersionObject* as_version(PyObject* o) {
    return reinterpret_cast<PyShVersionObject*>(o);
}

// The order is major, minor, patch, sub, and fn_compare_versions relies on it to compare the most
// significant number first.
void numbers_of(const PyShVersionObject* version, int32_t numbers[4]) {
    numbers[0] = version->major;
    numbers[1] = version->minor;
    numbers[2] = version->patch;
    numbers[3] = version->sub;
}

void version_tp_dealloc(PyObject* o) {
    // The text is released before the memory is freed; Py_XDECREF also tolerates a null text.
    Py_XDECREF(as_version(o)->text);
    Py_TYPE(o)->tp_free(o);
}

PyObject* version_tp_repr(PyObject* o) {
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(o)->tp_name, as_version(o)->text);
}

PyObject* version_tp_str(PyObject* o) {
    return Py_NewRef(as_version(o)->text);
}

// 32-bit FNV-1a over the four numbers, each as four bytes, least significant
// first: the same in every process.
Py_hash_t version_tp_hash(PyObject* o) {
    int32_t numbers[4];
    numbers_of(as_version(o), numbers);
    // 2166136261 and 16777619 are the standard 32-bit FNV-1a offset basis and prime.
    uint32_t hash = 2166136261u;
    for (int32_t number : numbers) {
        const auto bits = static_cast<uint32_t>(number);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    // The 32-bit hash is sign-extended, so builds with a 64-bit Py_hash_t give the same value. A
    // hash of 0xFFFFFFFF becomes -1, which Python reserves for errors, so it is returned as -2.
    const auto result = static_cast<Py_hash_t>(static_cast<int32_t>(hash));
    return result == -1 ? -2 : result;
}

PyObject* version_tp_richcompare(PyObject* left, PyObject* right, int op) {
    // Both sides must be exactly this type; sibling module version types get NotImplemented, so ==
    // between them falls back to identity.
    if (!Py_IS_TYPE(left, &PyShModuleVersion_Type) || !Py_IS_TYPE(right, &PyShModuleVersion_Type)) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    int32_t a[4];
    int32_t b[4];
    numbers_of(as_version(left), a);
    numbers_of(as_version(right), b);
    const int order = fn_compare_versions(a, b);
    Py_RETURN_RICHCOMPARE(order, 0, op);
}

PyObject* version_major_getter(PyObject* o, void*) {
    return PyLong_FromLong(as_version(o)->major);
}

PyObject* version_minor_getter(PyObject* o, void*) {
    return PyLong_FromLong(as_version(o)->minor);
}

PyObject* version_patch_getter(PyObject* o, void*) {
    return PyLong_FromLong(as_version(o)->patch);
}

PyObject* version_sub_getter(PyObject* o, void*) {
    return PyLong_FromLong(as_version(o)->sub);
}

PyObject* version_view_getter(PyObject* o, void*) {
    return Py_NewRef(as_version(o)->text);
}

// No entry has a setter, which is what makes every attribute read-only.
PyGetSetDef version_getset[] = {
    {"major", version_major_getter, nullptr, nullptr, nullptr},
    {"minor", version_minor_getter, nullptr, nullptr, nullptr},
    {"patch", version_patch_getter, nullptr, nullptr, nullptr},
    {"sub", version_sub_getter, nullptr, nullptr, nullptr},
    {"view", version_view_getter, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

bool has_version_type_name(const PyTypeObject* type) {
    const char* name = type->tp_name;
    // Only the part after the last point is compared, so "ostrel.solenx._ModuleVersionType"
    // matches as "_ModuleVersionType".
    const char* last_point = std::strrchr(name, '.');
    return std::strcmp(last_point != nullptr ? last_point + 1 : name, k_version_type_name) == 0;
}

bool has_version_layout(const PyTypeObject* type) {
    return (type->tp_flags & Py_TPFLAGS_HEAPTYPE) == 0 && has_version_type_name(type) &&
           type->tp_basicsize == static_cast<Py_ssize_t>(sizeof(PyShVersionObject)) && type->tp_itemsize == 0;
}

} // namespace

PyTypeObject PyShModuleVersion_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._ModuleVersionType",
    .tp_basicsize = sizeof(PyShVersionObject),
    .tp_itemsize = 0,
    .tp_dealloc = version_tp_dealloc,
    .tp_repr = version_tp_repr,
    .tp_hash = version_tp_hash,
    .tp_str = version_tp_str,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = version_tp_richcompare,
    .tp_getset = version_getset,
};

PyObject* PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub,
                                 const char* text) {
    PyObject* text_object = text != nullptr
                                ? PyUnicode_FromString(text)
                                : PyUnicode_FromFormat("%i.%i.%i.%i", major, minor, patch, sub);
    if (text_object == nullptr) {
        return nullptr;
    }
    // The new instance's fields are unset until the assignments below; if allocation fails, the
    // text created above is released so it does not leak.
    PyShVersionObject* self = fn_new_static_type_instance<PyShVersionObject>(&PyShModuleVersion_Type);
    if (self == nullptr) {
        Py_DECREF(text_object);
        return nullptr;
    }
    self->major = major;
    self->minor = minor;
    self->patch = patch;
    self->sub = sub;
    self->text = text_object;
    return reinterpret_cast<PyObject*>(self);
}

const PyShVersionObject* fn_as_module_version(PyObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // The exact type passes directly; any other type must pass the name, static-type and size
    // test.
    if (!Py_IS_TYPE(object, &PyShModuleVersion_Type) && !has_version_layout(Py_TYPE(object))) {
        return nullptr;
    }
    const PyShVersionObject* version = as_version(object);
    // A foreign type can match the layout, so the text field is checked to hold a str before the
    // record is trusted.
    if (version->text == nullptr || !PyUnicode_Check(version->text)) {
        return nullptr;
    }
    return version;
}

int fn_compare_versions(const int32_t left[4], const int32_t right[4]) noexcept {
    // The first position that differs decides the result; later numbers are ignored.
    for (int i = 0; i < 4; ++i) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? -1 : 1;
        }
    }
    return 0;
}
