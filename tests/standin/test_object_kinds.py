"""What an object is, by its kind, decides how a holder takes it, in one place (StandIn/HandOver.cs, OfKind).

A manager of the deck's parts (a slide's timeline, a notes slide manager, a chart's data) is a part of the document:
a member that takes any value refers to it, and the reference goes when the giver's slide goes. A setting's
effective view (of a fill, a line, a text frame format) is a setting: the holder keeps a copy of its own, which
stays, and a closed deck's views answer. A list that holds what it is handed (an effect's behaviours) keeps the
rule of lists inside a list of values too: the holder keeps it when its giver's slide goes, as when given alone.
A copy of a holder takes each kind as the holder does. Documents earlier builds wrote with a manager in such a
member read as their writer read them: 85394e4's copies, and copies naming the giver's owner, as a63965c named the
giver of the copies it kept.
"""

import json
import pathlib
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes
from test_handed_settings import VALUE_TAKERS, chart_data, giver_of, reopen, value_deck, workbook

A = p.animation
SaveFormat = p.export.SaveFormat
WRITTEN_BEFORE = pathlib.Path(__file__).parent / "fixtures" / "written_by_85394e4"


def timeline(deck):
    """The giver's slide's timeline, with an effect on the giver."""
    slide = deck.slides[1]
    slide.timeline.main_sequence.add_effect(giver_of(deck), A.EffectType.FADE, A.EffectSubtype.NONE,
                                            A.EffectTriggerType.ON_CLICK)
    return slide.timeline


def notes_manager(deck):
    """The giver's slide's notes slide manager, with notes reading "giver notes"."""
    manager = deck.slides[1].notes_slide_manager
    manager.add_notes_slide().notes_text_frame.text = "giver notes"
    return manager


def pie_data(deck):
    """The data of a pie chart on the giver's slide."""
    return deck.slides[1].shapes.add_chart(p.charts.ChartType.PIE, 0, 0, 100, 100).chart_data


def behaviours(deck):
    """The behaviours of an effect on the giver, holding one set effect."""
    effect = deck.slides[1].timeline.main_sequence.add_effect(giver_of(deck), A.EffectType.FADE, A.EffectSubtype.NONE,
                                                              A.EffectTriggerType.ON_CLICK)
    effect.behaviors.add(A.SetEffect())
    return effect.behaviors


def shown(value):
    """A value as the rows compare it: a list item by item, each kind by what it holds."""
    if isinstance(value, list):
        return [shown(each) for each in value]
    shows = {
        A.AnimationTimeLine: lambda v: ("timeline", len(list(v.main_sequence))),
        p.NotesSlideManager: lambda v: ("notes", v.notes_slide.notes_text_frame.text if v.notes_slide else None),
        p.charts.ChartData: lambda v: ("chart data", len(list(v.series))),
        A.BehaviorCollection: lambda v: ("behaviours", len(list(v))),
    }
    return next((show(value) for kind, show in shows.items() if isinstance(value, kind)), value)


# Each kind, by what it is: how the giver's slide gives it, and whether it is a part of the document (referred to,
# gone with the giver's slide) or a setting (the holder's copy, which stays). A list of values holds a number too.
PART, SETTING = "part", "setting"
KINDS = {
    "a timeline": (timeline, PART),
    "a notes slide manager": (notes_manager, PART),
    "chart data": (pie_data, PART),
    "a shared list in a list of values": (lambda deck: [1.5, behaviours(deck)], SETTING),
}
# The effective views, each a setting, and the class of the copy a document holds of it ("I<kind>EffectiveDataImpl"),
# which a member that takes any value reads back as the interface it stands for (I<kind>EffectiveData).
VIEWS = {
    "a fill format's effective view": (lambda deck: giver_of(deck).fill_format.get_effective(), "IFillFormat"),
    "a line format's effective view": (lambda deck: giver_of(deck).line_format.get_effective(), "ILineFormat"),
    "a text frame format's effective view":
        (lambda deck: giver_of(deck).text_frame.text_frame_format.get_effective(), "ITextFrameFormat"),
}


def views_held(data, kind):
    """How many effective views of `kind` ("IFillFormat") the saved deck `data` holds."""
    return data.decode().count(f'"type":"Ostrel.StandIn.Unregistered.{kind}EffectiveDataImpl"')


