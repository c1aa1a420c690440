"""What the stand-in does for the members of shapes that had no behaviour:
pictures and SVG at the shape's size, placeholders added, removed and
followed to their base, visual bounds, shapes from the template or not,
rerouted connectors, shape elements from the geometry, legacy diagrams
converted, a slide reset to its layout, and the slide size scaling the shapes.
Each group: the journal shows the call, the result is the object named, the
effect reads back after a save and reopen."""

import io
import json
import math
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from ostrel_testing import reached, reopened, run_journaled, saved_bytes

ST = p.ShapeType
PT = p.PlaceholderType


def blank_slide(deck):
    return deck.slides.add_empty_slide(deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK))


def svg(write):
    stream = io.BytesIO()
    write(stream)
    return stream.getvalue().decode()


class JournalTest(unittest.TestCase):
    def test_the_calls_reach_their_entry_points(self):
        code = (
            "import io\nimport ostrel.pagora as p\n"
            "deck = p.Presentation()\n"
            "shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 20, 10, False)\n"
            "shape.get_image()\n"
            "shape.write_as_svg(io.BytesIO())\n"
            "shape.add_placeholder(deck.slides[0].shapes[0].placeholder)\n"
            "shape.get_base_placeholder()\n"
            "shape.remove_placeholder()\n"
            "shape.get_visual_bounds()\n"
            "shape.create_shape_elements()\n"
            "deck.slides[0].shapes.add_connector(p.ShapeType.BENT_CONNECTOR3, 0, 0, 5, 5).reroute()\n"
            "deck.slides[0].reset()\n"
            "deck.slide_size.set_size(p.SlideSizeType.A4_PAPER, p.SlideSizeScaleType.ENSURE_FIT)\n"
        )
        _, calls = run_journaled(code)
        expected = [
            ("call_001_AddAutoShape", "Ostrel.Pagora.ShapeCollection"),
            ("call_000_GetImage", "Ostrel.Pagora.AutoShape"),
            ("call_000_WriteAsSvg", "Ostrel.Pagora.AutoShape"),
            ("call_000_AddPlaceholder", "Ostrel.Pagora.AutoShape"),
            ("call_000_GetBasePlaceholder", "Ostrel.Pagora.AutoShape"),
            ("call_000_RemovePlaceholder", "Ostrel.Pagora.AutoShape"),
            ("call_000_GetVisualBounds", "Ostrel.Pagora.AutoShape"),
            ("call_000_CreateShapeElements", "Ostrel.Pagora.AutoShape"),
            ("call_000_Reroute", "Ostrel.Pagora.Connector"),
            ("call_000_Reset", "Ostrel.Pagora.Slide"),
            ("call_000_SetSize", "Ostrel.Pagora.SlideSize"),
        ]
        for entry, receiver in expected:
            with self.subTest(entry):
                self.assertTrue(reached(calls, entry, receiver), calls)


class PictureTest(unittest.TestCase):
    def test_pictures_and_svg_of_the_shapes_size(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(ST.RECTANGLE, 5, 5, 200, 100)
        Bounds = p.ShapeThumbnailBounds
        cases = [
            ("plain", shape.get_image(), (200, 100)),
            ("the shape, scaled", shape.get_image(Bounds.SHAPE, 2.0, 0.5), (400, 50)),
            ("its appearance", shape.get_image(Bounds.APPEARANCE, 1.0, 1.0), (200, 100)),
            ("the slide", shape.get_image(Bounds.SLIDE, 0.5, 0.5), (360, 270)),
        ]
        for what, image, size in cases:
            with self.subTest(what):
                self.assertIsInstance(image, p.IImage)
                self.assertEqual((image.width, image.height), size)
        picture = svg(shape.write_as_svg)
        self.assertEqual(picture, svg(deck.slides[0].write_as_svg).replace("720", "200").replace("540", "100"))
        self.assertEqual(svg(lambda s: shape.write_as_svg(s, p.export.SVGOptions())), picture)

    def test_a_shape_without_size_is_refused(self):
        shape = p.Presentation().slides[0].shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 0, 10)
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            shape.get_image()


