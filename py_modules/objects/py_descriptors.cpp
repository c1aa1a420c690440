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

PyObject* method_repr(const char* member_name, const PyTypeObject* owner) {
    return PyUnicode_FromFormat("<method '%s' of '%s' objects>", member_name, owner->tp_name);
}

PyShCMethodObject* new_unbound_method(PyTypeObject* owner, PyMethodDef* definition) {
    return reinterpret_cast<PyShCMethodObject*>(PyShCMethod_New(owner, definition, nullptr));
}

// ---- _FieldDescrType ------------------------------------------------------------------

PyShFieldDescrObject* as_field(PyObject* o) {
    return reinterpret_cast<PyShFieldDescrObject*>(o);
}

void wrpPye_tpsb_field_descr_tp_dealloc(PyObject* o) {
    PyObject_GC_UnTrack(o);
    Py_XDECREF(as_field(o)->owner);
    PyObject_GC_Del(o);
}

int wrpPye_tpsb_field_descr_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    Py_VISIT(as_field(o)->owner);
    return 0;
}

PyObject* wrpPye_tpsb_field_descr_tp_repr(PyObject* o) {
    PyShFieldDescrObject* self = as_field(o);
    return PyUnicode_FromFormat("<attribute '%s' of '%s' objects>", self->definition->name, self->owner->tp_name);
}

PyObject* wrpPye_tpsb_field_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShFieldDescrObject* self = as_field(o);
    if (checked_type_argument(obj, type, self->definition->name) == nullptr) {
        return nullptr;
    }
    if (self->definition->get == nullptr) {
        PyErr_Format(PyExc_AttributeError, "attribute '%s' of '%s' objects is not readable", self->definition->name,
                     self->owner->tp_name);
        return nullptr;
    }
    return self->definition->get(nullptr, self->definition->closure);
}

PyObject* wrpPye_bltp_field_descr_doc(PyObject* o, void*) {
    return doc_or_none(as_field(o)->definition->doc);
}

PyGetSetDef field_descr_getset[] = {
    {"__doc__", wrpPye_bltp_field_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- _MixMethodDescrType --------------------------------------------------------------

PyShMixMethodDescrObject* as_mixed(PyObject* o) {
    return reinterpret_cast<PyShMixMethodDescrObject*>(o);
}

void wrpPye_tpsb_mixed_method_descr_tp_dealloc(PyObject* o) {
    PyShMixMethodDescrObject* self = as_mixed(o);
    PyObject_GC_UnTrack(o);
    Py_XDECREF(self->owner);
    Py_XDECREF(self->static_method);
    PyObject_GC_Del(o);
}

int wrpPye_tpsb_mixed_method_descr_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    PyShMixMethodDescrObject* self = as_mixed(o);
    Py_VISIT(self->owner);
    Py_VISIT(self->static_method);
    return 0;
}

PyObject* wrpPye_tpsb_mixed_method_descr_tp_repr(PyObject* o) {
    PyShMixMethodDescrObject* self = as_mixed(o);
    return method_repr(self->instance_definition->ml_name, self->owner);
}

PyObject* wrpPye_tpsb_mixed_method_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShMixMethodDescrObject* self = as_mixed(o);
    const char* name = self->instance_definition->ml_name;
    if (obj == nullptr) {
        if (checked_type_argument(obj, type, name) == nullptr) {
            return nullptr;
        }
        return Py_NewRef(as_object(self->static_method));
    }
    if (!applies_to(obj, self->owner, name)) {
        return nullptr;
    }
    return PyShCMethod_New(self->owner, self->instance_definition, obj);
}

PyObject* wrpPye_bltp_mixed_method_descr_doc(PyObject* o, void*) {
    return doc_or_none(as_mixed(o)->instance_definition->ml_doc);
}

