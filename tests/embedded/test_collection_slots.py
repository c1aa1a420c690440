"""The collection slots of generated types: a counted collection with item
slots of its own over its indexer entry points, one that borrows the generic
collection wrapper's slots, and one that borrows the generic list wrapper's."""

import unittest

from generic_support import ModuleTreeCase


class CollectionSlotsTest(ModuleTreeCase):
    def test_own_item_slots_of_a_counted_collection(self):
        collection = self.new("ColorOperationCollection")
        self.assertEqual(type(collection).__name__, "ColorOperationCollection")
        self.assertEqual(len(collection), 0)
        self.assertEqual(collection[0:5], [])
        cases = [
            (lambda: collection[0], IndexError, "list index out of range"),
            (lambda: collection[-1], IndexError, "list index out of range"),
            (lambda: collection[2**40], OverflowError, f"the index ({2**40}) is out of the INT32 range"),
            (lambda: collection["x"], TypeError, "list indices must be integers or slices, not str"),
        ]
        for read, error, text in cases:
            with self.subTest(text):
                with self.assertRaises(error) as caught:
                    read()
                self.assertEqual(str(caught.exception), text)

    def test_own_write_slots_refuse_deletion_and_wrong_sizes(self):
        collection = self.new("ColorOperationCollection")
        operation = self.new("ColorOperation")
        writes = [
            ("del collection[0]", ValueError, "elements removing not supported"),
            ("del collection[0:1]", ValueError, "elements removing not supported"),
            ("collection[0] = operation", IndexError, "list index out of range"),
            ("collection[0:0] = [operation]", ValueError,
             "attempt to assign sequence of size 1 to extended slice of size 0"),
            ("collection[0:0] = 5", TypeError, "must assign iterable to extended slice"),
            ("collection[0] = 5", TypeError, "can't build IColorOperation value from 'int'"),
        ]
        for statement, error, text in writes:
            with self.subTest(statement):
                with self.assertRaises(error) as caught:
                    exec(statement, {"collection": collection, "operation": operation})
                self.assertEqual(str(caught.exception), text)
        collection[0:0] = []  # an empty slice takes an empty sequence

    def test_borrowed_collection_protocol(self):
        for name in ("ColorOperationCollection", "Effects.ImageTransformOperationCollection"):
            with self.subTest(name):
                collection = self.new(name)
                self.assertEqual(collection.count(None), 0)
                self.assertFalse(collection.contains(None))
                self.assertEqual(collection.copy(), [])
                self.assertEqual(list(iter(collection)), [])
                self.assertEqual(collection + [], [])

    def test_a_generic_collection_holds_what_is_appended(self):
        collection = self.new("Effects.ImageTransformOperationCollection")
        operation = self.new("Effects.ImageTransformOperation")
        collection.append(operation)
        collection.append(operation)
        self.assertEqual(len(collection), 2)
        self.assertEqual(type(collection[0]).__name__, "ImageTransformOperation")
        self.assertEqual(collection[0], operation)
        self.assertEqual(len(collection[0:2]), 2)
        self.assertEqual(len(collection[::-1]), 2)
        self.assertIn(operation, collection)
        collection.remove(operation)
        self.assertEqual(len(collection), 1)

    def test_borrowed_list_protocol(self):
        collection = self.new("Animation.BehaviorPropertyCollection")
        for method in ("append", "clear", "extend", "index", "insert", "pop", "remove", "reverse", "sort"):
            self.assertTrue(callable(getattr(collection, method)), method)
        self.assertEqual(len(collection), 0)
        self.assertEqual(collection[0:3], [])
        with self.assertRaises(IndexError):
            collection[0]


if __name__ == "__main__":
    unittest.main()
