// The list rules shared by the collection wrappers, driven with a plain
// Python sequence standing in for a managed list.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "embedded_python.h"
#include "list_rules/py_list_rules.h"

using pytest::Ref;

namespace {

// Takes the pending error and returns its text. When the type differs from the expected one, the
// text is prefixed with "<type>" so the mismatch shows in the failed comparison; with nothing
// pending it returns "<no error>".
std::string error_text(const char* expected_type) {
    Ref error(pytest::take_error());
    if (!error) return "<no error>";
    const std::string type = Py_TYPE(error.get())->tp_name;
    if (type != expected_type) return "<" + type + "> " + pytest::str_of(error.get());
    return pytest::str_of(error.get());
}

// A sized sequence that is not a list, defined in Python: reads and writes
// reach its Python list `items`.
PyObject* new_sequence(const char* items) {
    // The class is defined once per process; storing run's result means a failed definition is
    // tried again on the next call.
    static bool defined = false;
    if (!defined) {
        defined = pytest::run(
            "class Sequence:\n"
            "    reads = 0\n"
            "    def __init__(self, items): self.items = list(items)\n"
            "    def __len__(self): return len(self.items)\n"
            "    def __getitem__(self, i):\n"
            "        Sequence.reads += 1\n"
            "        return self.items[i]\n"
            "    def __setitem__(self, i, v): self.items[i] = v\n");
    }
    // Evaluates "Sequence(<items>)"; the caller receives the new reference and holds it in a Ref.
    return pytest::eval((std::string("Sequence(") + items + ")").c_str());
}

// Reads through the sequence protocol, so the Python __getitem__ runs and increments
// Sequence.reads.
PyObject* read_item(PyObject* receiver, Py_ssize_t index) { return PySequence_GetItem(receiver, index); }

int write_item(PyObject* receiver, Py_ssize_t index, PyObject* item) {
    return PySequence_SetItem(receiver, index, item);
}

// The writer stores and reads through the sequence protocol; its second member is left null.
const PyListSliceWriter kWriter{write_item, nullptr, read_item};

// `expression`, which may make a Claimed(length, items): a sized sequence,
// defined in Python, whose length is `length` and whose items are those of
// `items`; past them, IndexError "the items end at <n>".
PyObject* eval_claimed(const char* expression) {
    // Claimed's __len__ reports any length it is given, so tests can check that helpers stop on
    // the IndexError rather than trusting that length.
    static bool defined = false;
    if (!defined) {
        defined = pytest::run(
            "import sys\n"
            "class Claimed:\n"
            "    def __init__(self, length, items): self.length, self.items = length, list(items)\n"
            "    def __len__(self): return self.length\n"
            "    def __getitem__(self, i):\n"
            "        if i >= len(self.items): raise IndexError(f'the items end at {len(self.items)}')\n"
            "        return self.items[i]\n");
    }
    return pytest::eval(expression);
}

// Shows the Python list `items` as text, so tests compare a sequence's contents as a string.
std::string items_of(PyObject* sequence) {
    Ref items(PyObject_GetAttrString(sequence, "items"));
    return pytest::str_of(items.get());
}

}  // namespace

// Both INT32 limits are accepted; one past either raises OverflowError with the index in the text.
// The count check words its message with 'count', shown here with 1 << 40 = 1099511627776.
TEST(ListRangeRule, IndexesAndCountsOutsideInt32AreRefused) {
    EXPECT_FALSE(fn_index_out_of_int32(INT32_MAX));
    EXPECT_FALSE(fn_index_out_of_int32(INT32_MIN));
    EXPECT_TRUE(fn_index_out_of_int32(static_cast<Py_ssize_t>(INT32_MAX) + 1));
    EXPECT_EQ(error_text("OverflowError"), "the index (2147483648) is out of the INT32 range");
    EXPECT_TRUE(fn_index_out_of_int32(static_cast<Py_ssize_t>(INT32_MIN) - 1));
    EXPECT_EQ(error_text("OverflowError"), "the index (-2147483649) is out of the INT32 range");
    EXPECT_TRUE(fn_count_out_of_int32(Py_ssize_t{1} << 40));
    EXPECT_EQ(error_text("OverflowError"), "the value of 'count' (1099511627776) is out of the INT32 range");
}

