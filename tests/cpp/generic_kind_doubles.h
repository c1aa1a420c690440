// Test doubles for the generic collection kinds: hosts that answer the host
// contract of pygn_kinds.h from an in-process model instead of a managed
// adapter, following the adapters' status codes, and the element categories
// they are paired with. Every wrapper still owns a real managed handle (a
// stand-in sample object), so the runtime's own wrapper recognition,
// deallocation and result wrapping run unchanged; the handle only keys the
// model.
#pragma once

#include <Python.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"
#include "generic/pygn_elements.h"

namespace gndouble {

// The contents of one modelled managed collection (or enumerator) and the
// log of the entry points called on it.
struct Model {
    // Checked against Codec::name by btp_IsAssignable and between two models by concatenation and
    // slice assignment; enumerators carry "enumerator".
    std::string category;
    std::vector<PyObject*> items;  // owned references, the "managed" elements
    // Filled by enter with the call text that checked passes, arguments included, for example
    // "SqGetItem(3)".
    std::vector<std::string> calls;
    // Matched against the entry name, the call text before its first '('; sq_item_nocheck also
    // reads the value "LoseElement".
    std::string fail_entry;         // the next call of this entry fails
    void* source = nullptr;         // enumerators: the enumerated collection
    size_t position = 0;            // enumerators: elements already given
};

// The model of a handle; null when the handle is not modelled.
Model* model_of(void* handle);
// A new modelled object of `category` holding `items` (references taken):
// its fresh managed handle, or null with the error set.
void* new_model(const std::string& category, const std::vector<PyObject*>& items);
// Logs the call; true, with RuntimeError "Proxy error(...)" set as the
// managed side would, when the model was told to fail this entry.
bool enter(Model& model, const std::string& call, const char* entry);

// The element categories under test and how the double stores their records.
int fake_interface_to_clr(PyObject* object, VariantArg* arg);
PyObject* fake_interface_to_py(const PyObjectOutArg& out);
int fake_enum_to_clr(PyObject* object, int32_t* value);
PyObject* fake_enum_to_py(int32_t value);

using InterfaceElement = PyGnInterfaceElement<fake_interface_to_clr, fake_interface_to_py>;
using EnumElement = PyGnEnumElement<fake_enum_to_clr, fake_enum_to_py>;

// One codec per category: the model value of an in record (a new reference,
// or NULL with the error set) and the out place of a model value.
struct StringCodec {
    using Element = PyGnStringElement;
    // The category a model must have for btp_IsAssignable to accept it under this codec.
    static constexpr const char* name = "str";
    static PyObject* to_model(PyStringArg* arg);
    // The out place gets its own reference, independent of the model's.
    static void to_out(PyObject* value, PyObject** out) { *out = Py_NewRef(value); }
};

struct Float32Codec {
    using Element = PyGnFloat32Element;
    static constexpr const char* name = "f32";
    static PyObject* to_model(float value) { return PyFloat_FromDouble(value); }
    // Narrows the modelled double to float, so precision beyond float is lost on the way out.
    static void to_out(PyObject* value, float* out) { *out = static_cast<float>(PyFloat_AsDouble(value)); }
};

struct InterfaceCodec {
    using Element = InterfaceElement;
    static constexpr const char* name = "ifc";
    static PyObject* to_model(VariantArg* arg);
    static void to_out(PyObject* value, PyObjectOutArg* out);
};

struct EnumCodec {
    using Element = EnumElement;
    static constexpr const char* name = "enum";
    static PyObject* to_model(int32_t value) { return PyLong_FromLong(value); }
    static void to_out(PyObject* value, int32_t* out) { *out = static_cast<int32_t>(PyLong_AsLong(value)); }
};

struct BytesCodec {
    using Element = PyGnBytesElement;
    static constexpr const char* name = "bytes";
    static PyObject* to_model(PyBytesArg* arg);
    static void to_out(PyObject* value, PyObject** out);
};

// Equality of two model values, as the managed adapters compare: -1 on error.
int same(PyObject* left, PyObject* right);

// The host double of one category: one singleton per codec, offering every
// member of every kind.
template <class Codec>
class FakeHost final : public PyManagedHost {
public:
    using Element = typename Codec::Element;
    using InArg = typename Element::InArg;
    using Out = typename Element::Out;

    // Function-local static: one host per codec, created on first use.
    static FakeHost& get_instance() {
        static FakeHost host;
        return host;
    }

