"""Fill, line and colour formatting against the managed stand-in: the colour
model (every form of a colour reads what the last setter set), colour
operations and gradient stops with their collection protocols against
Python's lists, fill, gradient, pattern, picture-fill and line formats with
their effective views, the custom dash pattern, the format factory, the
enumerations of the subsystem, failed bindings and loops that must not leak."""

import enum
import json
import os
import tempfile
import unittest

import ostrel.solenx

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import NOT_INITIALIZED, binding_text, run_journaled

Color = ostrel.solenx.Color


def scenario(code, **env):
    return run_journaled("import ostrel.pagora as p, ostrel.solenx\n" + code, **env)


def new_fill():
    """A fill format of a portion format made free-standing (the format keeps it)."""
    owner = p.PortionFormat()
    return owner, owner.fill_format


class EnumerationTest(unittest.TestCase):
    # Name, base, member count, (first, value), (last, value), telling members.
    TABLE = [
        ("ColorType", enum.IntFlag, 7, ("NOT_DEFINED", -1), ("PRESET", 5), {"RGB": 0, "SCHEME": 3}),
        ("ColorStringFormat", enum.IntFlag, 1, ("VML", 0), ("VML", 0), {}),
        ("PresetColor", enum.IntFlag, 141, ("NOT_DEFINED", -1), ("YELLOW_GREEN", 139),
         {"ALICE_BLUE": 0, "BLACK": 7, "RED": 113, "WHITE": 136}),
        ("SchemeColor", enum.IntFlag, 18, ("NOT_DEFINED", -1), ("LIGHT2", 16), {"DARK1": 13, "ACCENT1": 4}),
        ("SystemColor", enum.IntFlag, 31, ("NOT_DEFINED", -1), ("MENU_BAR", 30), {"INFO_BK": 24, "HOT_LIGHT": 26}),
        ("ColorSchemeIndex", enum.IntFlag, 12, ("DARK1", 0), ("FOLLOWED_HYPERLINK", 11), {"ACCENT6": 9}),
        ("ColorTransformOperation", enum.IntFlag, 28, ("TINT", 0), ("INVERSE_GAMMA", 27), {"SET_ALPHA": 5}),
        ("FillType", enum.IntFlag, 7, ("NOT_DEFINED", -1), ("GROUP", 5), {"SOLID": 1}),
        ("GradientDirection", enum.IntFlag, 6, ("NOT_DEFINED", -1), ("FROM_CENTER", 4), {"FROM_CORNER1": 0}),
        ("GradientShape", enum.IntFlag, 5, ("NOT_DEFINED", -1), ("PATH", 3), {"RADIAL": 2}),
        ("GradientStyle", enum.IntEnum, 2, ("DEFAULT", 0), ("POWER_POINT_UI", 1), {}),
        ("PatternStyle", enum.IntFlag, 56, ("NOT_DEFINED", -1), ("DIAGONAL_CROSS", 54),
         {"UNKNOWN": 0, "PERCENT90": 12, "DARK_HORIZONTAL": 13}),
        ("PictureFillMode", enum.IntFlag, 2, ("TILE", 0), ("STRETCH", 1), {}),
        ("RectangleAlignment", enum.IntFlag, 10, ("NOT_DEFINED", -1), ("BOTTOM_RIGHT", 8), {"CENTER": 4}),
        ("TileFlip", enum.IntFlag, 5, ("NOT_DEFINED", -1), ("FLIP_BOTH", 3), {"FLIP_X": 1}),
        ("LineAlignment", enum.IntFlag, 3, ("NOT_DEFINED", -1), ("INSET", 1), {"CENTER": 0}),
        ("LineArrowheadLength", enum.IntFlag, 4, ("NOT_DEFINED", -1), ("LONG", 2), {"MEDIUM": 1}),
        ("LineArrowheadStyle", enum.IntFlag, 7, ("NOT_DEFINED", -1), ("OPEN", 5), {"DIAMOND": 3}),
        ("LineArrowheadWidth", enum.IntFlag, 4, ("NOT_DEFINED", -1), ("WIDE", 2), {"MEDIUM": 1}),
        ("LineCapStyle", enum.IntFlag, 4, ("NOT_DEFINED", -1), ("FLAT", 2), {"ROUND": 0}),
        ("LineDashStyle", enum.IntFlag, 13, ("NOT_DEFINED", -1), ("CUSTOM", 11), {"DASH": 2, "LARGE_DASH": 3}),
        ("LineJoinStyle", enum.IntFlag, 4, ("NOT_DEFINED", -1), ("MITER", 2), {"ROUND": 0}),
        ("LineStyle", enum.IntFlag, 6, ("NOT_DEFINED", -1), ("THICK_BETWEEN_THIN", 4), {"THIN_THIN": 1}),
    ]

    def test_members(self):
        for name, base, count, first, last, telling in self.TABLE:
            with self.subTest(name):
                enumeration = getattr(p, name)
                self.assertTrue(issubclass(enumeration, base))
                members = [(n, m.value) for n, m in enumeration.__members__.items()]
                self.assertEqual((len(members), members[0], members[-1]), (count, first, last))
                self.assertEqual({n: enumeration[n].value for n in telling}, telling)
                self.assertEqual([v for _, v in members], sorted(v for _, v in members))

    def test_particular_values(self):
        self.assertNotIn(25, [m.value for m in p.SystemColor])
        self.assertEqual(p.SystemColor(25), 25)
        self.assertNotEqual(p.SchemeColor.DARK1.value, p.ColorSchemeIndex.DARK1.value)
        self.assertIs(p.LineArrowheadStyle.TRIANGLE | p.LineArrowheadStyle.STEALTH, p.LineArrowheadStyle.DIAMOND)
        self.assertIs(p.GradientStyle(1), p.GradientStyle.POWER_POINT_UI)
        with self.assertRaises(ValueError):
            p.GradientStyle(2)
        self.assertEqual(p.ColorSchemeIndex.FOLLOWED_HYPERLINK.get_type() is not None, True)
        line = p.PortionFormat().line_format
        with self.assertRaisesRegex(TypeError, r"can't build LineJoinStyle value from 'LineCapStyle'"):
            line.join_style = p.LineCapStyle.ROUND
        with self.assertRaisesRegex(TypeError, r"can't build LineStyle value from 'int'"):
            line.style = 0


