// ostrel.morvel: the reflection objects of the package family and the
// capsules that hand their managed handles over in either direction.
#include <Python.h>

#include <cstddef>

#include "reflection_objects.h"
#include "siblings/sibling_capsules.h"
#include "sibling_module.h"

namespace {

// Entry 2: the handle of an object of exactly this type (still owned by the
// object), 0 without an error for anything else.
template <PyTypeObject& Type>
int translate_to_handle(PyObject* object, void** handle) {
    if (object == nullptr || !Py_IS_TYPE(object, &Type)) return 0;
    *handle = reinterpret_cast<ReflectionObject*>(object)->handle;
    return 1;
}

// Entry 0 ("O&" form): as entry 2, but TypeError "can't build <Type> value
// from '<type>'" for anything else.
template <PyTypeObject& Type>
int convert_to_handle(PyObject* object, void** handle) {
    if (translate_to_handle<Type>(object, handle)) return 1;
    return sibling_refuse_conversion(sibling_short_name(&Type), object);
}

// Entry 1: the Python object of a managed handle, which it takes over.
template <PyTypeObject& Type>
PyObject* handle_to_python(void* handle) {
    return reflection_wrap(&Type, handle);
}

// The table behind "ostrel.morvel._C_APIT_Type", "_C_APIT_Object" and "_C_APIT_Enum".
struct ReflectionCapsuleTable {
    PyToClrHandleFn convert;
    ClrHandleToPyFn to_python;
    PyToClrHandleFn translate;
};
static_assert(offsetof(ReflectionCapsuleTable, to_python) == capsule_entry::kTypeToPy * sizeof(void*));
static_assert(offsetof(ReflectionCapsuleTable, to_python) == capsule_entry::kEnumToPy * sizeof(void*));
static_assert(offsetof(ReflectionCapsuleTable, translate) == capsule_entry::kObjectToClr * sizeof(void*));

template <PyTypeObject& Type>
ReflectionCapsuleTable capsule_table = {convert_to_handle<Type>, handle_to_python<Type>, translate_to_handle<Type>};

template <PyTypeObject& Type>
int add_reflection_type(PyObject* module, const char* capsule_name) {
    return sibling_module_add_type(module, &Type, capsule_name, &capsule_table<Type>);
}

int add_contents(PyObject* module) {
    if (add_reflection_type<ReflectionType_Type>(module, "ostrel.morvel._C_APIT_Type") < 0 ||
        add_reflection_type<ReflectionObject_Type>(module, "ostrel.morvel._C_APIT_Object") < 0 ||
        add_reflection_type<ReflectionEnum_Type>(module, "ostrel.morvel._C_APIT_Enum") < 0) {
        return -1;
    }
    return 0;
}

SiblingModule morvel_module =
    sibling_module("ostrel.morvel", "Reflection objects of the package family.",
                   "its types", add_contents);

}  // namespace

PyMODINIT_FUNC PyInit_morvel() { return sibling_module_import(morvel_module); }
