// _IListWrapper: its host, statics, items by index and by slice, methods,
// membership, concatenation and repetition slots, argument converter, wrapper
// writers and type object.
#include "adapters/py_adapter_ilist.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "adapters/py_managed_list_methods.h"
#include "convert/py_variant_conv.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiCntList,
// bound on first use. The list's length comes from the collection adapter.
class PyHost_ph_IList final : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    // The host is made on the first call, and its constructor binds every entry below.
    static PyHost_ph_IList& get_instance();

    // Status 0 with a new reference in `out`, 2 index out of range.
    int32_t (*sq_item)(void* handle, int32_t index, PyObject** out) = nullptr;
    // The item as a new reference; the Python error tells failure.
    PyObject* (*sq_item_nocheck)(void* handle, int32_t index) = nullptr;
    // Status 0, or 2 index out of range.
    int32_t (*sq_ssitem)(void* handle, int32_t index, VariantArg* item) = nullptr;
    // Returns no status, so unlike sq_ssitem it cannot report an index that is out of range.
    void (*sq_ssitem_nocheck)(void* handle, int32_t index, VariantArg* item) = nullptr;
    void (*add)(void* handle, VariantArg* item) = nullptr;
    // Takes the index and the item and returns no status.
    void (*insert)(void* handle, int32_t index, VariantArg* item) = nullptr;
    // Non-zero when an item was removed.
    int32_t (*remove)(void* handle, VariantArg* item) = nullptr;
    // Status 0, or 2 index out of range.
    int32_t (*remove_at)(void* handle, int32_t index) = nullptr;
    // Status 0 with the removed item in `out`, 1 empty list, 2 index out of range.
    int32_t (*pop)(void* handle, int32_t has_index, int32_t index, PyObject** out) = nullptr;
    void (*clear)(void* handle) = nullptr;
    // 1 when the managed side appended the source's items itself.
    int32_t (*sq_inplace_concat)(void* handle, VariantArg* source) = nullptr;
    void (*sq_inplace_repeat)(void* handle, int32_t count) = nullptr;
    // 1 when the managed side assigned the slice from the source itself.
    int32_t (*mp_subscript)(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step) = nullptr;
    // The slice to delete is given as a start, a number of items and a step, not as a stop.
    void (*mp_remove)(void* handle, int32_t start, int32_t count, int32_t step) = nullptr;
    void (*reverse)(void* handle) = nullptr;
    // Apart from the handle, its only parameter is a reverse flag.
    void (*sort)(void* handle, int32_t reverse) = nullptr;
    // Index of the first equal item, negative when there is none.
    int32_t (*index_by)(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                        VariantArg* item) = nullptr;
    int32_t (*sq_contains)(void* handle, VariantArg* item) = nullptr;
    int32_t (*count_of)(void* handle, VariantArg* item) = nullptr;
    // Both factories return a managed handle built from the Python object, one from a list and one
    // from a sequence.
    void* (*create_instance_from_py_list)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_sequence)(PyObject* sequence) = nullptr;

private:
    PyHost_ph_IList();

};

// Binds the list's own entries, then the type operations, which is the order PyAdapterHost
// requires. There is no length entry, because PyIListLength takes the length from the collection
// adapter.
PyHost_ph_IList::PyHost_ph_IList() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiCntList") {
    bind({
        entry("SqGetItem", sq_item),
        entry("SqGetItemNoCheck", sq_item_nocheck),
        entry("SqSetItem", sq_ssitem),
        entry("SqSetItemNoCheck", sq_ssitem_nocheck),
        entry("Add", add),
        entry("Insert", insert),
        entry("Remove", remove),
        entry("RemoveAt", remove_at),
        entry("Pop", pop),
        entry("Clear", clear),
        entry("SqInplaceConcat", sq_inplace_concat),
        entry("SqInplaceRepeat", sq_inplace_repeat),
        entry("MpSetItems", mp_subscript),
        entry("MpRemoveItems", mp_remove),
        entry("Reverse", reverse),
        entry("Sort", sort),
        entry("IndexBy", index_by),
        entry("SqContains", sq_contains),
        entry("CountOf", count_of),
        entry("CreateInstanceFromPyList", create_instance_from_py_list),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence),
    });
    // Must come after the list's own entries.
    bind_type_operations();
}