// Status 0 is success, and 2 becomes an IndexError with the default or the given text. -1 becomes
// a RuntimeError naming the status unless an error is already pending, in which case that error is
// kept; KeyError's text shows its repr, hence the quotes.
TEST(ListStatus, StatusesBecomeTheirErrors) {
    EXPECT_FALSE(fn_list_status_failed(0));
    EXPECT_TRUE(fn_list_status_failed(2));
    EXPECT_EQ(error_text("IndexError"), "list index out of range");
    EXPECT_TRUE(fn_list_status_failed(2, "pop index out of range"));
    EXPECT_EQ(error_text("IndexError"), "pop index out of range");
    EXPECT_TRUE(fn_list_status_failed(-1));
    EXPECT_EQ(error_text("RuntimeError"), "the managed list operation failed with status -1");
    PyErr_SetString(PyExc_KeyError, "kept");
    EXPECT_TRUE(fn_list_status_failed(-1));
    EXPECT_EQ(error_text("KeyError"), "'kept'");
}

TEST(ListSubscript, KeysAreClassifiedAgainstTheLength) {
    struct Case {
        const char* key;
        PySubscriptKind kind;
        Py_ssize_t index, start, step, length;
    };
    // All keys are read against a length of 5. A negative index has the length added without a
    // bounds check, so -1 gives 4 and -9 gives -4. slice(1, 4, 2) covers indices 1 and 3, and a
    // full reverse slice starts at 4 with 5 items. slice(4, 1) is empty, and a step of 2**40
    // leaves only index 1, reported with step 1.
    const Case cases[] = {
        {"3", PySubscriptKind::Index, 3, 0, 1, 0},
        {"-1", PySubscriptKind::Index, 4, 0, 1, 0},
        {"-9", PySubscriptKind::Index, -4, 0, 1, 0},
        {"True", PySubscriptKind::Index, 1, 0, 1, 0},
        {"slice(1, 4, 2)", PySubscriptKind::Slice, 0, 1, 2, 2},
        {"slice(None, None, -1)", PySubscriptKind::Slice, 0, 4, -1, 5},
        {"slice(4, 1)", PySubscriptKind::Slice, 0, 4, 1, 0},
        {"slice(1, None, 2**40)", PySubscriptKind::Slice, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Ref key(pytest::eval(c.key));
        const PySubscript subscript = fn_read_subscript(key.get(), 5);
        ASSERT_EQ(subscript.kind, c.kind) << c.key;
        if (c.kind == PySubscriptKind::Index) {
            EXPECT_EQ(subscript.index, c.index) << c.key;
        } else {
            EXPECT_EQ(subscript.slice.start, c.start) << c.key;
            EXPECT_EQ(subscript.slice.step, c.step) << c.key;
            EXPECT_EQ(subscript.slice.length, c.length) << c.key;
        }
    }
    // A str key is refused with a TypeError, while an int too large for Py_ssize_t is refused with
    // an IndexError.
    Ref text_key(PyUnicode_FromString("1"));
    EXPECT_EQ(fn_read_subscript(text_key.get(), 5).kind, PySubscriptKind::Failed);
    EXPECT_EQ(error_text("TypeError"), "list indices must be integers or slices, not str");
    Ref huge(pytest::eval("2**64"));
    EXPECT_EQ(fn_read_subscript(huge.get(), 5).kind, PySubscriptKind::Failed);
    EXPECT_EQ(error_text("IndexError"), "cannot fit 'int' into an index-sized integer");
}

TEST(ListRemovalWalk, SlicesAreWalkedFromTheirHighestIndex) {
    struct Case {
        PySliceSpan slice;
        bool from_lowest;
        Py_ssize_t start, count, step;
    };
    // A span is {start, step, length}. For {1, 1, 2}, indices 1 and 2, the walk starts at 2 with
    // step -1, or at the lowest index 1 when from_lowest is set. The step-2 span keeps its highest
    // start 4 either way, and each walk shown has a negative step.
    const Case cases[] = {
        {{1, 1, 2}, false, 2, 2, -1},   // 1:3 on a list
        {{1, 1, 2}, true, 1, 2, -1},    // 1:3 on an array list: the lowest index
        {{0, 2, 3}, false, 4, 3, -2},   // ::2 of five
        {{0, 2, 3}, true, 4, 3, -2},
        {{4, -2, 2}, false, 4, 2, -2},  // 4:0:-2
        {{4, -1, 5}, false, 4, 5, -1},  // ::-1 of five
        {{4, -1, 5}, true, 0, 5, -1},
        {{0, 1, 0}, false, 0, 0, -1},   // an empty slice at the start
    };
    for (const Case& c : cases) {
        const PyRemovalWalk walk = fn_removal_walk(c.slice, c.from_lowest);
        EXPECT_EQ(walk.start, c.start) << c.slice.start << ":" << c.slice.step << "/" << c.slice.length;
        EXPECT_EQ(walk.count, c.count);
        EXPECT_EQ(walk.step, c.step) << c.slice.start << ":" << c.slice.step << "/" << c.slice.length;
    }
}

// 5 items repeated 2**62 times exceed any list size; the MemoryError has empty text. The read
// counter is reset first and still reads 0 afterwards, so the size is checked before any item is
// read.
TEST(ListResults, RepetitionBeyondAnyListSizeFailsBeforeReadingAnything) {
    Ref sequence(new_sequence("range(5)"));
    ASSERT_TRUE(pytest::run("Sequence.reads = 0\n"));
    PyIndexedItemSource items(sequence.get(), read_item);
    EXPECT_EQ(fn_list_repeat(items, 5, Py_ssize_t{1} << 62), nullptr);
    EXPECT_EQ(error_text("MemoryError"), "");
    Ref reads(pytest::eval("Sequence.reads"));
    EXPECT_EQ(PyLong_AsLong(reads.get()), 0);
}

// The same item source is built anew for each call, and a generator is accepted as the right-hand
// side of a concatenation.
TEST(ListResults, RepetitionAndConcatenationBuildPlainLists) {
    Ref sequence(new_sequence("[1, 2]"));
    PyIndexedItemSource twice(sequence.get(), read_item);
    Ref repeated(fn_list_repeat(twice, 2, 3));
    EXPECT_EQ(pytest::str_of(repeated.get()), "[1, 2, 1, 2, 1, 2]");
    Ref other(pytest::eval("(x for x in 'ab')"));
    PyIndexedItemSource items(sequence.get(), read_item);
    Ref joined(fn_list_concat(items, 2, other.get()));
    EXPECT_EQ(pytest::str_of(joined.get()), "[1, 2, 'a', 'b']");
    Ref number(PyLong_FromLong(5));
    PyIndexedItemSource again(sequence.get(), read_item);
    // An int is neither iterable nor a sequence, so concatenation fails with a ValueError.
    EXPECT_EQ(fn_list_concat(again, 2, number.get()), nullptr);
    EXPECT_EQ(error_text("ValueError"), "argument must be iterable or sequence");
}

// An enumerated source that yields more or fewer items than the stated count of 2 is refused.
TEST(ListResults, AnEnumerationOfAnotherLengthIsRefused) {
    for (const char* items : {"[1]", "[1, 2, 3]"}) {
        Ref list(pytest::eval(items));
        PyEnumeratedItemSource source(list.get());
        EXPECT_EQ(fn_list_repeat(source, 2, 1), nullptr) << items;
        EXPECT_EQ(error_text("ValueError"), "argument must be iterable or sequence") << items;
    }
}

// Whatever the enumeration ends in, it releases what it took: the enumerator
// (which holds the receiver's items), an item beyond the expected count, and
// what a receiver hands out that is no iterator.
TEST(ListResults, AnEnumerationReleasesWhatItTakes) {
    // When iterates is false, __iter__ returns the list itself, which is no iterator.
    ASSERT_TRUE(pytest::run("class Receiver:\n"
                            "    def __init__(self, count, iterates):\n"
                            "        self.items = [object() for _ in range(count)]\n"
                            "        self.iterates = iterates\n"
                            "    def __iter__(self): return iter(self.items) if self.iterates else self.items\n"));
    const struct {
        const char* receiver;
        const char* error;  // reading two items; "" when they are read
    } cases[] = {
        {"Receiver(2, True)", ""},
        {"Receiver(1, True)", "argument must be iterable or sequence"},
        {"Receiver(3, True)", "argument must be iterable or sequence"},
        {"Receiver(2, False)", "the collection was modified during the operation"},
    };
    for (const auto& c : cases) {
        Ref receiver(pytest::eval(c.receiver));
        Ref items(PyObject_GetAttrString(receiver.get(), "items"));
        // Records the reference counts of the list and of each item, so any reference the source
        // still holds after it is destroyed shows up as a difference.
        auto counts = [&] {
            std::vector<Py_ssize_t> found{Py_REFCNT(items.get())};
            for (Py_ssize_t k = 0; k < PyList_GET_SIZE(items.get()); ++k) {
                found.push_back(Py_REFCNT(PyList_GET_ITEM(items.get(), k)));
            }
            return found;
        };
        const std::vector<Py_ssize_t> before = counts();
        {
            PyEnumeratedItemSource source(receiver.get());
            Ref result(fn_list_repeat(source, 2, 1));
            // The third receiver yields a third item beyond the two expected, which must be
            // released. The fourth hands out a non-iterator and gets the "modified" message.
            EXPECT_EQ(result ? std::string() : error_text("ValueError"), c.error) << c.receiver;
        }
        EXPECT_EQ(counts(), before) << c.receiver;
    }
}

// The claimed length is sys.maxsize but only two items exist; the IndexError from __getitem__
// surfaces rather than a MemoryError, so that length is not used to size the result up front.
TEST(ListResults, ConcatenationTakesTheItemsASequenceHasWhateverLengthItClaims) {
    Ref sequence(new_sequence("[1, 2]"));
    Ref claimed(eval_claimed("Claimed(sys.maxsize, 'ab')"));
    PyIndexedItemSource items(sequence.get(), read_item);
    EXPECT_EQ(fn_list_concat(items, 2, claimed.get()), nullptr);
    EXPECT_EQ(error_text("IndexError"), "the items end at 2");
}

namespace {

// The counts an extension reserved room for, and a Python list it appends to.
std::vector<Py_ssize_t> reserved;

// Records each requested count and reports success.
int note_reserved(PyObject*, Py_ssize_t count) {
    reserved.push_back(count);
    return 0;
}

int append_to_list(PyObject* receiver, PyObject* item) { return PyList_Append(receiver, item); }

// Appends go through PyList_Append and each reservation is recorded; the second member is left
// null.
const PyListAppender kAppender{append_to_list, nullptr, note_reserved};

}  // namespace

TEST(ListExtension, RoomIsReservedForTheItemsOfAListOrTupleAndAFewThousandOfAClaimedLength) {
    const struct {
        const char* items;
        Py_ssize_t reserved;
        const char* error;  // "" when every item was appended
        const char* appended;
    } cases[] = {
        {"(1, 2, 3)", 3, "", "[1, 2, 3]"},
        {"Claimed(3, 'abc')", 3, "", "['a', 'b', 'c']"},
        {"Claimed(2, 'abc')", 2, "", "['a', 'b']"},
        {"Claimed(10 ** 9, 'ab')", kListRoomAheadOfItems, "the items end at 2", "['a', 'b']"},
        {"Claimed(sys.maxsize, 'ab')", kListRoomAheadOfItems, "the items end at 2", "['a', 'b']"},
    };
    for (const auto& c : cases) {
        // The recorded counts are global and must be cleared for each case.
        reserved.clear();
        Ref items(eval_claimed(c.items));
        Ref receiver(PyList_New(0));
        const int extended = fn_list_extend(receiver.get(), items.get(), kAppender);
        // The error is read only when fn_list_extend reports failure by returning a negative
        // value.
        EXPECT_EQ(extended < 0 ? error_text("IndexError") : std::string(), c.error) << c.items;
        EXPECT_EQ(reserved, std::vector<Py_ssize_t>{c.reserved}) << c.items;
        EXPECT_EQ(pytest::str_of(receiver.get()), c.appended) << c.items;
    }
}

// Reversing a sequence into itself must read every value before writing. Interleaving them would
// give [0, 1, 2, 1, 0], since index 1 would read index 3 after it had been overwritten.
TEST(ListSliceAssignment, AReceiverThatIsItsOwnSourceIsReadFirst) {
    Ref sequence(new_sequence("range(5)"));
    ASSERT_EQ(fn_list_assign_slice(sequence.get(), PySliceSpan{4, -1, 5}, sequence.get(), kWriter), 0)
        << error_text("");
    EXPECT_EQ(items_of(sequence.get()), "[4, 3, 2, 1, 0]");
}

TEST(ListSliceAssignment, OnlyValuesOfTheSlicesSizeAreTaken) {
    Ref sequence(new_sequence("range(5)"));
    Ref three(pytest::eval("['a', 'b', 'c']"));
    // A 3-item value cannot fill a 2-item extended slice.
    EXPECT_EQ(fn_list_assign_slice(sequence.get(), PySliceSpan{1, 1, 2}, three.get(), kWriter), -1);
    EXPECT_EQ(error_text("ValueError"), "attempt to assign sequence of size 3 to extended slice of size 2");
    Ref generator(pytest::eval("(x for x in 'ab')"));
    // A generator is refused for an extended slice; neither failed assignment changes the
    // sequence.
    EXPECT_EQ(fn_list_assign_slice(sequence.get(), PySliceSpan{1, 1, 2}, generator.get(), kWriter), -1);
    EXPECT_EQ(error_text("TypeError"), "must assign iterable to extended slice");
    EXPECT_EQ(items_of(sequence.get()), "[0, 1, 2, 3, 4]");
    Ref two(pytest::eval("('a', 'b')"));
    // The span {0, 2, 2} covers indices 0 and 2, which receive 'a' and 'b'.
    EXPECT_EQ(fn_list_assign_slice(sequence.get(), PySliceSpan{0, 2, 2}, two.get(), kWriter), 0);
    EXPECT_EQ(items_of(sequence.get()), "['a', 1, 'b', 3, 4]");
}
