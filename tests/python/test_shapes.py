"""Shapes through the module: every builder's class, the shape collection's
sequence protocol beside a Python list and its arrays, the shape base's
values at their managed widths, interface views and refusals, the shape
frame as a value, connectors, the overload groups whose entries and
TypeError lists matter, shared members running on their owners' entries,
the validity chains of the shape types, and loops that must not leak (what
the collections do is the stand-in's, in tests/standin/test_shape_collection.py)."""

import unittest

import ostrel.pagora as p
import ostrel.solenx as solenx
from leak_check import LeakCheckMixin
from ostrel_testing import MAKE_REPORT, NOT_INITIALIZED, binding_text, run_journaled
from slide_testing import empty_slide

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


class BuilderTest(unittest.TestCase):
    """Every builder returns its concrete class at the geometry given, at the end or at its index."""

    def test_builders_make_their_class_at_their_place(self):
        deck, slide = empty_slide()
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


class SequenceTest(unittest.TestCase):
    """The shape collection as a Python sequence, beside the list of its shapes."""

    def setUp(self):
        _, slide = empty_slide()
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

    def test_arrays_of_the_collection(self):
        self.assertIs(type(self.shapes.to_array()), p._wrpgen._generic._ArrayWrapper_E4915DEF)
        self.assertEqual(list(self.shapes.to_array()), self.model)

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
    def test_values_cross_at_their_managed_widths(self):
        _, slide = empty_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 300, 40)
        shape.x = 0.1
        self.assertEqual(shape.x, 0.10000000149011612)
        with self.assertRaisesRegex(TypeError, "can't build IShapeFrame value from 'int'"):
            shape.frame = 5
        self.assertEqual(shape.frame.x, shape.x)

    def test_interface_views_arrive_as_the_shape(self):
        _, slide = empty_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        self.assertEqual(shape.as_i_shape, shape)
        self.assertIs(type(shape.as_i_geometry_shape), p.AutoShape)
        self.assertIs(type(shape.as_i_hyperlink_container), p.AutoShape)
        self.assertIs(type(p.IShape._cast_to(shape).value.as_i_slide_component), p.AutoShape)

    def test_value_refusals(self):
        _, slide = empty_slide()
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
        self.assertEqual(frame.rectangle, solenx.RectangleF(10, 20, 300, 200))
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
        _, slide = empty_slide()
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
        _, slide = empty_slide()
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
        _, slide = empty_slide()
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