    // --- iteration --------------------------------------------------------
    int32_t get_enumerator(void* handle, PyObjectOutArg* out) const {
        Model* model = checked(handle, "GetEnumerator");
        if (model == nullptr) return -1;
        // The enumerator is itself an empty model with a fresh handle, reading from its source at
        // each MoveNext.
        void* enumerator = new_model("enumerator", {});
        if (enumerator == nullptr) return -1;
        model_of(enumerator)->source = handle;
        *out = PyObjectOutArg{enumerator, 0};
        return 0;
    }
    int32_t move_next(void* handle, Out* out) const {
        Model* enumerator = checked(handle, "MoveNext");
        if (enumerator == nullptr) return -1;
        // The source is looked up at every step, so elements added meanwhile are seen and an
        // unmodelled source ends the iteration.
        Model* source = model_of(enumerator->source);
        // Status 1 means exhausted, 0 that out was filled, -1 that an error is set; with two items
        // the third MoveNext answers 1.
        if (source == nullptr || enumerator->position >= source->items.size()) return 1;
        Codec::to_out(source->items[enumerator->position++], out);
        return 0;
    }

    // --- collection -------------------------------------------------------
    int32_t sq_length(void* handle) const {
        Model* model = checked(handle, "SqLength");
        return model == nullptr ? -1 : static_cast<int32_t>(model->items.size());
    }
    void add(void* handle, InArg value) const {
        Model* model = checked(handle, "Add");
        // A failed conversion gives NULL, which append_value drops while its error stays set.
        if (model != nullptr) append_value(*model, Codec::to_model(value));
    }
    int32_t remove(void* handle, InArg value) const {
        Model* model = checked(handle, "Remove");
        // A missing or failing model gives -1 like an absent value, so Remove answers 0 in both
        // cases; a failed call keeps its error set.
        const Py_ssize_t at = model == nullptr ? -1 : find(*model, value, 0, model->items.size());
        if (at < 0) return 0;
        Py_DECREF(model->items[at]);
        model->items.erase(model->items.begin() + at);
        return 1;
    }
    void clear(void* handle) const {
        if (Model* model = checked(handle, "Clear")) release_items(*model);
    }
    int32_t sq_inplace_concat(void* handle, VariantArg* source) const {
        Model* model = checked(handle, "SqInplaceConcat");
        Model* other = model == nullptr ? nullptr : model_of(source->value);
        // Refused with 0 unless the source is another model of the same category; a null model
        // also ends here through other being null.
        if (other == nullptr || other->category != model->category) return 0;
        // Copied first because the source may be this same model, whose vector grows while
        // appending.
        const std::vector<PyObject*> snapshot = other->items;
        for (PyObject* item : snapshot) append_value(*model, Py_NewRef(item));
        return 1;
    }
    void sq_inplace_repeat(void* handle, int32_t count) const {
        Model* model = checked(handle, "SqInplaceRepeat(" + std::to_string(count) + ")");
        if (model == nullptr) return;
        // One round's snapshot, so the loop never reads the vector it grows: count 3 on [a, b]
        // gives [a, b, a, b, a, b].
        const std::vector<PyObject*> once = model->items;
        // A zero or negative count empties the model, as Python's list *= does.
        if (count <= 0) {
            release_items(*model);
            return;
        }
        // Starts at round 1 because the items already present are the first copy.
        for (int32_t round = 1; round < count; ++round) {
            for (PyObject* item : once) append_value(*model, Py_NewRef(item));
        }
    }
    int32_t sq_contains(void* handle, InArg value) const {
        Model* model = checked(handle, "SqContains");
        return model != nullptr && find(*model, value, 0, model->items.size()) >= 0 ? 1 : 0;
    }
    int32_t count_of(void* handle, InArg value) const {
        Model* model = checked(handle, "CountOf");
        if (model == nullptr) return -1;
        PyObject* wanted = Codec::to_model(value);
        if (wanted == nullptr) return -1;
        int32_t matches = 0;
        // A comparison error (-1) counts as no match and the loop continues with the error set.
        for (PyObject* item : model->items) matches += same(item, wanted) > 0 ? 1 : 0;
        Py_DECREF(wanted);
        return matches;
    }