class ColorModelTest(unittest.TestCase):
    def test_each_form_reads_what_the_last_setter_set(self):
        color = p.PortionFormat().highlight_color
        self.assertIs(type(color), p.ColorFormat)
        self.assertIsInstance(color, p.PVIObject)
        self.assertIs(color.color_type, p.ColorType.NOT_DEFINED)
        color.color = Color.from_argb(255, 10, 20, 30)
        self.assertEqual((color.color_type, color.r, color.g, color.b), (p.ColorType.RGB, 10, 20, 30))
        color.r = 255
        self.assertEqual((color.r, color.color.argb), (255, Color.from_argb(255, 255, 20, 30).argb))
        color.preset_color = p.PresetColor.RED
        self.assertEqual((color.color_type, color.preset_color, color.color.argb, color.scheme_color),
                         (p.ColorType.PRESET, p.PresetColor.RED, Color.from_argb(255, 255, 0, 0).argb,
                          p.SchemeColor.NOT_DEFINED))
        self.assertEqual((color.hue, color.saturation, color.luminance), (0.0, 1.0, 0.5))
        color.scheme_color = p.SchemeColor.ACCENT1
        self.assertEqual((color.color_type, color.scheme_color, color.preset_color, color.color.argb),
                         (p.ColorType.SCHEME, p.SchemeColor.ACCENT1, p.PresetColor.NOT_DEFINED,
                          Color.from_argb(255, 0x44, 0x72, 0xC4).argb))
        color.system_color = p.SystemColor.WINDOW
        self.assertEqual((color.color_type, color.system_color, color.scheme_color),
                         (p.ColorType.SYSTEM, p.SystemColor.WINDOW, p.SchemeColor.NOT_DEFINED))
        color.float_g = 1
        self.assertEqual((color.color_type, color.g, color.float_g), (p.ColorType.RGB_PERCENTAGE, 255, 1.0))
        color.color = Color.from_argb(255, 255, 0, 0)
        color.hue = 120.0
        self.assertEqual((color.color_type, color.r, color.g, color.b), (p.ColorType.HSL, 0, 255, 0))
        color.luminance = 0.25
        self.assertEqual((color.r, color.g, color.b, color.hue), (0, 128, 0, 120.0))
        color.color = Color.from_argb(255, 0x12, 0xAB, 0xEF)
        self.assertEqual(color.to_string(p.ColorStringFormat.VML), "#12abef")

    def test_refusals_leave_the_colour(self):
        color = p.PortionFormat().highlight_color
        color.color = Color.from_argb(255, 1, 2, 3)
        for name, value, error, message in [
            ("r", 256, OverflowError, "value '256' is out of the UINT8 range"),
            ("r", 1.0, TypeError, "integer argument expected, got 'float'"),
            ("r", True, TypeError, "integer argument expected, got 'bool'"),
            ("r", -1, OverflowError, None),
            ("float_r", True, TypeError, "numeric argument expected, got 'bool'"),
            ("color_type", 0, TypeError, "can't build ColorType value from 'int'"),
            ("preset_color", 113, TypeError, "can't build PresetColor value from 'int'"),
            ("scheme_color", p.ColorSchemeIndex.DARK1, TypeError, "can't build SchemeColor value from 'ColorSchemeIndex'"),
        ]:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as caught:
                    setattr(color, name, value)
                if message:
                    self.assertEqual(str(caught.exception), message)
        self.assertEqual((color.r, color.g, color.b, color.color_type), (1, 2, 3, p.ColorType.RGB))
        with self.assertRaisesRegex(TypeError, r"can't build ColorStringFormat value from 'int'"):
            color.to_string(0)
        with self.assertRaisesRegex(TypeError, "cannot delete"):
            del color.r

    def test_copy_from(self):
        source, target = p.PortionFormat().highlight_color, p.PortionFormat().highlight_color
        source.preset_color = p.PresetColor.GOLD
        target.copy_from(source)
        self.assertEqual((target.color_type, target.preset_color), (p.ColorType.PRESET, p.PresetColor.GOLD))
        with self.assertRaisesRegex(RuntimeError, r"Proxy error\(System.ArgumentNullException\)"):
            target.copy_from(None)
        with self.assertRaisesRegex(TypeError, r"can't build IColorFormat value from 'str'"):
            target.copy_from("gold")

    def test_entries_get_the_values_at_their_widths(self):
        _, calls = scenario(
            "c = p.PortionFormat().highlight_color\n"
            "c.r = 255\nc.preset_color = p.PresetColor.RED\nc.color_type = p.ColorType.NOT_DEFINED\n"
            "c.copy_from(c)\nc.to_string(p.ColorStringFormat.VML)\n"
            "p.IColorFormat._cast_to(c).value.as_i_fill_param_source\nc.as_i_fill_param_source\n")
        setters = [line for line in calls if ".set_" in line or "call_" in line or "AsIFill" in line]
        self.assertEqual([line.split(" ")[0] for line in setters],
                         ["WrpCs_ColorFor_4C1AB4A7.set_R", "WrpCs_ColorFor_4C1AB4A7.set_PresetColor",
                          "WrpCs_ColorFor_4C1AB4A7.set_ColorType", "WrpCs_ColorFor_4C1AB4A7.call_000_CopyFrom",
                          "WrpCs_ColorFor_4C1AB4A7.call_000_ToString", "WrpCs_IColorFo_25426430.get_AsIFillParamSource",
                          "WrpCs_IColorFo_25426430.get_AsIFillParamSource"])
        self.assertIn("value=255", setters[0])
        self.assertIn("value=RED", setters[1])


