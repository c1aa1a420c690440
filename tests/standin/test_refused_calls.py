"""A call the stand-in refuses changes nothing.

However far a member got before it was refused (a setter that cleared a value
first, a method that made a grouping level first, a constructor that filled
its object first), the deck saves the same bytes after the refused call as
before it, and reads as before. The sweep gives every member of the API
description that takes a library object or any value (settable properties,
method and constructor parameters) another deck's slide and shape, a closed
deck's slide and its link to that slide, and a removed slide and shape of the
deck, on the objects of a deck of each kind of content; the table holds the
named cases with the value read back.
"""

import collections
import contextlib
import functools
import io
import tempfile
import time
import unittest

import ostrel.pagora as p
from api_description import declarations, module_object, modules
from test_deck_membership import rich_deck
from test_shared_items import new_math_paragraph

SaveFormat = p.export.SaveFormat
c = p.charts

PRIMITIVES = {"bool": False, "string": "x", "float": 1.0, "double": 1.0, "single": 1.0}
INTEGERS = ("int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64", "byte", "sbyte")


def saved(deck):
    stream = io.BytesIO()
    deck.save(stream, SaveFormat.PPTX)
    return stream.getvalue()


@functools.cache
def api_types():
    """Type name -> (entry, module name) of every type of the API description."""
    return {entry["name"]: (entry, module) for module, _, entry in declarations("type")}


@functools.cache
def enum_members():
    """Enumeration name -> (module name, its first member's Python name)."""
    found = {}
    for module, _, entry in declarations("enum"):
        found[entry["name"]] = (module, next(iter(entry.get("members", {})), None))
    return found


def parameters(overload):
    for parameter in overload if isinstance(overload, list) else ():
        if isinstance(parameter, str):
            named, held = (part.strip() for part in parameter.split(":")[:2])
            yield named, held.split()[0].split("=")[0]


def taking_members():
    """From the API description: (type, "property" | "method" | "constructor", Python name, parameter types, the
    place of the parameter that takes a library object or any value) for every settable property, method and
    constructor parameter typed as a library class or interface, or as object."""
    types = api_types()

    def library(name):
        return name == "object" or name in types and types[name][0]["kind"] in ("class", "interface")

    rows = []
    for name, (entry, _) in types.items():
        for prop in entry.get("properties", []):
            if "share" not in prop and "owner" not in prop and prop.get("set") and library(prop["type"]):
                rows.append((name, "property", prop["name"], [prop["type"]], 0))
        if entry["kind"] == "class":
            for overload in entry.get("constructors", []):
                held = list(parameters(overload))
                rows += [(name, "constructor", name, [t for _, t in held], k)
                         for k, (_, kind) in enumerate(held) if library(kind)]
        for method in entry.get("methods", []):
            for overload in method.get("overloads", []):
                held = list(parameters(overload))
                rows += [(name, "static" if method.get("static") else "method", method["name"], [t for _, t in held], k)
                         for k, (_, kind) in enumerate(held) if library(kind)]
    return rows


@functools.cache
def kinds_of_each_class():
    """Class name -> every type name its objects are of: itself, its bases, and their interfaces, however deep."""
    types = api_types()

    def kinds(name, seen):
        if name in seen or name not in types:
            return seen
        seen.add(name)
        entry = types[name][0]
        for above in ([entry["base"]] if entry.get("base") else []) + list(entry.get("interfaces", [])):
            kinds(above, seen)
        return seen

    return {name: kinds(name, set()) for name, (entry, _) in types.items() if entry["kind"] == "class"}


def receivers(pool, depth=3, per_class=2):
    """Objects of the deck by class name: those of the pool, and what their properties and first items give, to
    `depth` steps, at most `per_class` of a class."""
    types = api_types()
    found, pending = {}, [(value, 0) for value in pool.values()]
    while pending:
        value, steps = pending.pop(0)
        name = type(value).__name__
        if name not in types or len(found.setdefault(name, [])) >= per_class or name == "NoneType":
            continue
        found[name].append(value)
        if steps == depth:
            continue
        entry = types[name][0]
        reads = [prop["name"] for kind in kinds_of_each_class().get(name, {name}) if kind in types
                 for prop in types[kind][0].get("properties", []) if "view" not in prop and prop.get("type") in types]
        for read in dict.fromkeys(reads):
            try:
                pending.append((getattr(value, read), steps + 1))
            except Exception:
                pass
        try:
            pending += [(value[k], steps + 1) for k in range(min(2, len(value)))]
        except Exception:
            pass
        del entry
    return found


