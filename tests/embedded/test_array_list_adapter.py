"""_ArrListWrapper: managed array lists with the whole Python list protocol,
checked side by side with a Python list where the two agree."""

import sys
import unittest

import _interop
import _probe

from adapter_support import HandleLeakCheckMixin, check_refused_without_managed_object
from list_protocol_cases import GROWING, check_refused_arguments

ArrList = _interop._ArrListWrapper
ITEMS = [1, "two", 3.5, None, 5]


def new_list(items=ITEMS, mode="plain"):
    return _probe.new_arraylist(list(items), mode)


def last_journal_line(entry):
    return _probe.journal_lines("SiApiArrayList." + entry)[-1]


class SideBySide(unittest.TestCase):
    def run_side_by_side(self, operation, items=ITEMS):
        """Runs the operation on a managed array list and on a Python list of the
        same items: both must give the same result and leave the same items."""
        managed, reference = new_list(items), list(items)
        self.assertEqual(operation(managed), operation(reference))
        self.assertEqual(managed[:], reference)


class ArrayListGrowthTest(SideBySide):
    def test_adding_elements_as_a_python_list(self):
        operations = {
            "append": lambda l: l.append("six"),
            "append None": lambda l: l.append(None),
            "insert at 0": lambda l: l.insert(0, "x"),
            "insert at -1": lambda l: l.insert(-1, "x"),
            "insert past the end": lambda l: l.insert(100, "x"),
            "insert before the start": lambda l: l.insert(-100, "x"),
            "extend by a list": lambda l: l.extend([6, 7]),
            "extend by a tuple": lambda l: l.extend((6, 7)),
            "extend by a range": lambda l: l.extend(range(3)),
            "extend by a str": lambda l: l.extend("ab"),
            "extend by a generator": lambda l: l.extend(x * 2 for x in range(3)),
            "extend by a dict": lambda l: l.extend({"k": 1}),
            "extend by an exhausted iterator": lambda l: l.extend(iter([])),
            "extend by itself": lambda l: l.extend(l),
        }
        for name, operation in operations.items():
            with self.subTest(name):
                self.run_side_by_side(operation)

    def test_in_place_concatenation_keeps_the_same_object(self):
        managed = new_list()
        same = managed
        same += (x for x in [6, 7])
        self.assertIs(same, managed)
        self.assertEqual(managed[:], ITEMS + [6, 7])
        same += managed
        self.assertEqual(managed[:], (ITEMS + [6, 7]) * 2)

    def test_in_place_repetition_as_a_python_list(self):
        for count in (2, 1, 0, -1):
            managed, reference = new_list(), list(ITEMS)
            with self.subTest(count=count):
                same = managed
                same *= count
                reference *= count
                self.assertIs(same, managed)
                self.assertEqual(managed[:], reference)
        self.assertTrue(last_journal_line("SqInplaceRepeat").endswith("count=-1"))

    def test_extend_reserves_room_first(self):
        managed = new_list()
        managed.extend([6, 7, 8])
        self.assertTrue(last_journal_line("EnsureCapacity").endswith("count=3"))
        managed.extend(range(4))
        self.assertTrue(last_journal_line("EnsureCapacity").endswith("count=4"))

    def test_extend_by_a_sequence_reserves_room_for_no_more_than_a_few_thousand_of_its_claimed_items(self):
        class Claimed:
            def __len__(self):
                return 10**9

            def __getitem__(self, k):
                if k > 1:
                    raise IndexError("the items end at 2")
                return k + 6

        managed = new_list([])
        with self.assertRaises(IndexError) as raised:
            managed.extend(Claimed())
        self.assertEqual((str(raised.exception), last_journal_line("EnsureCapacity").rsplit(" ", 1)[-1], managed[:]),
                         ("the items end at 2", "count=4096", [6, 7]))

    def test_extend_by_a_managed_collection_is_one_managed_call(self):
        managed = new_list([1])
        adds = len(_probe.journal_lines("SiApiArrayList.Add"))
        managed.extend(_probe.new_array("int", [2, 3]))
        self.assertEqual(managed[:], [1, 2, 3])
        self.assertTrue(last_journal_line("SqInplaceConcat").endswith("source=<System.Int32[]>"))
        self.assertEqual(len(_probe.journal_lines("SiApiArrayList.Add")), adds)

    def test_elements_appended_before_a_failure_stay_appended(self):
        managed = new_list([])
        with self.assertRaisesRegex(TypeError, "unknown variant type"):
            managed.extend([1, 2, object(), 4])
        self.assertEqual(managed[:], [1, 2])


