"""_IListWrapper: a managed List<object> with the Python list protocol, run
side by side with a Python list holding the same items. Where the adapter
departs from Python's list on purpose, the departure has a table of its own."""

import gc
import os
import sys
import unittest

import _interop
import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from generic_support import ModuleTreeCase  # noqa: E402
from leak_check import LeakCheckMixin  # noqa: E402
from list_protocol_cases import GROWING, check_refused_arguments  # noqa: E402

IList = _interop._IListWrapper
ICol = _interop._IColWrapper
ITEMS = [10, 11, 12, 13, 14]
PROXY_ERROR = r"^Proxy error\(System\.[A-Za-z.]+\): "


def managed(items=ITEMS, kind="list"):
    return _probe.new_collection(kind, list(items))


def contents(wrapper):
    return list(_probe.managed_items(wrapper))


def journal_arguments(prefix, before):
    """The arguments after the handle of the journal lines under the prefix, from position `before` on."""
    return [line.split("> ", 1)[1] if "> " in line else "" for line in _probe.journal_lines(prefix)[before:]]


def iadd(seq, other):
    seq += other


def imul(seq, count):
    seq *= count


def setitem(seq, key, value):
    seq[key] = value


def delitem(seq, key):
    del seq[key]


# Operations that must give the same result and leave the same items on a
# managed list as on a Python list; both start from ITEMS.
SAME_AS_PYTHON = [
    ("index 0", lambda s: s[0]),
    ("index 4", lambda s: s[4]),
    ("index -1", lambda s: s[-1]),
    ("index -5", lambda s: s[-5]),
    ("bool index", lambda s: s[True]),
    ("slice 1:4", lambda s: s[1:4]),
    ("slice 1:4:2", lambda s: s[1:4:2]),
    ("slice 4:1", lambda s: s[4:1]),
    ("slice ::-1", lambda s: s[::-1]),
    ("slice ::-2", lambda s: s[::-2]),
    ("slice -3:", lambda s: s[-3:]),
    ("slice huge bounds", lambda s: s[-(2**70):2**70:2]),
    ("slice huge step", lambda s: s[1::2**40]),
    ("len", len),
    ("contains present", lambda s: 12 in s),
    ("contains absent", lambda s: 99 in s),
    ("contains float equal to an item", lambda s: 12.0 in s),
    ("count", lambda s: s.count(13)),
    ("index of", lambda s: s.index(13)),
    ("index with start", lambda s: s.index(13, 2)),
    ("index with negative start", lambda s: s.index(13, -2)),
    ("index with start and stop", lambda s: s.index(13, 1, 4)),
    ("concatenate list", lambda s: s + [1, 2]),
    ("concatenate empty", lambda s: s + []),
    ("repeat 2", lambda s: s * 2),
    ("repeat reflected", lambda s: 2 * s),
    ("repeat 0", lambda s: s * 0),
    ("repeat -3", lambda s: s * -3),
    ("copy", lambda s: s.copy()),
    ("iterate", lambda s: list(s)),
    ("set item", lambda s: setitem(s, 1, "x")),
    ("set item -1", lambda s: setitem(s, -1, None)),
    ("set slice same size", lambda s: setitem(s, slice(1, 3), ["a", "b"])),
    ("set extended slice", lambda s: setitem(s, slice(None, None, 2), (7, 8, 9))),
    ("set reversed slice", lambda s: setitem(s, slice(None, None, -1), range(5))),
    ("set empty slice to empty", lambda s: setitem(s, slice(1, 1), [])),
    ("set slice from itself reversed", lambda s: setitem(s, slice(None, None, -1), s)),
    ("set slice from itself", lambda s: setitem(s, slice(None), s)),
    ("delete item", lambda s: delitem(s, 3)),
    ("delete item -1", lambda s: delitem(s, -1)),
    ("delete slice 1:3", lambda s: delitem(s, slice(1, 3))),
    ("delete slice ::2", lambda s: delitem(s, slice(None, None, 2))),
    ("delete slice ::-2", lambda s: delitem(s, slice(None, None, -2))),
    ("delete slice 4:0:-2", lambda s: delitem(s, slice(4, 0, -2))),
    ("delete everything", lambda s: delitem(s, slice(None))),
    ("delete empty slice", lambda s: delitem(s, slice(3, 3))),
    ("append", lambda s: s.append("new")),
    ("insert 0", lambda s: s.insert(0, "first")),
    ("insert -1", lambda s: s.insert(-1, "before last")),
    ("insert past the end", lambda s: s.insert(99, "last")),
    ("insert before the start", lambda s: s.insert(-99, "first")),
    ("extend list", lambda s: s.extend([1, 2])),
    ("extend tuple", lambda s: s.extend((1, 2))),
    ("extend range", lambda s: s.extend(range(3))),
    ("extend generator", lambda s: s.extend(x * 2 for x in range(3))),
    ("extend exhausted iterator", lambda s: s.extend(iter([]))),
    ("extend str", lambda s: s.extend("ab")),
    ("extend dict", lambda s: s.extend({"k": 1})),
    ("remove", lambda s: s.remove(12)),
    ("pop", lambda s: s.pop()),
    ("pop 0", lambda s: s.pop(0)),
    ("pop -2", lambda s: s.pop(-2)),
    ("clear", lambda s: s.clear()),
    ("sort", lambda s: s.sort()),
    ("sort reverse", lambda s: s.sort(reverse=True)),
    ("reverse", lambda s: s.reverse()),
    ("in-place concatenate", lambda s: iadd(s, [1, 2])),
    ("in-place concatenate generator", lambda s: iadd(s, (x for x in "xy"))),
    ("in-place repeat 2", lambda s: imul(s, 2)),
    ("in-place repeat 0", lambda s: imul(s, 0)),
    ("in-place repeat -1", lambda s: imul(s, -1)),
]

