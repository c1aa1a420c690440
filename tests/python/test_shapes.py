"""Shapes against the managed stand-in: the shape collection's builders and
its sequence protocol beside a Python list, the shape base (position, frame,
identifiers, owners), the shape frame as a value, connectors, the overload
groups whose entries and TypeError lists matter, shared members running on
their owners' entries, the validity chains of the shape types, and loops that
must not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import MAKE_REPORT, NOT_INITIALIZED, binding_text, run_journaled

ST = p.ShapeType
NB = p.NullableBool


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines and the wrappers' journal lines."""
    return run_journaled("import io\nimport ostrel.pagora as p\n" + code, **env)


def error_text(call):
    """The TypeError or OverflowError text of a call (the list of texts of an overload group), None when it works."""
    try:
        call()
    except (TypeError, OverflowError) as error:
        return error.args[0]
    return None


def new_slide():
    deck = p.Presentation()
    deck.slides[0].shapes.clear()  # the title slide's placeholders
    return deck, deck.slides[0]


class BuilderTest(unittest.TestCase):
    """Every builder returns its concrete class at the geometry given, at the end or at its index."""

    def test_builders_make_their_class_at_their_place(self):
        deck, slide = new_slide()
        shapes = slide.shapes
        section_free = [
            # (builder call, expected class, expected index)
            (lambda: shapes.add_auto_shape(ST.ELLIPSE, 10, 20, 30, 40), p.AutoShape, -1),
            (lambda: shapes.add_auto_shape(ST.ELLIPSE, 10, 20, 30, 40, True), p.AutoShape, -1),
            (lambda: shapes.insert_auto_shape(0, ST.ELLIPSE, 10, 20, 30, 40), p.AutoShape, 0),
            (lambda: shapes.add_math_shape(10, 20, 30, 40), p.AutoShape, -1),
            (lambda: shapes.add_connector(ST.LINE, 10, 20, 30, 40), p.Connector, -1),
            (lambda: shapes.insert_connector(1, ST.LINE, 10, 20, 30, 40, False), p.Connector, 1),
            (lambda: shapes.add_picture_frame(ST.RECTANGLE, 10, 20, 30, 40, None), p.PictureFrame, -1),
            (lambda: shapes.insert_picture_frame(0, ST.RECTANGLE, 10, 20, 30, 40, None), p.PictureFrame, 0),
            (lambda: shapes.add_video_frame(10, 20, 30, 40, "/no/such/clip.mp4"), p.VideoFrame, -1),
            (lambda: shapes.insert_video_frame(2, 10, 20, 30, 40, "/no/such/clip.mp4"), p.VideoFrame, 2),
            (lambda: shapes.add_audio_frame_cd(10, 20, 30, 40), p.AudioFrame, -1),
            (lambda: shapes.insert_audio_frame_linked(0, 10, 20, 30, 40, "/no/such/sound.mp3"), p.AudioFrame, 0),
            (lambda: shapes.add_group_shape(None, 10, 20, 30, 40), p.GroupShape, -1),
            (lambda: shapes.add_table(10, 20, [15, 15], [20, 20]), p.Table, -1),
            (lambda: shapes.add_chart(p.charts.ChartType.PIE, 10, 20, 30, 40), p.charts.Chart, -1),
            (lambda: shapes.insert_chart(p.charts.ChartType.PIE, 10, 20, 30, 40, 1, True), p.charts.Chart, 1),
            (lambda: shapes.add_smart_art(10, 20, 30, 40, p.smartart.SmartArtLayoutType.BASIC_BLOCK_LIST),
             p.smartart.SmartArt, -1),
            (lambda: shapes.add_zoom_frame(10, 20, 30, 40, slide), p.ZoomFrame, -1),
            (lambda: shapes.insert_section_zoom_frame(0, 10, 20, 30, 40, None), p.SectionZoomFrame, 0),
            (lambda: shapes.add_summary_zoom_frame(10, 20, 30, 40), p.SummaryZoomFrame, -1),
        ]
        for make, cls, index in section_free:
            with self.subTest(cls.__name__, index=index):
                before = len(shapes)
                shape = make()
                self.assertIs(type(shape), cls)
                self.assertEqual(len(shapes), before + 1)
                self.assertEqual(shapes.index_of(shape), index % len(shapes))
                self.assertEqual(shapes[index], shape)
                self.assertIs(type(shapes[index]), cls)
                self.assertEqual((shape.x, shape.y, shape.width, shape.height), (10, 20, 30, 40))
                self.assertEqual(shape.slide, slide)
                self.assertIsNone(shape.parent_group)

    def test_shape_types_are_kept(self):
        _, slide = new_slide()
        shapes = slide.shapes
        self.assertEqual(shapes.add_auto_shape(ST.ELLIPSE, 0, 0, 1, 1).shape_type, ST.ELLIPSE)
        self.assertEqual(shapes.add_connector(ST.BENT_CONNECTOR3, 0, 0, 1, 1).shape_type, ST.BENT_CONNECTOR3)
        self.assertEqual(shapes.add_picture_frame(ST.ELLIPSE, 0, 0, 1, 1, None).shape_type, ST.ELLIPSE)
        self.assertIsInstance(shapes.add_video_frame(0, 0, 1, 1, "v.mp4").shape_type, ST)

    def test_a_group_has_its_own_collection(self):
        _, slide = new_slide()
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
        _, slide = new_slide()
        shapes = slide.shapes
        group = shapes.add_group_shape()
        group.x, group.y, group.width, group.height = 1, 2, 3, 4
        member = group.shapes.add_auto_shape(ST.ELLIPSE, 5, 6, 7, 8)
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
        self.assertEqual(list(group.shapes), [member])

    def test_clone_refusals(self):
        _, slide = new_slide()
        shapes = slide.shapes
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shapes.add_clone(None)
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shapes.insert_clone(5, shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1))
        self.assertEqual(len(shapes), 1)

    def test_item_operations_follow_a_python_list(self):
        _, slide = new_slide()
        shapes = slide.shapes
        model = [shapes.add_auto_shape(ST.RECTANGLE, k, 0, 1, 1) for k in range(5)]
        self.assertEqual(list(shapes.to_array()), model)
        self.assertIs(type(shapes.to_array()), p._wrpgen._generic._ArrayWrapper_E4915DEF)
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
        _, slide = new_slide()
        shapes = slide.shapes
        model = [shapes.add_auto_shape(ST.RECTANGLE, k, 0, 1, 1) for k in range(3)]
        stranger = new_slide()[1].shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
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