class ColorOperationTest(unittest.TestCase):
    def test_constructor_tries_op_first_and_the_collection_the_parameter_first(self):
        self.assertEqual((p.ColorOperation(p.ColorTransformOperation.SET_ALPHA).parameter), 0.0)
        made = p.ColorOperation(op=p.ColorTransformOperation.TINT, parameter=0.1)
        self.assertEqual((made.operation_type, made.parameter), (p.ColorTransformOperation.TINT, 0.10000000149011612))
        with self.assertRaises(TypeError) as caught:
            p.ColorOperation(5)
        self.assertEqual(len(caught.exception.args[0]), 2)
        operations = p.PortionFormat().highlight_color.color_transform
        with self.assertRaises(TypeError) as caught:
            operations.add(5)
        self.assertEqual(caught.exception.args[0], ["can't build ColorTransformOperation value from 'int'"] * 2)

    def test_collection_against_a_python_list(self):
        operations = p.PortionFormat().highlight_color.color_transform
        self.assertIs(type(operations), p.ColorOperationCollection)
        T = p.ColorTransformOperation
        operations.add(T.SHADE, 0.5)
        operations.add(T.GRAYSCALE)
        operations.insert(0, T.TINT, 0.25)
        model = [(T.TINT, 0.25), (T.SHADE, 0.5), (T.GRAYSCALE, 0.0)]

        def seen():
            return [(item.operation_type, item.parameter) for item in operations]

        self.assertEqual(seen(), model)
        self.assertEqual((len(operations), operations.length), (3, 3))
        self.assertEqual(operations[-1].operation_type, T.GRAYSCALE)
        self.assertEqual([o.operation_type for o in operations[1:3]], [T.SHADE, T.GRAYSCALE])
        self.assertEqual([o.operation_type for o in operations[::-1]], [T.GRAYSCALE, T.SHADE, T.TINT])
        self.assertEqual(operations[5:9], [])
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            operations[-4]
        with self.assertRaisesRegex(TypeError, r"list indices must be integers or slices, not str"):
            operations["0"]
        operations[0] = p.ColorOperation(T.INVERSE)
        operations[1:3] = [p.ColorOperation(T.GAMMA), p.ColorOperation(T.COMPLEMENT)]
        self.assertEqual([o for o, _ in seen()], [T.INVERSE, T.GAMMA, T.COMPLEMENT])
        for bad, error, text in [
            (lambda: operations.__setitem__(slice(0, 2), [p.ColorOperation(T.TINT)]), ValueError,
             "attempt to assign sequence of size 1 to extended slice of size 2"),
            (lambda: operations.__setitem__(slice(0, 0), [p.ColorOperation(T.TINT)]), ValueError,
             "attempt to assign sequence of size 1 to extended slice of size 0"),
            (lambda: operations.__delitem__(0), ValueError, "elements removing not supported"),
            (lambda: operations.__delitem__(slice(0, 1)), ValueError, "elements removing not supported"),
            (lambda: operations.__setitem__(slice(0, 2), (x for x in ())), TypeError, "must assign iterable to extended slice"),
        ]:
            with self.subTest(text), self.assertRaisesRegex(error, text):
                bad()
        with self.assertRaisesRegex(TypeError, r"can't build IColorOperation value from 'int'"):
            operations[0:2] = [p.ColorOperation(T.SHADE), 7]
        self.assertEqual([o for o, _ in seen()], [T.SHADE, T.GAMMA, T.COMPLEMENT])  # the first was stored
        self.assertEqual(len(operations + [1]), 4)
        self.assertEqual(len(operations * 2), 6)
        copy = operations.clone_t()
        self.assertIs(type(copy), p.ColorOperationCollection)
        self.assertIs(type(operations.clone()), p.ColorOperationCollection)
        operations.clear()
        self.assertEqual((len(operations), len(copy)), (0, 3))
        interface = p.IColorOperationCollection._cast_to(copy).value
        self.assertFalse(hasattr(interface, "clone"))
        interface.remove_at(0)
        self.assertEqual(len(copy), 2)

    def test_a_whole_managed_collection_is_assigned_in_one_call(self):
        lines, calls = scenario(
            "T = p.ColorTransformOperation\n"
            "a = p.PortionFormat().highlight_color.color_transform\n"
            "b = p.PortionFormat().highlight_color.color_transform\n"
            "for op in (T.TINT, T.SHADE, T.GAMMA):\n    a.add(op)\n"
            "for op in (T.INVERSE, T.COMPLEMENT):\n    b.add(op)\n"
            "a[0:2] = b\n"
            "print([o.operation_type.name for o in a])\n")
        sized = [line for line in calls if "btp_MpSetItemsSizable" in line]
        self.assertEqual(len(sized), 1)  # offered whole first
        self.assertIn("start=0", sized[0])
        self.assertEqual(lines, [str(["INVERSE", "COMPLEMENT", "GAMMA"])])


