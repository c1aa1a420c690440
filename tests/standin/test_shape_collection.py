"""What the shape collections do in the managed stand-in: shape types kept,
a group with a collection of its own, clones in all three forms and their
refusals, items reordered and removed as in a Python list, failed reorders
that change nothing, a shape's position kept in its store with the frame made
of it, and its identifiers and owners."""

import unittest

import ostrel.pagora as p
from slide_testing import empty_slide

ST = p.ShapeType
NB = p.NullableBool


class CollectionTest(unittest.TestCase):
    def test_shape_types_are_kept(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        self.assertEqual(shapes.add_auto_shape(ST.ELLIPSE, 0, 0, 1, 1).shape_type, ST.ELLIPSE)
        self.assertEqual(shapes.add_connector(ST.BENT_CONNECTOR3, 0, 0, 1, 1).shape_type, ST.BENT_CONNECTOR3)
        self.assertEqual(shapes.add_picture_frame(ST.ELLIPSE, 0, 0, 1, 1, None).shape_type, ST.ELLIPSE)
        self.assertIsInstance(shapes.add_video_frame(0, 0, 1, 1, "v.mp4").shape_type, ST)

    def test_a_group_has_its_own_collection(self):
        _, slide = empty_slide()
        group = slide.shapes.add_group_shape()
        inner = group.shapes.add_auto_shape(ST.RECTANGLE, 1, 2, 3, 4)
        nested = group.shapes.insert_group_shape(0)
        deepest = nested.shapes.add_connector(ST.LINE, 0, 0, 1, 1)
        self.assertIs(type(group.shapes), p.ShapeCollection)
        self.assertEqual(group.shapes.parent_group, group)
        self.assertIsNone(slide.shapes.parent_group)
        self.assertEqual(inner.parent_group, group)
        self.assertEqual(deepest.parent_group, nested)
        self.assertEqual(nested.parent_group, group)
        self.assertEqual(deepest.slide, slide)
        self.assertEqual(list(slide.shapes), [group])
        self.assertEqual(list(group.shapes), [nested, inner])

    def test_clones_in_all_three_forms(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        group = shapes.add_group_shape()
        member = group.shapes.add_auto_shape(ST.ELLIPSE, 5, 6, 7, 8)
        group.x, group.y, group.width, group.height = 1, 2, 3, 4
        cases = [
            (lambda: shapes.add_clone(group), -1, (1, 2, 3, 4)),
            (lambda: shapes.add_clone(group, 50, 60), -1, (50, 60, 3, 4)),
            (lambda: shapes.add_clone(group, 50, 60, 70, 80), -1, (50, 60, 70, 80)),
            (lambda: shapes.insert_clone(0, group), 0, (1, 2, 3, 4)),
            (lambda: shapes.insert_clone(1, group, 50, 60), 1, (50, 60, 3, 4)),
            (lambda: shapes.insert_clone(source_shape=group, index=0, x=50, y=60, width=70, height=80), 0,
             (50, 60, 70, 80)),
        ]
        for make, index, geometry in cases:
            with self.subTest(index=index, geometry=geometry):
                clone = make()
                self.assertIs(type(clone), p.GroupShape)
                self.assertNotEqual(clone, group)
                self.assertEqual(shapes[index], clone)
                self.assertEqual((clone.x, clone.y, clone.width, clone.height), geometry)
                self.assertNotEqual(clone.unique_id, group.unique_id)
                copied = clone.shapes[0]
                self.assertNotEqual(copied, member)
                self.assertEqual((type(copied), copied.shape_type), (p.AutoShape, ST.ELLIPSE))
                self.assertEqual(copied.parent_group, clone)
                self.assertEqual((copied.x, copied.y, copied.width, copied.height), geometry)
        self.assertEqual(list(group.shapes), [member])
        self.assertEqual((member.x, member.y, member.width, member.height), (1, 2, 3, 4))

    def test_clone_refusals(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shapes.add_clone(None)
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shapes.insert_clone(5, shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1))
        self.assertEqual(len(shapes), 1)

    def test_item_operations_follow_a_python_list(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        model = [shapes.add_auto_shape(ST.RECTANGLE, k, 0, 1, 1) for k in range(5)]
        self.assertEqual(list(shapes.to_array()), model)
        self.assertEqual(list(shapes.to_array(1, 3)), model[1:4])
        operations = [
            ("reorder one", lambda: shapes.reorder(0, model[3]), lambda: model.insert(0, model.pop(3))),
            ("reorder a list", lambda: shapes.reorder(1, [model[4], model[2]]),
             lambda: model.__setitem__(slice(None), [model[0], model[4], model[2], model[1], model[3]])),
            ("reorder an array", lambda: shapes.reorder(3, shapes.to_array(0, 2)),
             lambda: model.__setitem__(slice(None), model[2:] + model[:2])),
            ("remove_at", lambda: shapes.remove_at(1), lambda: model.pop(1)),
            ("remove", lambda: shapes.remove(model[0]), lambda: model.pop(0)),
        ]
        for name, act, expect in operations:
            with self.subTest(name):
                act()
                expect()
                self.assertEqual(list(shapes), model)
                self.assertEqual([shapes.index_of(s) for s in model], list(range(len(model))))
                self.assertEqual([s.z_order_position for s in model], list(range(len(model))))
        removed = model[0]
        shapes.remove(removed)
        self.assertEqual(shapes.index_of(removed), -1)
        self.assertIsNone(removed.slide)
        shapes.clear()
        self.assertEqual((len(shapes), list(shapes)), (0, []))

    def test_failed_reorders_change_nothing(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        model = [shapes.add_auto_shape(ST.RECTANGLE, k, 0, 1, 1) for k in range(3)]
        stranger = empty_slide()[1].shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        cases = [
            # (items, error): an item of another collection or named twice is refused by the collection, an
            # item that is no shape by the element conversion during the call
            ([model[0], stranger], RuntimeError), ([model[1], model[1]], RuntimeError), ([model[2], 5], TypeError),
        ]
        for bad, error in cases:
            with self.subTest(error=error.__name__, size=len(bad)):
                with self.assertRaises(error):
                    shapes.reorder(0, bad)
                self.assertEqual(list(shapes), model)


class ShapeBaseTest(unittest.TestCase):
    def test_position_lives_in_the_store_and_the_frame_is_made_of_it(self):
        _, slide = empty_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 300, 40)
        shape.rotation = 30
        frame = shape.frame
        self.assertIs(type(frame), p.ShapeFrame)
        self.assertEqual((frame.x, frame.y, frame.width, frame.height, frame.rotation), (10, 20, 300, 40, 30))
        self.assertEqual((frame.center_x, frame.center_y), (160, 40))
        self.assertEqual(frame.flip_h, NB.NOT_DEFINED)
        self.assertEqual(shape.raw_frame, frame)
        shape.frame = p.ShapeFrame(1, 2, 3, 4, NB.TRUE, NB.FALSE, 45)
        self.assertEqual((shape.x, shape.y, shape.width, shape.height, shape.rotation), (1, 2, 3, 4, 45))
        self.assertEqual((shape.frame.flip_h, shape.frame.flip_v), (NB.TRUE, NB.FALSE))
        shape.raw_frame = frame
        self.assertEqual(shape.frame, frame)
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shape.frame = None
        self.assertEqual(shape.frame.x, shape.x)

    def test_identifiers_owners_and_what_a_shape_has_only_sometimes(self):
        deck, slide = empty_slide()
        shapes = [slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1) for _ in range(3)]
        ids = [s.unique_id for s in shapes]
        self.assertEqual(len(set(ids)), 3)
        self.assertTrue(all(i > 0 for i in ids))
        self.assertEqual([s.unique_id for s in shapes], ids)
        shape = shapes[0]
        self.assertIsNone(shape.placeholder)
        self.assertIsNone(shape.get_base_placeholder())
        self.assertEqual((shape.slide, shape.presentation), (slide, deck))


if __name__ == "__main__":
    unittest.main()