PyGetSetDef mixed_method_descr_getset[] = {
    {"__doc__", wrpPye_bltp_mixed_method_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- _InstanceMethodDescrType ---------------------------------------------------------

PyShInstanceMethodDescrObject* as_instance(PyObject* o) {
    return reinterpret_cast<PyShInstanceMethodDescrObject*>(o);
}

void wrpPye_tpsb_instance_method_descr_tp_dealloc(PyObject* o) {
    PyObject_GC_UnTrack(o);
    Py_XDECREF(as_instance(o)->owner);
    PyObject_GC_Del(o);
}

int wrpPye_tpsb_instance_method_descr_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    Py_VISIT(as_instance(o)->owner);
    return 0;
}

PyObject* wrpPye_tpsb_instance_method_descr_tp_repr(PyObject* o) {
    PyShInstanceMethodDescrObject* self = as_instance(o);
    return method_repr(self->definition->ml_name, self->owner);
}

PyObject* wrpPye_tpsb_instance_method_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShInstanceMethodDescrObject* self = as_instance(o);
    const char* name = self->definition->ml_name;
    if (obj == nullptr) {
        if (checked_type_argument(obj, type, name) == nullptr) {
            return nullptr;
        }
        return PyShCMethod_New(self->owner, self->definition, nullptr);
    }
    if (!applies_to(obj, self->owner, name)) {
        return nullptr;
    }
    return PyShCMethod_New(self->owner, self->definition, obj);
}

PyObject* wrpPye_bltp_instance_method_descr_doc(PyObject* o, void*) {
    return doc_or_none(as_instance(o)->definition->ml_doc);
}

PyGetSetDef instance_method_descr_getset[] = {
    {"__doc__", wrpPye_bltp_instance_method_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- _StaticMethodDescrType -----------------------------------------------------------

PyShStaticMethodDescrObject* as_static(PyObject* o) {
    return reinterpret_cast<PyShStaticMethodDescrObject*>(o);
}

void wrpPye_tpsb_static_method_descr_tp_dealloc(PyObject* o) {
    PyShStaticMethodDescrObject* self = as_static(o);
    PyObject_GC_UnTrack(o);
    Py_XDECREF(self->owner);
    Py_XDECREF(self->method);
    PyObject_GC_Del(o);
}

int wrpPye_tpsb_static_method_descr_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    PyShStaticMethodDescrObject* self = as_static(o);
    Py_VISIT(self->owner);
    Py_VISIT(self->method);
    return 0;
}

PyObject* wrpPye_tpsb_static_method_descr_tp_repr(PyObject* o) {
    PyShStaticMethodDescrObject* self = as_static(o);
    return method_repr(self->definition->ml_name, self->owner);
}

PyObject* wrpPye_tpsb_static_method_descr_tp_descr_get(PyObject* o, PyObject* obj, PyObject* type) {
    PyShStaticMethodDescrObject* self = as_static(o);
    if (checked_type_argument(obj, type, self->definition->ml_name) == nullptr) {
        return nullptr;
    }
    return Py_NewRef(as_object(self->method));
}

PyObject* wrpPye_bltp_static_method_descr_doc(PyObject* o, void*) {
    return doc_or_none(as_static(o)->definition->ml_doc);
}

PyGetSetDef static_method_descr_getset[] = {
    {"__doc__", wrpPye_bltp_static_method_descr_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

} // namespace

// ---- type objects ---------------------------------------------------------------------

PyTypeObject PyShFieldDescr_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._FieldDescrType",
    .tp_basicsize = sizeof(PyShFieldDescrObject),
    .tp_itemsize = 0,
    .tp_dealloc = wrpPye_tpsb_field_descr_tp_dealloc,
    .tp_repr = wrpPye_tpsb_field_descr_tp_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_traverse = wrpPye_tpsb_field_descr_tp_traverse,
    .tp_getset = field_descr_getset,
    .tp_descr_get = wrpPye_tpsb_field_descr_tp_descr_get,
};

PyTypeObject PyShMixMethodDescr_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._MixMethodDescrType",
    .tp_basicsize = sizeof(PyShMixMethodDescrObject),
    .tp_itemsize = 0,
    .tp_dealloc = wrpPye_tpsb_mixed_method_descr_tp_dealloc,
    .tp_repr = wrpPye_tpsb_mixed_method_descr_tp_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_traverse = wrpPye_tpsb_mixed_method_descr_tp_traverse,
    .tp_getset = mixed_method_descr_getset,
    .tp_descr_get = wrpPye_tpsb_mixed_method_descr_tp_descr_get,
};