class ArrayListRemovalTest(SideBySide):
    def test_removing_elements_as_a_python_list(self):
        operations = {
            "pop": lambda l: l.pop(),
            "pop 0": lambda l: l.pop(0),
            "pop -1": lambda l: l.pop(-1),
            "pop -5": lambda l: l.pop(-5),
            "remove": lambda l: l.remove(3.5),
            "remove an equal number": lambda l: l.remove(5.0),
            "clear": lambda l: l.clear(),
            "del item": lambda l: l.__delitem__(1),
            "del -1": lambda l: l.__delitem__(-1),
        }
        for name, operation in operations.items():
            with self.subTest(name):
                self.run_side_by_side(operation)

    def test_slice_deletion_as_a_python_list(self):
        keys = [slice(1, 3), slice(None, None, 2), slice(4, 0, -2), slice(None, None, -1), slice(10, None),
                slice(1, 1), slice(-2, None), slice(None, None, -3), slice(3, 0, -1), slice(0, 1, 2**40)]
        for key in keys:
            with self.subTest(key=key):
                self.run_side_by_side(lambda l: l.__delitem__(key))

    def test_slice_deletion_reaches_the_managed_side_highest_first(self):
        expected = [
            (slice(0, 2), "start=0 count=2 step=-1"),
            (slice(1, 3), "start=1 count=2 step=-1"),
            (slice(4, 0, -2), "start=4 count=2 step=-2"),
            (slice(None, None, 2), "start=4 count=3 step=-2"),
            (slice(3, 0, -1), "start=1 count=3 step=-1"),
        ]
        for key, walk in expected:
            with self.subTest(key=key):
                managed = new_list()
                del managed[key]
                self.assertTrue(last_journal_line("MpRemoveItems").endswith(walk))
        del new_list()[0]
        self.assertTrue(last_journal_line("RemoveAt").endswith("index=0"))

    def test_pop_flags(self):
        managed = new_list()
        self.assertEqual(managed.pop(None), 1)
        self.assertTrue(last_journal_line("Pop").endswith("given=1 index=0"))
        self.assertEqual(managed.pop(), 5)
        self.assertTrue(last_journal_line("Pop").endswith("given=0 index=0"))

    def test_pop_failures(self):
        cases = [
            (new_list([]), (), IndexError, "pop from empty list"),
            (new_list([]), (3,), IndexError, "pop from empty list"),
            (new_list(), (5,), IndexError, "pop index out of range"),
            (new_list(), (-6,), IndexError, "pop index out of range"),
        ]
        for managed, args, error, text in cases:
            with self.subTest(args=args):
                with self.assertRaises(error) as raised:
                    managed.pop(*args)
                self.assertEqual(str(raised.exception), text)

    def test_remove_and_delete_failures(self):
        managed = new_list()
        with self.assertRaises(ValueError) as raised:
            managed.remove("absent")
        self.assertEqual(str(raised.exception), "list.remove(x): x not in list")
        for key in (5, -6):
            with self.subTest(key=key):
                with self.assertRaises(IndexError) as raised:
                    del managed[key]
                self.assertEqual(str(raised.exception), "list index out of range")
        self.assertEqual(managed[:], ITEMS)


