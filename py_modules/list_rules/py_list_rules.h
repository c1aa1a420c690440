// The list rules: how Python's list behaviour maps onto a managed list, for
// every wrapper of one, one half of the list support: the 32-bit range rule,
// subscript keys and slices, the walk of a slice deletion, result lists
// (slices, concatenation, repetition), slice assignment and extension from
// any Python operand, the parsing of the list methods' arguments. The other
// half, the templates that implement the Python list methods over a managed
// list through its host, is adapters/py_managed_list_methods.h.
//
// The helpers know nothing of a particular managed class: each wrapper hands
// in its own item reader, item writer and bulk operations as plain function
// pointers taking the receiver, so the list adapter, the array adapters, the
// collection bases, the generic wrappers and the generated collection types
// all share one implementation of the protocol.
//
// Every helper runs with the interpreter lock held, returns a new reference
// (or 0) on success and NULL (or -1) with the Python error set on failure;
// none throws.
#pragma once

#include <Python.h>

#include <cstdint>

#include "runtime/py_ref.h"

// ---------------------------------------------------------------------------
// The 32-bit range rule: every index, start, stop and count handed to the
// managed side is a signed 32-bit integer.

// True, with OverflowError "the index (%zi) is out of the INT32 range", when
// `index` does not fit.
bool fn_index_out_of_int32(Py_ssize_t index);
// True, with OverflowError "the value of 'count' (%zi) is out of the INT32
// range", when `count` does not fit.
bool fn_count_out_of_int32(Py_ssize_t count);

// Status answers of managed item operations: 0 done, 2 index out of range.
// True when the operation failed: 2 raises IndexError with `out_of_range`;
// any other status keeps the error the managed side set, or, should it have
// set none, raises RuntimeError naming the status.
bool fn_list_status_failed(int32_t status, const char* out_of_range = "list index out of range");

// An element count from the managed side: the count, or -1 with the error set
// (a negative count without an error of its own counts as a failed status).
Py_ssize_t fn_list_length(int32_t count);

// The answer of Pop for a status other than 0: IndexError "pop from empty
// list" (1), "pop index out of range" (2), or as fn_list_status_failed.
void fn_list_pop_failed(int32_t status);

// The position an IndexBy call found: an int, ValueError "value is not in
// list" for a negative one, NULL when an error is pending.
PyObject* fn_list_found_position(int32_t position);

// ---------------------------------------------------------------------------
// Arguments of the list methods.

// sort(key=None, reverse=False), format "|Op" with the keywords "key" and
// "reverse": the reverse flag (0 or 1), or false with the error set (a key
// other than None raises ValueError "custom sorting key is not supported").
bool fn_list_parse_sort(PyObject* args, PyObject* kwargs, int32_t* reverse);

// pop([index]): the number of arguments and the index (0 when none, or None,
// was given), range-tested; false with the error set.
bool fn_list_parse_pop(PyObject* args, int32_t* given, int32_t* index);

// ---------------------------------------------------------------------------
// Operand tests.

// The object's type has a sequence length slot or a mapping length slot.
bool PyShlObject_HasLength(PyObject* object);
// The object's type has an iteration slot, or the object passes the sequence check.
bool PyShlObject_HasIter(PyObject* object);
// The object passes the sequence check and its type has a sequence length
// slot: its items can be read by index 0 to len - 1.
bool fn_is_sized_sequence(PyObject* object);

// ---------------------------------------------------------------------------
// Subscript keys.

// An adjusted slice: `length` items at start, start + step, ...
struct PySliceSpan {
    Py_ssize_t start = 0;
    Py_ssize_t step = 1;
    Py_ssize_t length = 0;

    Py_ssize_t at(Py_ssize_t position) const { return start + position * step; }
};

enum class PySubscriptKind { Index, Slice, Failed };

struct PySubscript {
    PySubscriptKind kind = PySubscriptKind::Failed;
    Py_ssize_t index = 0;  // Index: already normalised (a negative index has the length added)
    PySliceSpan slice;     // Slice: adjusted to the length
};