PyTypeObject PyShInstanceMethodDescr_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._InstanceMethodDescrType",
    .tp_basicsize = sizeof(PyShInstanceMethodDescrObject),
    .tp_itemsize = 0,
    .tp_dealloc = wrpPye_tpsb_instance_method_descr_tp_dealloc,
    .tp_repr = wrpPye_tpsb_instance_method_descr_tp_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_traverse = wrpPye_tpsb_instance_method_descr_tp_traverse,
    .tp_getset = instance_method_descr_getset,
    .tp_descr_get = wrpPye_tpsb_instance_method_descr_tp_descr_get,
};

PyTypeObject PyShStaticMethodDescr_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._StaticMethodDescrType",
    .tp_basicsize = sizeof(PyShStaticMethodDescrObject),
    .tp_itemsize = 0,
    .tp_dealloc = wrpPye_tpsb_static_method_descr_tp_dealloc,
    .tp_repr = wrpPye_tpsb_static_method_descr_tp_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_traverse = wrpPye_tpsb_static_method_descr_tp_traverse,
    .tp_getset = static_method_descr_getset,
    .tp_descr_get = wrpPye_tpsb_static_method_descr_tp_descr_get,
};

int fn_ready_descriptor_types() noexcept {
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

PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, PyGetSetDef* definition) noexcept {
    if (PyType_Ready(&PyShFieldDescr_Type) < 0) {
        return nullptr;
    }
    PyShFieldDescrObject* self = PyObject_GC_New(PyShFieldDescrObject, &PyShFieldDescr_Type);
    if (self == nullptr) {
        return nullptr;
    }
    self->owner = new_owner_reference(owner);
    self->definition = definition;
    PyObject_GC_Track(self);
    return as_object(self);
}

PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, PyMethodDef* definition) noexcept {
    if (fn_check_cmethod_definition(definition) < 0 || PyType_Ready(&PyShInstanceMethodDescr_Type) < 0) {
        return nullptr;
    }
    PyShInstanceMethodDescrObject* self = PyObject_GC_New(PyShInstanceMethodDescrObject, &PyShInstanceMethodDescr_Type);
    if (self == nullptr) {
        return nullptr;
    }
    self->owner = new_owner_reference(owner);
    self->definition = definition;
    PyObject_GC_Track(self);
    return as_object(self);
}

PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, PyMethodDef* definition) noexcept {
    if (PyType_Ready(&PyShStaticMethodDescr_Type) < 0) {
        return nullptr;
    }
    PyShCMethodObject* method = new_unbound_method(owner, definition);
    if (method == nullptr) {
        return nullptr;
    }
    PyShStaticMethodDescrObject* self = PyObject_GC_New(PyShStaticMethodDescrObject, &PyShStaticMethodDescr_Type);
    if (self == nullptr) {
        Py_DECREF(method);
        return nullptr;
    }
    self->owner = new_owner_reference(owner);
    self->definition = definition;
    self->method = method;
    PyObject_GC_Track(self);
    return as_object(self);
}

PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, PyMethodDef* static_definition,
                                   PyMethodDef* instance_definition) noexcept {
    if (fn_check_cmethod_definition(instance_definition) < 0 || PyType_Ready(&PyShMixMethodDescr_Type) < 0) {
        return nullptr;
    }
    PyShCMethodObject* static_method = new_unbound_method(owner, static_definition);
    if (static_method == nullptr) {
        return nullptr;
    }
    PyShMixMethodDescrObject* self = PyObject_GC_New(PyShMixMethodDescrObject, &PyShMixMethodDescr_Type);
    if (self == nullptr) {
        Py_DECREF(static_method);
        return nullptr;
    }
    self->owner = new_owner_reference(owner);
    self->static_method = static_method;
    self->instance_definition = instance_definition;
    PyObject_GC_Track(self);
    return as_object(self);
}