class GradientTest(unittest.TestCase):
    def test_stops_and_their_overloads(self):
        _, fill = new_fill()
        fill.fill_type = p.FillType.GRADIENT
        gradient = fill.gradient_format
        self.assertIs(type(gradient), p.GradientFormat)
        stops = gradient.gradient_stops
        first = stops.add(0.0, Color.from_argb(255, 255, 0, 0))
        stops.add(1.0, p.PresetColor.BLUE)
        stops.add(position=0.5, scheme_color=p.SchemeColor.ACCENT2)
        stops.insert(0, 0.25, p.SchemeColor.TEXT1)
        self.assertIs(type(first), p.GradientStop)
        self.assertEqual([(round(s.position, 2), s.color.color_type) for s in stops],
                         [(0.25, p.ColorType.SCHEME), (0.0, p.ColorType.RGB), (1.0, p.ColorType.PRESET),
                          (0.5, p.ColorType.SCHEME)])
        self.assertEqual((len(stops), stops.length, len(stops.copy()), stops[-1].position), (4, 4, 4, 0.5))
        with self.assertRaises(TypeError) as caught:
            stops.add(True, p.PresetColor.RED)
        self.assertEqual(len(caught.exception.args[0]), 3)
        with self.assertRaises(TypeError):
            stops[0] = first
        with self.assertRaisesRegex(TypeError, r"list indices must be integers or slices, not float"):
            stops[0.5]
        stops.remove_at(0)
        self.assertEqual(len(stops), 3)

        gradient.gradient_shape = p.GradientShape.RADIAL
        gradient.linear_gradient_scaled = p.NullableBool.TRUE
        gradient.linear_gradient_angle = 45
        with self.assertRaisesRegex(TypeError, r"can't build GradientShape value from 'int'"):
            gradient.gradient_shape = 2
        effective = fill.get_effective().gradient_format
        self.assertIs(type(effective), p.IGradientFormatEffectiveData)
        self.assertEqual((effective.gradient_shape, effective.linear_gradient_scaled, effective.linear_gradient_angle),
                         (p.GradientShape.RADIAL, True, 45.0))
        effective_stops = effective.gradient_stops
        self.assertIs(type(effective_stops), p.GradientStopCollectionEffectiveData)
        self.assertEqual([s.color.argb for s in effective_stops],
                         [Color.from_argb(255, 255, 0, 0).argb, Color.from_argb(255, 0, 0, 255).argb,
                          Color.from_argb(255, 0xED, 0x7D, 0x31).argb])
        for missing in ("add", "insert", "remove_at", "clear"):
            self.assertFalse(hasattr(effective_stops, missing))