# Unsorted items, for the ordering operations.
SORTING = [
    ("sort integers", [3, -1, 2, 10, 0], lambda s: s.sort()),
    ("sort texts by code point", ["b", "B", "a", "é", "A"], lambda s: s.sort()),
    ("sort mixed numbers", [2.5, 1, -3, 2], lambda s: s.sort(reverse=True)),
    ("sort keeps equal items in order", [1, 1.0, 0, True], lambda s: s.sort()),
    ("reverse keeps equal items in order", [1, 1.0, 2, True], lambda s: s.sort(reverse=True)),
]

# Failures with the same exception and text as on a Python list.
SAME_ERRORS_AS_PYTHON = [
    ("index 5", lambda s: s[5], IndexError),
    ("index -6", lambda s: s[-6], IndexError),
    ("pop from empty", lambda s: (s.clear(), s.pop()), IndexError),
    ("pop 5", lambda s: s.pop(5), IndexError),
    ("pop -6", lambda s: s.pop(-6), IndexError),
    ("remove absent", lambda s: s.remove(99), ValueError),
    ("slice size mismatch extended", lambda s: setitem(s, slice(None, None, 2), [1]), ValueError),
    ("repeat overflow", lambda s: s * (2**62), MemoryError),
]

# Where the adapter departs from Python's list: (operation, exception, exact
# text). The arguments it refuses are list_protocol_cases's, shared by every
# list-like kind.
DEPARTURES = [
    ("set item 5", lambda s: setitem(s, 5, 0), IndexError, "list index out of range"),
    ("delete item 5", lambda s: delitem(s, 5), IndexError, "list index out of range"),
    ("index absent", lambda s: s.index(99), ValueError, "value is not in list"),
    ("index beyond stop", lambda s: s.index(13, 0, 2), ValueError, "value is not in list"),
    ("append a set", lambda s: s.append({1}), TypeError, "unknown variant type"),
    ("insert a set", lambda s: s.insert(0, {1}), TypeError, "unknown variant type"),
    ("item a complex", lambda s: setitem(s, 0, 1j), TypeError, "unknown variant type"),
]


