#include "objects/py_descriptors.h"

namespace {

// ---- shared helpers -----------------------------------------------------------------

PyObject* as_object(void* o) {
    return static_cast<PyObject*>(o);
}

PyTypeObject* new_owner_reference(PyTypeObject* owner) {
    Py_INCREF(owner);
    return owner;
}

// The owner argument of a read: `type`, or the instance's type when it is
// missing. Null with TypeError when it is not a type object.
PyObject* checked_type_argument(PyObject* obj, PyObject* type, const char* member_name) {
    if (type == nullptr && obj != nullptr) {
        type = as_object(Py_TYPE(obj));
    }
    if (type == nullptr || !PyType_Check(type)) {
        PyErr_Format(PyExc_TypeError, "descriptor '%s' needs a type, not '%s', as arg 2", member_name,
                     type != nullptr ? Py_TYPE(type)->tp_name : "NoneType");
        return nullptr;
    }
    return type;
}

// True when `obj` is an instance of the owner type; TypeError otherwise.
bool applies_to(PyObject* obj, PyTypeObject* owner, const char* member_name) {
    if (PyObject_TypeCheck(obj, owner)) {
        return true;
    }
    PyErr_Format(PyExc_TypeError, "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object",
                 member_name, owner->tp_name, Py_TYPE(obj)->tp_name);
    return false;
}

PyObject* doc_or_none(const char* doc) {
    if (doc == nullptr || *doc == '\0') {
        Py_RETURN_NONE;
    }
    return PyUnicode_FromString(doc);
}

PyShCMethodObject* new_unbound_method(PyTypeObject* owner, PyMethodDef* definition) {
    return reinterpret_cast<PyShCMethodObject*>(PyShCMethod_New(owner, definition, nullptr));
}

// ---- the slots the four types share --------------------------------------------------

PyShDescrObject* as_descr(PyObject* o) {
    return reinterpret_cast<PyShDescrObject*>(o);
}

bool is_field(PyObject* o) {
    return Py_TYPE(o) == &PyShFieldDescr_Type;
}

// The member's name: the field's, or the method definition's.
const char* member_name(PyObject* o) {
    PyShDescrObject* self = as_descr(o);
    return is_field(o) ? self->field->name : self->definition->ml_name;
}

void descr_tp_dealloc(PyObject* o) {
    PyShDescrObject* self = as_descr(o);
    PyObject_GC_UnTrack(o);
    Py_XDECREF(self->owner);
    Py_XDECREF(self->method);
    PyObject_GC_Del(o);
}

int descr_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    PyShDescrObject* self = as_descr(o);
    Py_VISIT(self->owner);
    Py_VISIT(self->method);
    return 0;
}

PyObject* descr_tp_repr(PyObject* o) {
    return PyUnicode_FromFormat("<%s '%s' of '%s' objects>", is_field(o) ? "attribute" : "method", member_name(o),
                                as_descr(o)->owner->tp_name);
}

PyObject* descr_doc(PyObject* o, void*) {
    PyShDescrObject* self = as_descr(o);
    return doc_or_none(is_field(o) ? self->field->doc : self->definition->ml_doc);
}

PyGetSetDef descr_getset[] = {
    {"__doc__", descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- reads, one a type ----------------------------------------------------------------

// _FieldDescrType: the getter's value, on the class or on an instance.
PyObject* field_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShDescrObject* self = as_descr(o);
    if (checked_type_argument(obj, type, self->field->name) == nullptr) {
        return nullptr;
    }
    if (self->field->get == nullptr) {
        PyErr_Format(PyExc_AttributeError, "attribute '%s' of '%s' objects is not readable", self->field->name,
                     self->owner->tp_name);
        return nullptr;
    }
    return self->field->get(nullptr, self->field->closure);
}

// The method types on an instance of the owner: a method object bound to it.
PyObject* bound_method(PyShDescrObject* self, PyObject* obj) {
    if (!applies_to(obj, self->owner, self->definition->ml_name)) {
        return nullptr;
    }
    return PyShCMethod_New(self->owner, self->definition, obj);
}

// The method types on the class: the descriptor's own method object when it
// holds one (the static one of a mixed member), else a new unbound one.
PyObject* class_method(PyShDescrObject* self, PyObject* obj, PyObject* type) {
    if (checked_type_argument(obj, type, self->definition->ml_name) == nullptr) {
        return nullptr;
    }
    if (self->method != nullptr) {
        return Py_NewRef(as_object(self->method));
    }
    return PyShCMethod_New(self->owner, self->definition, nullptr);
}

// _MixMethodDescrType and _InstanceMethodDescrType: bound on an instance,
// the class's method object on the class.
PyObject* binding_method_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShDescrObject* self = as_descr(o);
    if (obj != nullptr) {
        return bound_method(self, obj);
    }
    return class_method(self, obj, type);
}