class ArrayListReadWriteTest(SideBySide):
    def test_reads_as_a_python_list(self):
        keys = [0, -1, -5, slice(1, 4, 2), slice(4, 1), slice(None, None, -1), slice(-3, None)]
        for key in keys:
            with self.subTest(key=key):
                self.run_side_by_side(lambda l: l[key])
        for name, operation in {"len": len, "copy": lambda l: l.copy(), "plus": lambda l: l + [1],
                                "times": lambda l: l * 2, "count": lambda l: l.count(None),
                                "in": lambda l: "two" in l, "index": lambda l: l.index(5, 1, 5),
                                "iter": list, "sort strings": lambda l: (l.sort(), l.reverse())}.items():
            with self.subTest(name):
                items = ["b", "a", "c"] if name == "sort strings" else ITEMS
                self.run_side_by_side(operation, items)

    def test_writes_of_the_same_length_as_a_python_list(self):
        operations = {
            "item": lambda l: l.__setitem__(1, "deux"),
            "negative item": lambda l: l.__setitem__(-1, 50),
            "slice": lambda l: l.__setitem__(slice(1, 3), ["b", "c"]),
            "extended slice": lambda l: l.__setitem__(slice(None, None, 2), (0, 0, 0)),
            "empty slice": lambda l: l.__setitem__(slice(2, 2), []),
            "from itself": lambda l: l.__setitem__(slice(None, None, -1), l),
        }
        for name, operation in operations.items():
            with self.subTest(name):
                self.run_side_by_side(operation)

    def test_slice_assignment_from_a_managed_list_is_one_managed_call(self):
        managed = new_list()
        managed[0:2] = new_list(["a", "b"])
        self.assertEqual(managed[:], ["a", "b"] + ITEMS[2:])
        self.assertTrue(last_journal_line("MpSetItems").endswith(
            "source=<System.Collections.ArrayList> start=0 count=2 step=1"))

    def test_refused_arguments_change_nothing(self):
        check_refused_arguments(self, new_list, ITEMS[0], GROWING)

    def test_bad_item_access(self):
        managed = new_list()
        cases = [
            (lambda: managed[5], IndexError, "list index out of range"),
            (lambda: managed.__setitem__(5, 0), IndexError, "list index out of range"),
            (lambda: managed.index("absent"), ValueError, "value is not in list"),
        ]
        for number, (operation, error, text) in enumerate(cases):
            with self.subTest(case=number):
                with self.assertRaises(error) as raised:
                    operation()
                self.assertEqual(str(raised.exception), text)

    def test_repetition_beyond_any_list_size(self):
        with self.assertRaises(MemoryError):
            new_list() * sys.maxsize


class RestrictedArrayListTest(unittest.TestCase):
    def test_fixed_size_list_replaces_but_does_not_grow_or_shrink(self):
        managed = new_list([3, 1, 2], "fixed")
        managed[0] = 4
        managed[1:3] = [6, 5]
        managed.sort()
        self.assertEqual(managed[:], [4, 5, 6])
        for operation in (lambda: managed.append(1), lambda: managed.pop(), lambda: managed.extend([1]),
                          lambda: managed.clear(), lambda: managed.__delitem__(0), lambda: managed.insert(0, 1)):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.NotSupportedException\)"):
                operation()
        self.assertEqual(managed[:], [4, 5, 6])

    def test_read_only_list_changes_nothing(self):
        managed = new_list([3, 1, 2], "readonly")
        for operation in (lambda: managed.__setitem__(0, 9), lambda: managed.sort(), lambda: managed.reverse(),
                          lambda: managed.append(1), lambda: managed.__setitem__(slice(0, 1), [9])):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.NotSupportedException\)"):
                operation()
        self.assertEqual(managed[:], [3, 1, 2])
        self.assertEqual(managed.copy(), [3, 1, 2])