class SameAsPythonListTest(unittest.TestCase):
    def run_on_both(self, items, operation):
        wrapper, reference = managed(items), list(items)
        expected = operation(reference)
        result = operation(wrapper)
        self.assertEqual(contents(wrapper), reference)
        return result, expected

    def test_operations_agree_with_a_python_list(self):
        for label, operation in SAME_AS_PYTHON:
            with self.subTest(label):
                result, expected = self.run_on_both(ITEMS, operation)
                self.assertEqual(result, expected)
                self.assertIs(type(result), type(expected))

    def test_ordering_agrees_with_a_python_list(self):
        for label, items, operation in SORTING:
            with self.subTest(label):
                wrapper, reference = managed(items), list(items)
                operation(reference)
                operation(wrapper)
                self.assertEqual([(type(x), x) for x in contents(wrapper)], [(type(x), x) for x in reference])

    def test_failures_agree_with_a_python_list(self):
        for label, operation, error in SAME_ERRORS_AS_PYTHON:
            with self.subTest(label):
                reference = list(ITEMS)
                with self.assertRaises(error) as expected:
                    operation(reference)
                wrapper = managed()
                with self.assertRaises(error) as caught:
                    operation(wrapper)
                self.assertEqual(str(caught.exception), str(expected.exception))

    def test_reads_give_new_plain_python_lists(self):
        wrapper = managed()
        for label, read in [("slice", lambda: wrapper[1:3]), ("concatenation", lambda: wrapper + ()),
                            ("repetition", lambda: wrapper * 1), ("copy", wrapper.copy)]:
            with self.subTest(label):
                first, second = read(), read()
                self.assertIs(type(first), list)
                self.assertIsNot(first, second)
                first.append("later")
                self.assertEqual(contents(wrapper), ITEMS)

    def test_concatenation_takes_tuples_and_sized_sequences(self):
        wrapper = managed([1, 2])
        self.assertEqual(wrapper + (3, 4), [1, 2, 3, 4])
        self.assertEqual(wrapper + range(3, 5), [1, 2, 3, 4])
        self.assertEqual(wrapper + iter([3]), [1, 2, 3])
        self.assertEqual(wrapper + managed([3]), [1, 2, 3])
        self.assertEqual(wrapper + wrapper, [1, 2, 1, 2])

    def test_in_place_operations_keep_the_same_object(self):
        wrapper = managed([1])
        same = wrapper
        wrapper += [2]
        wrapper *= 2
        self.assertIs(wrapper, same)
        self.assertEqual(contents(wrapper), [1, 2, 1, 2])

    def test_extend_by_itself_appends_its_items_once(self):
        for label, extend in [("extend", lambda s: s.extend(s)), ("in-place", lambda s: iadd(s, s))]:
            with self.subTest(label):
                wrapper = managed([1, 2])
                extend(wrapper)
                self.assertEqual(contents(wrapper), [1, 2, 1, 2])


DISPOSED = r"^Proxy error\(System\.ObjectDisposedException\): The presentation has been disposed\.$"


class DisposedDocumentTest(ModuleTreeCase):
    """Every operation that stores an element refuses an object of a disposed
    document, on every adapter whose managed bodies store an element handed
    over (the list, the array list and the array), and changes nothing."""

    # (adapter, a new wrapper, whether it grows)
    KINDS = [
        ("list", lambda: managed(), True),
        ("array list", lambda: _probe.new_arraylist(ITEMS, "plain"), True),
        ("array", lambda: _probe.new_array("object", ITEMS), False),
    ]
    # (operation, whether it grows the list, the operation on a wrapper s and the disposed object x)
    STORING = [
        ("append", True, lambda s, x: s.append(x)),
        ("insert", True, lambda s, x: s.insert(0, x)),
        ("item set", False, lambda s, x: setitem(s, 0, x)),
        ("slice set from a Python list", False, lambda s, x: setitem(s, slice(0, 1), [x])),
        ("slice set from a managed list", False, lambda s, x: setitem(s, slice(0, 1), managed([x]))),
        ("extend by a Python list", True, lambda s, x: s.extend([x])),
        ("extend by a managed list", True, lambda s, x: s.extend(managed([x]))),
        ("+= a Python list", True, lambda s, x: iadd(s, [x])),
        ("+= a managed list", True, lambda s, x: iadd(s, managed([x]))),
    ]

    def test_an_object_of_a_disposed_document_is_stored_nowhere(self):
        disposed = self.new("Presentation")
        disposed.__exit__(None, None, None)
        for kind, new, can_grow in self.KINDS:
            for operation, grows, store in self.STORING:
                if grows and not can_grow:
                    continue
                with self.subTest(kind=kind, operation=operation):
                    wrapper = new()
                    with self.assertRaisesRegex(RuntimeError, DISPOSED):
                        store(wrapper, disposed)
                    self.assertEqual(wrapper[:], ITEMS)
                    self.assertNotIn(disposed, wrapper)  # a search reads it as it is


