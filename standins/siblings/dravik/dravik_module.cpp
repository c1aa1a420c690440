// ostrel.dravik: the stream enumerations of the package family and the
// capsules that convert their members to and from their .NET values.
#include <Python.h>

#include <cstddef>

#include "siblings/sibling_capsules.h"
#include "sibling_module.h"
#include "stream_enums.h"

namespace {

using EnumValueToPyFn = PyObject* (*)(int32_t value);

// The table behind "ostrel.dravik._C_APIT_<Enumeration>".
struct EnumCapsuleTable {
    // to_value and to_member sit at the slot positions that the pagora side reads by index.
    PyToClrEnumFn to_value;
    EnumValueToPyFn to_member;
};
// The asserts tie the struct layout to the capsule_entry positions, so copying entry 0 reads
// to_value.
static_assert(offsetof(EnumCapsuleTable, to_value) == capsule_entry::kEnumValueToClr * sizeof(void*));
static_assert(offsetof(EnumCapsuleTable, to_member) == 1 * sizeof(void*));

// There is one table per enumeration, with static storage, so the capsule's pointer stays valid
// for the process.
template <StreamEnumeration& Enumeration>
EnumCapsuleTable capsule_table = {stream_enum_to_value<Enumeration>, stream_enum_from_value<Enumeration>};

template <StreamEnumeration& Enumeration>
int add_enumeration(PyObject* module, const char* capsule_name) {
    // The enumeration is built before its capsule is added; a build failure returns before the
    // capsule exists.
    if (stream_enum_build(module, Enumeration) < 0) return -1;
    return sibling_module_add_capsule(module, capsule_name, &capsule_table<Enumeration>);
}

int add_contents(PyObject* module) {
    // The || chain stops at the first failure, so later enumerations are not added.
    if (add_enumeration<file_mode_enumeration>(module, "ostrel.dravik._C_APIT_FileMode") < 0 ||
        add_enumeration<file_access_enumeration>(module, "ostrel.dravik._C_APIT_FileAccess") < 0 ||
        add_enumeration<seek_origin_enumeration>(module, "ostrel.dravik._C_APIT_SeekOrigin") < 0) {
        return -1;
    }
    return 0;
}

SiblingModule dravik_module =
    sibling_module("ostrel.dravik", "Stream enumerations of the package family.",
                   "its types and enumerations", add_contents);

}  // namespace

// sibling_module_import receives the module description and add_contents, which supplies its
// enumerations and capsules.
PyMODINIT_FUNC PyInit_dravik() { return sibling_module_import(dravik_module); }