class WhatAValueIsTest(unittest.TestCase):
    def test_every_member_that_takes_any_value_takes_each_kind_by_what_it_is(self):
        for kind, (give, what) in KINDS.items():
            for member, (hand, read) in VALUE_TAKERS.items():
                with self.subTest(kind, member=member):
                    deck = value_deck()
                    given = give(deck)
                    holder = hand(deck, given)
                    place = holder if member.startswith("Point") else deck
                    held = read(place)
                    if what == PART:
                        self.assertEqual(held, given, "the giver's own, referred to")
                        if place is deck:
                            again = reopen(saved_bytes(deck, SaveFormat.PPTX))
                            self.assertEqual(shown(read(again)), shown(given), "reopened, it names the giver's")
                    else:
                        self.assertEqual(held[1], given[1], "one list while both hold it")
                    before = shown(held)
                    deck.slides[1].remove()
                    expected = None if what == PART else before
                    self.assertEqual(shown(read(place)), expected, "its giver's slide removed")
                    if place is deck:
                        self.assertEqual(shown(read(reopen(saved_bytes(deck, SaveFormat.PPTX)))), expected, "reopened")

    def test_every_member_that_takes_any_value_keeps_a_copy_of_an_effective_view(self):
        for view, (give, kind) in VIEWS.items():
            for member, (hand, read) in VALUE_TAKERS.items():
                if member.startswith("Point"):
                    continue
                with self.subTest(view, member=member):
                    deck = value_deck()
                    hand(deck, give(deck))
                    deck.slides[1].remove()
                    interface = getattr(p, f"{kind}EffectiveData")
                    self.assertIs(type(read(deck)), interface, "read back as the interface of the view")
                    data = saved_bytes(deck, SaveFormat.PPTX)
                    self.assertEqual(views_held(data, kind), 1, "its giver's slide removed, the holder keeps its copy")
                    self.assertIs(type(read(reopen(data))), interface, "reopened")
                    self.assertEqual(views_held(saved_bytes(reopen(data), SaveFormat.PPTX), kind), 1, "reopened")

    def test_a_reference_to_a_manager_names_the_one_the_reopened_deck_holds(self):
        for kind, place_of in (("a timeline", lambda deck: deck.slides[1].timeline),
                               ("a notes slide manager", lambda deck: deck.slides[1].notes_slide_manager),
                               ("chart data", lambda deck: next(shape for shape in deck.slides[1].shapes
                                                                if isinstance(shape, p.charts.Chart)).chart_data)):
            for member, (hand, read) in VALUE_TAKERS.items():
                if member.startswith("Point"):
                    continue
                with self.subTest(kind, member=member):
                    deck = value_deck()
                    hand(deck, KINDS[kind][0](deck))
                    again = reopen(saved_bytes(deck, SaveFormat.PPTX))
                    self.assertEqual(read(again), place_of(again))


def cloned_cell(deck):
    """The cell F1 of the first chart on a clone of the first slide, added to the deck."""
    clone = deck.slides.add_clone(deck.slides[0])
    data = next(shape for shape in clone.shapes if isinstance(shape, p.charts.Chart)).chart_data
    return data.chart_data_workbook.get_cell(0, "F1")


class CopiedHolderTest(unittest.TestCase):
    def test_a_copy_of_a_holder_takes_each_kind_as_the_holder_does(self):
        for kind, (give, what) in KINDS.items():
            with self.subTest(kind):
                deck = value_deck()
                given = give(deck)
                workbook(deck).get_cell(0, "F1").value = given
                copied = cloned_cell(deck).value
                if what == PART:
                    self.assertEqual(copied, given, "it names the part its holder names")
                else:
                    self.assertNotEqual(copied[1], given[1], "it holds a copy of its own of the list")
                    self.assertEqual(shown(copied), shown(given))
                    given[1].add(A.SetEffect())
                    self.assertEqual(shown(copied), [1.5, ("behaviours", 1)], "an add through the giver is not seen")


