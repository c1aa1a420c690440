"""Every document the API lets a user build saves and reopens: shapes nested
in groups and SmartArt nodes nested far deeper than the document writer's
nesting of objects, every kind of value the API accepts as an Object value
(a chart cell's value), each read back as it was set, before and after the
document is saved and opened again, the 3-D rotations of a camera and a
light rig, a SmartArt tree with its layout and colours, a math
formula with its justification, and every kind of list: those that own
their items once, and those that hold what a caller hands them as it is,
which may hold one object twice or one that another list holds."""

import datetime
import decimal
import json
import unittest
import uuid

import ostrel.pagora as p
from ostrel_testing import reopened, run_journaled, saved_bytes
from slide_testing import named_nodes, new_diagram, new_table

SaveFormat = p.export.SaveFormat
sa = p.smartart
mt = p.mathtext
a = p.animation
c = p.charts


def nested_groups(deck, depth):
    """Groups nested `depth` deep on the first slide, an auto shape named "core" at the bottom."""
    shapes = deck.slides[0].shapes
    for _ in range(depth):
        shapes = shapes.add_group_shape().shapes
    shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).name = "core"


def innermost_group_chain(deck):
    """The groups from the slide down, and the shape at the bottom."""
    groups, shape = [], deck.slides[0].shapes[-1]
    while isinstance(shape, p.GroupShape):
        groups.append(shape)
        shape = shape.shapes[0]
    return groups, shape


def nested_nodes(deck, depth):
    """A SmartArt diagram whose first node has children `depth` levels deep, the deepest one's text "leaf"."""
    diagram = deck.slides[0].shapes.add_smart_art(0, 0, 400, 300, sa.SmartArtLayoutType.BASIC_BLOCK_LIST)
    node = diagram.nodes[0]
    for _ in range(depth):
        node = node.child_nodes.add_node()
    node.text_frame.text = "leaf"


def deepest_node(deck):
    diagram = next(s for s in deck.slides[0].shapes if isinstance(s, sa.SmartArt))
    node, levels = diagram.nodes[0], 0
    while len(node.child_nodes):
        node, levels = node.child_nodes[0], levels + 1
    return node, levels


class DeepDocumentTest(unittest.TestCase):
    def test_deeply_nested_groups_save_and_reopen(self):
        for depth in (10, 40, 300):
            with self.subTest(depth=depth):
                deck = p.Presentation()
                nested_groups(deck, depth)
                loaded = reopened(deck)
                groups, core = innermost_group_chain(loaded)
                self.assertEqual((len(groups), type(core), core.name, core.x, core.height),
                                 (depth, p.AutoShape, "core", 1.0, 4.0))
                # Owners come back: the shape's group and slide, every group's parent.
                self.assertEqual((core.parent_group, core.slide, groups[0].slide), (groups[-1], loaded.slides[0],
                                                                                   loaded.slides[0]))
                self.assertEqual([g.parent_group for g in groups[1:]], groups[:-1])
                # Saved again, the document is the same.
                self.assertEqual(saved_bytes(reopened(loaded), SaveFormat.PPTX), saved_bytes(loaded, SaveFormat.PPTX))

    def test_deep_smart_art_trees_save_and_reopen(self):
        for depth in (13, 60):
            with self.subTest(depth=depth):
                deck = p.Presentation()
                nested_nodes(deck, depth)
                node, levels = deepest_node(reopened(deck))
                self.assertEqual((levels, node.text_frame.text, node.level), (depth, "leaf", depth + 1))

    def test_the_document_stays_shallow_and_the_save_is_journalled(self):
        printed, calls = run_journaled(
            "import io, json\nimport ostrel.pagora as p\n"
            "deck = p.Presentation()\nshapes = deck.slides[0].shapes\n"
            "for _ in range(100):\n    shapes = shapes.add_group_shape().shapes\n"
            "stream = io.BytesIO()\ndeck.save(stream, p.export.SaveFormat.PPTX)\n"
            "def depth(node):\n"
            "    if isinstance(node, dict): return 1 + max(map(depth, node.values()), default=0)\n"
            "    if isinstance(node, list): return 1 + max(map(depth, node), default=0)\n"
            "    return 0\n"
            "print(depth(json.loads(stream.getvalue())))\n")
        self.assertLess(int(printed[0]), 64)
        self.assertEqual(sum(".call_001_Save " in line for line in calls), 1)