def content(pool):
    """The rich deck's objects, with a table, a formula, a grouped chart category, a series' points, and an object of
    each class made on its own (an options object, a factory, a controller), whose calls change no deck."""
    deck, slide = pool["deck"], pool["slide"]
    table = slide.shapes.add_table(0, 0, [40, 40], [20, 20])
    math = new_math_paragraph(slide)
    math.add(p.mathtext.MathBlock(p.mathtext.MathematicalText("x")))
    data = pool["chart"].chart_data
    pool |= dict(table=table, row=table.rows[0], column=table.columns[0], table_cell=table.rows[0][0], math=math,
                 block=math[0], element=math[0][0], points=data.series[0].data_points,
                 grouped=data.categories.add(data.chart_data_workbook.get_cell(0, "C9", "grouped")),
                 smart_art=slide.shapes.add_smart_art(0, 0, 50, 50, p.smartart.SmartArtLayoutType.BASIC_BLOCK_LIST),
                 group=slide.shapes.add_group_shape(), workbook=data.chart_data_workbook, deck_itself=deck)
    for name, (entry, module) in api_types().items():
        if entry["kind"] == "class" and [] in entry.get("constructors", []):
            try:
                pool[f"new {name}"] = getattr(module_object(p, module), name)()
            except Exception:
                pass
    return pool


def values():
    """The values every member is given, by name: another deck's slide and shape, a closed deck's slide and its link
    to that slide, and the deck's removed slide and shape (given to the deck, made by `removed(deck)`)."""
    other = p.Presentation()
    closed = p.Presentation()
    box = closed.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    box.hyperlink_click = p.Hyperlink(closed.slides[0])
    link, closed_slide = box.hyperlink_click, closed.slides[0]
    closed.__exit__(None, None, None)
    return other, {"another deck's slide": other.slides[0],
                   "another deck's shape": other.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5),
                   "a closed deck's slide": closed_slide, "a closed deck's link to its slide": link}


def removed(deck):
    slide = deck.slides.add_empty_slide(deck.layout_slides[0])
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5)
    deck.slides.remove(slide)
    deck.slides[0].shapes.remove(shape)
    return {"a removed slide": slide, "a removed shape": shape}


class Sweep:
    """The deck, its objects by class, the values handed over, and the counts of the calls made."""

    def __init__(self):
        self.fresh()
        self.members = taking_members()
        self.kinds = kinds_of_each_class()
        self.enums = enum_members()
        self.modules = {module["name"]: module for module in modules()}
        self.types = api_types()

    def fresh(self):
        self.pool = content(rich_deck())
        self.deck = self.pool["deck"]
        self.other, self.given = values()
        self.given |= removed(self.deck)
        self.found = receivers(self.pool)

    def receivers_of(self, kind):
        return [value for name, objects in self.found.items() if kind in self.kinds.get(name, ()) for value in objects]

    def argument(self, kind):
        if kind in PRIMITIVES:
            return PRIMITIVES[kind]
        if kind in INTEGERS:
            return 0
        if kind in self.enums:
            module, member = self.enums[kind]
            return getattr(getattr(module_object(p, module), kind), member) if member else None
        return None

    def constructor(self, kind):
        return getattr(module_object(p, self.types[kind][1]), kind)


def call(sweep, member, receiver, value):
    kind, how, name, held, place = member
    if how == "property":
        setattr(receiver, name, value)
        return
    arguments = [value if k == place else sweep.argument(each) for k, each in enumerate(held)]
    if how == "constructor":
        sweep.constructor(kind)(*arguments)
    elif how == "static":
        getattr(sweep.constructor(kind), name)(*arguments)
    else:
        getattr(receiver, name)(*arguments)


class RefusedCallSweepTest(unittest.TestCase):
    def test_every_refused_call_of_a_member_that_takes_an_object_leaves_the_decks_as_they_were(self):
        started = time.monotonic()
        place = self.enterContext(tempfile.TemporaryDirectory())
        self.enterContext(contextlib.chdir(place))  # a text argument ("x") names a file there, should a call write one
        sweep = Sweep()
        refused, accepted, members_refusing, unchanged = collections.Counter(), 0, set(), []
        before = saved(sweep.deck), saved(sweep.other)  # what the decks save until a call is taken
        for member in sweep.members:
            kind, how, name, _, _ = member
            targets = [None] if how in ("constructor", "static") else sweep.receivers_of(kind)[:1]
            for receiver in targets:
                for label in list(sweep.given):
                    try:
                        call(sweep, member, receiver, sweep.given[label])
                    except Exception as refusal:
                        refused[label] += 1
                        members_refusing.add(member[:3])
                        after = saved(sweep.deck), saved(sweep.other)
                        if after != before:
                            unchanged.append(f"{kind}.{name} given {label}: {refusal}")
                            before = after
                        continue
                    accepted += 1
                    sweep.given |= removed(sweep.deck)  # a removed object taken back is removed no more
                    before = saved(sweep.deck), saved(sweep.other)
        print(f"\n{refused.total()} refused calls of {len(members_refusing)} members checked ({dict(refused)}), "
              f"{accepted} accepted, {len(sweep.members)} members, {time.monotonic() - started:.1f} s")
        self.assertEqual(unchanged, [])
        self.assertEqual(set(refused), set(sweep.given), "every kind of value is refused by some member")
        self.assertGreater(len(members_refusing), 500)


