// _probe functions for the suite of the generic collection kinds: wrapper
// types assembled from the kind templates over the host doubles of
// generic_kind_doubles.h, one set per element category, with views of the
// modelled contents and of the entry points called, the argument converters
// and the Python-side callbacks.
#include <Python.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "clr_test_runtime.h"
#include "generic_kind_doubles.h"
#include "objects/py_clr_object.h"
#include "generic/pygn_kinds.h"
#include "probe_module.h"

namespace gndouble {

namespace {

// The map lives in a function-local static, so it exists from the first call regardless of static
// initialization order. Entries are keyed by managed handle and are never erased here. A handle
// that comes back reuses its entry, which new_model resets.
std::unordered_map<void*, Model>& models() {
    static std::unordered_map<void*, Model> all;
    return all;
}

// Drops the model's strong references to its items and empties the vector. The model's other
// fields and its map entry stay as they are.
void release(Model& model) {
    for (PyObject* item : model.items) Py_DECREF(item);
    model.items.clear();
}

}  // namespace

// Returns nullptr for a handle that new_model never recorded. Pointers to unordered_map elements
// survive rehashing, so the pointer stays valid while the entry exists.
Model* model_of(void* handle) {
    auto found = models().find(handle);
    return found == models().end() ? nullptr : &found->second;
}

// Asks the test runtime for a fresh managed sample and records a model under its handle. Each item
// gets a new reference, so the caller keeps its own. On failure it returns nullptr with an error
// set, adding a RuntimeError only when the runtime left none.
void* new_model(const std::string& category, const std::vector<PyObject*>& items) {
    void* handle = clrtest::start_runtime().new_sample("generic double");
    if (handle == nullptr) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the fixture made no object");
        return nullptr;
    }
    // A released handle may come back: its old model goes.
    Model& model = models()[handle];
    // The old item references are released before the reset. Assigning Model{} alone would drop
    // the pointers without decrementing them. The reset also clears the recorded calls and any
    // armed failure.
    release(model);
    model = Model{};
    model.category = category;
    for (PyObject* item : items) model.items.push_back(Py_NewRef(item));
    return handle;
}

// Every call is recorded first, so even a failing one appears in gn_calls. The armed entry is
// cleared before raising, so the failure fires once. For example, after gn_fail(w, "X"), the first
// call of X returns true with a RuntimeError set, and the second returns false.
bool enter(Model& model, const std::string& call, const char* entry) {
    model.calls.push_back(call);
    if (model.fail_entry != entry) return false;
    model.fail_entry.clear();
    PyErr_Format(PyExc_RuntimeError, "Proxy error(InvalidOperationException): %s failed", entry);
    return true;
}

// Follows the PyArg converter convention of 1 for success and 0 with an error set. None becomes a
// null handle. An exact int above zero becomes the handle with that value, so 7 gives pointer 7.
// Zero, negative numbers, bools and other types raise TypeError.
int fake_interface_to_clr(PyObject* object, VariantArg* arg) {
    if (object == Py_None) {
        *arg = VariantArg{0, nullptr};
        return 1;
    }
    if (PyLong_CheckExact(object)) {
        const Py_ssize_t value = PyLong_AsSsize_t(object);
        if (value > 0) {
            *arg = VariantArg{0, reinterpret_cast<void*>(value)};
            return 1;
        }
        // An int too large for Py_ssize_t makes PyLong_AsSsize_t return -1 with OverflowError
        // pending. That error is kept instead of being replaced by the TypeError below.
        if (PyErr_Occurred()) return 0;
    }
    PyErr_Format(PyExc_TypeError, "can't build IFake value from '%s'", Py_TYPE(object)->tp_name);
    return 0;
}

// The inverse of fake_interface_to_clr: a null handle gives None, and any other handle gives its
// integer value.
PyObject* fake_interface_to_py(const PyObjectOutArg& out) {
    if (out.handle == nullptr) Py_RETURN_NONE;
    return PyLong_FromSsize_t(reinterpret_cast<Py_ssize_t>(out.handle));
}