class DeparturesTest(unittest.TestCase):
    def test_departures_raise_their_own_texts_and_change_nothing(self):
        for label, operation, error, text in DEPARTURES:
            with self.subTest(label):
                wrapper = managed()
                with self.assertRaises(error) as caught:
                    operation(wrapper)
                self.assertEqual(str(caught.exception), text)
                self.assertEqual(contents(wrapper), ITEMS)

    def test_refused_arguments_change_nothing(self):
        check_refused_arguments(self, managed, ITEMS[0], GROWING)

    def test_pop_with_none_pops_the_first_item(self):
        wrapper = managed()
        self.assertEqual(wrapper.pop(None), 10)
        self.assertEqual(contents(wrapper), ITEMS[1:])

    def test_sort_also_takes_its_arguments_by_position(self):
        wrapper = managed()
        wrapper.sort(None, True)
        self.assertEqual(contents(wrapper), sorted(ITEMS, reverse=True))

    def test_equality_is_the_managed_objects_own(self):
        wrapper = managed([1])
        self.assertTrue(wrapper == _probe.view_as(wrapper, IList))
        self.assertFalse(wrapper == managed([1]))
        self.assertFalse(wrapper == [1])
        self.assertTrue(wrapper != [1])


class SharedWithArrayListTest(unittest.TestCase):
    """The changes whose managed bodies the list adapter shares with the
    array-list adapter: on a list that can grow as on a Python list, on a
    fixed-size one (a managed array too) refused with nothing changed."""

    KINDS = [
        ("list", lambda: managed(), lambda: managed(kind="fixed")),
        ("list over an array", lambda: managed(), lambda: _probe.view_as(managed(kind="array"), IList)),
        ("list over an int array", lambda: managed(), lambda: _probe.view_as(managed(kind="ints"), IList)),
        ("array list", lambda: _probe.new_arraylist(ITEMS, "plain"), lambda: _probe.new_arraylist(ITEMS, "fixed")),
    ]
    CHANGES = [
        ("remove", lambda s: s.remove(12)),
        ("delete a range", lambda s: delitem(s, slice(1, 3))),
        ("delete a stepped slice", lambda s: delitem(s, slice(None, None, -2))),
        ("repeat in place", lambda s: imul(s, 2)),
        ("repeat in place 0 times", lambda s: imul(s, 0)),
        ("repeat in place -1 times", lambda s: imul(s, -1)),
        ("clear", lambda s: s.clear()),
        ("extend by a managed list", lambda s: iadd(s, managed([7, 8]))),
    ]

    def test_changes_on_growing_and_fixed_size_lists(self):
        for kind, growing, fixed in self.KINDS:
            for label, change in self.CHANGES:
                with self.subTest(kind=kind, change=label):
                    wrapper, reference = growing(), list(ITEMS)
                    change(wrapper)
                    change(reference)
                    self.assertEqual(list(wrapper), reference)
                    wrapper = fixed()
                    with self.assertRaises(RuntimeError) as raised:
                        change(wrapper)
                    self.assertEqual(str(raised.exception),
                                     "Proxy error(System.NotSupportedException): Collection was of a fixed size.")
                    self.assertEqual(list(wrapper), ITEMS)

    def test_repetition_in_place_beyond_any_list_size_fails_at_once(self):
        for kind, growing, _ in self.KINDS:
            with self.subTest(kind):
                wrapper = growing()
                with self.assertRaisesRegex(RuntimeError, r"OutOfMemoryException\): the repeated list would be larger "
                                                          r"than a list can be$"):
                    imul(wrapper, 2**30)
                self.assertEqual(list(wrapper), ITEMS)