def cell(deck):
    """Cell B2 of the first chart's workbook."""
    chart = next(s for s in deck.slides[0].shapes if isinstance(s, p.charts.Chart))
    return chart.chart_data.chart_data_workbook.get_cell(0, "B2")


AWARE = datetime.datetime(2024, 5, 6, 7, 8, 9, 123456, tzinfo=datetime.timezone(datetime.timedelta(hours=2)))
UTC = datetime.datetime(2024, 5, 6, 7, 8, 9, tzinfo=datetime.timezone.utc)

# Every kind of Object value the module hands over, with what reads back (None: the value itself).
VALUES = [
    ("int", 42, None),
    ("a big int", 2 ** 40, None),
    ("an unsigned big int", 2 ** 63 + 1, None),
    ("float", 2.5, None),
    ("str", "text é\u0416", None),
    ("bool", True, None),
    ("None", None, None),
    ("Decimal", decimal.Decimal("1.50"), None),
    ("a negative Decimal", decimal.Decimal("-79228162514264337593543950335"), None),
    ("a small Decimal", decimal.Decimal("0.0000000001"), None),
    ("an aware datetime", AWARE, None),
    ("a UTC datetime", UTC, None),
    ("a naive datetime", datetime.datetime(2024, 5, 6, 7, 8, 9), None),
    ("a date", datetime.date(2024, 5, 6), datetime.datetime(2024, 5, 6)),
    ("a timedelta", datetime.timedelta(days=1, microseconds=7), None),
    ("a uuid", uuid.UUID(int=12345), None),
    ("bytes", b"\x00\x01\xff", bytearray(b"\x00\x01\xff")),
    ("a list", [1, "two", [3.0, decimal.Decimal("4.5")]], None),
]


def cell_of(chart, name="B2"):
    return chart.chart_data.chart_data_workbook.get_cell(0, name)


def charts_of(deck):
    """The charts on the deck's slides, in order."""
    return [shape for slide in deck.slides for shape in slide.shapes if isinstance(shape, p.charts.Chart)]


def deep_chain(deck, depth=20):
    """The elements of blocks nested `depth` deep in a formula on the first slide, outermost first, made when there are
    none: the writer nests the outer ones in their slide's node and writes the node of the first one deeper after the
    charts of the later slides, which refer to it before it."""
    math = next((s for s in deck.slides[0].shapes if s.name == "deep"), None)
    if math is None:
        block = mt.MathBlock(mt.MathematicalText("deep"))
        for _ in range(depth):
            block = mt.MathBlock(block)
        math = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50)
        math.name = "deep"
        math.text_frame.paragraphs[0].portions[0].math_paragraph.add(block)
    chain = [math.text_frame.paragraphs[0].portions[0].math_paragraph[0]]
    while isinstance(chain[-1], mt.MathBlock):
        chain.append(chain[-1][0])
    return chain


# Each object of the deck a chart cell's value may name: (what, the value given to the cell of `chart`, what the cell of
# `chart`, the source or its clone, reads in `deck`, as set or opened again).
OBJECT_VALUES = [
    ("the slide list", lambda deck, chart: deck.slides, lambda deck, chart: deck.slides),
    ("the shapes of the chart's slide", lambda deck, chart: chart.slide.shapes, lambda deck, chart: deck.slides[1].shapes),
    ("the shapes of the first slide", lambda deck, chart: deck.slides[0].shapes, lambda deck, chart: deck.slides[0].shapes),
    ("the workbook's worksheets", lambda deck, chart: chart.chart_data.chart_data_workbook.worksheets,
     lambda deck, chart: chart.chart_data.chart_data_workbook.worksheets),
    ("the cell itself", lambda deck, chart: cell_of(chart), lambda deck, chart: cell_of(chart)),
    ("another cell", lambda deck, chart: cell_of(chart, "C3"), lambda deck, chart: cell_of(chart, "C3")),
    ("the elements of a formula down to deeper than the writer nests", lambda deck, chart: deep_chain(deck),
     lambda deck, chart: deep_chain(deck)),
    ("a list of them", lambda deck, chart: [deck.slides, [cell_of(chart), deck.slides[0].shapes]],
     lambda deck, chart: [deck.slides, [cell_of(chart), deck.slides[0].shapes]]),
]


