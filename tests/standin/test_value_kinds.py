"""Whatever a member that takes any value (a chart data cell's `value`) takes reads back as the Python type of its
kind, live and after a save and reopen, or is refused when given, changing nothing.

The kinds are found from the module, not listed: every object that a deck of each kind of content hands out through
the properties and the argument-free methods of the API description, reached step by step from the deck (its slides,
shapes, charts, cells, effects, tags, themes, fonts, ...), the items of what holds items, and an object of each class
made on its own. Every kind of the API description reads back, an object of a class the API does not name (an
effective view, a parameter source, an image, a chart's series groups, a master manager, a XAML saver) as the
interface it stands for; the managed arrays, lists, enumerables and streams a generic wrapper stands for are refused
with a text that says what to give instead (REFUSED_KINDS). A kind that moves from one table to the other fails.
"""

import functools
import io
import re
import unittest

import ostrel.pagora as p
from api_description import ADAPTERS, declarations, module_object
from test_deck_membership import rich_deck

SaveFormat = p.export.SaveFormat
REFUSAL = re.compile(r"^Proxy error\(System\.ArgumentException\): A member that takes any value takes no \S+, only "
                     r"numbers, texts, dates and times, lists of values and the library's objects"
                     r"(; give (a list of its items|its bytes) instead)?\.$")


@functools.cache
def api_types():
    """Type name -> its entry of the API description."""
    return {entry["name"]: entry for _, _, entry in declarations("type")}


def kinds_of(name, seen=None):
    """The type `name`, its bases and their interfaces, however deep."""
    seen = set() if seen is None else seen
    if name in seen or name not in api_types():
        return seen
    seen.add(name)
    entry = api_types()[name]
    for above in ([entry["base"]] if entry.get("base") else []) + list(entry.get("interfaces", [])):
        kinds_of(above, seen)
    return seen


def hands_out_objects(kind):
    """Whether a member of the kind `kind` (the description's name of a type) gives a managed object."""
    if not kind:
        return False
    kind = kind.split()[0]
    return (kind.split(":")[0] in ("array", "list", "iterable", "rocol", "stream") or kind.startswith("_")
            or api_types().get(kind, {}).get("kind") in ("class", "interface"))


def reads(value):
    """(step, view, read) for each property and argument-free method of `value`'s type that gives an object; `view`
    when the property is an interface view of `value` itself."""
    for kind in kinds_of(type(value).__name__):
        entry = api_types()[kind]
        for prop in entry.get("properties", []):
            if "name" in prop and hands_out_objects(prop.get("type")):
                yield prop["name"], "view" in prop, functools.partial(getattr, value, prop["name"])
        for method in entry.get("methods", []):
            if "name" in method and not method.get("static") and [] in method.get("overloads", []) \
                    and hands_out_objects(method.get("result")):
                yield method["name"] + "()", False, (lambda name=method["name"]: getattr(value, name)())


def handed_out(pool, depth=4):
    """Python type -> (an object of it, how it was reached, the type of the object it stands for) for every type of
    object reached from the pool, to `depth` steps: the viewed object's type for an interface view."""
    found, pending, walked = {}, [(value, 0, name, None) for name, value in pool.items()], set()
    while pending:
        value, steps, path, viewed = pending.pop(0)
        kind = type(value)
        if value is None or not kind.__module__.startswith("ostrel.pagora"):
            continue
        found.setdefault(kind, (value, path, viewed or kind))
        if kind in walked and steps or steps == depth:
            continue
        walked.add(kind)
        for step, view, read in reads(value):
            try:
                pending.append((read(), steps + 1, f"{path}.{step}", kind if view else None))
            except Exception:
                pass
        try:
            pending += [(value[k], steps + 1, f"{path}[{k}]", None) for k in range(min(2, len(value)))]
        except Exception:
            pass
    return found


def content():
    """The rich deck's objects, and an object of each class the API makes with no arguments."""
    pool = rich_deck()
    for name, (entry, module) in {e["name"]: (e, m) for m, _, e in declarations("type")}.items():
        if entry["kind"] == "class" and [] in entry.get("constructors", []):
            try:
                pool[f"new {name}"] = getattr(module_object(p, module), name)()
            except Exception:
                pass
    return pool


def reads_as(read, kind):
    """Whether `read` is of the kind `kind`: an object of it, or of a type that implements it."""
    return isinstance(read, kind) or kind in getattr(type(read), "_implicit_interfaces", ())