    // --- indexed reading and writing ---------------------------------------
    int32_t sq_item(void* handle, int32_t index, Out* out) const {
        Model* model = checked(handle, "SqGetItem(" + std::to_string(index) + ")");
        if (model == nullptr) return -1;
        // Status 2 is out of range; unlike -1, no error is set for it.
        if (index < 0 || static_cast<size_t>(index) >= model->items.size()) return 2;
        Codec::to_out(model->items[index], out);
        return 0;
    }
    // The filling read answers a status; told to "lose" the element, it
    // answers 2 with a stale record the caller must not read.
    int32_t sq_item_nocheck(void* handle, int32_t index, Out* out) const
        requires Element::nocheck_fills
    {
        Model* model = model_of(handle);
        if (model != nullptr && model->fail_entry == "LoseElement") {
            // Cleared first so only one read loses the element; checked is bypassed, so that read
            // is not logged.
            model->fail_entry.clear();
            // .at rather than [] so an index the caller failed to bound throws instead of reading
            // past the vector.
            Codec::to_out(model->items.at(index), out);
            return 2;
        }
        model = checked(handle, "SqGetItemNoCheck");
        if (model == nullptr) return -1;
        Codec::to_out(model->items.at(index), out);
        return 0;
    }
    // For element kinds whose no-check read returns the value itself; a failed check gives a
    // value-initialised Out with the error set.
    Out sq_item_nocheck(void* handle, int32_t index) const
        requires(!Element::nocheck_fills)
    {
        Out out{};
        if (Model* model = checked(handle, "SqGetItemNoCheck")) Codec::to_out(model->items.at(index), &out);
        return out;
    }
    int32_t sq_ssitem(void* handle, int32_t index, InArg value) const {
        Model* model = checked(handle, "SqSetItem(" + std::to_string(index) + ")");
        if (model == nullptr) return -1;
        if (index < 0 || static_cast<size_t>(index) >= model->items.size()) return 2;
        // A failed conversion leaves the old element in place and its error set, yet status 0 is
        // returned.
        store(*model, index, Codec::to_model(value));
        return 0;
    }
    void sq_ssitem_nocheck(void* handle, int32_t index, InArg value) const {
        // The entry logged and matched against fail_entry is "SqSetItemNoChek", spelled as here.
        if (Model* model = checked(handle, "SqSetItemNoChek(" + std::to_string(index) + ")")) {
            store(*model, index, Codec::to_model(value));
        }
    }
    void insert(void* handle, int32_t index, InArg value) const {
        Model* model = checked(handle, "Insert(" + std::to_string(index) + ")");
        if (model == nullptr) return;
        PyObject* item = Codec::to_model(value);
        if (item == nullptr) return;
        const Py_ssize_t size = static_cast<Py_ssize_t>(model->items.size());
        // Negative indexes count from the end and the result is clamped to [0, size], as
        // list.insert does: -10 on three items inserts at 0, 7 appends.
        Py_ssize_t at = index < 0 ? index + size : index;
        at = at < 0 ? 0 : (at > size ? size : at);
        model->items.insert(model->items.begin() + at, item);
    }
    int32_t remove_at(void* handle, int32_t index) const {
        Model* model = checked(handle, "RemoveAt(" + std::to_string(index) + ")");
        if (model == nullptr) return -1;
        if (index < 0 || static_cast<size_t>(index) >= model->items.size()) return 2;
        Py_DECREF(model->items[index]);
        model->items.erase(model->items.begin() + index);
        return 0;
    }
    int32_t pop(void* handle, int32_t given, int32_t index, Out* out) const {
        Model* model = checked(handle, "Pop(" + std::to_string(given) + "," + std::to_string(index) + ")");
        if (model == nullptr) return -1;
        const int64_t size = static_cast<int64_t>(model->items.size());
        // An empty model answers 1 before any index is checked.
        if (size == 0) return 1;
        // given 0 means no index was passed, so the last element is taken; otherwise -1 on four
        // items pops position 3.
        int64_t at = given == 0 ? size - 1 : (index < 0 ? index + size : index);
        // Status 2 for an index still outside after adjustment, such as -5 on four items.
        if (at < 0 || at >= size) return 2;
        // Copied out before the model's reference is dropped, so the element is still alive while
        // to_out reads it.
        Codec::to_out(model->items[at], out);
        Py_DECREF(model->items[at]);
        model->items.erase(model->items.begin() + at);
        return 0;
    }
    // Logged and failed as "MpSetItems"; writes the source's count elements to positions start +
    // k*step, so start 1, step 2, count 2 writes positions 1 and 3.
    int32_t mp_subscript(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) const {
        Model* model = checked(handle, "MpSetItems(" + std::to_string(start) + "," + std::to_string(count) + "," +
                                           std::to_string(step) + ")");
        Model* other = model == nullptr ? nullptr : model_of(source->value);
        // Refused with 0 unless the source is a same-category model holding exactly count
        // elements.
        if (other == nullptr || other->category != model->category || other->items.size() != size_t(count)) return 0;
        // Copied first since the source may be this model, whose slots are overwritten during the
        // loop.
        const std::vector<PyObject*> snapshot = other->items;
        for (int32_t k = 0; k < count; ++k) store(*model, start + k * step, Py_NewRef(snapshot[k]));
        return 1;
    }
    void mp_remove(void* handle, int32_t start, int32_t count, int32_t step) const {
        Model* model = checked(handle, "MpRemoveItems(" + std::to_string(start) + "," + std::to_string(count) + "," +
                                           std::to_string(step) + ")");
        if (model == nullptr) return;
        for (int32_t k = 0; k < count; ++k) {
            // Positions are taken on the shrinking vector, each erase shifting later elements
            // left: start 0, step 2, count 2 on five items removes original elements 0 and 3.
            const int32_t at = start + k * step;
            Py_DECREF(model->items.at(at));
            model->items.erase(model->items.begin() + at);
        }
    }
    void reverse(void* handle) const {
        if (Model* model = checked(handle, "Reverse")) std::reverse(model->items.begin(), model->items.end());
    }
    void sort(void* handle, int32_t descending) const {
        Model* model = checked(handle, "Sort(" + std::to_string(descending) + ")");
        if (model == nullptr) return;
        auto& items = model->items;
        for (size_t i = 1; i < items.size(); ++i) {  // insertion sort through Python's ordering
            for (size_t j = i; j > 0; --j) {
                // With descending set an element moves left while greater than its neighbour;
                // stopping at the first non-move keeps equal elements in their order.
                const int less = PyObject_RichCompareBool(items[j], items[j - 1], descending ? Py_GT : Py_LT);
                // A comparison error stops the sort midway, leaving the order partly sorted and
                // the error set.
                if (less < 0) return;
                if (!less) break;
                std::swap(items[j], items[j - 1]);
            }
        }
    }
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     InArg value) const {
        Model* model = checked(handle, "IndexBy(" + std::to_string(has_start) + "," + std::to_string(start) + "," +
                                           std::to_string(has_stop) + "," + std::to_string(stop) + ")");
        if (model == nullptr) return -1;
        const Py_ssize_t size = static_cast<Py_ssize_t>(model->items.size());
        // Given bounds are adjusted like slice bounds: start -2 on five items becomes 3, stop 9
        // becomes 5.
        Py_ssize_t from = has_start ? clamp(start, size) : 0;
        Py_ssize_t to = has_stop ? clamp(stop, size) : size;
        // -1 means not found or, with an error set, a failed conversion or comparison.
        return static_cast<int32_t>(find(*model, value, from, to));
    }

