/*
 * Wraps a PyMethodDef in a callable object that either carries a fixed receiver (bound, or static
 * with a null one) or takes it from the first call argument and checks it against the owner type.
 * PyShCMethod_New checks the definition's calling convention, picks one of six call forms once,
 * and stores it; tp_call only forwards to that stored form. Only METH_NOARGS, METH_O and
 * METH_VARARGS (with or without METH_KEYWORDS) definitions can be wrapped. Hash and equality use
 * the bound object and the C function pointer.
 */
#include "objects/py_method_object.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "runtime/py_static_type.h"

namespace {

// METH_FASTCALL and METH_METHOD are in the mask so that a definition carrying them matches no case
// in choose_call_form and is refused; METH_STATIC and METH_CLASS are left out and do not change
// the call form.
constexpr int k_calling_convention_flags =
    METH_VARARGS | METH_KEYWORDS | METH_NOARGS | METH_O | METH_FASTCALL | METH_METHOD;

int calling_convention(const PyMethodDef* definition) {
    return definition->ml_flags & k_calling_convention_flags;
}

bool has_keywords(PyObject* kwargs) {
    return kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0;
}

PyObject* raise_no_keywords(const PyMethodDef* definition) {
    PyErr_Format(PyExc_TypeError, "%.200s() takes no keyword arguments", definition->ml_name);
    return nullptr;
}

// Calls a METH_VARARGS definition with an argument tuple; the keywords reach
// only a definition that declares METH_KEYWORDS.
PyObject* call_with_tuple(const PyMethodDef* definition, PyObject* self, PyObject* args, PyObject* kwargs) {
    if ((definition->ml_flags & METH_KEYWORDS) != 0) {
        // ml_meth is declared as a PyCFunction, so the keyword-taking signature is reached by
        // converting through a generic function pointer type first.
        auto function = reinterpret_cast<PyCFunctionWithKeywords>(reinterpret_cast<void (*)()>(definition->ml_meth));
        return function(self, args, kwargs);
    }
    // An empty keyword dictionary is accepted here; only a non-empty one is refused.
    if (has_keywords(kwargs)) {
        return raise_no_keywords(definition);
    }
    return definition->ml_meth(self, args);
}

// The receiver of an unbound call: the first argument, which must be an
// instance of the owner type. Borrowed, or null with TypeError.
PyObject* unbound_receiver(PyShCMethodObject* self, PyObject* args) {
    // An unbound call with no positional arguments has no receiver to take.
    if (PyTuple_GET_SIZE(args) < 1) {
        PyErr_Format(PyExc_TypeError, "unbound method %.200s() needs a 'self' argument", self->definition->ml_name);
        return nullptr;
    }
    PyObject* receiver = PyTuple_GET_ITEM(args, 0);
    if (!PyObject_TypeCheck(receiver, self->owner)) {
        PyErr_Format(PyExc_TypeError, "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object",
                     self->definition->ml_name, self->owner->tp_name, Py_TYPE(receiver)->tp_name);
        return nullptr;
    }
    return receiver;
}

// ---- the six call forms ------------------------------------------------------------

// A METH_NOARGS call of `receiver` with the arguments from index `first` of
// `args` on (the receiver of an unbound call is argument 0).
PyObject* call_no_args(PyMethodDef* definition, PyObject* receiver, PyObject* args, Py_ssize_t first,
                       PyObject* kwargs) {
    // For an unbound call `first` is 1, so a call with (obj,) counts 1 - 1 = 0 arguments and
    // passes.
    const Py_ssize_t given = PyTuple_GET_SIZE(args) - first;
    if (given > 0) {
        PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%zd given)", definition->ml_name, given);
        return nullptr;
    }
    if (has_keywords(kwargs)) {
        return raise_no_keywords(definition);
    }
    // METH_NOARGS functions receive a null second argument.
    return definition->ml_meth(receiver, nullptr);
}

// A METH_O call, likewise.
PyObject* call_o_arg(PyMethodDef* definition, PyObject* receiver, PyObject* args, Py_ssize_t first,
                     PyObject* kwargs) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args) - first;
    if (given != 1) {
        PyErr_Format(PyExc_TypeError, "%.200s() takes exactly one argument (%zd given)", definition->ml_name, given);
        return nullptr;
    }
    if (has_keywords(kwargs)) {
        return raise_no_keywords(definition);
    }
    // The argument is borrowed from the tuple, which the caller keeps alive for the length of the
    // call.
    return definition->ml_meth(receiver, PyTuple_GET_ITEM(args, first));
}