# The kinds a member that takes any value refuses, by the name of their Python type, and the end of the text that
# says what to give instead: the managed arrays, lists and enumerables a generic wrapper stands for, and a stream.
# Every kind of the API description, and every view of one (interface_views), reads back; a kind of neither table is
# a fault of the sweep.
REFUSED_KINDS = {
    re.compile(r"^_ArrayWrapper_[0-9A-F]{8}$"): "; give a list of its items instead.",
    re.compile(r"^_IListWrapper_[0-9A-F]{8}$"): "; give a list of its items instead.",
    re.compile(r"^_IterableWrapper_[0-9A-F]{8}$"): "; give a list of its items instead.",
    re.compile(r"^_StreamWrapper$"): "; give its bytes instead.",
}


@functools.cache
def interface_views():
    """The adapter types an API type lists among its interfaces (`_IColWrapper`): the views of an object of the API,
    which read back as that object."""
    return frozenset(name for entry in api_types().values() for name in entry.get("interfaces", []) if name in ADAPTERS)


def expected_refusal(kind):
    """The end of the refusal's text for a kind expected to be refused; None for a kind expected to read back (one
    the API description declares, or a view of one); "unknown" for one of neither."""
    if kind.__name__ in api_types() or kind.__name__ in interface_views():
        return None
    return next((instead for pattern, instead in REFUSED_KINDS.items() if pattern.match(kind.__name__)), "unknown")


@functools.cache
def made_without_arguments():
    """The classes of the API description that a constructor without arguments makes, by name."""
    return frozenset(entry["name"] for _, _, entry in declarations("type")
                     if entry["kind"] == "class" and [] in entry.get("constructors", []))


class ValueKindSweepTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pool = content()
        cls.deck, cls.chart = cls.pool["deck"], cls.pool["chart"]
        cls.found = sorted(handed_out(cls.pool).items(), key=lambda row: (row[0].__module__, row[0].__qualname__))
        cls.cells = cls.chart.chart_data.chart_data_workbook

    def cell(self, workbook, row):
        return workbook.get_cell(0, 20 + row, 1)

    def test_every_kind_the_module_hands_out_reads_back_live_and_reopened_or_is_refused_as_the_table_says(self):
        names = {kind.__name__ for kind, _ in self.found}
        self.assertEqual(sorted(made_without_arguments() - names), [], "classes the sweep does not reach")
        self.assertEqual(sorted(pattern.pattern for pattern in REFUSED_KINDS
                                if not any(pattern.match(name) for name in names)), [], "refused kinds not met")
        rows = list(enumerate(self.found))
        taken = [row for row in rows if self.taken_as_expected(*row)]
        data = io.BytesIO()
        self.deck.save(data, SaveFormat.PPTX)
        again = p.Presentation(io.BytesIO(data.getvalue()))
        place = list(self.pool["slide"].shapes).index(self.chart)
        cells = again.slides[0].shapes[place].chart_data.chart_data_workbook
        for row, (kind, (value, path, stands_for)) in taken:
            with self.subTest(kind.__qualname__, reached=path, reopened=True):
                read = self.cell(cells, row).value
                self.assertTrue(reads_as(read, stands_for), f"read back as {type(read)}")

    def taken_as_expected(self, row, found):
        """Whether the kind was taken and read back; a kind the tables expect to be refused is refused up front with
        the text that says what to give instead, and one they expect to read back is taken."""
        kind, (value, path, stands_for) = found
        refusal_end = expected_refusal(kind)
        with self.subTest(kind.__qualname__, reached=path):
            self.assertNotEqual(refusal_end, "unknown", "a kind of neither table")
            cell = self.cell(self.cells, row)
            cell.value = 1.5
            if refusal_end is not None:
                with self.assertRaises(Exception) as refused:
                    cell.value = value
                self.assertRegex(str(refused.exception), REFUSAL)
                self.assertTrue(str(refused.exception).endswith(refusal_end), str(refused.exception))
                self.assertEqual(cell.value, 1.5, "refused up front, the cell keeps its value")
                return False
            cell.value = value
            self.assertTrue(reads_as(cell.value, stands_for), f"read back as {type(cell.value)}")
        return True


def held_and_reopened(make):
    """A new deck with a box and a chart, whose cell is given `make(slide, box)`: the value live and as the saved
    deck reads it back."""
    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 50, 50)
    box.text_frame.text = "words"
    chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300)
    cell = chart.chart_data.chart_data_workbook.get_cell(0, 20, 1)
    cell.value = make(deck.slides[0], box)
    saved = io.BytesIO()
    deck.save(saved, SaveFormat.PPTX)
    again = p.Presentation(io.BytesIO(saved.getvalue())).slides[0].shapes[-1]
    return cell.value, again.chart_data.chart_data_workbook.get_cell(0, 20, 1).value


def portion_view(box):
    """The effective view of a portion format that holds a Latin font of its own."""
    portion_format = box.text_frame.paragraphs[0].portions[0].portion_format
    portion_format.latin_font = p.FontData("Arial")
    return portion_format.get_effective()