// Only exact ints are accepted, so bools and int subclasses raise TypeError. The C long result is
// narrowed to int32 by the cast. A value beyond the range of long leaves OverflowError pending,
// and 0 is returned.
int fake_enum_to_clr(PyObject* object, int32_t* value) {
    if (!PyLong_CheckExact(object)) {
        PyErr_Format(PyExc_TypeError, "can't build FakeEnum value from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    *value = static_cast<int32_t>(PyLong_AsLong(object));
    return PyErr_Occurred() ? 0 : 1;
}

PyObject* fake_enum_to_py(int32_t value) { return PyLong_FromLong(value); }

// A negative length marks a null managed string and maps to None. Otherwise unit_width is passed
// as the Unicode kind (1, 2 or 4 bytes per unit), and length counts units, not bytes.
PyObject* StringCodec::to_model(PyStringArg* arg) {
    if (arg->length < 0) Py_RETURN_NONE;
    return PyUnicode_FromKindAndData(arg->unit_width, arg->data, arg->length);
}

// The same handle mapping as fake_interface_to_py, read from a VariantArg. The argument is only
// read.
PyObject* InterfaceCodec::to_model(VariantArg* arg) {
    if (arg->value == nullptr) Py_RETURN_NONE;
    return PyLong_FromSsize_t(reinterpret_cast<Py_ssize_t>(arg->value));
}

// None writes a null handle, and an int writes its value as the handle. type_id is always zero.
void InterfaceCodec::to_out(PyObject* value, PyObjectOutArg* out) {
    out->handle = value == Py_None ? nullptr : reinterpret_cast<void*>(PyLong_AsSsize_t(value));
    out->type_id = 0;
}

// A negative length maps to None. Otherwise the bytes are copied into a new bytearray, so the
// model does not point into the caller's buffer.
PyObject* BytesCodec::to_model(PyBytesArg* arg) {
    if (arg->length < 0) Py_RETURN_NONE;
    return PyByteArray_FromStringAndSize(static_cast<const char*>(arg->data), arg->length);
}

// Stores a new reference: either None itself or a bytearray built from the value. If
// PyByteArray_FromObject fails, null is stored with its error pending.
void BytesCodec::to_out(PyObject* value, PyObject** out) {
    *out = value == Py_None ? Py_NewRef(Py_None) : PyByteArray_FromObject(value);
}

// Returns 1, 0 or -1 on a comparison error, as PyObject_RichCompareBool does. That function treats
// identical objects as equal without calling __eq__.
int same(PyObject* left, PyObject* right) { return PyObject_RichCompareBool(left, right, Py_EQ); }

}  // namespace gndouble

namespace {

using namespace gndouble;

// The wrapper types of one category, built from the kind templates exactly
// as the generated types of _wrpgen._generic are.
template <class Codec>
struct FakeTypes {
    using Element = typename Codec::Element;
    using Host = FakeHost<Codec>;
    using List = PyMutableList<Host, Host, Element>;
    using Collection = PyListCollection<Host, Element>;
    using RoCol = PyReadOnlyList<Host, Element>;
    using Array = PyFixedList<Host, Element>;
    using Iterator = PyGnIterator<Host, Element>;

    // One set of five static type objects exists per codec. Each is filled by its make_ function
    // during static initialization and readied later by ready().
    static PyTypeObject iterator_type;
    static PyTypeObject list_type;
    static PyTypeObject collection_type;
    static PyTypeObject rocol_type;
    static PyTypeObject array_type;

    // Readies the types with the host marker of reference-type wrappers, as
    // the generic module builder does.
    static bool ready() {
        // The READY flag makes repeat calls skip types that are already done. PyType_Modified
        // follows the tp_dict write because attribute caches must see a dict changed after
        // PyType_Ready. On the first failure it returns false with the error pending, and types
        // readied earlier stay ready.
        for (PyTypeObject* type : {&iterator_type, &list_type, &collection_type, &rocol_type, &array_type}) {
            if (type->tp_flags & Py_TPFLAGS_READY) continue;
            if (PyType_Ready(type) < 0 || PyDict_SetItemString(type->tp_dict, "_ostrel_clr_host", Py_None) < 0) {
                return false;
            }
            PyType_Modified(type);
        }
        return true;
    }

    // Adapts the iterable template to a plain tp_iter function. Iterators it makes are instances
    // of this codec's iterator_type.
    static PyObject* iter(PyObject* self) { return PyGnIterable<Host, &iterator_type>::iter(self); }

    // Built once on first use with no extra entries. gn_convert passes it as the host-state
    // template argument of the array converters.
    static const PyHostState& array_record() {
        static const PyHostState state = fn_build_host_state(Host::get_instance(), {});
        return state;
    }

    static PyTypeObject make_iterator() {
        PyTypeObject t = base("Iter");
        t.tp_iter = Iterator::iter;
        t.tp_iternext = Iterator::iternext;
        return t;
    }

    // Initializers follow the PySequenceMethods field order: length, concat, repeat, item, the
    // unused slice slot, ass_item, the unused slice-assignment slot, contains, inplace concat,
    // inplace repeat. The tables are static because the type object keeps pointers to them. Length
    // and contains come from Collection, and indexing from List.
    static PyTypeObject make_list() {
        static PySequenceMethods sequence{Collection::sq_length, List::sq_concat, List::sq_repeat, List::sq_item,
                                          nullptr, List::sq_ssitem, nullptr, Collection::sq_contains,
                                          List::sq_inplace_concat, List::sq_inplace_repeat};
        // The mapping fields are length, subscript and ass_subscript. Slices and negative indexes
        // reach the type through this mapping table.
        static PyMappingMethods mapping{Collection::sq_length, List::mp_subscript, List::mp_ssubscript};
        // Each method table ends with an all-null sentinel. Methods shared with plain collections
        // (append, remove, clear, contains) use the Collection implementations.
        static PyMethodDef methods[] = {
            {"extend", List::extend, METH_O, nullptr},
            {"insert", List::insert, METH_VARARGS, nullptr},
            {"pop", List::pop, METH_VARARGS, nullptr},
            {"index", List::index, METH_VARARGS, nullptr},
            {"count", List::count, METH_O, nullptr},
            {"sort", with_keywords(List::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
            {"reverse", List::reverse, METH_NOARGS, nullptr},
            {"copy", List::copy, METH_NOARGS, nullptr},
            {"append", Collection::append, METH_O, nullptr},
            {"remove", Collection::remove, METH_O, nullptr},
            {"clear", Collection::clear, METH_NOARGS, nullptr},
            {"contains", Collection::contains, METH_O, nullptr},
            {nullptr, nullptr, 0, nullptr},
        };
        // A getter-only property, so assigning length raises AttributeError. The empty initializer
        // ends the table.
        static PyGetSetDef properties[] = {{"length", Collection::length, nullptr, nullptr, nullptr}, {}};
        return collection("List", &sequence, &mapping, methods, properties);
    }

    // No item or assignment slots are set, so indexing a collection raises TypeError. The mapping
    // table provides only len().
    static PyTypeObject make_collection() {
        static PySequenceMethods sequence{Collection::sq_length, Collection::sq_concat, Collection::sq_repeat,
                                          nullptr, nullptr, nullptr, nullptr, Collection::sq_contains,
                                          Collection::sq_inplace_concat, Collection::sq_inplace_repeat};
        static PyMappingMethods mapping{Collection::sq_length, nullptr, nullptr};
        static PyMethodDef methods[] = {
            {"append", Collection::append, METH_O, nullptr},
            {"remove", Collection::remove, METH_O, nullptr},
            {"clear", Collection::clear, METH_NOARGS, nullptr},
            {"extend", Collection::extend, METH_O, nullptr},
            {"contains", Collection::contains, METH_O, nullptr},
            {"count", Collection::count, METH_O, nullptr},
            {"copy", Collection::copy, METH_NOARGS, nullptr},
            {nullptr, nullptr, 0, nullptr},
        };
        static PyGetSetDef properties[] = {{"length", Collection::length, nullptr, nullptr, nullptr}, {}};
        return collection("Col", &sequence, &mapping, methods, properties);
    }

    // Read-only: item and subscript reading are provided, but no assignment slots or mutating
    // methods.
    static PyTypeObject make_rocol() {
        static PySequenceMethods sequence{RoCol::sq_length, RoCol::sq_concat, RoCol::sq_repeat, RoCol::sq_item,
                                          nullptr, nullptr, nullptr, RoCol::sq_contains};
        static PyMappingMethods mapping{RoCol::sq_length, RoCol::mp_subscript, nullptr};
        static PyMethodDef methods[] = {
            {"index", RoCol::index, METH_VARARGS, nullptr},
            {"count", RoCol::count, METH_O, nullptr},
            {"copy", RoCol::copy, METH_NOARGS, nullptr},
            {"contains", RoCol::contains, METH_O, nullptr},
            {nullptr, nullptr, 0, nullptr},
        };
        static PyGetSetDef properties[] = {{"length", RoCol::length, nullptr, nullptr, nullptr}, {}};
        return collection("RoCol", &sequence, &mapping, methods, properties);
    }

    // Fixed size: item assignment, sort and reverse work in place. There is no append, insert,
    // remove, extend or clear.
    static PyTypeObject make_array() {
        static PySequenceMethods sequence{Array::sq_length, Array::sq_concat, Array::sq_repeat, Array::sq_item,
                                          nullptr, Array::sq_ssitem, nullptr, Array::sq_contains};
        static PyMappingMethods mapping{Array::sq_length, Array::mp_subscript, Array::mp_ssubscript};
        static PyMethodDef methods[] = {
            {"index", Array::index, METH_VARARGS, nullptr},
            {"count", Array::count, METH_O, nullptr},
            {"sort", with_keywords(Array::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
            {"reverse", Array::reverse, METH_NOARGS, nullptr},
            {"copy", Array::copy, METH_NOARGS, nullptr},
            {"contains", Array::contains, METH_O, nullptr},
            {nullptr, nullptr, 0, nullptr},
        };
        static PyGetSetDef properties[] = {{"length", Array::length, nullptr, nullptr, nullptr}, {}};
        return collection("Array", &sequence, &mapping, methods, properties);
    }

private:
    // METH_KEYWORDS functions take three arguments but are stored as a PyCFunction. The detour
    // through void(*)() is the usual way to cast between unrelated function pointer types without
    // a compiler warning.
    static PyCFunction with_keywords(PyObject* (*function)(PyObject*, PyObject*, PyObject*)) {
        return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
    }

    // The name is strdup'ed because tp_name must outlive the temporary string. Its form is
    // "_probe.Fake" + kind + "_" + Codec::name. Instances have the PyClrObject layout and are
    // freed by wrapClrObject_tp_dealloc.
    static PyTypeObject base(const char* kind) {
        PyTypeObject t{PyVarObject_HEAD_INIT(nullptr, 0)};
        t.tp_name = strdup((std::string("_probe.Fake") + kind + "_" + Codec::name).c_str());
        t.tp_basicsize = sizeof(PyClrObject);
        t.tp_dealloc = wrapClrObject_tp_dealloc;
        t.tp_flags = Py_TPFLAGS_DEFAULT;
        t.tp_new = PyType_GenericNew;
        return t;
    }

    // Shared by the four collection kinds: each gets the same base, iterator support through iter,
    // and its own slot, method and property tables.
    static PyTypeObject collection(const char* kind, PySequenceMethods* sequence, PyMappingMethods* mapping,
                                   PyMethodDef* methods, PyGetSetDef* properties) {
        PyTypeObject t = base(kind);
        t.tp_as_sequence = sequence;
        t.tp_as_mapping = mapping;
        t.tp_iter = iter;
        t.tp_methods = methods;
        t.tp_getset = properties;
        return t;
    }
};

// Each definition runs its make_ function when this translation unit is statically initialized,
// before any probe call. Readying waits for ready(), which needs an initialized interpreter.
template <class Codec>
PyTypeObject FakeTypes<Codec>::iterator_type = FakeTypes<Codec>::make_iterator();
template <class Codec>
PyTypeObject FakeTypes<Codec>::list_type = FakeTypes<Codec>::make_list();
template <class Codec>
PyTypeObject FakeTypes<Codec>::collection_type = FakeTypes<Codec>::make_collection();
template <class Codec>
PyTypeObject FakeTypes<Codec>::rocol_type = FakeTypes<Codec>::make_rocol();
template <class Codec>
PyTypeObject FakeTypes<Codec>::array_type = FakeTypes<Codec>::make_array();

// A codec by name: calls `action` with the codec's FakeTypes as a tag.
template <class Action>
PyObject* with_category(const char* category, Action&& action) {
    // Each branch instantiates the generic lambda with a different FakeTypes specialization. As a
    // result, every category has its own independent set of types, readied only when first used.
    // An unknown name raises ValueError.
    if (std::strcmp(category, "str") == 0) return action(FakeTypes<StringCodec>{});
    if (std::strcmp(category, "f32") == 0) return action(FakeTypes<Float32Codec>{});
    if (std::strcmp(category, "ifc") == 0) return action(FakeTypes<InterfaceCodec>{});
    if (std::strcmp(category, "enum") == 0) return action(FakeTypes<EnumCodec>{});
    if (std::strcmp(category, "bytes") == 0) return action(FakeTypes<BytesCodec>{});
    PyErr_Format(PyExc_ValueError, "unknown category '%s'", category);
    return nullptr;
}

// Wraps a new modelled object in `type`.
PyObject* new_wrapper(PyTypeObject* type, const char* category, PyObject* items) {
    // PySequence_Fast returns a list or tuple as is and turns other iterables into a list. The
    // items in the vector are borrowed from fast, so fast is released only after new_model has
    // taken its own references.
    PyObject* fast = PySequence_Fast(items, "items must be a sequence");
    if (fast == nullptr) return nullptr;
    std::vector<PyObject*> values(PySequence_Fast_ITEMS(fast), PySequence_Fast_ITEMS(fast) + PySequence_Fast_GET_SIZE(fast));
    void* handle = new_model(category, values);
    Py_DECREF(fast);
    if (handle == nullptr) return nullptr;
    // Wraps the handle in the chosen type. A failure of new_model returns earlier with its error
    // set.
    return fn_conv_clr_clsobj_to_py_clsobj(handle, type);
}

// gn_new(kind, category, items): kind "list", "col", "rocol" or "array";
// category "str", "f32", "ifc", "enum" or "bytes". The items are stored as
// given: the model holds what the managed side would.
PyObject* gn_new(PyObject*, PyObject* args) {
    const char* kind = nullptr;
    const char* category = nullptr;
    PyObject* items = nullptr;
    // Both kind and category must be str. items may be any sequence or iterable, and it is checked
    // later by new_wrapper.
    if (!PyArg_ParseTuple(args, "ssO", &kind, &category, &items)) return nullptr;
    return with_category(category, [&](auto types) -> PyObject* {
        using Types = decltype(types);
        // The types are readied before any wrapper is made, so tp_new and the slots are usable at
        // instance creation.
        if (!Types::ready()) return nullptr;
        if (std::strcmp(kind, "list") == 0) return new_wrapper(&Types::list_type, category, items);
        if (std::strcmp(kind, "col") == 0) return new_wrapper(&Types::collection_type, category, items);
        if (std::strcmp(kind, "rocol") == 0) return new_wrapper(&Types::rocol_type, category, items);
        if (std::strcmp(kind, "array") == 0) return new_wrapper(&Types::array_type, category, items);
        PyErr_Format(PyExc_ValueError, "unknown kind '%s'", kind);
        return nullptr;
    });
}

// Rejects objects that are not wrappers of this module with TypeError, and wrappers of handles
// that have no model with ValueError. The returned model is owned by the map.
Model* model_of_wrapper(PyObject* wrapper) {
    if (!fn_is_this_module_clr_object(wrapper)) {
        PyErr_SetString(PyExc_TypeError, "a wrapper is expected");
        return nullptr;
    }
    Model* model = model_of(reinterpret_cast<PyClrObject*>(wrapper)->handle);
    if (model == nullptr) PyErr_SetString(PyExc_ValueError, "not a modelled wrapper");
    return model;
}

// gn_model(wrapper): a list of the modelled managed elements.
PyObject* gn_model(PyObject*, PyObject* wrapper) {
    Model* model = model_of_wrapper(wrapper);
    if (model == nullptr) return nullptr;
    // A new list holding new references to the same item objects. Changing the list leaves the
    // model alone, but a mutable item such as a bytearray is shared.
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(model->items.size()));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < model->items.size(); ++i) PyList_SET_ITEM(list, i, Py_NewRef(model->items[i]));
    return list;
}

// gn_calls(wrapper): the entry points called since the last look, oldest first.
PyObject* gn_calls(PyObject*, PyObject* wrapper) {
    // Drains the log: the calls are copied and then cleared, so each call is reported once, and a
    // second look with no calls in between returns [].
    Model* model = model_of_wrapper(wrapper);
    if (model == nullptr) return nullptr;
    PyObject* list = PyList_New(0);
    for (const std::string& call : model->calls) {
        PyObject* text = PyUnicode_FromString(call.c_str());
        // On a conversion or append failure, the partial list is dropped and the log is left
        // uncleared, so the calls are still reported next time.
        if (text == nullptr || PyList_Append(list, text) < 0) {
            Py_XDECREF(text);
            Py_DECREF(list);
            return nullptr;
        }
        Py_DECREF(text);
    }
    model->calls.clear();
    return list;
}

// gn_fail(wrapper, entry): the next call of the entry point raises.
PyObject* gn_fail(PyObject*, PyObject* args) {
    PyObject* wrapper = nullptr;
    const char* entry = nullptr;
    if (!PyArg_ParseTuple(args, "Os", &wrapper, &entry)) return nullptr;
    Model* model = model_of_wrapper(wrapper);
    if (model == nullptr) return nullptr;
    // The name is copied into a std::string, and only one entry can be armed. Arming again
    // replaces the previous entry even if it never fired.
    model->fail_entry = entry;
    Py_RETURN_NONE;
}

// The record a converter filled, as (kind, value): the object itself for
// kinds 2, 3 and 5, None for a null handle, "own" for the object's handle.
PyObject* describe_record(PyObject* object, const VariantArg& arg) {
    // Kinds 2, 3 and 5 carry a Python object pointer, which is returned with a new reference in
    // the tuple. Every other kind carries a handle.
    if (arg.kind == 2 || arg.kind == 3 || arg.kind == 5) {
        return Py_BuildValue("(IO)", arg.kind, static_cast<PyObject*>(arg.value));
    }
    if (arg.value == nullptr) return Py_BuildValue("(IO)", arg.kind, Py_None);
    // The result is "own" only when the object is a wrapper of this module and the converter
    // passed its handle through unchanged. Any other non-null handle reports "other".
    const bool own = fn_is_this_module_clr_object(object) && reinterpret_cast<PyClrObject*>(object)->handle == arg.value;
    return Py_BuildValue("(Is)", arg.kind, own ? "own" : "other");
}

// A host whose binding failed, for the validity paths of the converters.
class UnboundHost final : public PyManagedHost {
public:
    // A single lazily built instance, so binding is attempted only once.
    static UnboundHost& get_instance() {
        static UnboundHost host;
        return host;
    }
    // Both overloads accept any value, so the converters get past the assignability check to the
    // host's binding state.
    int32_t btp_IsAssignable(void*) const { return 1; }
    int32_t btp_IsAssignable(VariantArg*) const { return 1; }

private:
    // The binding request names one entry, NoSuchEntry, to be written into slot_, which starts
    // null.
    UnboundHost() : PyManagedHost("Ostrel.StandIn.Testing.ObjectFixture") { bind({entry("NoSuchEntry", slot_)}); }
    void* slot_ = nullptr;
};

// Host state for the unbound host, built once. It plays the same role for the unbound array
// converter as array_record does for the others.
const PyHostState& unbound_record() {
    static const PyHostState state = fn_build_host_state(UnboundHost::get_instance(), {});
    return state;
}

// gn_convert(which, category, object): the record that a converter fills.
// which: "array" (with the category's array type), "array_only" (an element
// type without one), "char_array", "iterable", "array_unbound" or
// "iterable_unbound" (hosts whose binding failed).
PyObject* gn_convert(PyObject*, PyObject* args) {
    const char* which = nullptr;
    const char* category = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "ssO", &which, &category, &object)) return nullptr;
    return with_category(category, [&](auto types) -> PyObject* {
        using Types = decltype(types);
        using Host = typename Types::Host;
        if (!Types::ready()) return nullptr;
        // Kind 99 is only the initial value: a converter that reports success without writing the
        // record shows up as kind 99.
        VariantArg arg{99, nullptr};
        const std::string chosen = which;
        int converted = -1;
        if (chosen == "array") {
            // "array" accepts this category's array wrappers. "array_only" has no array type.
            // "char_array" adds the Char text-element parameter. The two unbound forms use
            // UnboundHost whatever the category, though the category must still be valid and its
            // types get readied.
            converted = PyGnArrayConverter<Host, &Types::array_type, Types::array_record>::convert(object, &arg);
        } else if (chosen == "array_only") {
            converted = PyGnArrayConverter<Host, nullptr, Types::array_record>::convert(object, &arg);
        } else if (chosen == "char_array") {
            converted = PyGnArrayConverter<Host, nullptr, Types::array_record, PyGnTextElements::Char>::convert(object, &arg);
        } else if (chosen == "iterable") {
            converted = PyGnIterableConverter<Host>::convert(object, &arg);
        } else if (chosen == "array_unbound") {
            converted = PyGnArrayConverter<UnboundHost, nullptr, unbound_record>::convert(object, &arg);
        } else if (chosen == "iterable_unbound") {
            converted = PyGnIterableConverter<UnboundHost>::convert(object, &arg);
        } else {
            PyErr_Format(PyExc_ValueError, "unknown converter '%s'", which);
            return nullptr;
        }
        // A zero result returns nullptr with the converter's error pending.
        return converted ? describe_record(object, arg) : nullptr;
    });
}

// The Python value of a callback's out record, for the suite to compare.
PyObject* record_value(const VariantArg& arg) {
    // The overload is chosen by the type of Element::Callback. The const_cast is needed only
    // because to_model takes non-const pointers, and it only reads the record. A uint16_t Char
    // becomes its code-unit number.
    return InterfaceCodec::to_model(const_cast<VariantArg*>(&arg));
}
PyObject* record_value(const PyStringArg& arg) { return StringCodec::to_model(const_cast<PyStringArg*>(&arg)); }
PyObject* record_value(float value) { return PyFloat_FromDouble(value); }
PyObject* record_value(double value) { return PyFloat_FromDouble(value); }
PyObject* record_value(int32_t value) { return PyLong_FromLong(value); }
PyObject* record_value(uint16_t value) { return PyLong_FromLong(value); }

// (status, value) after a successful conversion; (status, exception type
// name) after a failure, the pending error being taken.
PyObject* callback_answer(int32_t status, bool converted, PyObject* value) {
    if (converted) {
        // "N" hands the reference to value over to the tuple, so it is not released here.
        PyObject* answer = Py_BuildValue("(iN)", status, value);
        return answer;
    }
    Py_XDECREF(value);
    // A failure that left no error reports (status, None). Otherwise the exception type's name is
    // taken, for example (status, "IndexError"), and the error is cleared so the probe itself
    // returns normally.
    if (!PyErr_Occurred()) return Py_BuildValue("(iO)", status, Py_None);
    PyObject* type = PyErr_Occurred();
    PyObject* answer = Py_BuildValue("(is)", status, reinterpret_cast<PyTypeObject*>(type)->tp_name);
    PyErr_Clear();
    return answer;
}

template <class Element>
PyObject* run_callback(const std::string& form, PyObject* container, int32_t index) {
    // The out record is zero-initialized, so fields a callback leaves untouched read as zero.
    typename Element::Callback out{};
    if (form == "list") {
        const int32_t status = PyGnPyListCallback<Element>::get_item(container, index, &out);
        return callback_answer(status, status == 0, status == 0 ? record_value(out) : nullptr);
    }
    PyObject* holder = nullptr;
    // The sequence form reads by index and may hand back a holder object. The iterator form
    // ignores index and advances the container.
    const int32_t status = form == "seq" ? PyGnPySeqCallback<Element>::get_item(container, index, &holder, &out)
                                         : PyGnPyIterCallback<Element>::iter_next(container, &holder, &out);
    if (status != 0) {
        // A holder must stay null when a read fails.
        if (holder != nullptr) return PyErr_Format(PyExc_AssertionError, "a holder was set on failure");
        return callback_answer(status, false, nullptr);
    }
    PyObject* value = record_value(out);
    return Py_BuildValue("(iNN)", status, value, holder);  // the holder's reference goes to the tuple
}

// The bytes callbacks also fill a Py_buffer. out.data may point into that buffer, so the value is
// copied first and the view is released only when out.has_buffer says it was filled. The holder is
// dropped last.
PyObject* run_bytes_callback(const std::string& form, PyObject* container, int32_t index) {
    Py_buffer view{};
    PyBytesArg out{0, 0, nullptr};
    PyObject* holder = nullptr;
    const int32_t status = form == "list"
                               ? PyGnPyListCallback<PyGnBytesElement>::get_item(container, index, &view, &out)
                               : PyGnPySeqCallback<PyGnBytesElement>::get_item(container, index, &holder, &view, &out);
    PyObject* value = status == 0 ? BytesCodec::to_model(&out) : nullptr;
    if (out.has_buffer) PyBuffer_Release(&view);
    PyObject* answer = callback_answer(status, status == 0, value);
    Py_XDECREF(holder);
    return answer;
}

// gn_callback(form, category, container, index): form "list", "seq" or
// "iter"; category "ifc", "str", "f32", "double", "int32", "char" or "bytes".
PyObject* gn_callback(PyObject*, PyObject* args) {
    const char* form = nullptr;
    const char* category = nullptr;
    PyObject* container = nullptr;
    int index = 0;
    // index is optional and defaults to 0. The "iter" form never uses it.
    if (!PyArg_ParseTuple(args, "ssO|i", &form, &category, &container, &index)) return nullptr;
    const std::string chosen = category;
    // These categories differ from gn_new's: double, int32 and char are added, and there is no
    // enum category. "bytes" takes its own path because its callbacks need a buffer view.
    if (chosen == "ifc") return run_callback<InterfaceElement>(form, container, index);
    if (chosen == "str") return run_callback<PyGnStringElement>(form, container, index);
    if (chosen == "f32") return run_callback<PyGnFloat32Element>(form, container, index);
    if (chosen == "double") return run_callback<PyGnDoubleElement>(form, container, index);
    if (chosen == "int32") return run_callback<PyGnInt32Element>(form, container, index);
    if (chosen == "char") return run_callback<PyGnCharElement>(form, container, index);
    if (chosen == "bytes") return run_bytes_callback(form, container, index);
    PyErr_Format(PyExc_ValueError, "unknown category '%s'", category);
    return nullptr;
}

// The table is handed to ProbeFunctions during static initialization. Functions marked METH_O
// receive the wrapper itself rather than an argument tuple.
const ProbeFunctions functions({
    {"gn_new", gn_new, METH_VARARGS, nullptr},
    {"gn_model", gn_model, METH_O, nullptr},
    {"gn_calls", gn_calls, METH_O, nullptr},
    {"gn_fail", gn_fail, METH_VARARGS, nullptr},
    {"gn_convert", gn_convert, METH_VARARGS, nullptr},
    {"gn_callback", gn_callback, METH_VARARGS, nullptr},
});

}  // namespace