class SequenceTest(unittest.TestCase):
    """The shape collection as a Python sequence, beside the list of its shapes."""

    def setUp(self):
        _, slide = new_slide()
        self.shapes = slide.shapes
        self.model = [self.shapes.add_auto_shape(ST.RECTANGLE, k, 0, 1, 1) for k in range(4)]
        self.model.insert(2, self.shapes.insert_group_shape(2))

    def test_length_indexes_slices_iteration_and_containment(self):
        shapes, model = self.shapes, self.model
        self.assertEqual((len(shapes), shapes.length), (len(model), len(model)))
        for k in range(-len(model), len(model)):
            self.assertEqual(shapes[k], model[k])
        self.assertIs(type(shapes[2]), p.GroupShape)
        for key in (slice(None), slice(1, 4), slice(None, None, -1), slice(4, 0, -2), slice(3, 1), slice(5, None),
                    slice(-100, 100, 3)):
            with self.subTest(key=key):
                self.assertEqual(shapes[key], model[key])
        self.assertEqual(list(iter(shapes)), model)
        self.assertIn(model[1], shapes)
        self.assertTrue(shapes.contains(model[1]))
        self.assertEqual(shapes.count(model[1]), 1)
        self.assertEqual(shapes.copy(), model)
        self.assertEqual(shapes + [1], model + [1])
        self.assertEqual(shapes * 2, model * 2)

    def test_index_errors_and_refused_changes(self):
        shapes, n = self.shapes, len(self.model)
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            shapes[n]
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            shapes[-n - 1]
        with self.assertRaisesRegex(OverflowError, r"the index \(2147483648\) is out of the INT32 range"):
            shapes[2 ** 31]
        with self.assertRaisesRegex(TypeError, "list indices must be integers or slices, not str"):
            shapes["0"]
        with self.assertRaises(TypeError):
            shapes[0] = self.model[1]
        with self.assertRaises(TypeError):
            del shapes[0]
        self.assertEqual(list(shapes), self.model)