class ArrayListTypeTest(unittest.TestCase):
    def test_python_cannot_construct_one(self):
        with self.assertRaises(TypeError) as raised:
            ArrList()
        self.assertEqual(str(raised.exception), "type has no available constructor")

    def test_method_table(self):
        names = [name for name in vars(ArrList) if not name.startswith("__")]
        self.assertEqual(names[:13], ["extend", "append", "insert", "remove", "pop", "clear", "index", "count",
                                      "sort", "reverse", "copy", "contains", "get_type"])

    def test_a_wrapper_without_a_managed_list_refuses_every_member(self):
        operations = [len, lambda l: l.append(1), lambda l: l.extend([1]), lambda l: l.insert(0, 1),
                      lambda l: l.remove(1), lambda l: l.pop(), lambda l: l.clear(), lambda l: l.__delitem__(0),
                      lambda l: l.__delitem__(slice(0, 1)), lambda l: l.__iadd__([1]), lambda l: l.__imul__(2),
                      lambda l: new_list().extend(l)]
        check_refused_without_managed_object(self, ArrList, operations)

    def test_converter(self):
        managed, items, a_tuple = new_list(), [1], (1,)
        self.assertEqual(_probe.convert_array_arg("arrlist", None), (0, None))
        self.assertEqual(_probe.convert_array_arg("arrlist", managed), (0, "own"))
        self.assertEqual(_probe.convert_array_arg("arrlist", _probe.rewrap(managed, _interop._IterableWrapper)),
                         (0, "own"))
        self.assertEqual(_probe.convert_array_arg("arrlist", items), (2, items))
        self.assertEqual(_probe.convert_array_arg("arrlist", a_tuple), (3, a_tuple))
        for value, type_name in [(5, "int"), (_probe.new_array("int", [1]),
                                              "ostrel.pagora._wrpgen._interop._ArrayWrapper")]:
            with self.subTest(value=type_name):
                with self.assertRaises(TypeError) as raised:
                    _probe.convert_array_arg("arrlist", value)
                self.assertEqual(str(raised.exception), f"can't build ArrayList value from '{type_name}'")


class ArrayListReferenceTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_values_handed_over_keep_their_reference_counts(self):
        value = "a value seen only here"
        managed = new_list([])
        source = [value, value]
        before = (sys.getrefcount(value), sys.getrefcount(source))
        managed.append(value)
        managed.extend(source)
        managed.insert(0, value)
        managed += source
        managed.remove(value)
        managed[0:2] = source
        self.assertEqual(managed.count(value), 5)
        self.assertEqual((sys.getrefcount(value), sys.getrefcount(source)), before)

    def test_popped_values_are_new_references(self):
        managed = new_list(["a popped text"])
        popped = managed.pop()
        self.assertEqual(popped, "a popped text")
        self.assertEqual(sys.getrefcount(popped), 2)

    def test_no_growth_of_python_objects_or_managed_handles(self):
        managed = new_list()
        other = _probe.new_array("int", [1, 2])

        def operations():
            nonlocal managed
            managed.append("text")
            managed.extend([1, 2.5])
            managed.extend(other)
            managed.extend(x for x in (None,))
            managed.insert(0, "first")
            managed.remove("first")
            managed.pop()
            managed.pop(0)
            del managed[0:2]
            del managed[-1]
            managed[::-1] = managed
            managed[0:2] = other
            managed += [3]
            managed *= 1
            managed + managed
            managed.copy()
            list(managed)
            for failing in (lambda: managed.pop(100), lambda: managed.insert(0), lambda: managed.index("text", "x"),
                            lambda: managed.sort(1, 2, 3), lambda: managed.remove(object())):
                try:
                    failing()
                except (IndexError, TypeError, ValueError):
                    pass
            new_list([1, 2, 3]).clear()
            del managed[5:]

        self.assertNoLeakNorHandle(operations, rounds=1000, warmup=1500)


if __name__ == "__main__":
    unittest.main()