PyObject* cmethod_tp_call_no_args_linked(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    return call_no_args(self->definition, self->bound, args, 0, kwargs);
}

PyObject* cmethod_tp_call_o_arg_linked(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    return call_o_arg(self->definition, self->bound, args, 0, kwargs);
}

PyObject* cmethod_tp_call_with_args_linked(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    return call_with_tuple(self->definition, self->bound, args, kwargs);
}

PyObject* cmethod_tp_call_no_args_unbound(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* receiver = unbound_receiver(self, args);
    if (receiver == nullptr) {
        return nullptr;
    }
    return call_no_args(self->definition, receiver, args, 1, kwargs);
}

PyObject* cmethod_tp_call_o_arg_unbound(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* receiver = unbound_receiver(self, args);
    if (receiver == nullptr) {
        return nullptr;
    }
    return call_o_arg(self->definition, receiver, args, 1, kwargs);
}

PyObject* cmethod_tp_call_with_args_unbound(PyShCMethodObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* receiver = unbound_receiver(self, args);
    if (receiver == nullptr) {
        return nullptr;
    }
    // The receiver is dropped from the arguments: (obj, a, b) is passed on as (a, b) with obj as
    // self. The slice is a new tuple, released after the call.
    PyObject* rest = PyTuple_GetSlice(args, 1, PyTuple_GET_SIZE(args));
    if (rest == nullptr) {
        return nullptr;
    }
    PyObject* result = call_with_tuple(self->definition, receiver, rest, kwargs);
    Py_DECREF(rest);
    return result;
}

// The call form of a definition, or null for a calling convention that none
// of the forms can pass arguments to.
PyShCMethodCall choose_call_form(const PyMethodDef* definition, bool linked) {
    // Only the calling-convention bits are compared, so for example METH_O | METH_STATIC chooses
    // the METH_O forms.
    switch (calling_convention(definition)) {
    case METH_NOARGS:
        return linked ? cmethod_tp_call_no_args_linked : cmethod_tp_call_no_args_unbound;
    case METH_O:
        return linked ? cmethod_tp_call_o_arg_linked : cmethod_tp_call_o_arg_unbound;
    case METH_VARARGS:
    case METH_VARARGS | METH_KEYWORDS:
        return linked ? cmethod_tp_call_with_args_linked : cmethod_tp_call_with_args_unbound;
    default:
        return nullptr;
    }
}

// ---- type slots ------------------------------------------------------------------

PyShCMethodObject* as_method(PyObject* o) {
    return reinterpret_cast<PyShCMethodObject*>(o);
}

void cmethod_tp_dealloc(PyObject* o) {
    PyShCMethodObject* self = as_method(o);
    PyObject_GC_UnTrack(o);
    // Weak references are cleared before the references are released and the memory freed.
    if (self->weakrefs != nullptr) {
        PyObject_ClearWeakRefs(o);
    }
    // bound is null for unbound and static method objects.
    Py_XDECREF(self->bound);
    Py_XDECREF(self->owner);
    PyObject_GC_Del(o);
}

int cmethod_tp_traverse(PyObject* o, visitproc visit, void* arg) {
    PyShCMethodObject* self = as_method(o);
    Py_VISIT(self->owner);
    Py_VISIT(self->bound);
    return 0;
}

PyObject* cmethod_tp_repr(PyObject* o) {
    PyShCMethodObject* self = as_method(o);
    if (self->bound != nullptr) {
        return PyUnicode_FromFormat("<extension method %s of %s object at %p>", self->definition->ml_name,
                                    Py_TYPE(self->bound)->tp_name, self->bound);
    }
    return PyUnicode_FromFormat("<extension method %s of %s objects>", self->definition->ml_name,
                                self->owner->tp_name);
}

// An address rotated right by four bits (their low bits are mostly zero).
Py_hash_t rotated_address_hash(uintptr_t address) {
    // Bit count of the address type: 64 on a 64-bit build, giving a rotation by 4 within 64 bits.
    constexpr int bits = static_cast<int>(sizeof(uintptr_t) * CHAR_BIT);
    const auto rotated = static_cast<Py_hash_t>((address >> 4) | (address << (bits - 4)));
    // -1 is the error value of hash slots, so it is moved to -2.
    return rotated == -1 ? -2 : rotated;
}