def chart_data(deck):
    return deck.slides[0].shapes.add_chart(c.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200).chart_data


def grouped(data):
    return data.categories.add(data.chart_data_workbook.get_cell(0, "C7", "grouped"))


# Each named case: what it makes in the deck (given the deck), the call given another deck's object (given what was
# made and that object), and what is read back.
CASES = {
    "a category's literal": (
        chart_data,
        lambda data, foreign: setattr(data.categories[1], "as_literal", foreign),
        lambda data: data.categories[1].value),
    "a grouping level's item": (
        lambda deck: grouped(chart_data(deck)),
        lambda category, foreign: category.grouping_levels.set_grouping_item(0, foreign),
        lambda category: category.value),
    "a category added with the value": (
        chart_data,
        lambda data, foreign: data.categories.add(foreign),
        lambda data: [category.value for category in data.categories]),
    "a cell given the value": (
        chart_data,
        lambda data, foreign: data.chart_data_workbook.get_cell(0, "E9", foreign),
        lambda data: data.chart_data_workbook.get_cell(0, "E9").value),
    "a cell's value": (
        chart_data,
        lambda data, foreign: setattr(data.chart_data_workbook.get_cell(0, "B2"), "value", foreign),
        lambda data: data.chart_data_workbook.get_cell(0, "B2").value),
    "a series added with the cell": (
        chart_data,
        lambda data, foreign: data.series.add(foreign, c.ChartType.CLUSTERED_COLUMN),
        lambda data: [series.name for series in data.series]),
    "a shape list's clone added": (
        lambda deck: deck.slides[0].shapes,
        lambda shapes, foreign: shapes.insert_clone(99, foreign),
        lambda shapes: len(shapes)),
    "a behaviour list's item added": (
        lambda deck: deck.slides[0].timeline.main_sequence.add_effect(
            deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5), p.animation.EffectType.FADE,
            p.animation.EffectSubtype.NONE, p.animation.EffectTriggerType.ON_CLICK).behaviors,
        lambda behaviours, foreign: behaviours.insert(0, foreign),
        lambda behaviours: behaviours.count),
    "a zoom frame's target": (
        lambda deck: deck.slides[0].shapes.add_zoom_frame(0, 0, 50, 50, deck.slides.add_empty_slide(
            deck.layout_slides[0])),
        lambda zoom, foreign: setattr(zoom, "target_slide", foreign),
        lambda zoom: zoom.target_slide.slide_number),
    "a link made with the slide": (
        lambda deck: deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5),
        lambda box, foreign: setattr(box, "hyperlink_click", p.Hyperlink(foreign)),
        lambda box: box.hyperlink_click),
}


class NamedRefusalTest(unittest.TestCase):
    def test_a_refused_call_leaves_the_saved_bytes_and_the_value_read_as_they_were(self):
        for case, (make, act, read) in CASES.items():
            for label in ("another deck's slide", "another deck's shape", "a removed slide"):
                with self.subTest(case, value=label):
                    deck = p.Presentation()
                    made = make(deck)
                    other, given = values()
                    given |= removed(deck)
                    value = read(made)  # a read may make what it reads (a cell): before the bytes
                    before = saved(deck)
                    with self.assertRaises(Exception):
                        act(made, given[label])
                    self.assertEqual(read(made), value)
                    self.assertEqual(saved(deck), before)

    def test_the_first_category_literal_named_reads_as_before(self):
        deck, other = p.Presentation(), p.Presentation()
        data = chart_data(deck)
        with self.assertRaisesRegex(Exception, "belongs to another presentation"):
            data.categories[1].as_literal = other.slides[0]
        self.assertEqual(data.categories[1].value, "Category 2")

    def test_a_constructor_given_another_decks_object_changes_neither_deck(self):
        deck, other = p.Presentation(), p.Presentation()
        box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5)
        before, before_other = saved(deck), saved(other)
        with self.assertRaises(Exception):
            box.hyperlink_click = p.Hyperlink(other.slides[0])
        self.assertEqual((saved(deck), saved(other)), (before, before_other))


if __name__ == "__main__":
    unittest.main()
