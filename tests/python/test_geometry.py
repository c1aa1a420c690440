"""Geometry paths, shape elements, adjustment values and shape locks through
the real module and the managed stand-in: the builders' overload dispatch
with the journal of the entries called, segments appended or inserted and
read back from path_data, the refusal lists, the adjustment-value collection
against a Python list, the lock family's flags and views, a failed binding
per validity chain, and loops that must not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel.solenx import PointF
from ostrel_testing import NOT_INITIALIZED, binding_text, run_journaled

C = p.PathCommandType
PATH = "WrpCs_Geometry_CD2712C0"


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers."""
    return run_journaled("import ostrel.pagora as p\nfrom ostrel.solenx import PointF\n" + code, **env)


def segments(path):
    return [(segment.path_command, list(segment.segment_data)) for segment in path.path_data]


def new_auto_shape():
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_auto_shape(p.ShapeType.ROUND_CORNER_RECTANGLE, 10, 10, 100, 50)


class GeometryPathTest(unittest.TestCase):
    def test_builders_append_segments_and_the_index_overloads_insert(self):
        path = p.GeometryPath()
        path.move_to(PointF(0, 0))
        path.line_to(10, 0)
        path.cubic_bezier_to(1, 2, 3, 4, 5, 6)
        path.quadratic_bezier_to(PointF(7, 8), PointF(9, 10))
        path.arc_to(width=4, heigth=2, start_angle=0, sweep_angle=90)
        path.close_figure()
        path.line_to(PointF(5, 5), 1)
        path.move_to(x=-1, y=-2)
        self.assertEqual(segments(path), [
            (C.MOVE_TO, [0.0, 0.0]), (C.LINE_TO, [5.0, 5.0]), (C.LINE_TO, [10.0, 0.0]),
            (C.CUBIC_BEZIER_TO, [1.0, 2.0, 3.0, 4.0, 5.0, 6.0]), (C.QUAD_BEZIER_TO, [7.0, 8.0, 9.0, 10.0]),
            (C.ARC_TO, [4.0, 2.0, 0.0, 90.0]), (C.CLOSE, []), (C.MOVE_TO, [-1.0, -2.0])])
        self.assertTrue(all(type(segment) is p.PathSegment for segment in path.path_data))
        path.remove_at(1)
        self.assertEqual(segments(path)[:2], [(C.MOVE_TO, [0.0, 0.0]), (C.LINE_TO, [10.0, 0.0])])
        data = path.path_data[0].segment_data
        data[0] = 99.0  # a copy: the segment keeps its numbers
        self.assertEqual(list(path.path_data[0].segment_data), [0.0, 0.0])

    def test_an_index_beyond_the_segments_is_refused_by_the_path(self):
        path = p.GeometryPath()
        path.move_to(0, 0)
        for action in (lambda: path.line_to(1, 1, 5), lambda: path.remove_at(3)):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentOutOfRangeException\)"):
                action()
        self.assertEqual(segments(path), [(C.MOVE_TO, [0.0, 0.0])])

    def test_overloads_reach_their_entries(self):
        calls = [
            ("g.line_to(PointF(1.5, 2))", "call_000_LineTo point={X=1.5, Y=2}"),
            ("g.line_to(1.5, 2)", "call_001_LineTo x=1.5 y=2"),
            ("g.line_to(PointF(1, 2), 0)", "call_002_LineTo point={X=1, Y=2} index=0"),
            ("g.line_to(1, 2, 1)", "call_003_LineTo x=1 y=2 index=1"),
            ("g.line_to(y=2, x=1)", "call_001_LineTo x=1 y=2"),
            ("g.line_to(index=0, point=PointF(3, 4))", "call_002_LineTo point={X=3, Y=4} index=0"),
            ("g.cubic_bezier_to(1, 2, 3, 4, 5, 6)", "call_001_CubicBezierTo x1=1 y1=2 x2=3 y2=4 x3=5 y3=6"),
            ("g.cubic_bezier_to(1, 2, 3, 4, 5, 6, 0)", "call_003_CubicBezierTo x1=1 y1=2 x2=3 y2=4 x3=5 y3=6 index=0"),
            ("g.quadratic_bezier_to(PointF(1, 2), PointF(3, 4), 0)",
             "call_002_QuadraticBezierTo point1={X=1, Y=2} point2={X=3, Y=4} index=0"),
            ("g.move_to(PointF(0, 1))", "call_000_MoveTo point={X=0, Y=1}"),
            ("g.arc_to(1, 2, 3, 4)", "call_000_ArcTo width=1 heigth=2 start_angle=3 sweep_angle=4"),
        ]
        code = "g = p.GeometryPath()\n" + "".join(f"{call}\n" for call, _ in calls)
        _, journal = scenario(code)
        self.assertEqual([line for line in journal if line.startswith(PATH + ".call_")],
                         [f"{PATH}.{entry.split(' ', 1)[0]} self=<Ostrel.Pagora.GeometryPath> {entry.split(' ', 1)[1]}"
                          for _, entry in calls])

    def test_no_fitting_overload_lists_every_failure_in_order(self):
        path = p.GeometryPath()
        cases = [
            (lambda: path.move_to(True, False),
             ["function takes at most 1 argument (2 given)", "numeric argument expected, got 'bool'"]),
            (lambda: path.move_to(),
             ["function missing required argument 'point' (pos 1)", "function missing required argument 'x' (pos 1)"]),
            (lambda: path.line_to(PointF(1, 2), -1),
             ["function takes at most 1 argument (2 given)", "numeric argument expected, got 'ostrel.solenx.PointF'",
              "can't convert negative value to unsigned int", "numeric argument expected, got 'ostrel.solenx.PointF'"]),
        ]
        for action, texts in cases:
            with self.subTest(texts[0]):
                with self.assertRaises(TypeError) as caught:
                    action()
                self.assertEqual(caught.exception.args, (texts,))
        self.assertEqual(len(path.path_data), 0)

    def test_single_calls_and_properties_refuse_what_they_do_not_take(self):
        path = p.GeometryPath()
        cases = [
            (lambda: path.arc_to(width=1, height=2, start_angle=3, sweep_angle=4), "missing required argument 'heigth'"),
            (lambda: path.close_figure(1), "takes no arguments"),
            (lambda: p.GeometryPath(1), "takes no arguments|at most 0 arguments"),
            (lambda: path.cubic_bezier_to(1, 2, 3, 4, 5, 6, 7.5), "integer"),
            (lambda: setattr(path, "fill_mode", 1), "can't build PathFillModeType value from 'int'"),
            (lambda: setattr(path, "stroke", 1), "can't build bool from 'int'"),
        ]
        for action, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(TypeError, text):
                    action()
        path.fill_mode = p.PathFillModeType.DARKEN
        path.stroke = True
        self.assertEqual((path.fill_mode, path.stroke), (p.PathFillModeType.DARKEN, True))

    def test_flag_enumerations_iterate_their_single_bits_only(self):
        self.assertEqual(list(C), [C.MOVE_TO, C.LINE_TO, C.QUAD_BEZIER_TO])
        self.assertIs(C(3), C.ARC_TO)
        self.assertEqual(list(p.PathFillModeType), [p.PathFillModeType.NORMAL, p.PathFillModeType.LIGHTEN,
                                                    p.PathFillModeType.DARKEN])
        self.assertEqual(list(p.ShapeElementStrokeSource), [p.ShapeElementStrokeSource.SHAPE,
                                                            p.ShapeElementStrokeSource.OWN_STROKE])
        self.assertEqual(len(p.ShapeElementFillSource.__members__), 6)
        for kind in (p.IGeometryPath, p.PathSegment, p.IPathSegment, p.ShapeElement, p.IShapeElement):
            with self.subTest(kind.__name__):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    kind()