// Classifies a subscript key against a list of `length` items:
// - an object with the index protocol: its value (an overflow raises the
//   interpreter's IndexError), a negative one with `length` added; the result
//   may still be negative or too large, which the item read reports;
// - exactly a slice: unpacked and adjusted to `length` (a slice of at most
//   one item gets step 1, so a step taken from it always fits 32 bits);
// - anything else: TypeError "list indices must be integers or slices, not %.200s".
// Failed means the error is set.
PySubscript fn_read_subscript(PyObject* key, Py_ssize_t length);

// What a subscript key leads to, once read against the receiver's length.
// Reading: an index key goes to `item` (which checks the range), a slice key
// gives a new list of the slice's items read by `read` (defined below). A new
// reference, or NULL with the error set.
PyObject* fn_list_subscript(PyObject* receiver, PyObject* key, Py_ssize_t length,
                            PyObject* (*item)(PyObject* receiver, Py_ssize_t index),
                            PyObject* (*read)(PyObject* receiver, Py_ssize_t index));

// Writing: an index key goes to `item` (which deletes, given NULL); a slice
// key to `assign`, or, given NULL, to `remove`. 0, or -1 with the error set.
struct PySubscriptWriter {
    int (*item)(PyObject* receiver, Py_ssize_t index, PyObject* value);
    int (*assign)(PyObject* receiver, const PySliceSpan& slice, PyObject* value);
    int (*remove)(PyObject* receiver, const PySliceSpan& slice);
};
int fn_list_assign_subscript(PyObject* receiver, PyObject* key, Py_ssize_t length, PyObject* value,
                             const PySubscriptWriter& writer);

// How a slice deletion reaches the managed side: the slice is walked from its
// highest index downwards so every index stays valid while items go away.
// A positive step is turned round (start becomes the last index, step its
// negation); with `contiguous_from_lowest` a resulting step of -1 is given as
// the lowest index instead (start - count + 1); a negative start becomes 0.
struct PyRemovalWalk {
    Py_ssize_t start;
    Py_ssize_t count;
    Py_ssize_t step;
};
PyRemovalWalk fn_removal_walk(const PySliceSpan& slice, bool contiguous_from_lowest);

// ---------------------------------------------------------------------------
// Reading the receiver's items.

// Item `index` of the receiver, known to lie in range: a new reference, or
// NULL with the error set. A reader must never answer NULL without an error.
using PyListItemReader = PyObject* (*)(PyObject* receiver, Py_ssize_t index);

// Yields the receiver's first n items in order, n being the length read
// before; `finish` is called after the n-th and checks that nothing is left.
class PyListItemSource {
public:
    virtual ~PyListItemSource() noexcept(false) = default;
    // The next item as a new reference, or NULL with the error set.
    virtual PyObject* next() = 0;
    // True when the items ended where expected; false with the error set.
    virtual bool finish() { return true; }
};

// Reads items 0, 1, ... through an unchecked item reader.
class PyIndexedItemSource final : public PyListItemSource {
public:
    PyIndexedItemSource(PyObject* receiver, PyListItemReader read) : receiver_(receiver), read_(read) {}
    PyObject* next() override { return read_(receiver_, position_++); }

private:
    PyObject* receiver_;
    PyListItemReader read_;
    Py_ssize_t position_ = 0;
};

// Enumerates the receiver through its own iteration slot (a new managed
// enumerator). No iterator: the slot's error, or ValueError "the collection
// was modified during the operation"; more or fewer items than expected:
// ValueError "argument must be iterable or sequence".
class PyEnumeratedItemSource final : public PyListItemSource {
public:
    explicit PyEnumeratedItemSource(PyObject* receiver) : receiver_(receiver) {}

    PyObject* next() override;
    bool finish() override;

private:
    bool start();