class ValueKindTest(unittest.TestCase):
    def test_every_value_kind_survives_a_save(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200)
        for what, value, expected in VALUES:
            with self.subTest(what):
                expected = value if expected is None else expected
                cell(deck).value = value
                before = cell(deck).value
                after = cell(reopened(deck)).value
                self.assertEqual((before, type(before)), (expected, type(expected)))
                self.assertEqual((after, type(after)), (expected, type(expected)))
                if isinstance(expected, datetime.datetime):
                    self.assertEqual(after.utcoffset(), expected.utcoffset())
                if isinstance(expected, decimal.Decimal):
                    self.assertEqual(str(after), str(expected))

    def test_a_value_naming_an_object_of_the_deck_reads_back_as_that_object_set_and_cloned(self):
        # A cell on the second slide given an object the deck holds: the list the cell lies in, its own worksheets, the
        # cell itself among them. Cloned onto the first slide, the copy names what lies under it as its own (its cell,
        # its worksheets) and the rest as the source did, so that the first slide's shapes become the list it lies in.
        for what, value, reads in OBJECT_VALUES:
            for cloned in (False, True):
                with self.subTest(what, cloned=cloned):
                    deck = p.Presentation()
                    deck.slides.add_empty_slide(deck.layout_slides[0])
                    source = deck.slides[1].shapes.add_chart(p.charts.ChartType.PIE, 0, 0, 90, 90)
                    cell_of(source).value = value(deck, source)
                    if cloned:
                        deck.slides[0].shapes.add_clone(source)
                    for each in (deck, reopened(deck)):
                        self.assertEqual([cell_of(chart).value for chart in charts_of(each)],
                                         [reads(each, chart) for chart in charts_of(each)])
                        self.assertEqual(len(charts_of(each)), 2 if cloned else 1)

    def test_the_new_tags_are_written_as_values(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200)
        cell(deck).value = [decimal.Decimal("1.50"), AWARE]
        text = saved_bytes(deck, SaveFormat.PPTX).decode()
        self.assertIn('{"array":[{"decimal":"1.50"},{"datetimeoffset":"2024-05-06T07:08:09.1234560+02:00"}]}', text)
        json.loads(text)


class ThreeDRotationTest(unittest.TestCase):
    def test_rotations_survive_a_save_and_load(self):
        deck, table = new_table(widths=(40, 60), heights=(15, 25))
        table.three_d_format.camera.set_rotation(10, 20, 30)
        table.three_d_format.light_rig.set_rotation(1.5, 2.5, 3.5)
        loaded = reopened(deck)
        solid = [s for s in loaded.slides[0].shapes if type(s) is p.Table][0].three_d_format
        self.assertEqual(list(solid.camera.get_rotation()), [10.0, 20.0, 30.0])
        self.assertEqual(list(solid.light_rig.get_rotation()), [1.5, 2.5, 3.5])


