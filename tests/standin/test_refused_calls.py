"""A call the library refuses changes nothing.

However far a member got before it was refused (a setter that cleared a value
first, a method that made a grouping level first, a constructor that filled
its object first), the decks save the same bytes after the refused call as
before it, and read as before. The sweep calls every member of the API
description that takes a library object or any value (settable properties,
method and constructor parameters), on the objects of a deck of each kind of
content, giving the parameter a value of its own declared type that lies in
another deck, in a closed deck, or in the deck itself once removed from it
(its other parameters get the deck's own objects of their types): the
argument conversion takes the value, so the library is what refuses it, and
the sweep counts the refusals by the library's texts ("... belongs to another
presentation", "... was removed from its presentation", "... has been
closed"): every property the library lists as referring to a part of the
document (Library/handed_over.txt) refuses each such value, and a call taken
leaves decks that save. With the test switch OSTREL_TEST_STANDIN_UNDO_NOTHING (a failed call
undoes nothing) the sweep flags every member that writes before it refuses; a
row runs part of the sweep so in a child interpreter and watches it flag
them, so the sweep is seen to reach what it guards. The table holds the named
cases with the value read back.
"""

import collections
import contextlib
import datetime
import functools
import io
import itertools
import json
import re
import sys
import tempfile
import time
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from api_description import declarations, module_object, modules
from ostrel_testing import run_python
from test_deck_membership import handed_over, rich_deck
from test_shared_items import new_math_paragraph

SaveFormat = p.export.SaveFormat
c = p.charts

PRIMITIVES = {"bool": False, "string": "x", "float": 1.0, "double": 1.0, "single": 1.0, "float32": 1.0, "char": "x",
              "bytes": b"x", "datetime": datetime.datetime(2024, 1, 1)}
# The values of the other kinds a parameter the sweep does not try is given, made for each call.
MADE = {"pointf": lambda: sx.PointF(1, 1), "size": lambda: sx.Size(1, 1),
        "color": lambda: sx.Color.from_argb(255, 1, 2, 3), "stream": io.BytesIO, "array": list}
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
            pending += [(item, steps + 1) for item in itertools.islice(value, 2)]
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
    return {"grouped": pool.pop("grouped")} | pool  # the first category found: one with grouping levels to set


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


# Where the value a parameter is given lies: another deck, a closed deck, or the deck itself, removed from it.
SOURCES = ("another deck's", "a closed deck's", "a removed")
# What the library says when it refuses an object that lies outside the deck (SameDeck; a closed deck's part), or
# outside the list or the slide a member asks of it: the refusals the sweep counts. The argument conversion's
# refusals are TypeErrors of the bridge, none of these.
LIBRARY_REFUSAL = re.compile(r"belongs to another presentation|was removed from its presentation|"
                             r"presentation has been closed|Another presentation cannot be|"
                             r"is not an item of this collection|is no \w+ of this \w+|"
                             r"is not one of (this|the) presentation")


def deck_objects(pool):
    """The objects of a pool that lie in its deck: all but those made on their own (content's "new ...")."""
    return {name: value for name, value in pool.items() if not name.startswith("new ")}


def reached(seeds, depth=4):
    """Class name -> the first object of the class reached from the seeds (receivers)."""
    return {name: objects[0] for name, objects in receivers(seeds, depth, per_class=1).items()}


def another_deck():
    """Another deck of each kind of content, and its objects by class."""
    pool = content(rich_deck())
    return pool["deck"], reached(deck_objects(pool))


def closed_deck():
    """The objects by class of a deck of each kind of content, closed once they were read."""
    pool = content(rich_deck())
    found = reached(deck_objects(pool))
    pool["deck"].__exit__(None, None, None)
    return found


# The deck's media, which a picture, an audio or a video frame names: removing the frame leaves them in the deck.
MEDIA = ("IPPImage", "IImage", "IAudio", "IVideo")