class ShapeBaseTest(unittest.TestCase):
    def test_position_lives_in_the_store_and_the_frame_is_made_of_it(self):
        _, slide = new_slide()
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
        shape.x = 0.1
        self.assertEqual(shape.x, 0.10000000149011612)
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            shape.frame = None
        self.assertEqual(shape.frame.x, shape.x)
        with self.assertRaisesRegex(TypeError, "can't build IShapeFrame value from 'int'"):
            shape.frame = 5

    def test_identifiers_owners_and_what_a_shape_has_only_sometimes(self):
        deck, slide = new_slide()
        shapes = [slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1) for _ in range(3)]
        ids = [s.unique_id for s in shapes]
        self.assertEqual(len(set(ids)), 3)
        self.assertTrue(all(i > 0 for i in ids))
        self.assertEqual([s.unique_id for s in shapes], ids)
        shape = shapes[0]
        self.assertIsNone(shape.placeholder)
        self.assertIsNone(shape.get_base_placeholder())
        self.assertEqual((shape.slide, shape.presentation), (slide, deck))
        self.assertEqual(shape.as_i_shape, shape)
        self.assertIs(type(shape.as_i_geometry_shape), p.AutoShape)
        self.assertIs(type(shape.as_i_hyperlink_container), p.AutoShape)
        self.assertIs(type(p.IShape._cast_to(shape).value.as_i_slide_component), p.AutoShape)

    def test_value_refusals(self):
        _, slide = new_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        cases = [
            (lambda: setattr(shape, "x", True), "numeric argument expected, got 'bool'"),
            (lambda: setattr(shape, "black_white_mode", 1), "can't build BlackWhiteMode value from 'int'"),
            (lambda: setattr(shape, "shape_type", 1), "can't build ShapeType value from 'int'"),
        ]
        for call, expected in cases:
            with self.subTest(expected):
                self.assertEqual(error_text(call), expected)
        texts = error_text(lambda: shape.get_image(1, 1, 1))
        self.assertEqual(len(texts), 2)
        self.assertEqual(texts[1], "can't build ShapeThumbnailBounds value from 'int'")
        with self.assertRaises(AttributeError):
            shape.unique_id = 5
        shape.name = None
        self.assertIsNone(shape.name)


class ShapeFrameTest(unittest.TestCase):
    def test_a_frame_is_a_value(self):
        frame = p.ShapeFrame(10, 20, 300, 200, NB.FALSE, NB.TRUE, 45)
        self.assertEqual((frame.x, frame.flip_v, frame.rotation), (10.0, NB.TRUE, 45.0))
        self.assertEqual(frame.rectangle, frame.rectangle)
        self.assertIsNot(frame.rectangle, frame.rectangle)
        for copy in (frame.clone(), frame.clone_t()):
            self.assertIs(type(copy), p.ShapeFrame)
            self.assertIsNot(copy, frame)
            self.assertEqual(copy, frame)
            self.assertEqual(hash(copy), hash(frame))
            self.assertTrue(frame.equals(copy))
        self.assertNotEqual(p.ShapeFrame(10, 20, 300, 200, NB.FALSE, NB.FALSE, 45), frame)
        self.assertFalse(frame.equals(None))
        keywords = p.ShapeFrame(x=10, y=20, width=300, height=200, flip_h=NB.FALSE, flip_v=NB.TRUE, rotation_angle=45)
        self.assertEqual(keywords, frame)

    def test_construction_refusals(self):
        cases = [
            ((1, 2, 3, 4, False, False, 0), {}, "can't build NullableBool value from 'bool'"),
            ((1, 2, 3, 4, 0, 0, 0), {}, "can't build NullableBool value from 'int'"),
            ((1, 2, 3, 4, NB.TRUE, NB.TRUE), {"rotation": 0}, None),
            ((), {}, None),
            ((1, 2, 3, 4, NB.TRUE, NB.TRUE), {}, None),
        ]
        for args, kwargs, expected in cases:
            with self.subTest(args=args, kwargs=kwargs):
                with self.assertRaises(TypeError) as caught:
                    p.ShapeFrame(*args, **kwargs)
                if expected:
                    self.assertEqual(str(caught.exception), expected)
        self.assertEqual(error_text(lambda: p.ShapeFrame(1, 2, 3, 4, NB.TRUE, NB.TRUE, 0).equals(5)),
                         "can't build ShapeFrame value from 'int'")


