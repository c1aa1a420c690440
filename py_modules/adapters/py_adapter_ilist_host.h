// The host of the list adapter: the entry points of the managed class
// Ostrel.WrpGen.Interop.SiApiCntList, bound on first use, and the adapter's
// validity record. The list's length comes from the collection host.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_IList final : public PyManagedHost {
public:
    static PyHost_ph_IList& get_instance();

    // Status 0 with a new reference in `out`, 2 index out of range.
    int32_t sq_getitem(void* handle, int32_t index, PyObject** out) const { return sq_getitem_(handle, index, out); }
    // The item as a new reference; the Python error tells failure.
    PyObject* sq_getitem_nocheck(void* handle, int32_t index) const { return sq_getitem_nocheck_(handle, index); }
    // Status 0, or 2 index out of range.
    int32_t sq_setitem(void* handle, int32_t index, VariantArg* item) const {
        return sq_setitem_(handle, index, item);
    }
    void sq_setitem_nocheck(void* handle, int32_t index, VariantArg* item) const {
        sq_setitem_nocheck_(handle, index, item);
    }
    void add(void* handle, VariantArg* item) const { add_(handle, item); }
    void insert(void* handle, int32_t index, VariantArg* item) const { insert_(handle, index, item); }
    // Non-zero when an item was removed.
    int32_t remove(void* handle, VariantArg* item) const { return remove_(handle, item); }
    // Status 0, or 2 index out of range.
    int32_t remove_at(void* handle, int32_t index) const { return remove_at_(handle, index); }
    // Status 0 with the removed item in `out`, 1 empty list, 2 index out of range.
    int32_t pop(void* handle, int32_t has_index, int32_t index, PyObject** out) const {
        return pop_(handle, has_index, index, out);
    }
    void clear(void* handle) const { clear_(handle); }
    // 1 when the managed side appended the source's items itself.
    int32_t sq_inplaceconcat(void* handle, VariantArg* source) const { return sq_inplaceconcat_(handle, source); }
    void sq_inplacerepeat(void* handle, int32_t count) const { sq_inplacerepeat_(handle, count); }
    // 1 when the managed side assigned the slice from the source itself.
    int32_t mp_set_items(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step) const {
        return mp_set_items_(handle, source, start, length, step);
    }
    void mp_remove_items(void* handle, int32_t start, int32_t count, int32_t step) const {
        mp_remove_items_(handle, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    // Index of the first equal item, negative when there is none.
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* item) const {
        return index_by_(handle, has_start, start, has_stop, stop, item);
    }
    int32_t sq_contains(void* handle, VariantArg* item) const { return sq_contains_(handle, item); }
    int32_t count_of(void* handle, VariantArg* item) const { return count_of_(handle, item); }
    void* create_instance_from_py_list(PyObject* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(PyObject* sequence) const {
        return create_instance_from_py_sequence_(sequence);
    }
    int32_t btp_IsAssignable(VariantArg* arg) const { return btp_IsAssignable_(arg); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* arg, void** out) const { return btp_CastTo_(arg, out); }
    int32_t btp_CastAs(const VariantArg* arg, void** out) const { return btp_CastAs_(arg, out); }

private:
    PyHost_ph_IList();

    int32_t (*sq_getitem_)(void* handle, int32_t index, PyObject** out) = nullptr;
    PyObject* (*sq_getitem_nocheck_)(void* handle, int32_t index) = nullptr;
    int32_t (*sq_setitem_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    void (*sq_setitem_nocheck_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    void (*add_)(void* handle, VariantArg* item) = nullptr;
    void (*insert_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    int32_t (*remove_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*remove_at_)(void* handle, int32_t index) = nullptr;
    int32_t (*pop_)(void* handle, int32_t has_index, int32_t index, PyObject** out) = nullptr;
    void (*clear_)(void* handle) = nullptr;
    int32_t (*sq_inplaceconcat_)(void* handle, VariantArg* source) = nullptr;
    void (*sq_inplacerepeat_)(void* handle, int32_t count) = nullptr;
    int32_t (*mp_set_items_)(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step) = nullptr;
    void (*mp_remove_items_)(void* handle, int32_t start, int32_t count, int32_t step) = nullptr;
    void (*reverse_)(void* handle) = nullptr;
    void (*sort_)(void* handle, int32_t reverse) = nullptr;
    int32_t (*index_by_)(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                         VariantArg* item) = nullptr;
    int32_t (*sq_contains_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*count_of_)(void* handle, VariantArg* item) = nullptr;
    void* (*create_instance_from_py_list_)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_sequence_)(PyObject* sequence) = nullptr;
    int32_t (*btp_IsAssignable_)(VariantArg* arg) = nullptr;
    int32_t (*btp_TypeOf_)(void** out) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg* arg, void** out) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg* arg, void** out) = nullptr;
};

// The validity record: the list host, then the collection and iterable hosts.
const PyHostState& wrpPye_uafn_ilist_get_aggregate_host_state();
// True with the TypeError set when the adapter cannot be used.
bool wrpPye_uafn_ilist_invalidate();
// The list host's own binding: true, with its message copied, when it failed.
bool wrpPye_bltp_ilist_is_not_valid(std::string& message);