class PlaceholderTest(unittest.TestCase):
    def test_a_shape_made_a_placeholder_and_back(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        model = slide.layout_slide.shapes[1]
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 10, 10)
        self.assertIsNone(shape.get_base_placeholder())
        held = shape.add_placeholder(model.placeholder)
        self.assertEqual((type(held), shape.placeholder), (p.Placeholder, held))
        self.assertNotEqual(held, model.placeholder)
        self.assertEqual((held.type, held.index), (PT.SUBTITLE, model.placeholder.index))
        self.assertEqual(shape.get_base_placeholder(), model)
        loaded = reopened(deck).slides[0].shapes[-1]
        self.assertEqual((loaded.placeholder.type, loaded.get_base_placeholder()),
                         (PT.SUBTITLE, loaded.slide.layout_slide.shapes[1]))
        shape.remove_placeholder()
        self.assertEqual((shape.placeholder, shape.get_base_placeholder()), (None, None))
        self.assertIsNone(reopened(deck).slides[0].shapes[-1].placeholder)
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            shape.add_placeholder(None)

    def test_reset_gives_placeholders_their_layouts_frame_and_format_again(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        title, subtitle = slide.shapes
        model = slide.layout_slide.shapes[0]
        title.x, title.width, title.rotation = 1.0, 2.0, 30.0
        title.fill_format.fill_type = p.FillType.SOLID
        other = slide.shapes.add_auto_shape(ST.RECTANGLE, 7, 8, 9, 10)
        slide.reset()
        self.assertEqual((title.x, title.y, title.width, title.height, title.rotation),
                         (model.x, model.y, model.width, model.height, 0.0))
        self.assertNotEqual(title.fill_format.fill_type, p.FillType.SOLID)
        self.assertEqual((other.x, other.y, other.width, other.height), (7.0, 8.0, 9.0, 10.0))
        self.assertEqual(reopened(deck).slides[0].shapes[0].x, model.x)


class VisualBoundsTest(unittest.TestCase):
    def test_the_box_around_the_turned_frame(self):
        slide = p.Presentation().slides[0]
        cases = [
            (0.0, (10, 20, 100, 50)),
            (90.0, (35, -5, 50, 100)),
            (180.0, (10, 20, 100, 50)),
            (45.0, (60 - 75 / math.sqrt(2), 45 - 75 / math.sqrt(2), 150 / math.sqrt(2), 150 / math.sqrt(2))),
        ]
        for rotation, box in cases:
            with self.subTest(rotation=rotation):
                shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 100, 50)
                shape.rotation = rotation
                bounds = shape.get_visual_bounds()
                for found, expected in zip((bounds.x, bounds.y, bounds.width, bounds.height), box):
                    self.assertAlmostEqual(found, expected, places=3)


class TemplateTest(unittest.TestCase):
    def test_create_from_template_gives_the_shape_the_themes_styles(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        auto = (1, 2, 0, p.FontCollectionIndex.MINOR)
        connector = (0, 1, 0, p.FontCollectionIndex.MINOR)
        none = (0, 0, 0, p.FontCollectionIndex.NONE)
        cases = [
            ("auto shape", lambda: shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1), auto),
            ("auto shape, template", lambda: shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1, True), auto),
            ("auto shape, no template", lambda: shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1, False), none),
            ("inserted", lambda: shapes.insert_auto_shape(0, ST.RECTANGLE, 0, 0, 1, 1), auto),
            ("inserted, no template", lambda: shapes.insert_auto_shape(0, ST.RECTANGLE, 0, 0, 1, 1, False), none),
            ("connector", lambda: shapes.add_connector(ST.BENT_CONNECTOR2, 0, 0, 1, 1), connector),
            ("connector, no template", lambda: shapes.add_connector(ST.BENT_CONNECTOR2, 0, 0, 1, 1, False), none),
            ("inserted connector", lambda: shapes.insert_connector(0, ST.BENT_CONNECTOR2, 0, 0, 1, 1, True), connector),
            ("inserted, no template", lambda: shapes.insert_connector(0, ST.BENT_CONNECTOR2, 0, 0, 1, 1, False), none),
        ]
        for what, make, expected in cases:
            with self.subTest(what):
                style = make().shape_style
                self.assertEqual((style.fill_style_index, style.line_style_index, style.effect_style_index,
                                  style.font_collection_index), expected)
        loaded = reopened(deck).slides[0].shapes
        self.assertEqual([s.shape_style.line_style_index for s in loaded], [s.shape_style.line_style_index for s in shapes])