class AdjustValueTest(unittest.TestCase):
    def test_the_collection_against_a_python_list(self):
        _, shape = new_auto_shape()
        values = shape.adjustments
        self.assertIs(type(values), p.AdjustValueCollection)
        items = values.copy()
        self.assertEqual(len(values), len(items))
        self.assertEqual(values.length, 2)
        self.assertEqual([(v.name, v.type) for v in values],
                         [("adj1", p.ShapeAdjustmentType.CORNER_SIZE), ("adj2", p.ShapeAdjustmentType.ANGLE)])
        self.assertEqual(values[-1], items[-1])
        self.assertEqual(values[::-1], items[::-1])
        self.assertEqual(values[5:2], [])
        self.assertEqual(values[True], items[1])
        self.assertTrue(values.contains(items[0]) and items[0] in values)
        self.assertEqual(values.count(items[0]), 1)
        self.assertEqual(values + [1], items + [1])
        self.assertEqual(values * 2, items * 2)
        self.assertEqual(type(values.as_i_collection), p.AdjustValueCollection)
        cases = [(lambda: values[2], IndexError, "list index out of range"),
                 (lambda: values[-3], IndexError, "list index out of range"),
                 (lambda: values[2**31], OverflowError, f"the index ({2**31}) is out of the INT32 range"),
                 (lambda: values[1.5], TypeError, "list indices must be integers or slices, not float")]
        for read, error, text in cases:
            with self.subTest(text):
                with self.assertRaises(error) as caught:
                    read()
                self.assertEqual(str(caught.exception), text)
        with self.assertRaises(TypeError):
            values[0] = items[0]

    def test_raw_and_angle_values_are_one_value(self):
        _, shape = new_auto_shape()
        angle = shape.adjustments[1]
        self.assertEqual((angle.raw_value, angle.angle_value), (5400000, 90.0))
        angle.angle_value = 1 / 3
        self.assertEqual(angle.angle_value, 0.3333333432674408)  # narrowed to 32 bits
        self.assertEqual(angle.raw_value, 20000)
        angle.raw_value = 2**40
        self.assertEqual(shape.adjustments[1].raw_value, 2**40)
        for value, error in ((True, TypeError), (2**63, OverflowError), ("1", TypeError)):
            with self.subTest(value):
                with self.assertRaises(error):
                    angle.raw_value = value
        with self.assertRaises(AttributeError):
            angle.name = "x"