def removed_objects(deck, depth=8, visits=4):
    """The deck's objects by class that lie under what was removed from it: a clone of its first slide, a clone of
    its master, a section and a comment author with a comment. Each is reached from those (and the slide's shapes
    and effects, the master's layouts) through objects whose presentation reads None, or that have none to read, by
    their properties and first items, to `depth` steps and at most `visits` objects of a class; not by the part of
    the deck a zoom frame or a link targets, nor by the media a frame names (MEDIA). What the clones name in the deck
    (a layout, an image) reads its presentation, and is not among them, nor what lies under it."""
    slide, master = deck.slides.add_clone(deck.slides[0]), deck.masters.add_clone(deck.masters[0])
    section = deck.sections.add_section("Removed", deck.slides[0])
    author = deck.comment_authors.add_author("Removed", "R")
    comment = author.comments.add_comment("removed", deck.slides[0], sx.PointF(1, 1), datetime.datetime(2024, 1, 1))
    deck.slides.remove(slide)
    deck.masters.remove(master)
    deck.sections.remove_section(section)
    deck.comment_authors.remove(author)
    types, found, visited = api_types(), {}, collections.Counter()
    pending = [(value, 0) for value in [slide, *slide.shapes, *slide.timeline.main_sequence, master,
                                        *master.layout_slides, section, author, comment]]
    while pending:
        value, steps = pending.pop(0)
        name = type(value).__name__
        if name not in types or visited[name] == visits:
            continue
        visited[name] += 1
        try:
            if value.presentation is not None:
                continue  # it lies in the deck
        except AttributeError:
            pass  # nothing to read: it lies under what reached it
        found.setdefault(name, value)
        if steps == depth:
            continue
        reads = [prop["name"] for kind in kinds_of_each_class().get(name, {name}) if kind in types
                 for prop in types[kind][0].get("properties", [])
                 if "view" not in prop and prop.get("type") in types and not prop["name"].startswith("target_")
                 and prop["type"] not in MEDIA]
        for read in dict.fromkeys(reads):
            try:
                pending.append((getattr(value, read), steps + 1))
            except Exception:  # noqa: BLE001 - a read refused reaches nothing
                pass
        try:
            pending += [(item, steps + 1) for item in itertools.islice(value, 2)]
        except Exception:  # noqa: BLE001 - no items
            pass
    return found


def in_a_deck(value):
    """Whether an object reads a presentation it lies in (a setting taken is taken as a copy, and reads none)."""
    try:
        return value.presentation is not None
    except AttributeError:
        return False


class Sweep:
    """The deck, its objects by class, the values of each source by class, and what the calls met."""

    def __init__(self, members=None):
        self.members = taking_members() if members is None else members
        self.kinds = kinds_of_each_class()
        self.enums = enum_members()
        self.modules = {module["name"]: module for module in modules()}
        self.types = api_types()
        self.fresh()

    def fresh(self):
        self.pool = content(rich_deck())
        self.deck = self.pool["deck"]
        self.found = receivers(self.pool)
        self.slides = list(self.deck.slides)
        self.own = reached(deck_objects(self.pool))
        self.other, other_objects = another_deck()
        self.sources = {"another deck's": other_objects, "a closed deck's": closed_deck(),
                        "a removed": removed_objects(self.deck)}

    def trim(self):
        """Removes the slides a call taken added to the deck (a clone of another deck's slide): a deck that grew would
        cost each save more."""
        for slide in list(self.deck.slides):
            if slide not in self.slides:
                self.deck.slides.remove(slide)

    def saved(self, source=None):
        """What the two open decks save after a call given `source`'s value: the other deck is saved again only after
        a call handed its object (no other call reaches it)."""
        if source in (None, "another deck's"):
            self.other_saves = saved(self.other)
        return saved(self.deck), self.other_saves

    def receivers_of(self, kind):
        return [value for name, objects in self.found.items() if kind in self.kinds.get(name, ()) for value in objects]

    def of_kind(self, objects, kind):
        """The first of `objects` (by class) of the declared type `kind`; for any value (object), a slide."""
        if kind == "object":
            kind = "ISlide"
        return next((value for name, value in objects.items() if kind in self.kinds.get(name, ())), None)

    def value(self, source, kind):
        """The value of the declared type `kind` that lies where `source` says; None when there is none."""
        return self.of_kind(self.sources[source], kind)

    def argument(self, kind):
        """What a parameter the sweep does not try is given: a plain value, the first member of an enumeration, the
        deck's own object of its type."""
        if kind in PRIMITIVES:
            return PRIMITIVES[kind]
        if kind in INTEGERS:
            return 0
        if kind in MADE:
            return MADE[kind]()
        if kind in self.enums:
            module, member = self.enums[kind]
            return getattr(getattr(module_object(p, module), kind), member) if member else None
        if kind in self.types:
            return self.of_kind(self.own, kind)
        return None

    def constructor(self, kind):
        return getattr(module_object(p, self.types[kind][1]), kind)

    def run(self):
        """Calls every member with each source's value of its parameter's type; what the calls met (Swept)."""
        swept = Swept()
        before = self.saved()  # what the decks save until a call is taken
        for member in self.members:
            kind, how, name, held, place = member
            targets = [None] if how in ("constructor", "static") else self.receivers_of(kind)[:1]
            for receiver in targets:
                for source in SOURCES:
                    value = self.value(source, held[place])
                    if value is None:
                        swept.without[source] += 1
                        continue
                    swept.members_given[source].add(member[:3])
                    try:
                        call(self, member, receiver, value)
                    except Exception as refusal:
                        before = self.refused(swept, member, source, refusal, before)
                        continue
                    swept.accepted[source] += 1
                    self.trim()
                    if source == "a removed" and in_a_deck(value):  # an object taken back is removed no more
                        self.sources[source] = removed_objects(self.deck)
                    try:
                        before = self.saved(source)
                    except Exception as error:  # noqa: BLE001 - a deck the call taken left unsaveable
                        swept.flagged.append(f"{kind}.{name} took {source} value; then the save: {error}")
                        self.fresh()
                        before = self.saved()
        return swept

    def refused(self, swept, member, source, refusal, before):
        """Counts a refusal by who gave it, and flags the member when the decks save other bytes after it; what the
        decks save now."""
        kind, _, name, _, _ = member
        text = f"{type(refusal).__name__}: {refusal}"
        by = "library" if LIBRARY_REFUSAL.search(str(refusal)) else \
            "conversion" if isinstance(refusal, TypeError) else "other"  # the library, for another reason
        swept.refused[source, by] += 1
        swept.texts[by].setdefault(text, f"{kind}.{name}")
        if by == "library":
            swept.members_refusing[source].add(member[:3])
        try:
            after = self.saved(source)
        except Exception as error:  # noqa: BLE001 - a deck the call left unsaveable
            swept.flagged.append(f"{kind}.{name} given {source} value: {text}; then the save: {error}")
            self.fresh()
            return self.saved()
        if after != before:  # the decks made anew, so that what it wrote leads no later call astray
            swept.flagged.append(f"{kind}.{name} given {source} value: {text}")
            self.fresh()
            return self.saved()
        return after