class ManagedCallsTest(unittest.TestCase):
    """What reaches the managed side, read from the stand-in's journal."""

    CASES = [
        ("MpRemoveItems", lambda s: delitem(s, slice(1, 3)), ["start=2 count=2 step=-1"]),
        ("MpRemoveItems", lambda s: delitem(s, slice(None, None, 2)), ["start=4 count=3 step=-2"]),
        ("MpRemoveItems", lambda s: delitem(s, slice(4, 0, -2)), ["start=4 count=2 step=-2"]),
        ("MpRemoveItems", lambda s: delitem(s, slice(3, 3)), ["start=2 count=0 step=-1"]),
        ("RemoveAt", lambda s: delitem(s, 3), ["index=3"]),
        ("RemoveAt", lambda s: delitem(s, -1), ["index=4"]),
        ("SqGetItem", lambda s: s[-6], ["index=-1"]),
        ("Pop", lambda s: s.pop(), ["has_index=0 index=0"]),
        ("Pop", lambda s: s.pop(None), ["has_index=1 index=0"]),
        ("Pop", lambda s: s.pop(-2), ["has_index=1 index=-2"]),
        ("Insert", lambda s: s.insert(-1, 0), ["index=-1 item=py"]),
        ("IndexBy", lambda s: s.index(13, -2), ["has_start=1 start=-2 has_stop=0 stop=0 item=py"]),
        ("IndexBy", lambda s: s.index(13, 1, 9), ["has_start=1 start=1 has_stop=1 stop=9 item=py"]),
        ("Sort", lambda s: s.sort(reverse=1), ["reverse=1"]),
        ("Sort", lambda s: s.sort(), ["reverse=0"]),
        ("SqInplaceRepeat", lambda s: imul(s, -1), ["count=-1"]),
        ("SqGetItemNoCheck", lambda s: s[1:4:2], ["index=1", "index=3"]),
        ("SqGetItemNoCheck", lambda s: s[4:1], []),
    ]

    def test_arguments_reach_the_managed_side_as_given(self):
        for entry, operation, expected in self.CASES:
            with self.subTest(entry=entry, expected=expected):
                wrapper = managed()
                prefix = "SiApiCntList." + entry + " "
                before = len(_probe.journal_lines(prefix))
                try:
                    operation(wrapper)
                except IndexError as error:
                    self.assertEqual(str(error), "list index out of range")
                self.assertEqual(journal_arguments(prefix, before), expected)

    def test_a_managed_list_is_offered_whole_for_extend_and_slices(self):
        wrapper, other = managed(), managed(["a", "b"])
        before = len(_probe.journal_lines("SiApiCntList.SqInplaceConcat "))
        wrapper.extend(other)
        wrapper += other
        self.assertEqual(len(_probe.journal_lines("SiApiCntList.SqInplaceConcat ")) - before, 2)
        before = len(_probe.journal_lines("SiApiCntList.MpSetItems "))
        wrapper[0:4:2] = other
        self.assertEqual(len(_probe.journal_lines("SiApiCntList.MpSetItems ")) - before, 1)
        self.assertEqual(contents(wrapper), ["a", 11, "b", 13, 14, "a", "b", "a", "b"])

    def test_a_slice_assigned_from_itself_is_read_before_it_is_written(self):
        wrapper = managed()
        before = len(_probe.journal_lines("SiApiCntList.MpSetItems "))
        wrapper[::-1] = wrapper
        self.assertEqual(len(_probe.journal_lines("SiApiCntList.MpSetItems ")) - before, 0)
        self.assertEqual(contents(wrapper), ITEMS[::-1])


class ManagedFailuresTest(unittest.TestCase):
    def test_a_read_only_list_reports_the_managed_refusal(self):
        wrapper = managed(kind="readonly")
        for label, operation in [("append", lambda s: s.append(1)), ("set item", lambda s: setitem(s, 0, 1)),
                                 ("delete item", lambda s: delitem(s, 0)), ("clear", lambda s: s.clear()),
                                 ("pop", lambda s: s.pop()), ("sort", lambda s: s.sort()),
                                 ("delete slice", lambda s: delitem(s, slice(0, 2)))]:
            with self.subTest(label):
                with self.assertRaisesRegex(RuntimeError, PROXY_ERROR + "Collection is read-only"):
                    operation(wrapper)
                self.assertEqual(contents(wrapper), ITEMS)
        self.assertEqual(wrapper[1:3], [11, 12])

    def test_items_the_managed_side_cannot_order_fail_the_sort(self):
        wrapper = managed([1, "x"])
        with self.assertRaises(RuntimeError) as raised:
            wrapper.sort()
        self.assertEqual(str(raised.exception), "Proxy error(System.InvalidOperationException): "
                         "'<' not supported between instances of 'Int32' and 'String'")
        self.assertEqual(contents(wrapper), [1, "x"])

    def test_a_fixed_size_list_allows_writes_but_no_growth(self):
        wrapper = managed(kind="fixed")
        wrapper[0] = "x"
        wrapper[1:3] = ["y", "z"]
        wrapper.reverse()
        self.assertEqual(contents(wrapper), [14, 13, "z", "y", "x"])
        with self.assertRaisesRegex(RuntimeError, PROXY_ERROR + "Collection was of a fixed size"):
            wrapper.append(1)
        with self.assertRaisesRegex(RuntimeError, PROXY_ERROR + "Collection was of a fixed size"):
            wrapper.pop()

    def test_items_set_before_a_failing_item_stay_set(self):
        wrapper = managed()
        with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
            wrapper[0:3] = [1, 2, {3}]
        self.assertEqual(contents(wrapper), [1, 2, 12, 13, 14])
        with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
            wrapper.extend([1, {2}])
        self.assertEqual(contents(wrapper), [1, 2, 12, 13, 14, 1])