Py_hash_t cmethod_tp_hash(PyObject* o) {
    PyShCMethodObject* self = as_method(o);
    // A null bound hashes as address 0, giving 0, so an unbound method hashes as its function
    // alone.
    const Py_hash_t bound_hash = rotated_address_hash(reinterpret_cast<uintptr_t>(self->bound));
    const Py_hash_t function_hash =
        rotated_address_hash(reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(self->definition->ml_meth)));
    const Py_hash_t hash = bound_hash ^ function_hash;
    return hash == -1 ? -2 : hash;
}

PyObject* cmethod_tp_call(PyObject* o, PyObject* args, PyObject* kwargs) {
    PyShCMethodObject* self = as_method(o);
    // The call form was chosen in PyShCMethod_New from the definition and whether a receiver is
    // fixed.
    return self->call(self, args, kwargs);
}

PyObject* cmethod_tp_richcompare(PyObject* left, PyObject* right, int op) {
    if ((op != Py_EQ && op != Py_NE) || !Py_IS_TYPE(left, &PyShCMethod_Type) ||
        !Py_IS_TYPE(right, &PyShCMethod_Type)) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    const PyShCMethodObject* a = as_method(left);
    const PyShCMethodObject* b = as_method(right);
    // Equality rests on the same bound object and the same C function, not on the owner or on the
    // definition record, so two definitions that share one ml_meth compare equal.
    const bool equal = a->bound == b->bound && a->definition->ml_meth == b->definition->ml_meth;
    if (equal == (op == Py_EQ)) {
        Py_RETURN_TRUE;
    }
    Py_RETURN_FALSE;
}

PyObject* cmethod_doc(PyObject* o, void*) {
    const char* doc = as_method(o)->definition->ml_doc;
    if (doc == nullptr || *doc == '\0') {
        Py_RETURN_NONE;
    }
    return PyUnicode_FromString(doc);
}

PyGetSetDef cmethod_getset[] = {
    {"__doc__", cmethod_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

} // namespace

// Instances are GC-tracked and weak-referenceable through the weakrefs field.
PyTypeObject PyShCMethod_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._MethodObjectType",
    .tp_basicsize = sizeof(PyShCMethodObject),
    .tp_itemsize = 0,
    .tp_dealloc = cmethod_tp_dealloc,
    .tp_repr = cmethod_tp_repr,
    .tp_hash = cmethod_tp_hash,
    .tp_call = cmethod_tp_call,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_traverse = cmethod_tp_traverse,
    .tp_richcompare = cmethod_tp_richcompare,
    .tp_weaklistoffset = offsetof(PyShCMethodObject, weakrefs),
    .tp_getset = cmethod_getset,
};

int fn_check_cmethod_definition(const PyMethodDef* definition) {
    // Whether a receiver is fixed does not affect which conventions are accepted, so the linked
    // lookup stands for both.
    if (choose_call_form(definition, true) != nullptr) {
        return 0;
    }
    PyErr_Format(PyExc_SystemError, "%.200s() has a calling convention that method objects cannot call (0x%x)",
                 definition->ml_name, definition->ml_flags);
    return -1;
}

PyObject* PyShCMethod_New(PyTypeObject* owner, PyMethodDef* definition, PyObject* bound) {
    if (fn_check_cmethod_definition(definition) < 0) {
        return nullptr;
    }
    // A METH_STATIC definition is treated as linked with a null bound: its function gets null as
    // self and no receiver is taken from the arguments.
    const bool linked = bound != nullptr || (definition->ml_flags & METH_STATIC) != 0;
    const PyShCMethodCall call = choose_call_form(definition, linked);
    // The check above runs before allocation, so a refused definition allocates nothing.
    PyShCMethodObject* self = fn_new_static_type_instance<PyShCMethodObject>(&PyShCMethod_Type);
    if (self == nullptr) {
        return nullptr;
    }
    self->definition = definition;
    // The method object keeps its own reference to the bound receiver, released in
    // cmethod_tp_dealloc.
    self->bound = Py_XNewRef(bound);
    self->weakrefs = nullptr;
    self->owner = reinterpret_cast<PyTypeObject*>(Py_NewRef(reinterpret_cast<PyObject*>(owner)));
    self->call = call;
    // Tracking comes after every field is set, so cmethod_tp_traverse never visits unset fields.
    PyObject_GC_Track(self);
    return reinterpret_cast<PyObject*>(self);
}