class RerouteTest(unittest.TestCase):
    def test_each_end_takes_the_site_nearest_the_other_shape(self):
        cases = [
            ("side by side", (0, 0), (300, 0), (3, 1), (100, 25, 200, 0)),
            ("one below the other", (0, 0), (0, 300), (2, 0), (50, 50, 0, 250)),
            ("the end to the left", (300, 0), (0, 0), (1, 3), (100, 25, 200, 0)),
        ]
        for what, start_at, end_at, sites, box in cases:
            with self.subTest(what):
                deck = p.Presentation()
                shapes = blank_slide(deck).shapes
                start = shapes.add_auto_shape(ST.RECTANGLE, *start_at, 100, 50)
                end = shapes.add_auto_shape(ST.RECTANGLE, *end_at, 100, 50)
                connector = shapes.add_connector(ST.BENT_CONNECTOR3, 0, 0, 1, 1)
                connector.start_shape_connected_to = start
                connector.end_shape_connected_to = end
                self.assertIsNone(connector.reroute())
                self.assertEqual((connector.start_shape_connection_site_index, connector.end_shape_connection_site_index),
                                 sites)
                self.assertEqual((connector.x, connector.y, connector.width, connector.height), box)
                self.assertEqual(connector.frame.flip_h, p.NullableBool.TRUE if start_at[0] > end_at[0] else p.NullableBool.FALSE)
                loaded = reopened(deck).slides[1].shapes[2]
                self.assertEqual((loaded.start_shape_connection_site_index, loaded.x, loaded.width),
                                 (sites[0], box[0], box[2]))
        self.assertEqual(start.connection_site_count, 4)

    def test_a_connector_connected_to_nothing_stays(self):
        connector = p.Presentation().slides[0].shapes.add_connector(ST.BENT_CONNECTOR3, 5, 6, 7, 8)
        connector.reroute()
        self.assertEqual((connector.x, connector.y, connector.width, connector.height), (5, 6, 7, 8))


class ShapeElementTest(unittest.TestCase):
    def test_one_element_per_path_with_its_points_and_kinds(self):
        shape = p.Presentation().slides[0].shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 100, 50)
        (outline,) = shape.create_shape_elements()
        self.assertIs(type(outline), p.ShapeElement)
        self.assertEqual(outline.parent_shape, shape)
        self.assertEqual([(pt.x, pt.y) for pt in outline.path_points], [(10, 20), (110, 20), (110, 70), (10, 70)])
        self.assertEqual(bytes(outline.path_types), bytes([0, 1, 1, 0x81]))
        self.assertEqual((outline.fill_source, outline.stroke_source),
                         (p.ShapeElementFillSource.SHAPE, p.ShapeElementStrokeSource.SHAPE))

        path = p.GeometryPath()
        path.move_to(0, 0)
        path.cubic_bezier_to(1, 1, 2, 2, 3, 0)
        path.quadratic_bezier_to(4, 4, 5, 0)
        path.fill_mode = p.PathFillModeType.DARKEN
        path.stroke = False
        second = p.GeometryPath()
        second.move_to(0, 0)
        second.line_to(1, 1)
        second.close_figure()
        shape.set_geometry_paths([path, second])
        curve, closed = shape.create_shape_elements()
        self.assertEqual([(pt.x, pt.y) for pt in curve.path_points],
                         [(10, 20), (11, 21), (12, 22), (13, 20), (14, 24), (14, 24), (15, 20)])
        self.assertEqual(bytes(curve.path_types), bytes([0, 3, 3, 3, 3, 3, 3]))
        self.assertEqual((curve.fill_source, curve.stroke_source),
                         (p.ShapeElementFillSource.DARKEN, p.ShapeElementStrokeSource.NO_STROKE))
        self.assertEqual(bytes(closed.path_types), bytes([0, 0x81]))


