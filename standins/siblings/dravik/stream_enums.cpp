/*
 * Builds the three stream enumerations as enum.IntEnum types when the module initialises. Each
 * static member table becomes a list of (name, value) pairs, which goes to IntEnum's functional
 * form together with the module's name. The resulting type is added to the module and also kept in
 * the enumeration's type field. The conversion templates in the header read that field, so they
 * fail until stream_enum_build has run for that enumeration.
 */
#include "stream_enums.h"

namespace {

constexpr StreamEnumMember file_mode_members[] = {
    {"CREATE_NEW", 1}, {"CREATE", 2}, {"OPEN", 3}, {"OPEN_OR_CREATE", 4}, {"TRUNCATE", 5}, {"APPEND", 6},
};
constexpr StreamEnumMember file_access_members[] = {
    {"READ", 1}, {"WRITE", 2}, {"READ_WRITE", 3},
};
constexpr StreamEnumMember seek_origin_members[] = {
    {"BEGIN", 0}, {"CURRENT", 1}, {"END", 2},
};

// Takes the array's length at compile time, so member_count always matches the table it is stored
// with.
template <int N>
constexpr int count_of(const StreamEnumMember (&)[N]) {
    return N;
}

// [(name, value), ...] of the enumeration's members.
PyObject* member_pairs(const StreamEnumeration& enumeration) {
    // The list starts with member_count empty slots, and every slot is filled before the list is
    // returned; on failure the half-filled list is dropped.
    PyObject* pairs = PyList_New(enumeration.member_count);
    if (pairs == nullptr) return nullptr;
    for (int i = 0; i < enumeration.member_count; ++i) {
        const StreamEnumMember& member = enumeration.members[i];
        PyObject* pair = Py_BuildValue("(si)", member.name, static_cast<int>(member.value));
        if (pair == nullptr) {
            Py_DECREF(pairs);
            return nullptr;
        }
        // PyList_SET_ITEM steals the pair's reference, so the pair is not released here.
        PyList_SET_ITEM(pairs, i, pair);
    }
    return pairs;
}

// enum.IntEnum(name, pairs, module=<module name>, qualname=name)
PyObject* make_int_enum(PyObject* module, const StreamEnumeration& enumeration) {
    PyObject* enum_module = PyImport_ImportModule("enum");
    if (enum_module == nullptr) return nullptr;
    PyObject* int_enum = PyObject_GetAttrString(enum_module, "IntEnum");
    Py_DECREF(enum_module);
    if (int_enum == nullptr) return nullptr;

    PyObject* result = nullptr;
    PyObject* pairs = member_pairs(enumeration);
    PyObject* module_name = PyModule_GetNameObject(module);
    if (pairs != nullptr && module_name != nullptr) {
        PyObject* args = Py_BuildValue("(sO)", enumeration.name, pairs);
        // Setting module and qualname makes the new type report the extension module and the
        // enumeration's own name, not enum's internals.
        PyObject* kwargs = Py_BuildValue("{sOss}", "module", module_name, "qualname", enumeration.name);
        // The call is made only when every argument was built. Otherwise result stays null with
        // the error that failed the build still set.
        if (args != nullptr && kwargs != nullptr) result = PyObject_Call(int_enum, args, kwargs);
        Py_XDECREF(args);
        Py_XDECREF(kwargs);
    }
    Py_XDECREF(module_name);
    Py_XDECREF(pairs);
    Py_DECREF(int_enum);
    return result;
}

}  // namespace

StreamEnumeration file_mode_enumeration = {"FileMode", file_mode_members, count_of(file_mode_members), nullptr};
StreamEnumeration file_access_enumeration = {"FileAccess", file_access_members, count_of(file_access_members),
                                             nullptr};
StreamEnumeration seek_origin_enumeration = {"SeekOrigin", seek_origin_members, count_of(seek_origin_members),
                                             nullptr};

int stream_enum_build(PyObject* module, StreamEnumeration& enumeration) {
    PyObject* type = make_int_enum(module, enumeration);
    if (type == nullptr) return -1;
    if (!PyType_Check(type)) {
        PyErr_Format(PyExc_TypeError, "enum.IntEnum did not make a type for %s", enumeration.name);
        Py_DECREF(type);
        return -1;
    }
    if (PyModule_AddObjectRef(module, enumeration.name, type) < 0) {
        Py_DECREF(type);
        return -1;
    }
    // The reference from make_int_enum moves into the enumeration, and any type stored by an
    // earlier build is released. PyModule_AddObjectRef took its own separate reference.
    Py_XSETREF(enumeration.type, type);
    return 0;
}
