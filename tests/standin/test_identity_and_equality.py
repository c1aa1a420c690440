"""Identity, equality and assignability as the library has them: a shape has
one lock, read and set through shape_lock and its kind's own lock property
alike; StringStringPair is a value type compared by value; and the generic
enumerable of slides is assignable only from collections of slides, so a
shape collection handed to enumerate_frames is refused before any managed
call."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened, run_journaled

x = p.export


def shapes_of_every_kind(deck):
    """One shape of each kind that has a lock property of its own, with that property's name."""
    shapes = deck.slides[0].shapes
    shapes.clear()  # the title slide's placeholders
    image = deck.images.add_image(b"\x89PNG\r\n\x1a\n" + bytes(16))
    return [
        ("auto_shape_lock", shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10), p.AutoShapeLock),
        ("connector_lock", shapes.add_connector(p.ShapeType.BENT_CONNECTOR2, 0, 0, 10, 10), p.ConnectorLock),
        ("graphical_object_lock", shapes.add_table(0, 0, [10.0], [10.0]), p.GraphicalObjectLock),
        ("group_shape_lock", shapes.add_group_shape(), p.GroupShapeLock),
        ("picture_frame_lock", shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, image),
         p.PictureFrameLock),
    ]


class ShapeLockTest(unittest.TestCase):
    def test_a_shape_has_one_lock_whichever_property_reads_it(self):
        deck = p.Presentation()
        for name, shape, lock_class in shapes_of_every_kind(deck):
            with self.subTest(name):
                kind_lock = getattr(shape, name)
                self.assertIs(type(kind_lock), lock_class)
                self.assertEqual(shape.shape_lock, kind_lock)
                self.assertEqual(shape.as_i_shape.shape_lock, kind_lock)
                shape.shape_lock.aspect_ratio_locked = True
                self.assertTrue(getattr(shape, name).aspect_ratio_locked)
                getattr(shape, name).select_locked = True
                self.assertTrue(shape.as_i_shape.shape_lock.select_locked)
                self.assertFalse(kind_lock.no_locks)
        loaded = reopened(deck)
        for (name, _, lock_class), shape in zip(shapes_of_every_kind(p.Presentation()), loaded.slides[0].shapes):
            with self.subTest(reopened=name):
                lock = getattr(shape, name)
                self.assertIs(type(lock), lock_class)
                self.assertEqual(lock, shape.shape_lock)
                self.assertEqual((lock.aspect_ratio_locked, lock.select_locked), (True, True))

    def test_the_first_read_through_the_shape_interface_makes_the_kinds_lock(self):
        printed, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "shape = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)\n"
            "first = shape.as_i_shape.shape_lock\n"
            "print(type(first).__name__, first == shape.auto_shape_lock)\n")
        self.assertEqual(printed, ["AutoShapeLock True"])
        self.assertTrue(any(".get_ShapeLock " in line for line in calls))
        self.assertTrue(any(".get_AutoShapeLock " in line for line in calls))


class StringStringPairTest(unittest.TestCase):
    def test_pairs_compare_and_hash_by_value(self):
        def pair(key, value):
            made = p.StringStringPair()
            made.key, made.value = key, value
            return made

        cases = [
            ("same key and value", pair("Jpan", "Meiryo"), pair("Jpan", "Meiryo"), True),
            ("other value", pair("Jpan", "Meiryo"), pair("Jpan", "Yu Gothic"), False),
            ("other key", pair("Jpan", "Meiryo"), pair("Hang", "Meiryo"), False),
            ("case counts", pair("Jpan", "Meiryo"), pair("jpan", "Meiryo"), False),
            ("both empty", p.StringStringPair(), p.StringStringPair(), True),
            ("None and empty text", pair(None, None), pair("", ""), False),
        ]
        for what, first, second, equal in cases:
            with self.subTest(what):
                self.assertEqual(first == second, equal)
                self.assertEqual(first != second, not equal)
                if equal:
                    self.assertEqual(hash(first), hash(second))
        self.assertEqual(len({pair("a", "b"), pair("a", "b"), pair("a", "c")}), 2)

    def test_the_script_font_map_hands_out_values(self):
        major = p.Presentation().master_theme.font_scheme.major
        major.set_script_font("Jpan", "Meiryo")
        handed = major.get_script_font_map()[0]
        again = major.get_script_font_map()[0]
        self.assertEqual(handed, again)
        handed.value = "Changed"
        self.assertNotEqual(handed, again)
        self.assertEqual(major.get_script_font("Jpan"), "Meiryo")


class SlideEnumerableTest(unittest.TestCase):
    def test_only_collections_of_slides_are_enumerables_of_slides(self):
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.layout_slides[4])
        slide = deck.slides[0]
        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        generator = x.PresentationEnumerableFramesGenerator(deck, 30)
        for what, collection in (("a shape collection", slide.shapes),
                                 ("an empty shape collection", deck.slides[1].shapes),
                                 ("a layout's shapes", deck.layout_slides[0].shapes)):
            with self.subTest(what):
                with self.assertRaises(TypeError) as caught:
                    generator.enumerate_frames(collection)
                self.assertEqual(str(caught.exception), "can't build IEnumerable value from 'ostrel.pagora.ShapeCollection'")
        self.assertEqual(len(list(generator.enumerate_frames(deck.slides))), 2)

    def test_the_refusal_comes_before_any_managed_call(self):
        printed, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "deck = p.Presentation()\nshapes = deck.slides[0].shapes\n"
            "shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)\n"
            "generator = p.export.PresentationEnumerableFramesGenerator(deck, 30)\n"
            "try:\n    generator.enumerate_frames(shapes)\nexcept TypeError as error:\n    print(error)\n",
            prefixes=None)
        self.assertEqual(printed, ["can't build IEnumerable value from 'ostrel.pagora.ShapeCollection'"])
        self.assertFalse([line for line in calls if "EnumerateFrames" in line])
        self.assertTrue([line for line in calls if "btp_IsAssignable" in line])


if __name__ == "__main__":
    unittest.main()