    PyObject* receiver_;
    PyRef iterator_;  // made by the first read
};

// ---------------------------------------------------------------------------
// Result lists: always new plain Python lists, allocated once at their final
// size; a failure releases the partial list.

// The items of an adjusted slice; an empty slice gives an empty list.
PyObject* fn_list_read_slice(PyObject* receiver, const PySliceSpan& slice, PyListItemReader read);

// The n items of `items` repeated `count` times (a negative count counts as
// 0; the items are taken all the same and released). A size beyond what a
// list can hold raises MemoryError before anything is allocated or read.
PyObject* fn_list_repeat(PyListItemSource& items, Py_ssize_t n, Py_ssize_t count);

// The n items of `items` followed by those of `other`: a list or a tuple, a
// sized sequence, or any iterable; anything else raises ValueError "argument
// must be iterable or sequence" (ValueError "argument must be iterable" when
// an iterable yields no iterator without saying why).
PyObject* fn_list_concat(PyListItemSource& items, Py_ssize_t n, PyObject* other);

// ---------------------------------------------------------------------------
// Slice assignment: a value of exactly the slice's length, for step 1 as well
// as for extended slices, so the length never changes.

struct PyListSliceWriter {
    // Converts `item` and stores it at `index`, known to lie in range: 0, or
    // -1 with the error set.
    int (*write)(PyObject* receiver, Py_ssize_t index, PyObject* item);
    // Offers the whole slice to the managed side when the value is a wrapped
    // managed object: 1 assigned, 0 declined (also when the value is none),
    // -1 with the error set. May be null.
    int (*assign_from_managed)(PyObject* receiver, PyObject* value, const PySliceSpan& slice);
    // Reads the receiver's items, to take a snapshot when the receiver is its
    // own source.
    PyListItemReader read;
};

// Assigns `value` to an adjusted slice of the receiver:
// - a list or a tuple: its items, read once before anything is written;
// - the receiver itself: a snapshot of its items, as Python's list does;
// - another sized sequence: offered whole to `assign_from_managed` when it is
//   a wrapped managed object, otherwise read item by item;
// - anything else: TypeError "must assign iterable to extended slice".
// A size other than the slice's raises ValueError "attempt to assign sequence
// of size %zd to extended slice of size %zd" and changes nothing. Items
// written before a later failure stay written. 0, or -1 with the error set.
int fn_list_assign_slice(PyObject* receiver, const PySliceSpan& slice, PyObject* value,
                         const PyListSliceWriter& writer);

// ---------------------------------------------------------------------------
// Extension by the items of any operand.

struct PyListAppender {
    // Converts and appends one item: 0, or -1 with the error set.
    int (*append)(PyObject* receiver, PyObject* item);
    // Offers the operand whole when it is a wrapped managed object: 1
    // appended, 0 declined (also when it is none), -1 with the error set.
    // May be null.
    int (*extend_from_managed)(PyObject* receiver, PyObject* items);
    // Reserves room for `count` more items before a list, tuple or sized
    // sequence is appended (for a sized sequence, at most
    // kListRoomAheadOfItems): 0, or -1 with the error set. May be null.
    int (*reserve)(PyObject* receiver, Py_ssize_t count);
};

// The most items room is reserved for ahead of a sized sequence's items. Its
// length is only what it claims (a __len__ may say a billion and its items
// end at ten): the receiver grows as the items come beyond that, so that an
// extension costs what the items appended cost, and a sequence whose items
// end early is refused with its own error at once.
constexpr Py_ssize_t kListRoomAheadOfItems = 4096;

// Appends the items of `items` in order: a wrapped managed object whole when
// the appender takes it, then a list or a tuple, a sized sequence (its length
// read once, so a receiver extended by itself appends its items once) or any
// iterable; anything else raises ValueError "argument must be iterable or
// sequence". Items appended before a failure stay appended. 0, or -1.
int fn_list_extend(PyObject* receiver, PyObject* items, const PyListAppender& appender);