class FillAndLineTest(unittest.TestCase):
    def test_fill_format_and_its_effective_view(self):
        _, fill = new_fill()
        self.assertIs(type(fill), p.FillFormat)
        fill.fill_type = p.FillType.SOLID
        fill.solid_fill_color.scheme_color = p.SchemeColor.ACCENT6
        fill.rotate_with_shape = p.NullableBool.TRUE
        with self.assertRaisesRegex(TypeError, r"can't build FillType value from 'int'"):
            fill.fill_type = 1
        with self.assertRaisesRegex(TypeError, r"can't build NullableBool value from 'bool'"):
            fill.rotate_with_shape = True
        effective = fill.get_effective()
        self.assertEqual((effective.fill_type, effective.rotate_with_shape, effective.solid_fill_scheme_color,
                          effective.solid_fill_color.argb),
                         (p.FillType.SOLID, True, p.SchemeColor.ACCENT6, Color.from_argb(255, 0x70, 0xAD, 0x47).argb))
        self.assertIs(type(fill.as_i_fill_param_source), p.FillFormat)
        self.assertIs(type(fill.pattern_format), p.PatternFormat)
        self.assertIs(type(fill.picture_fill_format), p.PictureFillFormat)
        for cls in (p.FillFormat, p.IFillParamSource, p.GradientStop, p.LineFormat, p.Picture):
            with self.subTest(cls.__name__), self.assertRaisesRegex(TypeError, "type has no available constructor"):
                cls()

    def test_line_format_values_dash_pattern_and_equals(self):
        line = p.PortionFormat().line_format
        self.assertIs(type(line), p.LineFormat)
        line.width = 0.1
        line.miter_limit = 0.1
        self.assertEqual((line.width, line.miter_limit), (0.1, 0.10000000149011612))
        self.assertIsNone(line.custom_dash_pattern)
        line.custom_dash_pattern = [3.0, 1.5]
        pattern = line.custom_dash_pattern
        self.assertEqual(type(pattern).__name__, "_ArrayWrapper_FCB07591")
        self.assertEqual(list(pattern), [3.0, 1.5])
        self.assertIs(line.dash_style, p.LineDashStyle.CUSTOM)
        pattern[0] = 9.0  # a copy: the format keeps its own
        self.assertEqual(list(line.custom_dash_pattern), [3.0, 1.5])
        line.custom_dash_pattern = (1.0, 2.0, 0.5)
        self.assertEqual(list(line.custom_dash_pattern), [1.0, 2.0, 0.5])
        with self.assertRaisesRegex(TypeError, r"can't build Array value from 'int'"):
            line.custom_dash_pattern = 5
        line.fill_format.fill_type = p.FillType.SOLID
        self.assertIs(type(line.fill_format), p.LineFillFormat)
        other = p.PortionFormat().line_format
        self.assertFalse(line.equals(other))
        other.width, other.miter_limit, other.custom_dash_pattern = 0.1, 0.1, [1.0, 2.0, 0.5]
        other.fill_format.fill_type = p.FillType.SOLID
        self.assertTrue(line.equals(line_format=other))
        with self.assertRaises(TypeError):
            line.equals(lf=other)
        effective = line.get_effective()
        self.assertEqual(list(effective.custom_dash_pattern), [1.0, 2.0, 0.5])
        self.assertIs(type(effective.fill_format), p.ILineFillFormatEffectiveData)
        with self.assertRaises(TypeError):
            effective.equals(line_format=effective)
        self.assertFalse(hasattr(effective, "is_format_not_defined"))
        line.custom_dash_pattern = None
        self.assertIsNone(line.custom_dash_pattern)

    def test_the_dash_pattern_is_read_during_the_call_and_saved_with_the_document(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deck.pptx")
            lines, _ = scenario(
                "d = p.Presentation()\n"
                "s = d.slides[0].shapes.add_auto_shape(p.ShapeType.LINE, 0, 0, 9, 9)\n"
                "values = [4.0, 2.0]\n"
                "s.line_format.custom_dash_pattern = values\n"
                "values.append(8.0)\n"
                "print(list(s.line_format.custom_dash_pattern))\n"
                f"d.save({path!r}, p.export.SaveFormat.PPTX)\n"
                f"r = p.Presentation({path!r})\n"
                "print(list(r.slides[0].shapes[-1].line_format.custom_dash_pattern))\n")
            self.assertEqual(lines, ["[4.0, 2.0]", "[4.0, 2.0]"])
            with open(path, encoding="utf-8") as saved:
                self.assertEqual(json.load(saved)["format"], "ostrel.pagora stand-in presentation")

    def test_pattern_and_picture_fill(self):
        _, fill = new_fill()
        pattern = fill.pattern_format
        pattern.pattern_style = p.PatternStyle.DIAGONAL_CROSS
        pattern.fore_color.preset_color = p.PresetColor.BLACK
        with self.assertRaises(TypeError) as caught:
            pattern.get_tile(Color.from_argb(255, 0, 0, 0), Color.from_argb(255, 0, 0, 0), Color.from_argb(255, 0, 0, 0))
        self.assertEqual(len(caught.exception.args[0]), 2)
        effective = fill.get_effective().pattern_format
        self.assertEqual((effective.pattern_style, effective.fore_color.argb),
                         (p.PatternStyle.DIAGONAL_CROSS, Color.from_argb(255, 0, 0, 0).argb))
        picture = fill.picture_fill_format
        picture.tile_alignment = p.RectangleAlignment.NOT_DEFINED
        picture.tile_flip = p.TileFlip.FLIP_BOTH
        picture.dpi = 96
        self.assertEqual((picture.tile_alignment, picture.tile_flip, picture.dpi),
                         (p.RectangleAlignment.NOT_DEFINED, p.TileFlip.FLIP_BOTH, 96))
        with self.assertRaisesRegex(TypeError, r"can't build RectangleAlignment value from 'int'"):
            picture.tile_alignment = 4
        with self.assertRaises(TypeError) as caught:
            picture.compress_image(1, 150.0)
        self.assertEqual(caught.exception.args[0], ["can't build bool from 'int'"] * 2)
        self.assertIs(type(picture.picture), p.Picture)
        self.assertNotIsInstance(picture.picture, p.PVIObject)
        with self.assertRaisesRegex(TypeError, r"can't build String from 'int'"):
            picture.picture.link_path_long = 5
        self.assertIs(type(fill.get_effective().picture_fill_format.picture), p.IPictureEffectiveData)

    def test_compress_image_overloads_reach_their_entries(self):
        _, calls = scenario(
            "f = p.PortionFormat().fill_format.picture_fill_format\n"
            "f.compress_image(True, p.export.PicturesCompression.DPI150)\n"
            "f.compress_image(True, 150)\n"
            "f.compress_image(delete_cropped_areas_of_image=False, resolution=p.export.PicturesCompression.DOCUMENT_RESOLUTION)\n"
            "f.tile_alignment = p.RectangleAlignment.NOT_DEFINED\n")
        compress = [line for line in calls if "CompressImage" in line or "TileAlignment" in line]
        self.assertEqual([line.split(" ")[0].split(".")[1] for line in compress],
                         ["call_000_CompressImage", "call_001_CompressImage", "call_000_CompressImage", "set_TileAlignment"])
        self.assertIn("resolution=150", compress[1])
        self.assertIn("value=NOT_DEFINED", compress[3])


class FormatFactoryTest(unittest.TestCase):
    def test_instance_is_kept_and_each_format_is_new(self):
        first, second = p.FormatFactory.instance, p.FormatFactory().instance
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        self.assertNotEqual(first, p.FormatFactory())
        made = [first.create_portion_format(), first.create_portion_format()]
        self.assertEqual([type(m) for m in made], [p.PortionFormat, p.PortionFormat])
        self.assertNotEqual(made[0], made[1])
        self.assertIs(type(first.create_paragraph_format()), p.ParagraphFormat)
        self.assertIs(type(first.create_text_frame_format()), p.TextFrameFormat)
        interface = p.IFormatFactory._cast_to(first).value
        self.assertIs(type(interface.create_text_frame_format()), p.TextFrameFormat)
        with self.assertRaises(TypeError):
            p.FormatFactory(1)
        with self.assertRaises(TypeError):
            first.create_portion_format(1)


class ValidityTest(unittest.TestCase):
    def test_validity_chains(self):
        cases = [
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IColorFo_25426430", "get_AsIFillParamSource",
             "p.PortionFormat().highlight_color"),
            ("Ostrel.WrpGen.Generic.SiApiEnumerable_B365804E", "GetEnumerator",
             "p.PortionFormat().highlight_color.color_transform"),
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_PVIObjec_40CEE1FE", "btp_TypeOf", "p.PortionFormat().fill_format"),
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IPagoraP_BB656C55", "get_AsISlideComponent",
             "p.PortionFormat().fill_format.picture_fill_format.picture"),
        ]
        for wrapper, entry, make in cases:
            with self.subTest(wrapper):
                code = ("fmt = None\ntry:\n    " + make +
                        "\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n")
                lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:{entry}")
                text = binding_text(wrapper, entry)
                self.assertEqual(lines[-2:], [NOT_INITIALIZED, text])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_colours_collections_and_arrays_do_not_leak(self):
        owner, fill = new_fill()
        line = owner.line_format
        operations = owner.highlight_color.color_transform
        stops = fill.gradient_format.gradient_stops

        def round_trip():
            fill.solid_fill_color.preset_color = p.PresetColor.RED
            fill.solid_fill_color.color
            line.custom_dash_pattern = [1.0, 2.0]
            list(line.custom_dash_pattern)
            operations.add(p.ColorTransformOperation.TINT, 0.5)
            operations[0:1] = [p.ColorOperation(p.ColorTransformOperation.SHADE)]
            operations.clear()
            stops.add(0.5, p.PresetColor.BLUE)
            stops[0:1]
            stops.clear()
            fill.get_effective().solid_fill_color

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
