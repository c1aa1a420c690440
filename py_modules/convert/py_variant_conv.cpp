#include "convert/py_variant_conv.h"

#include "objects/py_clr_object.h"
#include "convert/py_datetime_capi.h"
#include "runtime/py_dependency_import.h"
#include "convert/py_integral_check.h"
#include "runtime/py_interned_ids.h"
#include "objects/py_type_markers.h"

namespace {

// A classifier's answer: the code, "not this kind" or a pending error.
constexpr int k_not_this_kind = -1;
constexpr int k_failed = -2;

int unknown_variant_type() {
    PyErr_SetString(PyExc_TypeError, "unknown variant type");
    return k_failed;
}

int classify_number(PyObject* object) {
    if (object == Py_None) {
        return kVariantNone;
    }
    if (PyBool_Check(object)) {
        return kVariantBool;
    }
    if (PyLong_Check(object)) {
        // Exact ints pass at once; other int subclasses only if the integral
        // test admits them, and otherwise go on to the later kinds.
        const int admitted = PyShLong_Check(object);
        if (admitted < 0) {
            return k_failed;
        }
        if (admitted > 0) {
            return kVariantInteger;
        }
    }
    if (PyFloat_Check(object)) {
        return kVariantFloat;
    }
    return k_not_this_kind;
}

// DecimalTuple is tested before tuple (it is a tuple subclass) and before
// Decimal.
int classify_fetched_type(PyObject* object) {
    struct Candidate {
        const char* module_name;
        PyObject* type_name;
        PyVariantCode code;
    };
    const Candidate candidates[] = {
        {"decimal", PyWrpIdTypeName_DecimalTuple, kVariantDecimalTuple},
        {"decimal", PyWrpIdTypeName_Decimal, kVariantDecimal},
        {"uuid", PyWrpIdTypeName_Uuid, kVariantUuid},
    };
    for (const Candidate& candidate : candidates) {
        const int is_instance = PyShImport_IsInstance(object, candidate.module_name, candidate.type_name);
        if (is_instance < 0) {
            return k_failed;
        }
        if (is_instance > 0) {
            return candidate.code;
        }
    }
    return k_not_this_kind;
}

// datetime is tested before date, of which it is a subclass.
int classify_date_and_time(PyObject* object) {
    if (!fn_fetch_datetime_capi()) {
        return k_failed;
    }
    if (PyDelta_Check(object)) {
        return kVariantTimeDelta;
    }
    if (PyDateTime_Check(object)) {
        return kVariantDateTime;
    }
    if (PyDate_Check(object)) {
        return kVariantDate;
    }
    if (PyTime_Check(object)) {
        return kVariantTime;
    }
    return k_not_this_kind;
}

int classify_text_and_containers(PyObject* object) {
    if (PyUnicode_Check(object)) {
        return kVariantString;
    }
    const bool bytes_like = PyBytes_Check(object) || PyByteArray_Check(object) || PyMemoryView_Check(object);
    if (bytes_like && PyObject_CheckBuffer(object)) {
        return kVariantBytes;
    }
    if (PyList_CheckExact(object)) {
        return kVariantList;
    }
    if (PyTuple_CheckExact(object)) {
        return kVariantTuple;
    }
    return k_not_this_kind;
}

// A wrapper hands over its handle instead of itself; a released one (null
// handle) has nothing to hand over.
int classify_wrapper(PyObject* object, VariantArg* target) {
    int kind = 0;
    if (!fn_is_this_module_clr_instance(object, &kind)) return k_not_this_kind;
    void* handle = reinterpret_cast<PyClrObject*>(object)->handle;
    if (handle == nullptr) {
        return unknown_variant_type();
    }
    target->value = handle;
    return kind == 0 ? kVariantObjectHandle : kVariantStructHandle;
}

int classify(PyObject* object, VariantArg* target) {
    using Classifier = int (*)(PyObject*);
    static constexpr Classifier classifiers[] = {classify_number, classify_fetched_type, classify_date_and_time,
                                                 classify_text_and_containers};
    for (Classifier classifier : classifiers) {
        const int code = classifier(object);
        if (code != k_not_this_kind) {
            return code;
        }
    }
    const int code = classify_wrapper(object, target);
    return code != k_not_this_kind ? code : unknown_variant_type();
}

} // namespace

int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* target) {
    target->value = object;
    const int code = classify(object, target);
    if (code == k_failed) {
        return 0;
    }
    target->kind = static_cast<uint32_t>(code);
    return 1;
}