class ClosedDeckViewTest(unittest.TestCase):
    def test_a_closed_decks_fill_and_line_views_answer_taken_before_and_after_the_close(self):
        with p.Presentation() as deck:
            box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)
            box.fill_format.fill_type = p.FillType.SOLID
            box.line_format.width = 3.0
            fill, line = box.fill_format, box.line_format
            before = {"fill": fill.get_effective(), "line": line.get_effective()}
        rows = [
            ("the fill view taken before", lambda: before["fill"].fill_type, p.FillType.SOLID),
            ("the fill view taken after", lambda: fill.get_effective().fill_type, p.FillType.SOLID),
            ("the line view taken before", lambda: before["line"].width, 3.0),
            ("the line view taken after", lambda: line.get_effective().width, 3.0),
        ]
        for what, answer, expected in rows:
            with self.subTest(what):
                self.assertEqual(answer(), expected)


# What the predecessor build, which kept a manager given to a member that takes any value as a copy of the holder's
# own, read of each of its documents (WRITTEN_BEFORE): every member (but a point's, which lies in no deck) holds slide
# 2's manager; then slide 2 is removed, and the deck saved and reopened. A timeline's copy loses its effect with the
# giver's shape.
READ_BY_ITS_WRITER = {
    "timeline": (("timeline", 1), ("timeline", 0)),
    "notes-slide-manager": (("notes", "giver notes"), ("notes", "giver notes")),
    "chart-data": (("chart data", 3), ("chart data", 3)),
}
GROUPING = "ChartCategoryLevelsManager.set_grouping_item(value)"


def reads(deck):
    """What each member that takes any value reads in a deck WRITTEN_BEFORE, whose last category was added after
    the grouped one was given its value."""
    got = {member: shown(read(deck)) for member, (_, read) in VALUE_TAKERS.items()
           if not member.startswith("Point") and member != GROUPING}
    categories = chart_data(deck).categories
    got[GROUPING] = shown(categories[len(categories) - 2].grouping_levels[0].value)
    return got


# Of each kind, the type its node names, and where the giver's owner lies in a document WRITTEN_BEFORE: its slide
# (slide 2), or the pie chart there.
OWN_PROPERTIES = ("Timeline", "NotesSlideManager", "ChartData")
GIVERS = {
    "timeline": ("Animation.AnimationTimeLine", lambda slide: slide),
    "notes-slide-manager": ("NotesSlideManager", lambda slide: slide),
    "chart-data": ("Charts.ChartData", lambda slide: slide["properties"]["Shapes"]["items"][-1]),
}


def naming_the_giver(data, name):
    """A document WRITTEN_BEFORE as a63965c wrote the copies it kept of the values such members were given: each
    copy's node, where its holder holds it, naming as its owner the object that owns the giver (slide 2, its chart)."""
    document = json.loads(data)
    kind, giver_of_slide = GIVERS[name]
    copies = []

    def walk(node, prop):
        if isinstance(node, dict):
            if node.get("type") == kind and prop not in OWN_PROPERTIES:
                copies.append(node)
            for key, value in node.get("properties", {}).items():
                walk(value, key)
            for value in node.get("items", []):
                walk(value, None)
            walk(node.get("array"), prop)
        elif isinstance(node, list):
            for value in node:
                walk(value, prop)
    walk(document["presentation"], None)
    giver = giver_of_slide(document["presentation"]["properties"]["Slides"]["items"][1])
    assert copies
    for node in copies:
        node["owner"] = giver["id"]
    return json.dumps(document).encode()


class WrittenBeforeTest(unittest.TestCase):
    def test_a_manager_an_earlier_build_kept_as_a_copy_reads_as_its_writer_read_it(self):
        for name, (read_first, read_after) in READ_BY_ITS_WRITER.items():
            data = (WRITTEN_BEFORE / f"{name}-in-every-member-typed-object.json").read_bytes()
            for written, document in (("as 85394e4 wrote it", data),
                                      ("its copies naming the giver's owner", naming_the_giver(data, name))):
                with self.subTest(name, written=written):
                    self.reads_as_its_writer_read_it(document, read_first, read_after)

    def reads_as_its_writer_read_it(self, data, read_first, read_after):
        deck = reopen(data)
        self.assertEqual(set(json.dumps(each) for each in reads(deck).values()), {json.dumps(read_first)})
        deck.slides[1].remove()
        self.assertEqual(set(json.dumps(each) for each in reads(deck).values()), {json.dumps(read_after)})
        again = reopen(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(set(json.dumps(each) for each in reads(again).values()), {json.dumps(read_after)})


if __name__ == "__main__":
    unittest.main()