class WithoutManagedObjectTest(unittest.TestCase):
    OPERATIONS = [
        ("len", len), ("length", lambda s: s.length), ("index", lambda s: s[0]), ("slice", lambda s: s[:]),
        ("contains", lambda s: 1 in s), ("set item", lambda s: setitem(s, 0, 1)),
        ("delete slice", lambda s: delitem(s, slice(None))), ("append", lambda s: s.append(1)),
        ("insert", lambda s: s.insert(0, 1)), ("extend", lambda s: s.extend([1])), ("remove", lambda s: s.remove(1)),
        ("pop", lambda s: s.pop()), ("clear", lambda s: s.clear()), ("index of", lambda s: s.index(1)),
        ("count", lambda s: s.count(1)), ("sort", lambda s: s.sort()), ("reverse", lambda s: s.reverse()),
        ("copy", lambda s: s.copy()), ("concatenate", lambda s: s + []), ("repeat", lambda s: s * 2),
        ("in-place concatenate", lambda s: iadd(s, [])), ("in-place repeat", lambda s: imul(s, 2)),
    ]

    def test_every_member_refuses_a_wrapper_made_by_new_alone(self):
        empty = IList.__new__(IList)
        for label, operation in self.OPERATIONS:
            with self.subTest(label):
                with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                    operation(empty)

    def test_such_a_wrapper_is_no_source_either(self):
        wrapper = managed()
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            wrapper.extend(IList.__new__(IList))
        self.assertEqual(contents(wrapper), ITEMS)


class ReferencesTest(LeakCheckMixin, unittest.TestCase):
    def test_items_handed_over_keep_their_reference_counts(self):
        wrapper = managed()
        item = "an item of some length"
        before = sys.getrefcount(item)
        for operation in [wrapper.append, wrapper.count, wrapper.remove, wrapper.contains,
                          lambda x: wrapper.insert(0, x), lambda x: setitem(wrapper, 0, x), lambda x: x in wrapper]:
            operation(item)
        self.assertEqual(sys.getrefcount(item), before)

    def test_in_place_operations_hand_back_one_reference(self):
        wrapper = managed()
        before = sys.getrefcount(wrapper)
        for _ in range(10):
            wrapper += []
            wrapper *= 1
        self.assertEqual(sys.getrefcount(wrapper), before)

    def test_list_operations_leak_nothing(self):
        wrapper = managed(["text", 1.5, None, 7, "more"])

        def operations():
            wrapper[1:4]
            wrapper[::-1]
            wrapper + [1]
            wrapper + (x for x in range(2))
            wrapper * 3
            wrapper.copy()
            list(wrapper)
            wrapper[0] = wrapper[0]
            wrapper[0:2] = wrapper[0:2]
            wrapper.append("x")
            wrapper.pop()
            wrapper.insert(0, "y")
            wrapper.remove("y")
            wrapper.index(7)
            wrapper.count(7)
            7 in wrapper

        self.assertNoLeak(operations, rounds=300, warmup=1500)

    def test_failing_operations_leak_nothing(self):
        wrapper = managed()

        def failures():
            for operation in [lambda: wrapper[9], lambda: wrapper.pop(9), lambda: wrapper.remove(99),
                              lambda: setitem(wrapper, slice(0, 2), [1]), lambda: wrapper + 5,
                              lambda: wrapper * (2**62), lambda: setitem(wrapper, slice(0, 3), [1, 2, {3}]),
                              lambda: wrapper.index("text", "x"), lambda: wrapper.index(), lambda: wrapper.insert(0),
                              lambda: wrapper.sort(1, 2, 3), lambda: wrapper.sort(cmp=None)]:
                try:
                    operation()
                except (IndexError, ValueError, MemoryError, TypeError):
                    pass
            wrapper[0:3] = [10, 11, 12]

        self.assertNoLeak(failures, rounds=300, warmup=1500)

    def test_managed_handles_are_released_with_their_wrappers(self):
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(50):
            wrapper = managed()
            list(wrapper)
            wrapper.copy()
            _probe.view_as(wrapper, ICol)
            del wrapper
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


if __name__ == "__main__":
    unittest.main()
