// The import entry point of ostrel.pagora: admits the main interpreter only,
// by the rule every module of the package follows
// (runtime/py_interpreter_admission.h), then links the sibling modules, starts
// the managed runtime host, builds the module tree and adds the version
// attributes, with the cyclic garbage collector paused throughout. A refused
// interpreter gets an ImportError that says why, before any step. Every
// failure of a step ends the import with ImportError
// "One or more errors occurred while loading the module 'ostrel.pagora' (<code>)",
// the step's own error being its cause. The module is built once per process:
// a later import in the main interpreter (after its entry in sys.modules went)
// gets the same module.
#include <Python.h>

#include <exception>

#include "failure_boundary.h"
#include "modules/clr_host_start.h"
#include "runtime/py_dependency_import.h"
#include "runtime/py_errors.h"
#include "runtime/py_gc_pause.h"
#include "runtime/py_gc_untrack.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_interpreter_admission.h"
#include "runtime/py_module_version.h"
#include "runtime/py_ref.h"
#include "modules/py_root_module.h"
#include "siblings/py_sibling_links.h"
#include "objects/py_type_markers.h"
#include "modules/py_wrpgen_module.h"

namespace {

constexpr const char* kPackageName = "ostrel.pagora";
// What the refusal of another interpreter names as kept once per process.
constexpr const char* kKeptOnce = "its types, enumerations and .NET runtime";
constexpr const char* kInteropAssembly = "WrpInterop.Ostrel.Pagora";
constexpr const char* kCastCapsule = "ostrel.ulvasa._C_APIF";

// The import ends here: the step's error becomes the cause of the import error.
PyObject* fail(int code) {
    PyShlErr_ModulePyInitError(kPackageName, code);
    return nullptr;
}

int link_cast_result_factory() {
    PyObject* ulvasa = PyShImport_ImportRefModule(kPackageName, "ostrel.ulvasa", 24, 5, 3, 0);
    if (ulvasa == nullptr) return -1;
    auto* table = static_cast<void**>(PyCapsule_Import(kCastCapsule, 0));
    Py_DECREF(ulvasa);
    if (table == nullptr) {
        PyShlErr_CapsuleImportError(kCastCapsule);
        return -1;
    }
    PyShCastOpResult_New = reinterpret_cast<PyShCastOpResultNewFn>(table[capsule_entry::kCastResultNew]);
    return 0;
}

// A native failure of the host loader becomes a RuntimeError with its text,
// so the import ends in an orderly way.
int start_clr_host() {
    return catch_failures([] { return initialize_clr_host("", kInteropAssembly, false, "ostrel", "pagora"); },
                          [](const char* what) {
                              PyErr_SetString(PyExc_RuntimeError,
                                              what != nullptr ? what
                                                              : "unknown native failure while starting the .NET host");
                              return -1;
                          });
}

int add_version(PyObject* root, const char* name, int32_t major, int32_t minor, int32_t patch, int32_t sub,
                const char* text) {
    const PyRef version(PyShVersionAttr_Create(major, minor, patch, sub, text));
    return version && PyModule_AddObjectRef(root, name, version.get()) == 0 ? 0 : -1;
}

// The module this process built, kept for the imports after the first.
PyObject* built_root = nullptr;

PyObject* build_root() {
    const PyGcPause gc_paused;
    if (fn_intern_identifiers() < 0) return nullptr;  // out of memory before anything started
    if (wrpPyl_ciap_148E3D00_pagora() < 0) return fail(import_code::kLinkSiblings);
    if (link_cast_result_factory() < 0) return fail(import_code::kLinkUlvasa);
    if (start_clr_host() < 0) return fail(import_code::kStartRuntimeHost);

    PyRef root(wrpPy_mlit_148E3D00_pagora());
    if (!root) return fail(import_code::kBuildRoot);
    if (wrpPye_mlit_FFFFFFFF_common_wrappers(root.get()) == nullptr) return fail(import_code::kBuildWrpgen);
    if (PyShModule_AddType(root.get(), &PyShModuleVersion_Type, "_ModuleVersionType") < 0) {
        return fail(import_code::kAddVersionType);
    }
    if (add_version(root.get(), "VERSION", 26, 7, 0, 0, "26.7.0.0") < 0) return fail(import_code::kAddVersion);
    if (add_version(root.get(), "_BACKWARD_COMPATIBILITY_THRESHOLD", 22, 6, 0, 0, "22.6.0.0") < 0) {
        return fail(import_code::kAddThreshold);
    }
    gc_untrack_static_type_contents(root.get());
    return root.release();
}

}  // namespace

PyMODINIT_FUNC PyInit_pagora() { return fn_admitted_module(kPackageName, kKeptOnce, built_root, build_root); }