class LegacyDiagramTest(unittest.TestCase):
    def deck_with_legacy_diagram(self):
        """A saved deck whose shape named "Legacy" is a legacy diagram, reopened:
        only documents of older formats hold them."""
        deck = p.Presentation()
        shapes = blank_slide(deck).shapes
        shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 5, 5)
        shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 30, 40).name = "Legacy"
        shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 5, 5)
        document = json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX))

        def retype(node):
            if isinstance(node, dict):
                if node.get("type") == "AutoShape" and '"Legacy"' in json.dumps(node.get("properties")):
                    node["type"] = "LegacyDiagram"
                for value in node.values():
                    retype(value)
            elif isinstance(node, list):
                for value in node:
                    retype(value)
        retype(document)
        return p.Presentation(io.BytesIO(json.dumps(document).encode()))

    def test_a_conversion_takes_the_diagrams_place(self):
        cases = [
            ("to SmartArt", lambda d: d.convert_to_smart_art(), p.smartart.SmartArt),
            ("to a group shape", lambda d: d.convert_to_group_shape(), p.GroupShape),
        ]
        for what, convert, kind in cases:
            with self.subTest(what):
                deck = self.deck_with_legacy_diagram()
                shapes = deck.slides[1].shapes
                diagram = shapes[1]
                self.assertIs(type(diagram), p.LegacyDiagram)
                made = convert(diagram)
                self.assertIs(type(made), kind)
                self.assertEqual((len(shapes), shapes[1], shapes.index_of(diagram)), (3, made, -1))
                self.assertEqual((made.name, made.x, made.y, made.width, made.height), ("Legacy", 10, 20, 30, 40))
                self.assertIs(type(reopened(deck).slides[1].shapes[1]), kind)


class SlideSizeScaleTest(unittest.TestCase):
    def test_the_scale_type_scales_the_shapes(self):
        cases = [
            (p.SlideSizeScaleType.DO_NOT_SCALE, (100, 50, 200, 100)),
            (p.SlideSizeScaleType.ENSURE_FIT, (460, 50, 200, 100)),
            (p.SlideSizeScaleType.MAXIMIZE, (200, -170, 400, 200)),
        ]
        for scale, expected in cases:
            with self.subTest(scale):
                deck = p.Presentation()
                shape = deck.slides[0].shapes.add_auto_shape(ST.RECTANGLE, 100, 50, 200, 100)
                layout_title = deck.layout_slides[0].shapes[0]
                before = (layout_title.x, layout_title.width)
                deck.slide_size.set_size(1440.0, 540.0, scale)
                self.assertEqual((shape.x, shape.y, shape.width, shape.height), expected)
                factor = expected[2] / 200
                self.assertAlmostEqual(layout_title.width, before[1] * factor, places=3)
                loaded = reopened(deck).slides[0].shapes[-1]
                self.assertEqual((loaded.x, loaded.y, loaded.width, loaded.height), expected)

    def test_a_preset_scales_too(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 720, 540)
        deck.slide_size.set_size(p.SlideSizeType.ON_SCREEN_16X9, p.SlideSizeScaleType.ENSURE_FIT)
        self.assertEqual((shape.x, shape.y, shape.width, shape.height), (90, 0, 540, 405))


if __name__ == "__main__":
    unittest.main()
