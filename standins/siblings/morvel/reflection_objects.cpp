/*
 * Defines the three morvel reflection types, which share one object layout: a managed handle owned
 * by the object and a text slot. Type and Enum read their text once through a ReflectionHost entry
 * and keep it, while Object asks for it on every str. Type hashes and compares by its full name,
 * so two handles naming the same type are equal. reflection_wrap creates the objects and takes
 * over the handle, and reflection_dealloc releases it; with no tp_new set, Python code cannot
 * create them directly.
 */
#include "reflection_objects.h"

#include "managed_runtime.h"
#include "managed_text.h"

namespace {

ReflectionObject* as_reflection(PyObject* self) { return reinterpret_cast<ReflectionObject*>(self); }

// Releases the handle without disturbing an error in flight; a failure of the
// release itself goes to the unraisable hook.
void release_handle(PyObject* self) {
    ReflectionObject* object = as_reflection(self);
    void* handle = object->handle;
    if (handle == nullptr) return;
    // The handle is cleared before it is released, so a second call finds null and releases
    // nothing.
    object->handle = nullptr;
    // Any exception in flight is saved and restored around the release, so a deallocation during
    // error handling does not replace or lose it.
    PyObject* pending = PyErr_GetRaisedException();
    managed_runtime::release(handle);
    if (PyErr_Occurred()) PyErr_WriteUnraisable(reinterpret_cast<PyObject*>(Py_TYPE(self)));
    PyErr_SetRaisedException(pending);
}

void reflection_dealloc(PyObject* self) {
    release_handle(self);
    Py_CLEAR(as_reflection(self)->text);
    Py_TYPE(self)->tp_free(self);
}

// The text of the object, read once and kept.
PyObject* cached_text(PyObject* self, managed_runtime::TextFn entry, const char* what) {
    ReflectionObject* object = as_reflection(self);
    if (object->text == nullptr) {
        PyObject* text = managed_text(entry, object->handle, what);
        if (text == nullptr) return nullptr;
        // If text was stored while the entry ran, that stored text is kept and the new one
        // dropped.
        if (object->text == nullptr) object->text = text;
        else Py_DECREF(text);
    }
    return Py_NewRef(object->text);
}

PyObject* quoted_repr(const char* kind, PyObject* text) {
    // Takes over the text reference and passes a null through, so callers can hand in the str
    // call's result directly.
    if (text == nullptr) return nullptr;
    // %R gives the str's repr, producing for example <Type 'System.String'>.
    PyObject* repr = PyUnicode_FromFormat("<%s %R>", kind, text);
    Py_DECREF(text);
    return repr;
}

// Type

PyObject* type_str(PyObject* self) {
    // The entry is looked up on each call; when it is null, managed_text raises RuntimeError and
    // nothing is cached.
    return cached_text(self, managed_runtime::type_full_name_entry(), "type name");
}

PyObject* get_full_name(PyObject* self, void*) { return type_str(self); }

PyObject* type_repr(PyObject* self) { return quoted_repr("Type", type_str(self)); }

Py_hash_t type_hash(PyObject* self) {
    PyObject* name = type_str(self);
    if (name == nullptr) return -1;
    // Hashing the name str gives equal hashes to types that type_compare finds equal.
    const Py_hash_t hash = PyObject_Hash(name);
    Py_DECREF(name);
    return hash;
}

PyObject* type_compare(PyObject* self, PyObject* other, int op) {
    // Only == and != between two Type objects are answered, both by full name; anything else is
    // left to the other operand.
    if (!Py_IS_TYPE(other, &ReflectionType_Type) || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
    PyObject* left = type_str(self);
    if (left == nullptr) return nullptr;
    PyObject* right = type_str(other);
    if (right == nullptr) {
        Py_DECREF(left);
        return nullptr;
    }
    PyObject* result = PyObject_RichCompare(left, right, op);
    Py_DECREF(left);
    Py_DECREF(right);
    return result;
}

PyGetSetDef type_getset[] = {
    {"full_name", get_full_name, nullptr, "the managed full name of the type", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Object: its text is asked each time, since a managed object may change.

PyObject* object_str(PyObject* self) {
    // Not cached, so each str asks the runtime again.
    return managed_text(managed_runtime::to_text_entry(), as_reflection(self)->handle, "text");
}

PyObject* object_repr(PyObject* self) { return quoted_repr("Object", object_str(self)); }

// Enum

PyObject* enum_str(PyObject* self) { return cached_text(self, managed_runtime::to_text_entry(), "text"); }

PyObject* enum_repr(PyObject* self) { return quoted_repr("Enum", enum_str(self)); }

// A reflection type: its objects own a handle, released on deallocation; each
// kind shows its own text, and Type also hashes and compares by its full name.
constexpr PyTypeObject reflection_type(const char* name, const char* doc, reprfunc repr, reprfunc str,
                                       hashfunc hash = nullptr, richcmpfunc compare = nullptr,
                                       PyGetSetDef* getset = nullptr) {
    return {
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
        .tp_name = name,
        .tp_basicsize = sizeof(ReflectionObject),
        .tp_dealloc = reflection_dealloc,
        .tp_repr = repr,
        .tp_hash = hash,
        .tp_str = str,
        .tp_flags = Py_TPFLAGS_DEFAULT,
        .tp_doc = doc,
        .tp_richcompare = compare,
        .tp_getset = getset,
    };
}

}  // namespace

constinit PyTypeObject ReflectionType_Type = reflection_type("ostrel.morvel.Type", "A managed type.", type_repr,
                                                             type_str, type_hash, type_compare, type_getset);

constinit PyTypeObject ReflectionObject_Type =
    reflection_type("ostrel.morvel.Object", "A managed object.", object_repr, object_str);

constinit PyTypeObject ReflectionEnum_Type =
    reflection_type("ostrel.morvel.Enum", "A managed enumeration value.", enum_repr, enum_str);

PyObject* reflection_wrap(PyTypeObject* type, void* handle) {
    // A null handle becomes None rather than an object without a handle.
    if (handle == nullptr) Py_RETURN_NONE;
    auto* object = PyObject_New(ReflectionObject, type);
    if (object == nullptr) {
        // The caller handed the handle over, so it is released here when allocation fails, keeping
        // the MemoryError as the raised error.
        PyObject* pending = PyErr_GetRaisedException();
        managed_runtime::release(handle);
        PyErr_SetRaisedException(pending);
        return nullptr;
    }
    object->handle = handle;
    object->text = nullptr;
    return reinterpret_cast<PyObject*>(object);
}
