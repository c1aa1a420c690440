// ostrel.ulvasa: the cast-result factory of the package family.
#include <Python.h>

#include <cstddef>

#include "cast_result.h"
#include "siblings/sibling_capsules.h"
#include "sibling_module.h"

namespace {

// The table behind "ostrel.ulvasa._C_APIF".
struct CastCapsuleTable {
    PyShCastOpResultNewFn new_cast_result;
};
// The factory must sit at the slot index consumers read from the table, counted in pointer-sized
// slots.
static_assert(offsetof(CastCapsuleTable, new_cast_result) == capsule_entry::kCastResultNew * sizeof(void*));

// Static storage, so the table the capsule points to lives for the whole process.
CastCapsuleTable cast_capsule_table = {cast_result_new};

int add_contents(PyObject* module) {
    return sibling_module_add_type(module, &CastResult_Type, "ostrel.ulvasa._C_APIF", &cast_capsule_table);
}

SiblingModule ulvasa_module =
    sibling_module("ostrel.ulvasa", "Cast results of the package family.",
                   "its types", add_contents);

}  // namespace

// Each import of this interpreter goes through the shared builder with this module's definition
// and contents.
PyMODINIT_FUNC PyInit_ulvasa() { return sibling_module_import(ulvasa_module); }