class DiagramAndFormulaTest(unittest.TestCase):
    def test_the_tree_survives_a_document(self):
        deck, diagram = new_diagram(sa.SmartArtLayoutType.HIERARCHY)
        diagram.name = "tree"
        nodes = named_nodes(diagram, ["root"])
        nodes[0].child_nodes.add_node().text_frame.text = "leaf"
        diagram.color_style = sa.SmartArtColorType.DARK_2_OUTLINE
        again = next(s for s in reopened(deck).slides[0].shapes if s.name == "tree")
        self.assertIs(type(again), sa.SmartArt)
        self.assertEqual((again.layout, again.color_style),
                         (sa.SmartArtLayoutType.HIERARCHY, sa.SmartArtColorType.DARK_2_OUTLINE))
        self.assertEqual([(n.text_frame.text, n.level) for n in again.all_nodes], [("root", 1), ("leaf", 2)])

    def test_a_math_shape_formula_comes_back_from_the_document(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_math_shape(10, 20, 300, 60)
        paragraph = shape.text_frame.paragraphs[0].portions[0].math_paragraph
        x = mt.MathematicalText("x")
        paragraph.add(x.set_superscript("2").join("+").join(x.divide("2")))
        paragraph.add(mt.MathBlock(mt.MathMatrix(1, 2)))
        paragraph.justification = mt.MathJustification.LEFT_JUSTIFIED
        before = paragraph.to_latex()
        self.assertEqual(before, r"x^{2}+\frac{x}{2}\\\begin{matrix}&\end{matrix}")
        back = reopened(deck).slides[0].shapes[-1].text_frame.paragraphs[0].portions[0].math_paragraph
        self.assertEqual((back.to_latex(), back.justification), (before, mt.MathJustification.LEFT_JUSTIFIED))
        self.assertEqual([type(e).__name__ for e in back[0]], ["MathSuperscriptElement", "MathematicalText", "MathFraction"])


def places(items):
    """Each item's place as the index of the first item that is the same object: [0, 0] for one object twice."""
    items = list(items)
    return [next(k for k, other in enumerate(items) if other == item) for item in items]


def effect_of(deck):
    """A new effect on a new rectangle of the deck's first slide."""
    slide = deck.slides[0]
    shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 50)
    return slide.timeline.main_sequence.add_effect(shape, a.EffectType.FADE, a.EffectSubtype.NONE,
                                                  a.EffectTriggerType.ON_CLICK)


def effects(deck):
    return list(deck.slides[0].timeline.main_sequence)


def math_paragraph(deck, new=False):
    """The math paragraph of the first slide's math shape (a new shape when `new`)."""
    shapes = deck.slides[0].shapes
    shape = shapes.add_math_shape(10, 20, 300, 60) if new else shapes[-1]
    return shape.text_frame.paragraphs[0].portions[0].math_paragraph


def behaviour_twice(deck):
    effect, behaviour = effect_of(deck), a.BehaviorFactory().create_color_effect()
    effect.behaviors.add(behaviour)
    effect.behaviors.add(behaviour)


def behaviour_in_two_effects(deck):
    behaviour = a.BehaviorFactory().create_rotation_effect()
    behaviour.by = 90
    for effect in (effect_of(deck), effect_of(deck)):
        effect.behaviors.add(behaviour)


def property_twice(deck):
    setter = a.BehaviorFactory().create_set_effect()
    setter.properties.add("style.visibility")
    setter.properties.add("style.visibility")
    effect_of(deck).behaviors.add(setter)


def element_twice(deck):
    x = mt.MathematicalText("x")
    block = mt.MathBlock(x)
    block.add(x)
    math_paragraph(deck, new=True).add(block)


def block_twice(deck):
    block = mt.MathBlock(mt.MathematicalText("y").divide("2"))
    paragraph = math_paragraph(deck, new=True)
    paragraph.add(block)
    paragraph.add(block)


def element_in_two_blocks(deck):
    x = mt.MathematicalText("x")
    paragraph = math_paragraph(deck, new=True)
    paragraph.add(mt.MathBlock(x))
    paragraph.add(mt.MathBlock(x).join("+"))


def argument_twice(deck):
    x = mt.MathematicalText("x")
    delimiter = mt.MathDelimiter(x)
    delimiter.arguments.add(x)
    math_paragraph(deck, new=True).add(mt.MathBlock(delimiter))