// _StaticMethodDescrType: the one method object, on the class or on an instance.
PyObject* static_method_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    return class_method(as_descr(o), obj, type);
}

// A new descriptor of `type`, tracked, with the owner's reference taken; the
// method object (if any) is taken over, and released when allocation fails.
PyObject* new_descriptor(PyTypeObject* type, PyTypeObject* owner, PyGetSetDef* field, PyMethodDef* definition,
                         PyShCMethodObject* method) {
    PyShDescrObject* self = PyObject_GC_New(PyShDescrObject, type);
    if (self == nullptr) {
        Py_XDECREF(method);
        return nullptr;
    }
    self->owner = new_owner_reference(owner);
    self->field = field;
    self->definition = definition;
    self->method = method;
    PyObject_GC_Track(self);
    return as_object(self);
}

} // namespace

// ---- type objects ---------------------------------------------------------------------

namespace {

// What sets one descriptor type apart from the others.
struct DescriptorTypeParts {
    const char* name;
    descrgetfunc read;
};

// The one layout, slots and properties of the four descriptor types, with
// their name and read.
constexpr PyTypeObject descriptor_type(const DescriptorTypeParts& parts) {
    return {
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
        .tp_name = parts.name,
        .tp_basicsize = sizeof(PyShDescrObject),
        .tp_itemsize = 0,
        .tp_dealloc = descr_tp_dealloc,
        .tp_repr = descr_tp_repr,
        .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
        .tp_traverse = descr_tp_traverse,
        .tp_getset = descr_getset,
        .tp_descr_get = parts.read,
    };
}

}  // namespace

constinit PyTypeObject PyShFieldDescr_Type = descriptor_type({
    .name = "ostrel.pagora._FieldDescrType",
    .read = field_descr_tp_descr_get,
});
constinit PyTypeObject PyShMixMethodDescr_Type = descriptor_type({
    .name = "ostrel.pagora._MixMethodDescrType",
    .read = binding_method_descr_tp_descr_get,
});
constinit PyTypeObject PyShInstanceMethodDescr_Type = descriptor_type({
    .name = "ostrel.pagora._InstanceMethodDescrType",
    .read = binding_method_descr_tp_descr_get,
});
constinit PyTypeObject PyShStaticMethodDescr_Type = descriptor_type({
    .name = "ostrel.pagora._StaticMethodDescrType",
    .read = static_method_descr_tp_descr_get,
});

int fn_ready_descriptor_types() {
    PyTypeObject* const types[] = {&PyShFieldDescr_Type, &PyShMixMethodDescr_Type, &PyShInstanceMethodDescr_Type,
                                   &PyShStaticMethodDescr_Type, &PyShCMethod_Type};
    for (PyTypeObject* type : types) {
        if (PyType_Ready(type) < 0) {
            return -1;
        }
    }
    return 0;
}

// ---- constructors ---------------------------------------------------------------------

PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, PyGetSetDef* definition) {
    if (PyType_Ready(&PyShFieldDescr_Type) < 0) {
        return nullptr;
    }
    return new_descriptor(&PyShFieldDescr_Type, owner, definition, nullptr, nullptr);
}

PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, PyMethodDef* definition) {
    if (fn_check_cmethod_definition(definition) < 0 || PyType_Ready(&PyShInstanceMethodDescr_Type) < 0) {
        return nullptr;
    }
    return new_descriptor(&PyShInstanceMethodDescr_Type, owner, nullptr, definition, nullptr);
}

PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, PyMethodDef* definition) {
    if (PyType_Ready(&PyShStaticMethodDescr_Type) < 0) {
        return nullptr;
    }
    PyShCMethodObject* method = new_unbound_method(owner, definition);
    if (method == nullptr) {
        return nullptr;
    }
    return new_descriptor(&PyShStaticMethodDescr_Type, owner, nullptr, definition, method);
}

PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, PyMethodDef* static_definition,
                                   PyMethodDef* instance_definition) {
    if (fn_check_cmethod_definition(instance_definition) < 0 || PyType_Ready(&PyShMixMethodDescr_Type) < 0) {
        return nullptr;
    }
    PyShCMethodObject* static_method = new_unbound_method(owner, static_definition);
    if (static_method == nullptr) {
        return nullptr;
    }
    return new_descriptor(&PyShMixMethodDescr_Type, owner, nullptr, instance_definition, static_method);
}
