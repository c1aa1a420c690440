#include "objects/py_enum_pattern.h"

#include "runtime/py_dependency_import.h"
#include "objects/py_descriptors.h"
#include "runtime/py_errors.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"
#include "objects/py_type_markers.h"

namespace {

// The class body of the enumeration: its members in order, and the module's
// dotted name as the members' module so that they pickle.
PyObject* class_body(const PyEnumLayout& layout) {
    PyRef body(PyDict_New());
    if (!body) return nullptr;
    for (std::size_t k = 0; k < layout.member_count; ++k) {
        PyRef value(PyLong_FromLongLong(layout.members[k].value));
        if (!value || PyDict_SetItemString(body.get(), layout.members[k].name, value.get()) < 0) return nullptr;
    }
    PyRef module(PyUnicode_FromString(layout.module));
    if (!module || PyDict_SetItemString(body.get(), "__module__", module.get()) < 0) return nullptr;
    PyRef qualname(PyUnicode_FromString(layout.name));
    if (!qualname || PyDict_SetItemString(body.get(), "__qualname__", qualname.get()) < 0) return nullptr;
    return body.release();
}

// An enum.IntFlag or enum.IntEnum class made by enum._simple_enum from a plain
// class holding the members: the standard library's own route for the
// enumerations it makes at start-up. The class is the one the functional
// form makes (members, aliases, flag masks, module, qualname, pickling) at
// about half the cost; only the docstring the decorator supplies is taken
// back, as the functional form gives none.
PyObject* make_type(const PyEnumLayout& layout) {
    PyRef base(PyShImport_ImportType("enum", layout.int_flag ? PyWrpIdTypeName_IntFlag : PyWrpIdTypeName_IntEnum));
    if (!base) return nullptr;
    PyRef simple_enum(PyShImport_ImportType("enum", PyWrpIdFuncName_SimpleEnum));
    if (!simple_enum) return nullptr;
    PyRef decorate(PyObject_CallOneArg(simple_enum.get(), base.get()));
    if (!decorate) return nullptr;
    PyRef body(class_body(layout));
    if (!body) return nullptr;
    PyRef plain(PyObject_CallFunction(reinterpret_cast<PyObject*>(&PyType_Type), "s()O", layout.name, body.get()));
    if (!plain) return nullptr;
    PyRef type(PyObject_CallOneArg(decorate.get(), plain.get()));
    if (!type) return nullptr;
    if (PyDict_SetItemString(reinterpret_cast<PyTypeObject*>(type.get())->tp_dict, "__doc__", Py_None) < 0) {
        return nullptr;
    }
    return type.release();
}

// The eight methods go straight into the type's own dictionary: the
// enumeration metaclass's attribute setter, written in Python, would only
// check that no member is replaced, and no member name is a method name.
int add_methods(PyTypeObject* type, const PyEnumLayout& layout) {
    for (std::size_t k = 0; k < layout.method_count; ++k) {
        PyMethodDef* row = &layout.methods[k];
        const PyRef descriptor((row->ml_flags & METH_STATIC) != 0 ? PyShDescr_NewStaticMethod(type, row)
                                                                  : PyShDescr_NewInstanceMethod(type, row));
        if (!descriptor) return -1;
        if (PyDict_SetItemString(type->tp_dict, row->ml_name, descriptor.get()) < 0) {
            PyShlErr_TypeInitializationInternalError(import_code::kStoreStaticMember, layout.name, row->ml_name);
            return -1;
        }
    }
    return 0;
}

}  // namespace

PyObject* fn_build_enumeration(PyObject** slot, const PyEnumLayout& layout) {
    PyRef type(make_type(layout));
    if (!type) return nullptr;
    Py_XSETREF(*slot, Py_NewRef(type.get()));
    auto* as_type = reinterpret_cast<PyTypeObject*>(type.get());
    if (!fn_set_castable_type_markattr(as_type, Py_Ellipsis)) {
        PyShlErr_TypeInitializationInternalError(import_code::kSetCastableMarker, layout.name);
        Py_CLEAR(*slot);
        return nullptr;
    }
    const int added = add_methods(as_type, layout);
    PyType_Modified(as_type);  // the dictionary was written past the attribute cache
    if (added < 0) {
        Py_CLEAR(*slot);
        return nullptr;
    }
    return type.release();
}

int fn_conv_enum_arg(PyObject* object, PyObject* type, bool is_unsigned, unsigned long long* bits) {
    if (type == nullptr || !PyObject_TypeCheck(object, reinterpret_cast<PyTypeObject*>(type))) {
        const char* name = type != nullptr ? reinterpret_cast<PyTypeObject*>(type)->tp_name : "enumeration";
        return fn_refuse_build_value(object, name);
    }
    if (is_unsigned) {
        const unsigned long long value = PyLong_AsUnsignedLongLongMask(object);
        if (value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return 0;
        *bits = value;
    } else {
        const long long value = PyLong_AsLongLong(object);
        if (value == -1 && PyErr_Occurred()) return 0;
        *bits = static_cast<unsigned long long>(value);
    }
    return 1;
}

PyObject* fn_conv_enum_result(PyObject* type, PyObject* value) {
    if (value == nullptr) return nullptr;
    PyObject* member = PyObject_CallOneArg(type, value);
    Py_DECREF(value);
    return member;
}

namespace enum_casts {

PyObject* cast_result(int32_t code, PyObject* member) {
    if (member == nullptr) return nullptr;
    PyObject* result = nullptr;
    if (PyShCastOpResult_New == nullptr) {
        PyErr_SetString(PyExc_TypeError, "the cast results of ostrel.ulvasa are not available");
    } else {
        result = PyShCastOpResult_New(code, member);
    }
    Py_DECREF(member);
    return result;
}

bool read_member(PyObject* member, long long* value) {
    *value = PyLong_AsLongLong(member);
    return !(*value == -1 && PyErr_Occurred());
}

}  // namespace enum_casts