class ConnectorTest(unittest.TestCase):
    def test_ends_and_sites(self):
        _, slide = new_slide()
        shapes = slide.shapes
        start, end = shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1), shapes.add_group_shape()
        connector = shapes.add_connector(ST.BENT_CONNECTOR3, 0, 0, 5, 5)
        connector.start_shape_connected_to = start
        connector.end_shape_connected_to = end
        connector.start_shape_connection_site_index = 4294967295
        self.assertEqual((connector.start_shape_connected_to, connector.end_shape_connected_to), (start, end))
        self.assertIs(type(connector.end_shape_connected_to), p.GroupShape)
        self.assertEqual(connector.start_shape_connection_site_index, 4294967295)
        connector.reroute()
        connector.end_shape_connected_to = None
        self.assertIsNone(connector.end_shape_connected_to)
        for value, error in ((-1, OverflowError), (2 ** 32, OverflowError), (True, TypeError)):
            with self.subTest(value=value):
                with self.assertRaises(error):
                    connector.end_shape_connection_site_index = value
        self.assertEqual(error_text(lambda: setattr(connector, "start_shape_connected_to", 5)),
                         "can't build IShape value from 'int'")
        with self.assertRaises(TypeError):
            connector.reroute(1)


class EntryTest(unittest.TestCase):
    """Which entry an overload group or a shared member reaches, read in the journal."""

    def test_overloads_and_shared_members_reach_their_entries(self):
        code = (
            "d = p.Presentation()\nshapes = d.slides[0].shapes\n"
            "a = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)\n"
            "shapes.add_clone(a)\nshapes.add_clone(a, 5, 6)\nshapes.add_clone(a, 5, 6, 7, 8)\n"
            "shapes.add_video_frame(1, 2, 3, 4, None)\nshapes.add_video_frame(1, 2, 3, 4, video=None)\n"
            "shapes.insert_chart(p.charts.ChartType.PIE, 1, 2, 3, 4, 0)\n"
            "shapes.to_array()\nshapes.to_array(0, 1)\nshapes.add_group_shape()\n"
            "a.as_i_shape\na.hyperlink_click\np.IShape._cast_to(a).value.hyperlink_click\nshapes.as_i_collection\n"
            "a.get_image()\n")
        _, calls = scenario(code)
        expected = [
            "WrpCs_ShapeCol_7370CA72.call_002_AddClone self=<Ostrel.Pagora.ShapeCollection> "
            "source_shape=<Ostrel.Pagora.AutoShape>",
            "WrpCs_ShapeCol_7370CA72.call_001_AddClone self=<Ostrel.Pagora.ShapeCollection> "
            "source_shape=<Ostrel.Pagora.AutoShape> x=5 y=6",
            "WrpCs_ShapeCol_7370CA72.call_000_AddClone self=<Ostrel.Pagora.ShapeCollection> "
            "source_shape=<Ostrel.Pagora.AutoShape> x=5 y=6 width=7 height=8",
            "WrpCs_ShapeCol_7370CA72.call_000_AddVideoFrame self=<Ostrel.Pagora.ShapeCollection> "
            "x=1 y=2 width=3 height=4 fname=<null>",
            "WrpCs_ShapeCol_7370CA72.call_001_AddVideoFrame self=<Ostrel.Pagora.ShapeCollection> "
            "x=1 y=2 width=3 height=4 video=<null>",
            "WrpCs_ShapeCol_7370CA72.call_000_InsertChart self=<Ostrel.Pagora.ShapeCollection> "
            "type=PIE x=1 y=2 width=3 height=4 index=0",
            "WrpCs_ShapeCol_7370CA72.call_000_ToArray self=<Ostrel.Pagora.ShapeCollection>",
            "WrpCs_ShapeCol_7370CA72.call_001_ToArray self=<Ostrel.Pagora.ShapeCollection> start_index=0 count=1",
            "WrpCs_ShapeCol_7370CA72.call_000_AddGroupShape self=<Ostrel.Pagora.ShapeCollection>",
            "WrpCs_IGeometr_7639E79C.get_AsIShape self=<Ostrel.Pagora.AutoShape>",
            "WrpCs_Shape_AD806D64.get_HyperlinkClick self=<Ostrel.Pagora.AutoShape>",
            "WrpCs_IHyperli_0A61B97E.get_HyperlinkClick self=<Ostrel.Pagora.AutoShape>",
            "WrpCs_IShapeCo_6AED9CCC.get_AsICollection self=<Ostrel.Pagora.ShapeCollection>",
            "WrpCs_Shape_AD806D64.call_000_GetImage self=<Ostrel.Pagora.AutoShape>",
        ]
        found = [line for line in calls if line in expected]
        self.assertEqual(found, expected)

    def test_overload_failures_list_every_overload(self):
        _, slide = new_slide()
        shapes = slide.shapes
        shape = shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        interface = p.IShapeCollection._cast_to(shapes).value
        for collection in (shapes, interface):
            with self.subTest(type(collection).__name__):
                texts = error_text(lambda: collection.add_auto_shape(ST.RECTANGLE, 1, 2, 3, 4, 1))
                self.assertEqual(len(texts), 2)
                self.assertEqual(texts[1], "can't build bool from 'int'")
                self.assertEqual(len(error_text(lambda: collection.add_clone(shape, 1))), 3)
                self.assertEqual(len(error_text(lambda: collection.add_chart(1, 1, 2, 3, 4))), 2)
                self.assertEqual(error_text(lambda: collection.add_auto_shape(ST.RECTANGLE, True, 2, 3, 4)),
                                 ["numeric argument expected, got 'bool'", "numeric argument expected, got 'bool'"])
                self.assertEqual(error_text(lambda: collection.remove_at(2 ** 31)),
                                 "value '2147483648' is out of the INT32 range")
                self.assertEqual(error_text(lambda: collection.index_of(5)), "can't build IShape value from 'int'")
        self.assertIs(type(interface.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)), p.AutoShape)
        with self.assertRaisesRegex(TypeError, "type has no available constructor"):
            p.ShapeCollection()