class Swept:
    """What the sweep's calls met: the refusals by source and by who gave them (the library, the argument conversion,
    other), a text of each with a member that met it, the members given each source's value and those the library
    refused it, the calls taken, the parameters a source has no value of the type of, and the calls flagged for
    changing what a deck saves."""

    def __init__(self):
        self.refused, self.accepted, self.without = collections.Counter(), collections.Counter(), collections.Counter()
        self.texts = collections.defaultdict(dict)
        self.members_given, self.members_refusing = collections.defaultdict(set), collections.defaultdict(set)
        self.flagged = []

    def summary(self):
        return {"refused": {f"{source} by {by}": count for (source, by), count in self.refused.items()},
                "accepted": dict(self.accepted), "no value": dict(self.without),
                "members refused by the library": {source: len(members) for source, members in self.members_refusing.items()},
                "flagged": self.flagged}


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


def swept(types=None):
    """The sweep run in a folder of its own (a text argument, "x", names a file there should a call write one), over
    the members of `types` (names), or of every type."""
    members = [member for member in taking_members() if types is None or member[0] in types]
    with tempfile.TemporaryDirectory() as place, contextlib.chdir(place):
        return Sweep(members).run()


# The types whose members a child interpreter sweeps with nothing undone: a member of each writes before it refuses
# (a category's literal clears the cell it named, a grouping level is made, a cell made is given its value).
WRITING_FIRST = ("ChartCategory", "ChartCategoryLevelsManager", "ChartDataWorkbook")


def referring_properties():
    """The settable properties that refer to a part of the document, as the library lists them
    (Library/handed_over.txt): each refuses a value that lies in another deck, in a closed one, or under what was
    removed from its deck. As sweep members: (type, "property", name)."""
    return {(member.split(".")[0], "property", member.split(".")[1]) for member, rule in handed_over().items()
            if rule == "part of the document" and "(" not in member}


class RefusedCallSweepTest(unittest.TestCase):
    def test_every_refused_call_of_a_member_that_takes_an_object_leaves_the_decks_as_they_were(self):
        started = time.monotonic()
        result = swept()
        print(f"\n{json.dumps(result.summary(), indent=1)}\n{len(taking_members())} members, "
              f"{time.monotonic() - started:.1f} s")
        for source in SOURCES:
            with self.subTest(source):
                referring = referring_properties() & result.members_given[source]
                self.assertTrue(referring, "the sweep gives the properties that refer to parts a value")
                self.assertEqual(sorted(referring - result.members_refusing[source]), [],
                                 "properties that refer to a part of the document and took the value")
                self.assertEqual(result.refused[source, "conversion"], 0, result.texts["conversion"])
        self.assertEqual(result.flagged, [])

    def test_with_nothing_undone_the_sweep_flags_the_members_that_write_before_they_refuse(self):
        code = (f"import json, sys; sys.path[:0] = {sys.path!r}; import test_refused_calls as t; "
                f"print(json.dumps(t.swept({WRITING_FIRST!r}).summary()))")
        child = run_python(code, OSTREL_TEST_STANDIN_UNDO_NOTHING=1)
        self.assertEqual(child.returncode, 0, child.stderr.decode())
        flagged = json.loads(child.stdout.decode().splitlines()[-1])["flagged"]
        for kind in WRITING_FIRST:
            with self.subTest(kind):
                self.assertTrue([line for line in flagged if line.startswith(f"{kind}.")],
                                f"with nothing undone, a member of {kind} changes the deck before it refuses: "
                                f"{flagged}")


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