def cell_twice(deck):
    chart = deck.slides[0].shapes.add_chart(c.ChartType.CLUSTERED_COLUMN, 1, 2, 300, 200)
    cells = chart.chart_data.chart_data_workbook.get_cell_collection("=Sheet1!$B$1", False)
    cells.add(cells[0])
    chart.chart_data.series[0].name.as_cells = cells


def series_name_cells(deck):
    chart = next(shape for shape in deck.slides[0].shapes if isinstance(shape, c.Chart))
    return chart.chart_data.series[0].name.as_cells


def label_twice(deck):
    labels = deck.sensitivity_labels
    labels.add(labels.add("label", uuid.UUID(int=7), True, p.SensitivityLabelAssignmentType.STANDARD))


def owned_lists(deck):
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    slide = deck.slides.add_empty_slide(layout)
    group = slide.shapes.add_group_shape()
    for k in range(2):
        group.shapes.add_auto_shape(p.ShapeType.RECTANGLE, k, k, 10, 10).text_frame.text = f"in group {k}"
    table = slide.shapes.add_table(10, 20, [40, 60], [15, 25])
    table.rows[1][1].text_frame.text = "cell"
    frame = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 10, 10).text_frame
    frame.text = "first"
    frame.paragraphs.add(p.Paragraph())
    frame.paragraphs[1].text = "second"


def owned_lists_read(deck):
    slide = deck.slides[1]
    group, table, text = slide.shapes[0], slide.shapes[1], slide.shapes[2]
    return ([s.text_frame.text for s in group.shapes], [[c.text_frame.text for c in row] for row in table.rows],
            [[c.text_frame.text for c in column] for column in table.columns], [q.text for q in text.text_frame.paragraphs],
            [layout.name for layout in deck.layout_slides], slide.layout_slide.name)


# Each row: (list, build(deck), read(deck)): what a user reads back of the list, the same objects in the same places.
LISTS = [
    ("a behaviour twice in an effect", behaviour_twice,
     lambda d: [(type(b).__name__, places(e.behaviors)) for e in effects(d) for b in e.behaviors]),
    ("a behaviour in two effects", behaviour_in_two_effects,
     lambda d: ([b.by for e in effects(d) for b in e.behaviors], places(b for e in effects(d) for b in e.behaviors))),
    ("a property twice among a behaviour's properties", property_twice,
     lambda d: [([q.value for q in b.properties], places(b.properties)) for b in effects(d)[0].behaviors]),
    ("a math element twice in a block", element_twice,
     lambda d: (math_paragraph(d).to_latex(), places(math_paragraph(d)[0]))),
    ("a math block twice in a math paragraph", block_twice,
     lambda d: (math_paragraph(d).to_latex(), places(math_paragraph(d)))),
    ("a math element in two blocks", element_in_two_blocks,
     lambda d: (math_paragraph(d).to_latex(), places([*math_paragraph(d)[0], *math_paragraph(d)[1]]))),
    ("a math element twice among a delimiter's arguments", argument_twice,
     lambda d: (math_paragraph(d).to_latex(), places(math_paragraph(d)[0][0].arguments))),
    # The worksheet owns its cells; a cell collection refers to them, so one cell named twice is two references to it.
    ("a worksheet's cell twice in a cell collection", cell_twice,
     lambda d: ([cell.value for cell in series_name_cells(d)], places(series_name_cells(d)))),
    ("a sensitivity label twice", label_twice,
     lambda d: ([label.id for label in d.sensitivity_labels], places(d.sensitivity_labels))),
    ("lists that own their items: groups, tables, paragraphs, layouts", owned_lists, owned_lists_read),
]


class ListRoundTripTest(unittest.TestCase):
    def test_every_kind_of_list_reads_back_as_the_api_built_it(self):
        for name, build, read in LISTS:
            with self.subTest(name):
                deck = p.Presentation()
                build(deck)
                before = read(deck)
                again = reopened(deck)
                self.assertEqual(read(again), before)
                self.assertEqual(read(reopened(again)), before)


if __name__ == "__main__":
    unittest.main()