PyHost_ph_IList& PyHost_ph_IList::get_instance() {
    static PyHost_ph_IList host;
    return host;
}

// The validity record and checks, creation slot and cast members of _IListWrapper.
using IListAdapter = PyAdapterStatics<PyHost_ph_IList, &wrpPye_tyds_IListWrapper, PyWrapperKind::Interface,
                                      wrpPye_bltp_icol_is_not_valid, wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

// Checks the list host, then the collection and iterable checks named in the IListAdapter alias.
bool wrpPye_bltp_ilist_is_not_valid(std::string& message) { return IListAdapter::is_not_valid(message); }

namespace {

// The list's length is the collection adapter's; every other entry its own.
struct PyIListLength {
    // Forwards to the collection adapter's length, which goes to the collection host with the same
    // handle.
    static Py_ssize_t sq_length(PyObject* self) { return wrpPye_bltp_icol_sq_length(self); }
};

using List = PyMutableList<PyHost_ph_IList, PyHost_ph_IList, PyVariantElement, PyIListLength>;
using Collection = PyListCollection<PyHost_ph_IList, PyVariantElement>;

}  // namespace

// Reading and writing by index go through PyMutableList. The nocheck form calls the entry that
// returns no status code.
PyObject* wrpPye_bltp_ilist_sq_item(PyObject* self, Py_ssize_t index) { return List::sq_item(self, index); }
PyObject* wrpPye_bltp_ilist_sq_item_nocheck(PyObject* self, Py_ssize_t index) {
    return List::sq_item_nocheck(self, index);
}
int wrpPye_bltp_ilist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    return List::sq_ssitem(self, index, value);
}
// Handles both integer and slice keys; the assignment form also receives a null value when an item
// is deleted, as CPython passes for del.
PyObject* wrpPye_bltp_ilist_mp_subscript(PyObject* self, PyObject* key) { return List::mp_subscript(self, key); }
int wrpPye_bltp_ilist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    return List::mp_ssubscript(self, key, value);
}
// append, remove and clear use PyListCollection, and the other methods use PyMutableList; both
// work over the same list host.
PyObject* wrpPye_bltp_ilist_append(PyObject* self, PyObject* item) { return Collection::append(self, item); }
PyObject* wrpPye_bltp_ilist_insert(PyObject* self, PyObject* args) { return List::insert(self, args); }
PyObject* wrpPye_bltp_ilist_extend(PyObject* self, PyObject* items) { return List::extend(self, items); }
PyObject* wrpPye_bltp_ilist_remove(PyObject* self, PyObject* item) { return Collection::remove(self, item); }
PyObject* wrpPye_bltp_ilist_pop(PyObject* self, PyObject* args) { return List::pop(self, args); }
PyObject* wrpPye_bltp_ilist_clear(PyObject* self, PyObject* unused) { return Collection::clear(self, unused); }
// The Python method index maps to the IndexBy entry, which gives a negative value when no equal
// item exists.
PyObject* wrpPye_bltp_ilist_index_by(PyObject* self, PyObject* args) { return List::index(self, args); }
PyObject* wrpPye_bltp_ilist_count(PyObject* self, PyObject* item) { return List::count(self, item); }
int wrpPye_bltp_ilist_sq_contains(PyObject* self, PyObject* item) { return List::sq_contains(self, item); }
PyObject* wrpPye_bltp_ilist_contains(PyObject* self, PyObject* item) { return List::contains(self, item); }
// Takes three parameters because its method-table row is METH_VARARGS | METH_KEYWORDS.
PyObject* wrpPye_bltp_ilist_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return List::sort(self, args, kwargs);
}
PyObject* wrpPye_bltp_ilist_reverse(PyObject* self, PyObject* unused) { return List::reverse(self, unused); }
PyObject* wrpPye_bltp_ilist_sq_repeat(PyObject* self, Py_ssize_t count) { return List::sq_repeat(self, count); }
PyObject* wrpPye_bltp_ilist_copy(PyObject* self, PyObject* unused) { return List::copy(self, unused); }
PyObject* wrpPye_bltp_ilist_sq_concat(PyObject* self, PyObject* other) { return List::sq_concat(self, other); }
// The in-place slots back += and *=. The sq_inplace_concat entry returns 1 when the managed side
// has already appended the source's items.
PyObject* wrpPye_bltp_ilist_sq_inplace_concat(PyObject* self, PyObject* other) {
    return List::sq_inplace_concat(self, other);
}
PyObject* wrpPye_bltp_ilist_sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
    return List::sq_inplace_repeat(self, count);
}

