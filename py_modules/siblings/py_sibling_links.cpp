/*
 * Holds the process-wide converter pointers that are copied out of the sibling modules' capsules,
 * and fills them at start-up. Each sibling has a table of CapsuleLink entries, each naming a
 * capsule and a copier built for one target pointer and one table entry. link_sibling imports the
 * module through the version-checked import, then imports each capsule in table order and runs its
 * copier. The three siblings are linked in a fixed order, and the first failure stops the rest.
 */
#include "siblings/py_sibling_links.h"

#include <cstddef>
#include <type_traits>

#include "runtime/py_dependency_import.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"

// This pointer is not filled by wrpPyl_ciap_148E3D00_pagora.
PyShCastOpResultNewFn PyShCastOpResult_New = nullptr;

ClrHandleToPyFn wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = nullptr;
PyToClrHandleFn wrpPyl_trancaps_py_to_clr_359C4ED8_Object = nullptr;
ClrHandleToPyFn wrpPyl_convcaps_clr_to_py_738AFABA_Enum = nullptr;

PyToClrRecordFn<ShlColorObject> wrpPyl_convcaps_py_to_clr_52DA2AC5_Color = nullptr;
ClrRecordToPyFn<ShlColorObject> wrpPyl_convcaps_clr_to_py_52DA2AC5_Color = nullptr;
PyToClrRecordFn<ShlPointFObject> wrpPyl_convcaps_py_to_clr_EDE1485C_PointF = nullptr;
ClrRecordToPyFn<ShlPointFObject> wrpPyl_convcaps_clr_to_py_EDE1485C_PointF = nullptr;
PyToClrRecordFn<ShlSizeObject> wrpPyl_convcaps_py_to_clr_9AEB81BC_Size = nullptr;
ClrRecordToPyFn<ShlSizeObject> wrpPyl_convcaps_clr_to_py_9AEB81BC_Size = nullptr;
PyToClrRecordFn<ShlSizeFObject> wrpPyl_convcaps_py_to_clr_3C9568BB_SizeF = nullptr;
ClrRecordToPyFn<ShlSizeFObject> wrpPyl_convcaps_clr_to_py_3C9568BB_SizeF = nullptr;
ClrRecordToPyFn<ShlRectangleFObject> wrpPyl_convcaps_clr_to_py_9003D9E4_RectangleF = nullptr;

PyToClrEnumFn wrpPyl_convcaps_py_to_clr_54938D61_FileMode = nullptr;
PyToClrEnumFn wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess = nullptr;
PyToClrEnumFn wrpPyl_convcaps_py_to_clr_D5FD382E_SeekOrigin = nullptr;

namespace {

constexpr const char* kImportingModule = "ostrel.pagora";

// Copies entries of one capsule's table into the product's pointers.
struct CapsuleLink {
    const char* capsule;
    void (*copy)(void** table);
};

// Pointer is bound by reference at compile time; the void* in the table slot is cast to that
// pointer's own function type.
template <auto& Pointer, int Entry>
void copy_entry(void** table) {
    Pointer = reinterpret_cast<std::remove_reference_t<decltype(Pointer)>>(table[Entry]);
}

// Entry 0 goes to the Python-to-managed converter and entry 1 to the managed-to-Python converter,
// as each value capsule lays out its table.
template <auto& ToClr, auto& ToPy>
void copy_value_pair(void** table) {
    copy_entry<ToClr, capsule_entry::kValueToClr>(table);
    copy_entry<ToPy, capsule_entry::kValueToPy>(table);
}

// RectangleF copies only its to-Python entry, since no to-managed pointer is declared for it.
const CapsuleLink kSolenxLinks[] = {
    {"ostrel.solenx._C_APITV1_SizeF",
     copy_value_pair<wrpPyl_convcaps_py_to_clr_3C9568BB_SizeF, wrpPyl_convcaps_clr_to_py_3C9568BB_SizeF>},
    {"ostrel.solenx._C_APITV1_Color",
     copy_value_pair<wrpPyl_convcaps_py_to_clr_52DA2AC5_Color, wrpPyl_convcaps_clr_to_py_52DA2AC5_Color>},
    {"ostrel.solenx._C_APITV1_PointF",
     copy_value_pair<wrpPyl_convcaps_py_to_clr_EDE1485C_PointF, wrpPyl_convcaps_clr_to_py_EDE1485C_PointF>},
    {"ostrel.solenx._C_APITV1_Size",
     copy_value_pair<wrpPyl_convcaps_py_to_clr_9AEB81BC_Size, wrpPyl_convcaps_clr_to_py_9AEB81BC_Size>},
    {"ostrel.solenx._C_APITV1_RectangleF",
     copy_entry<wrpPyl_convcaps_clr_to_py_9003D9E4_RectangleF, capsule_entry::kValueToPy>},
};

const CapsuleLink kMorvelLinks[] = {
    {"ostrel.morvel._C_APIT_Object",
     copy_entry<wrpPyl_trancaps_py_to_clr_359C4ED8_Object, capsule_entry::kObjectToClr>},
    {"ostrel.morvel._C_APIT_Type", copy_entry<wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, capsule_entry::kTypeToPy>},
    {"ostrel.morvel._C_APIT_Enum", copy_entry<wrpPyl_convcaps_clr_to_py_738AFABA_Enum, capsule_entry::kEnumToPy>},
};

const CapsuleLink kDravikLinks[] = {
    {"ostrel.dravik._C_APIT_FileMode",
     copy_entry<wrpPyl_convcaps_py_to_clr_54938D61_FileMode, capsule_entry::kEnumValueToClr>},
    {"ostrel.dravik._C_APIT_FileAccess",
     copy_entry<wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess, capsule_entry::kEnumValueToClr>},
    {"ostrel.dravik._C_APIT_SeekOrigin",
     copy_entry<wrpPyl_convcaps_py_to_clr_D5FD382E_SeekOrigin, capsule_entry::kEnumValueToClr>},
};

// Imports the sibling under the version rule and copies its capsules' entries
// in order; pointers copied before a failure keep their values.
template <std::size_t N>
int link_sibling(const char* module_name, const CapsuleLink (&links)[N]) {
    // PyRef drops the module reference on every return path; only the capsule pointers are kept
    // afterwards.
    const PyRef module(PyShImport_ImportRefModule(kImportingModule, module_name, 24, 5, 3, 0));
    if (!module) return -1;
    for (const CapsuleLink& link : links) {
        // PyCapsule_Import imports the capsule by its dotted name and returns null with an error
        // set when it fails.
        auto* table = static_cast<void**>(PyCapsule_Import(link.capsule, 0));
        if (table == nullptr) {
            // Reports the capsule by name; the copiers already run for this sibling keep their
            // values.
            PyShlErr_CapsuleImportError(link.capsule);
            return -1;
        }
        // The copy runs only after that capsule imported successfully.
        link.copy(table);
    }
    return 0;
}

}  // namespace

int wrpPyl_ciap_148E3D00_pagora() {
    // The siblings are linked in a fixed order: solenx, then morvel, then dravik. A failure in one
    // skips the later ones.
    if (link_sibling("ostrel.solenx", kSolenxLinks) < 0) return -1;
    if (link_sibling("ostrel.morvel", kMorvelLinks) < 0) return -1;
    if (link_sibling("ostrel.dravik", kDravikLinks) < 0) return -1;
    return 0;
}