class EffectiveViewsKeptTest(unittest.TestCase):
    """An effective view held alone by a chart cell, whose format holds objects of its own (a theme its fonts, a
    portion format its Latin font), saves into a document that opens and reads it back."""

    def test_a_view_held_by_a_cell_reopens_with_its_fonts(self):
        views = {
            "theme": (lambda slide, box: slide.create_theme_effective(), p.theme.IThemeEffectiveData,
                      lambda view: view.font_scheme.minor.latin_font.font_name),
            "font scheme": (lambda slide, box: slide.create_theme_effective().font_scheme,
                            p.theme.IFontSchemeEffectiveData, lambda view: view.major.latin_font.font_name),
            "fonts": (lambda slide, box: slide.create_theme_effective().font_scheme.minor,
                      p.IFontsEffectiveData, lambda view: view.latin_font.font_name),
            "portion format": (lambda slide, box: portion_view(box), p.IPortionFormatEffectiveData,
                               lambda view: view.latin_font.font_name),
        }
        for name, (make, kind, font) in views.items():
            with self.subTest(name):
                live, read = held_and_reopened(make)
                self.assertIsInstance(read, kind)
                self.assertEqual(font(read), font(live))


def image_bytes(image):
    """The bytes an image, or an image wrapper, saves."""
    data = io.BytesIO()
    if isinstance(image, p.ImageWrapper):
        image.save(data, p.PPImageFormat.PNG)
    else:
        image.save(data, p.ImageFormat.PNG)
    return data.getvalue()


class ImagesKeptTest(unittest.TestCase):
    """An image the module makes, alone or behind an image wrapper, held by a chart cell keeps its bytes and size
    after a save and reopen."""

    def test_an_image_held_by_a_cell_keeps_its_bytes_after_a_reopen(self):
        makers = {
            "slide image": lambda slide, box: slide.get_image(),
            "image wrapper": lambda slide, box: p.ImageWrapperFactory().create_image_wrapper(slide.get_image()),
        }
        for name, make in makers.items():
            with self.subTest(name):
                image, read = held_and_reopened(make)
                self.assertEqual(type(read), type(image))
                self.assertGreater(len(image_bytes(image)), 0)
                self.assertEqual(image_bytes(read), image_bytes(image))
                self.assertEqual(read.size, image.size)


class ReadOnlySeriesKeptTest(unittest.TestCase):
    def test_a_cell_holding_a_groups_series_reads_back_the_reopened_decks_series(self):
        deck = p.Presentation()
        data = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300).chart_data
        cell = data.chart_data_workbook.get_cell(0, 20, 1)
        cell.value = data.series_groups[0].series
        self.assertEqual(list(cell.value), list(data.series))
        saved = io.BytesIO()
        deck.save(saved, SaveFormat.PPTX)
        again = p.Presentation(io.BytesIO(saved.getvalue())).slides[0].shapes[-1].chart_data
        read = again.chart_data_workbook.get_cell(0, 20, 1).value
        self.assertIsInstance(read, p.charts.IChartSeriesReadonlyCollection)
        self.assertEqual(list(read), list(again.series))
        self.assertEqual(len(read), 3)


class MathArgumentsKeptTest(unittest.TestCase):
    def test_arguments_given_before_their_array_stay_the_arrays_and_one_list_after_a_reopen(self):
        m = p.mathtext
        orders = {"arguments first": (0, 1), "array first": (1, 0)}
        for name, (arguments_row, array_row) in orders.items():
            with self.subTest(name):
                deck = p.Presentation()
                chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300)
                cells = chart.chart_data.chart_data_workbook
                array = m.MathBlock(m.MathematicalText("x")).to_math_array()
                given = {arguments_row: array.arguments, array_row: array}
                for row in sorted(given):
                    cells.get_cell(0, 20 + row, 1).value = given[row]
                cells.get_cell(0, 20 + arguments_row, 1).value.add(m.MathematicalText("y"))
                self.assertEqual(array.arguments.count, 2)
                saved = io.BytesIO()
                deck.save(saved, SaveFormat.PPTX)
                again = p.Presentation(io.BytesIO(saved.getvalue())).slides[0].shapes[-1].chart_data.chart_data_workbook
                arguments, array = (again.get_cell(0, 20 + row, 1).value for row in (arguments_row, array_row))
                self.assertIsInstance(arguments, m.IMathElementCollection)
                self.assertEqual((arguments.count, array.arguments.count), (2, 2))
                arguments.add(m.MathematicalText("z"))
                self.assertEqual(array.arguments.count, 3, "the cell and the array hold one list")


if __name__ == "__main__":
    unittest.main()