// The converter accepts the _IListWrapper type directly, checks validity and assignability, and
// uses the name "List" in its error text.
int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IListWrapper,
        IListAdapter::invalidate,
        IListAdapter::is_assignable,
        "List",
        [](PyObject* object) -> uint32_t {
            // A Python list is kind 2, any other sized sequence is kind 3, and everything else is
            // 0. This differs from the collection converter, where kind 2 means any object with a
            // length and an iterator.
            if (PyList_Check(object)) return 2;
            return fn_is_sized_sequence(object) ? 3 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type) {
    // A null handle returns None as a new reference instead of a wrapper.
    if (handle == nullptr) Py_RETURN_NONE;
    // Otherwise returns a new instance of the given type that holds the handle.
    return fn_new_wrapper_instance(type, handle);
}

// Wraps a handle as _IListWrapper; a null handle gives None.
extern "C" PyObject* fn_clbk_olist_write_clr_ilist(void* handle) {
    return fn_py_clr_type_generic_new(handle, &wrpPye_tyds_IListWrapper);
}

namespace {

// The list method rows followed by the cast rows of IListAdapter.
PyMethodDef ilist_methods[] = {
    WRPPYE_ILIST_METHOD_ROWS,
    WRPPYE_ADAPTER_CAST_ROWS(IListAdapter::casts),
};

}  // namespace

// The length comes from the collection adapter and every other slot is the list's own. The
// in-place slots let += and *= change the managed list instead of building a new one.
PySequenceMethods wrpPye_tysd_IListWrapper = {
    .sq_length = wrpPye_bltp_icol_sq_length,
    .sq_concat = wrpPye_bltp_ilist_sq_concat,
    .sq_repeat = wrpPye_bltp_ilist_sq_repeat,
    .sq_item = wrpPye_bltp_ilist_sq_item,
    .sq_ass_item = wrpPye_bltp_ilist_sq_ssitem,
    .sq_contains = wrpPye_bltp_ilist_sq_contains,
    .sq_inplace_concat = wrpPye_bltp_ilist_sq_inplace_concat,
    .sq_inplace_repeat = wrpPye_bltp_ilist_sq_inplace_repeat,
};

// mp_length shares the collection length, so len() gives the same result through either table. The
// subscript slots take both index and slice keys.
PyMappingMethods wrpPye_tygd_IListWrapper = {
    .mp_length = wrpPye_bltp_icol_sq_length,
    .mp_subscript = wrpPye_bltp_ilist_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_ilist_mp_ssubscript,
};

// The type is built by fn_adapter_type and shares the collection's `length` property. Creation
// runs IListAdapter's validity check first.
constinit PyTypeObject wrpPye_tyds_IListWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._IListWrapper",
    .sequence = &wrpPye_tysd_IListWrapper,
    .mapping = &wrpPye_tygd_IListWrapper,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = ilist_methods,
    .getset = wrpPye_typd_IColWrapper,
    .creation = IListAdapter::tp_new,
});