    // --- assignability (argument converters) -------------------------------
    int32_t btp_IsAssignable(void* handle) const {
        Model* model = model_of(handle);
        // Accepts only a modelled handle whose category equals the codec's name, such as a "str"
        // model for StringCodec; other handles give 0 with no error set.
        return model != nullptr && model->category == Codec::name ? 1 : 0;
    }
    int32_t btp_IsAssignable(VariantArg* arg) const { return btp_IsAssignable(arg->value); }

private:
    // Private, so get_instance is the only way to obtain a host.
    FakeHost() : PyManagedHost("Ostrel.StandIn.Testing.GenericDouble") {}

    static Model* checked(void* handle, const std::string& call) {
        Model* model = model_of(handle);
        if (model == nullptr) {
            // An unmodelled handle fails the way the managed side reports a null reference.
            PyErr_SetString(PyExc_RuntimeError, "Proxy error(NullReferenceException): not a modelled object");
            return nullptr;
        }
        // The entry name is the call text up to '(': "Pop(0,0)" is matched against fail_entry as
        // "Pop".
        const std::string entry = call.substr(0, call.find('('));
        return enter(*model, call, entry.c_str()) ? nullptr : model;
    }
    static void append_value(Model& model, PyObject* item) {
        // NULL from a failed conversion is dropped so the vector holds only owned references.
        if (item != nullptr) model.items.push_back(item);
    }
    static void store(Model& model, size_t index, PyObject* item) {
        if (item == nullptr) return;
        // .at throws for an index past the end; the old reference is released only once its
        // replacement exists.
        Py_DECREF(model.items.at(index));
        model.items[index] = item;
    }
    static void release_items(Model& model) {
        std::vector<PyObject*> items;
        // Items are moved out before release, so code run by a Py_DECREF sees an empty model
        // rather than freed references.
        items.swap(model.items);
        for (PyObject* item : items) Py_DECREF(item);
    }
    static Py_ssize_t clamp(int32_t bound, Py_ssize_t size) {
        // Same rule as slice bounds: -7 on five items clamps to 0.
        Py_ssize_t at = bound < 0 ? bound + size : bound;
        return at < 0 ? 0 : (at > size ? size : at);
    }
    static Py_ssize_t find(Model& model, InArg value, Py_ssize_t from, Py_ssize_t to) {
        PyObject* wanted = Codec::to_model(value);
        if (wanted == nullptr) return -1;
        Py_ssize_t found = -1;
        // Stops at the first match, or at an equality error, which leaves -1 with the error set.
        for (Py_ssize_t i = from; i < to && found < 0; ++i) {
            const int equal = same(model.items[i], wanted);
            if (equal < 0) break;
            if (equal) found = i;
        }
        Py_DECREF(wanted);
        return found;
    }
};

}  // namespace gndouble
