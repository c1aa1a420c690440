// Steps shared by the module builders, each reporting its failure code.
#pragma once

#include <Python.h>

#include <cstddef>

// Failure codes of the import and of the module builders.
namespace import_code {
constexpr int kAddVersion = -1001;
constexpr int kAddChildModule = -1002;
constexpr int kCreateModule = -1003;
constexpr int kAddVersionType = -1004;
constexpr int kBuildWrpgen = -1005;
constexpr int kBuildRoot = -1006;
constexpr int kStartRuntimeHost = -1007;
constexpr int kLinkUlvasa = -1008;
constexpr int kLinkSiblings = -1009;
constexpr int kBuildEnumeration = -1013;
constexpr int kAddType = -1014;
constexpr int kReadyType = -1015;
constexpr int kSetHostMarker = -1016;
constexpr int kSetAdditionalInterfaces = -1017;
constexpr int kSetImplicitInterfaces = -1018;
constexpr int kAddThreshold = -1019;
constexpr int kStoreStaticMember = -1020;
constexpr int kSetCastableMarker = -1021;
constexpr int kSetPackage = -1022;
}  // namespace import_code

// A new module of the definition; NULL after reporting -1003.
PyObject* fn_create_module(PyModuleDef* definition);

// Adds a child module under the last component of its name; the child
// reference is taken over in every case. -1 after reporting -1002.
int fn_add_child_module(PyObject* parent, PyObject* child);

// Sets __package__ and, for packages, an empty __path__. -1 after reporting -1022.
int fn_set_module_package(PyObject* module, const char* package, bool is_package);

// Marks a wrapper type: the interface list as both "_additional_interfaces"
// and "_implicit_interfaces" (when it has any), the host marker of its family
// and no castable types. false after reporting -1017, -1018, -1016 or -1021.
bool fn_mark_wrapper_type(PyTypeObject* type, bool value_type, PyTypeObject* const* interfaces, std::size_t count);