class BindingFailureTest(unittest.TestCase):
    """One shape type of each validity chain, its binding or one it depends on refused."""

    CASES = [
        # (refused type:entry, code that makes an instance, first line expected, text in the second)
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IAutoSha_3349BE8D:get_AsIGeometryShape",
         "shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)",
         NOT_INITIALIZED, "WrpCs_IAutoSha_3349BE8D"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IHyperli_0A61B97E:get_HyperlinkManager",
         "p.IShape._cast_to(shapes.add_connector(p.ShapeType.LINE, 0, 0, 1, 1)).value",
         NOT_INITIALIZED, "WrpCs_IHyperli_0A61B97E"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IGroupSh_0B199722:get_Shapes", "shapes.add_group_shape()",
         "made GroupShape", None),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IOleObje_6562D1A6:get_AsIGraphicalObject",
         "shapes.add_ole_object_frame(0, 0, 1, 1, 'Package', 'x.bin')", "made OleObjectFrame", None),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IAudio_C52BE723:get_BinaryData", "shapes.add_audio_frame_cd(0, 0, 1, 1)",
         "made AudioFrame", None),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ShapeFra_9843A84E:ctor_000_ShapeFrame",
         "p.ShapeFrame(0, 0, 1, 1, p.NullableBool.TRUE, p.NullableBool.TRUE, 0)",
         binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ShapeFra_9843A84E", "ctor_000_ShapeFrame"), "None"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IShapeCo_6AED9CCC:get_ParentGroup", "d.slides[0].shapes",
         NOT_INITIALIZED, "WrpCs_IShapeCo_6AED9CCC"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_E4915DEF:*", "d.slides[0].shapes",
         NOT_INITIALIZED, "GetEnumerator"),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        code = ("d = p.Presentation()\n"
                "try:\n    shapes = d.slides[0].shapes\nexcept TypeError:\n    pass\n" + MAKE_REPORT)
        for refused, make, first, second in self.CASES:
            with self.subTest(refused):
                lines, _ = scenario(code.format(make=make), OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                self.assertEqual(lines[0], first)
                if second is not None:
                    self.assertIn(second, lines[1])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_building_reading_and_removing_shapes_does_not_leak(self):
        _, slide = new_slide()
        shapes = slide.shapes
        keeper = shapes.add_group_shape()
        frame = p.ShapeFrame(1, 2, 3, 4, NB.TRUE, NB.FALSE, 5)

        def cycle():
            shape = shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
            shape.frame = frame
            shape.frame.clone()
            shapes[-1], shapes[:], list(shapes.to_array())
            keeper.shapes.add_clone(shape)
            keeper.shapes.remove_at(0)
            shapes.reorder(0, [shape])
            shapes.remove(shape)
            try:
                shapes.add_clone(shape, 1)
            except TypeError:
                pass

        self.assertNoLeak(cycle, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