LOCK_FLAGS = {  # lock class: its flags in table order
    p.AutoShapeLock: ["grouping_locked", "select_locked", "rotate_locked", "aspect_ratio_locked", "position_locked",
                      "size_locked", "edit_points_locked", "adjust_handles_locked", "arrowheads_locked",
                      "shape_type_locked", "text_locked"],
    p.ConnectorLock: ["grouping_locked", "select_locked", "rotate_locked", "aspect_ratio_locked", "position_move",
                      "size_locked", "edit_points_locked", "adjust_handles_locked", "arrowheads_locked",
                      "shape_type_locked"],
    p.GraphicalObjectLock: ["grouping_locked", "drilldown_locked", "select_locked", "aspect_ratio_locked",
                            "position_locked", "size_locked"],
    p.GroupShapeLock: ["grouping_locked", "ungrouping_locked", "select_locked", "rotation_locked",
                       "aspect_ratio_locked", "position_locked", "size_locked"],
    p.PictureFrameLock: ["grouping_locked", "select_locked", "rotation_locked", "aspect_ratio_locked",
                         "position_locked", "size_locked", "edit_points_locked", "adjust_handles_locked",
                         "arrowheads_locked", "shape_type_locked", "crop_locked"],
}


class ShapeLockTest(unittest.TestCase):
    def test_each_kind_has_its_own_flags_in_order(self):
        every = {flag for flags in LOCK_FLAGS.values() for flag in flags}
        for kind, flags in LOCK_FLAGS.items():
            interface = getattr(p, "I" + kind.__name__)
            with self.subTest(kind.__name__):
                self.assertTrue(issubclass(kind, p.BaseShapeLock))
                for table in (kind, interface):
                    names = [name for name in vars(table) if name in every]
                    self.assertEqual(names, flags)
                self.assertEqual([name for name in vars(interface) if name in ("as_i_base_shape_lock", "no_locks")],
                                 ["as_i_base_shape_lock", "no_locks"])

    def test_flags_are_booleans_of_the_managed_lock(self):
        _, shape = new_auto_shape()
        lock = shape.auto_shape_lock
        self.assertIs(type(lock), p.AutoShapeLock)
        self.assertIsInstance(lock, p.BaseShapeLock)
        self.assertNotIsInstance(lock, p.IAutoShapeLock)
        self.assertTrue(lock.no_locks)
        lock.rotate_locked = True
        self.assertTrue(shape.auto_shape_lock.rotate_locked)  # a new wrapper reads the managed flag again
        self.assertFalse(shape.auto_shape_lock.no_locks)
        self.assertIs(type(lock.as_i_base_shape_lock), p.AutoShapeLock)
        for value, name in ((1, "int"), (None, "NoneType")):
            with self.subTest(name):
                with self.assertRaises(TypeError) as caught:
                    lock.text_locked = value
                self.assertEqual(str(caught.exception), f"can't build bool from '{name}'")
        for read_only in ("no_locks", "as_i_base_shape_lock"):
            with self.assertRaises(AttributeError):
                setattr(lock, read_only, True)
        with self.assertRaises(AttributeError):
            lock.position_move

    def test_a_table_has_a_graphical_object_lock(self):
        deck = p.Presentation()
        table = deck.slides[0].shapes.add_table(0, 0, [10], [10])
        self.assertIs(type(table.shape_lock), p.GraphicalObjectLock)
        self.assertIs(type(table.graphical_object_lock), p.GraphicalObjectLock)
        self.assertFalse(hasattr(table.shape_lock, "rotate_locked") or hasattr(table.shape_lock, "rotation_locked"))

    def test_a_failed_base_lock_refuses_every_lock_class(self):
        base = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_BaseShap_DBD9866F"
        code = ("deck = p.Presentation()\nshape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)\n"
                "try:\n    shape.auto_shape_lock\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{base}:get_NoLocks")
        self.assertEqual(lines, [NOT_INITIALIZED, binding_text(base, "get_NoLocks")])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_path_and_adjustment_loops_do_not_leak(self):
        _, shape = new_auto_shape()

        def round_trip():
            path = p.GeometryPath()
            path.move_to(PointF(0, 0))
            path.line_to(1, 1, 0)
            try:
                path.move_to(True, False)
            except TypeError:
                pass
            [list(segment.segment_data) for segment in path.path_data]
            shape.adjustments[0:2]
            shape.auto_shape_lock.size_locked = not shape.auto_shape_lock.size_locked

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
