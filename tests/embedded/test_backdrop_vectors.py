"""The backdrop of a 3-D scene, which no member of the API returns: its three
float vectors written from a list, a sequence, an array wrapper or None,
kept as copies, and a vector whose items cannot all be read leaving the old
value in place."""

import unittest

from generic_support import ModuleTreeCase


class BackdropVectorsTest(ModuleTreeCase):
    def setUp(self):
        self.backdrop = self.new("Backdrop3DScene")

    def test_vectors_take_lists_sequences_and_arrays_and_keep_copies(self):
        b = self.backdrop
        self.assertEqual(type(b).__name__, "Backdrop3DScene")
        self.assertIsNone(b.anchor_point)
        b.normal_vector = [0.0, 0.0, 1.0]
        b.up_vector = (0, 1, 0.1)
        self.assertEqual(list(b.normal_vector), [0.0, 0.0, 1.0])
        self.assertEqual(list(b.up_vector), [0.0, 1.0, 0.10000000149011612])
        up = b.up_vector
        self.assertEqual(type(up).__name__, "_ArrayWrapper_FCB07591")
        b.anchor_point = up
        up[0] = 9.0  # neither the property it came from nor the one it was given to changes
        self.assertEqual(list(b.up_vector)[0], 0.0)
        self.assertEqual(list(b.anchor_point)[0], 0.0)
        self.assertIsNot(b.anchor_point, b.anchor_point)
        b.anchor_point = None
        self.assertIsNone(b.anchor_point)

    def test_a_vector_that_cannot_be_read_leaves_the_old_one(self):
        b = self.backdrop
        b.normal_vector = [1.0, 2.0, 3.0]
        with self.assertRaises(TypeError):
            b.normal_vector = [4.0, "x", 6.0]  # converted, then read during the call
        for value, name in (({1: 2}, "dict"), ((x for x in [1.0]), "generator")):
            with self.subTest(name):
                with self.assertRaises(TypeError) as caught:
                    b.normal_vector = value
                self.assertEqual(str(caught.exception), f"can't build Array value from '{name}'")
        self.assertEqual(list(b.normal_vector), [1.0, 2.0, 3.0])


if __name__ == "__main__":
    unittest.main()
