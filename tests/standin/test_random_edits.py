"""Whatever a sequence of edits builds saves into a document that opens and
reads the same.

Seeded random sequences of edits over decks whose slides share the items of
the [SharedItems] lists (test_shared_items: formula elements, blocks,
delimiter arguments, behaviours, behaviour properties, image operations,
font substitution and fall-back rules, sensitivity labels): items added,
inserted, set, removed and cleared through each list's own members and
through the Python list members, the deck's own items and new ones, another
deck's and removed ones; blocks, delimiters, fractions and behaviours in no
deck taking the deck's items; slides cloned within the deck and into
another; slides, shapes and effects removed; an effect handed another's
behaviour list, then one of the two or its slide removed now and then (the
one left keeps the list); chosen slides saved, and the
other slides then removed now and then; a deck saved and opened again, the
sequence going on on what opened. Texts are made now and then with the
format of a portion on a slide (a box's, a formula's), which they keep as
a copy of their own and any deck takes, boxes made and removed, and boxes
handed a link, a font or an end-of-paragraph format of a box on another
slide or in another deck (one closed afterwards now and then, or before it:
read while that deck was open, handed on once it is closed and edited there
afterwards; a link to that deck's own slide is refused), which they keep
whatever becomes of the giver, or a setting another box let go, which
they take as it is, an edit through Python and all, and chart cells handed
such a setting of a box on another slide as their value (the box removed
now and then), which they keep likewise; chart categories handed another deck's slide or shape as their
literal, which is refused; charts are made, their cells given the deck's objects as values
(its slide list, a slide's shapes, the chart's worksheets, a cell, the cell
itself, an item of its lists, or a list of some of them) and cloned onto a
slide of their deck or the other. The lists that own their items (a box's
text, a paragraph's portions and tabs, a box's fill colour's operations,
the deck's signatures and its VBA project's references) are handed items
by every way into them (their own add and insert, Python's list members,
an item and a slice set) from every source of test_list_own_items (another
list of the deck, a list of no deck, one whose holder the deck let go,
another deck's), their own items at another place or their own, and new
ones; shapes are moved to the front of their slide, every slide of a deck
is cloned within it, and a deck's VBA project is rebuilt from its
references. A deck that leaves the sequence (another
deck takes its place, or the deck opened again does) is edited no more, but
it is still a deck: it holds what its lists held when it left, and what a
holder lying in it takes comes to lie in it (a block of its formula, which
a holder in no deck holds too, given a new delimiter), so the decks in play
refuse those objects as another deck's. The readings keep its lists, after
those of the decks in play. After every step:

- the model: the list a step edits holds what its member makes of it (for
  every effect that holds it), and
  every other list the same objects as before (a removal takes only the
  lists under what it removes; a clone adds lists that read as its
  source's, with the reuse inside them, and holds none of its source's
  objects); a list that owns its items takes a copy of one another holder
  owns, or of one of its own put at another place, and the item itself
  when no holder owns it (made in no list, or let go) or it is set at its
  own place, so that no object lies twice in such lists; a call the
  library refuses changes nothing (but for the items
  a Python list member took before the one refused), and each deck saves
  the same bytes after it as before; no formula holds
  itself, and no object but a value of the whole process lies in two decks;
  an object a deck holds that a list outside the decks holds too (a holder
  in no deck, a list that left with what was removed) lies in that deck: a
  list of it that holds it takes it again, another deck refuses it; a box
  handed a setting that still lies in its deck reads what it was handed
  (one another box let go, with the edit made through Python since), and so
  does a chart cell;
- the documents: each deck saves into a document that opens, in which every
  "owner" holds what it owns, whose deck reads what the deck read (every
  list's items, and which of them are one object, and what its chart
  cells name), and which saves into the same bytes again; so does a
  document of chosen slides, and once the other slides are removed the deck
  saves into that document's very bytes (it holds and owns what the deck
  does then).

The suite runs SEQUENCES sequences of STEPS steps; OSTREL_TEST_RANDOM_EDITS
(the top README.md, Test switches) runs more, or one again by its seed. A
failure names its seed and step and gives the steps that led there as
Python, each line a statement over this module's names (`from
test_random_edits import *`) that a failing sequence can be replayed and cut
down with; the calls the checks make between the steps (an object handed to
its deck's list again, and to a deck out of the sequence) are among them."""

import collections
import difflib
import io
import itertools
import json
import os
import random
import unittest
import uuid
from operator import attrgetter

import ostrel.pagora as p
from media_samples import png
from ostrel.solenx import Color, PointF
from ostrel_testing import fixture_report, reopened, saved_bytes
from slide_testing import deck_with_slides
from test_handed_settings import listed, taker
from test_list_own_items import (OWNING, SOURCES, filled, operations_of, owning_kinds, paragraph, unsigned,
                                 ways_of)
from test_shared_items import SPIN, items, misplaced_owners, new_math_paragraph, new_shape
from test_values_let_go import classes

M, A = p.mathtext, p.animation
FORMAT = p.export.SaveFormat.PPTX
PIXEL = png(1, 1)

SEQUENCES = 300
STEPS = 15  # the steps of a sequence after its deck is built
BUILT = (20, 40)  # the least and most items a new deck's lists are given


# The steps as 6f9a261 took them, with which a seed kept from then makes the sequence it made then (KEPT).
STEP_KINDS_OF_6F9A261 = [("edit", 14), ("remove slide", 4), ("remove shape", 2), ("remove effect", 1), ("new list", 2),
                         ("new slide", 1), ("clone within", 4), ("clone across", 2), ("clone shape", 2),
                         ("save chosen", 1), ("reopen", 1), ("in no deck", 3)]
# Sequences that once failed, kept: (seed, the steps it took then, what it found, its transcript cut down to the calls
# that show it, as Python over this module's names, and the refusal its last call must meet, a regular expression).
# Each seed's sequence keeps every rule, and its transcript replays as the library answered.
KEPT = [
    # The model took D1's block b2 for one in no deck once D1 left the sequence, and t10 for one a deck in play takes;
    # D1 still holds b2, so the delimiter b2 takes brings t10 into D1, and D3 refuses it as another deck's.
    (20781, STEP_KINDS_OF_6F9A261, "a block of a deck that left the sequence brings what it takes into that deck", """
D1 = built_deck(2)
t2 = M.MathematicalText('c')
b2 = M.MathBlock(t2)
held(D1, 1, 'paragraph', 0).insert(0, b2)
t9 = M.MathematicalText('c')
d1 = M.MathDelimiter(M.MathBlock(t9))
d1.arguments.add(b2)  # d1 kept in no deck
D2 = p.Presentation()
D2.slides.insert_clone(0, D1.slides[0])
# D1 leaves the sequence
t10 = M.MathematicalText('e')
b2.insert(1, M.MathDelimiter(M.MathBlock(t10)))
D3 = probe_deck()
b15 = held(D3, 0, 'paragraph', 0)[0]
b15.add(M.MathematicalText('f'))
refusal = refused(b15.__setitem__, 0, t10)
""", r"The mathematical text belongs to another presentation"),
]


def seeds():
    """The seeds to run: SEQUENCES from 0, or "<count>" or "<count>@<first seed>" from OSTREL_TEST_RANDOM_EDITS."""
    count, _, first = os.environ.get("OSTREL_TEST_RANDOM_EDITS", "").partition("@")
    start = int(first or 0)
    return range(start, start + int(count or SEQUENCES))


# ----- the lists of a deck -----------------------------------------------------------
#
# The [SharedItems] lists a deck holds: on each slide, in order, the blocks
# of each formula, the operations of each picture and the behaviours of
# each effect; and the deck's own labels and font rules. The helpers here
# are what the steps call, and what a transcript's lines name.

FONT_RULES = {"subst": ("font_subst_rule_list", p.FontSubstRuleCollection),
              "fallback": ("font_fall_back_rules_collection", p.FontFallBackRulesCollection)}


def formula_of(shape):
    """The math paragraph of an auto shape that holds one, else None (a box's text holds none)."""
    frame = shape.text_frame
    if frame is None or not frame.paragraphs.count:
        return None
    portions = frame.paragraphs[0].portions
    return getattr(portions[0], "math_paragraph", None) if portions.count else None


def slide_lists(slide):
    """The lists on a slide, in order: (kind, shape, effect, list) of each formula, picture and effect."""
    for shape in slide.shapes:
        if isinstance(shape, p.PictureFrame):
            yield "operations", shape, None, shape.picture_format.picture.image_transform
        elif isinstance(shape, p.AutoShape) and (paragraph := formula_of(shape)) is not None:
            yield "paragraph", shape, None, paragraph
    for effect in slide.timeline.main_sequence:
        yield "behaviours", effect.target_shape, effect, effect.behaviors


def deck_lists(deck):
    """The lists a deck has once: (kind, list, or None for font rules the deck has none of yet)."""
    yield "labels", deck.sensitivity_labels
    for kind, (name, _) in FONT_RULES.items():
        yield kind, getattr(deck.fonts_manager, name)


def held(deck, slide, kind, rank=0):
    """The `rank`-th list of `kind` on the deck's slide number `slide` (from 0), or the deck's own list of `kind`
    (`slide` None), font rules, or a VBA project, made and set first when the deck has none."""
    if slide is not None:
        lists = itertools.chain(slide_lists(deck.slides[slide]), box_lists(deck.slides[slide]))
        return [holder for each, _, _, holder in lists if each == kind][rank]
    if kind == "labels":
        return deck.sensitivity_labels
    if kind == "signatures":
        return deck.digital_signatures
    if kind == "references":
        if deck.vba_project is None:
            deck.vba_project = p.vba.VbaProject()
        return deck.vba_project.references
    name, made = FONT_RULES[kind]
    if getattr(deck.fonts_manager, name) is None:
        setattr(deck.fonts_manager, name, made())
    return getattr(deck.fonts_manager, name)


def add_list(deck, slide, kind):
    """A new formula, picture or effect (`kind` as their lists' kind) on the deck's slide number `slide`."""
    target = deck.slides[slide]
    if kind == "paragraph":
        new_math_paragraph(target)
    elif kind == "operations":
        target.shapes.add_picture_frame(p.ShapeType.RECTANGLE, 1, 2, 30, 40, deck.images.add_image(PIXEL))
    else:
        target.timeline.main_sequence.add_effect(new_shape(target), *SPIN)


def built_deck(slides):
    """A deck of `slides` slides, each holding a formula, a picture and an effect, their lists empty."""
    deck = deck_with_slides(p, slides)
    for slide in range(slides):
        for kind in ("paragraph", "operations", "behaviours"):
            add_list(deck, slide, kind)
    return deck


# ----- the lists that own their items ---------------------------------------------------
#
# The lists that own what they are handed (test_list_own_items: OWNING): on
# each slide the text of each box, its paragraphs, and under each paragraph
# its portions and tabs, and the operations of the box's fill colour; the
# deck's own signatures and its VBA project's references. Each holds its
# items once: an item another holder owns, or one of its own put at another
# place, it takes as a copy of its own (Edit.taken). The sequences read them
# where their steps edit them (World.owning).

# Each such list by the kind the steps name it: the list's kind in the API, and the kind of item it holds.
OWNED = {"text": ("IParagraphCollection", "para"), "portions": ("IPortionCollection", "portion"),
         "tabs": ("ITabCollection", "tab"), "colours": ("IColorOperationCollection", "colour"),
         "signatures": ("IDigitalSignatureCollection", "signature"),
         "references": ("IVbaReferenceCollection", "reference")}
# The lists a paragraph holds, each read as an object of its own under it: how Python reaches each from the paragraph.
PARAGRAPH_LISTS = {"portions": ".portions", "tabs": ".paragraph_format.tabs"}


def is_box(shape):
    """Whether a shape is a box: an auto shape with a text frame that holds no formula."""
    return isinstance(shape, p.AutoShape) and shape.text_frame is not None and formula_of(shape) is None


def box_lists(slide):
    """The lists of the boxes on a slide that own their items, in order: (kind, box, None, list) of each box's text,
    and of its fill colour's operations where it is filled with one colour."""
    for shape in slide.shapes:
        if is_box(shape):
            yield "text", shape, None, shape.text_frame.paragraphs
            if shape.fill_format.fill_type == p.FillType.SOLID:
                yield "colours", shape, None, shape.fill_format.solid_fill_color.color_transform


def deck_owned_lists(deck):
    """The deck's own lists that own their items: (kind, list, or None for the references of a deck with no VBA
    project)."""
    yield "signatures", deck.digital_signatures
    yield "references", None if deck.vba_project is None else deck.vba_project.references


def rebuild_project(deck):
    """The deck's VBA project replaced by a new one handed each reference of the one it had, as a user rebuilds it."""
    rebuilt = p.vba.VbaProject()
    for reference in [] if deck.vba_project is None else deck.vba_project.references:
        rebuilt.references.add(reference)
    deck.vba_project = rebuilt


# The sources of test_list_own_items (SOURCES) that make a list in the deck the item is for.
DECK_SOURCES = ("another list of its deck", "a list its deck let go")
# How an item of each kind is made in no list, `n` telling it apart: Python over this module's names.
MADE = {"para": "paragraph('words {n}')", "portion": "p.Portion('run {n}')",
        "tab": "p.Tab({n}0.0, p.TabAlignment.LEFT)",
        "colour": "p.ColorOperation(p.ColorTransformOperation.TINT, {n} / 16)",
        "signature": "p.DigitalSignature(b'certificate {n}')",
        "reference": "p.vba.VbaReferenceOleTypeLib('library {n}', 'lib-{n}')"}


# ----- the other objects a step touches ----------------------------------------------
#
# Boxes, whose portion formats a mathematical text is made with, and charts,
# whose cells are given the deck's objects as values; none of them is a list
# the model reads, but the cells' values are checked to read the same in a
# deck's document.

def new_box(deck, slide):
    """A text box on the deck's slide number `slide`, its text one portion, its fill one colour with two operations."""
    box = deck.slides[slide].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 5, 5, 40, 20)
    box.text_frame.text = "box"
    operations_of(filled(box.fill_format).solid_fill_color)
    return box


def with_text(slide):
    """The auto shapes of a slide whose text has a portion (boxes, formulas), in order."""
    return [shape for shape in slide.shapes if isinstance(shape, p.AutoShape) and shape.text_frame is not None and
            shape.text_frame.paragraphs.count and shape.text_frame.paragraphs[0].portions.count]


def format_of(shape):
    """The format of the first portion of a shape's text."""
    return shape.text_frame.paragraphs[0].portions[0].portion_format


def end_format(n):
    """A new portion format whose font height is `n`."""
    made = p.PortionFormat()
    made.font_height = float(n)
    return made


# The settings a box is handed from another box: which object of the box holds it and under which property, how one
# that `n` tells apart is made, what a holder reads of it, and how Python edits it in place (None: its values are
# fixed).
SETTINGS = {
    "link": (lambda box: box, "hyperlink_click", lambda n: p.Hyperlink(f"https://example.org/{n}"),
             lambda link: (link.external_url, link.tooltip), lambda link, n: setattr(link, "tooltip", f"tip {n}")),
    "font": (format_of, "latin_font", lambda n: p.FontData(f"Font {n}"), lambda font: font.font_name, None),
    "end format": (lambda box: box.text_frame.paragraphs[0], "end_paragraph_portion_format", end_format,
                   lambda end: end.font_height, lambda end, n: setattr(end, "font_height", float(n))),
}


def setting_of(box, setting):
    """The setting of a kind that a box holds, or None."""
    where, prop = SETTINGS[setting][:2]
    return getattr(where(box), prop)


def reads(box, setting):
    """What a box reads of its setting of a kind: None when it holds none."""
    held = setting_of(box, setting)
    return None if held is None else SETTINGS[setting][3](held)


def hand(holder, giver, setting, n):
    """The giver given a setting `n` tells apart, and the holder handed the giver's; what the holder reads of it."""
    where, prop, make = SETTINGS[setting][:3]
    setattr(where(giver), prop, make(n))
    setattr(where(holder), prop, setting_of(giver, setting))
    return reads(holder, setting)


def handed_to(serial, holder, setting, read):
    """What World.handed notes of a box of deck `serial` handed a setting of a kind, which it reads as `read`: the
    object of the box that holds it among them (a box's text edited since may hold it in another portion or
    paragraph, or none)."""
    return serial, holder, setting, read, SETTINGS[setting][0](holder)


def holds_where(box, setting, holding):
    """Whether the object of the box that holds a setting of a kind is `holding` still."""
    try:
        return SETTINGS[setting][0](box) == holding
    except IndexError:  # its text holds no portion, or no paragraph, now
        return False


def let_go_and_hand_on(holder, giver, setting, n, replaced):
    """The giver given a setting `n` tells apart, which it then lets go (its property set to None, or to another setting
    when `replaced`), and the holder handed that setting, which is then edited through Python (n + 2) where it has a
    value to edit; what the holder reads of it."""
    where, prop, make, _, edit = SETTINGS[setting]
    setattr(where(giver), prop, make(n))
    let_go = setting_of(giver, setting)
    setattr(where(giver), prop, make(n + 1) if replaced else None)
    setattr(where(holder), prop, let_go)
    if edit is not None:
        edit(let_go, n + 2)
    return reads(holder, setting)


def on_its_own(setting, n):
    """What the holder let_go_and_hand_on hands a setting reads of it: on its own again once let go, the setting is
    taken as it is, so the holder reads what it reads made in no deck and edited there as that setting is."""
    _, _, make, read, edit = SETTINGS[setting]
    made = make(n)
    if edit is not None:
        edit(made, n + 2)
    return read(made)


def hand_across(holder, setting, n, close):
    """The holder handed a setting `n` tells apart of a box of a new deck, which is closed afterwards when `close`;
    what the holder reads of it."""
    deck = deck_with_slides(p, 1)
    read = hand(holder, new_box(deck, 0), setting, n)
    if close:
        deck.__exit__(None, None, None)
    return read


VALUE_CELL = "D9"  # the cell of a chart that hand_value gives a value, which no other step gives one


def hand_value(deck, at, giving, setting, n, remove):
    """The first chart on the deck's slide number `at` (a new one when there is none) handed, in its VALUE_CELL, the
    setting `n` tells apart of the first box on slide number `giving` (a new one when there is none), which is removed
    afterwards when `remove`: the chart, the box, and what the cell reads of the setting."""
    chart = next(iter(charts_on(deck.slides[at])), None) or add_chart(deck, at)
    giver = next((shape for shape in with_text(deck.slides[giving]) if formula_of(shape) is None), None) or \
        new_box(deck, giving)
    where, prop, make = SETTINGS[setting][:3]
    setattr(where(giver), prop, make(n))
    cell(chart, VALUE_CELL).value = setting_of(giver, setting)
    if remove:
        deck.slides[giving].shapes.remove(giver)
    return chart, giver, value_read(chart, setting)


def value_read(chart, setting):
    """What a chart's VALUE_CELL reads of the setting of a kind it holds: None when it holds none."""
    value = cell(chart, VALUE_CELL).value
    return None if value is None else SETTINGS[setting][3](value)


def hand_closed(holders, setting, n, to_its_slide=False):
    """Each holder handed the setting `n` tells apart of a box of a new deck (for a link, one to that deck's second
    slide when `to_its_slide`), read while that deck was open and handed on once its `with` block closed it; what
    each holder reads of it, after an edit through the closed deck's setting, which reads what the holders read
    before and takes the edit as its own."""
    where, prop, make, read, edit = SETTINGS[setting]
    with deck_with_slides(p, 2) as deck:
        giver = new_box(deck, 0)
        setattr(where(giver), prop, make(n))
        if to_its_slide:
            giver.hyperlink_click = p.Hyperlink(deck.slides[1])
        given = setting_of(giver, setting)
    for holder in holders:
        setattr(where(holder), prop, given)
    before = [reads(holder, setting) for holder in holders]
    assert before == [read(given)] * len(holders), f"the closed deck's setting reads {read(given)!r}"
    if edit is not None:
        edit(given, n + 2)
        assert read(given) != before[0], "the closed deck's setting takes no edit"
    return [reads(holder, setting) for holder in holders]


# ----- the values handed to the members that take any value ----------------------------
#
# A step hands a member that takes any value, on a slide of a deck, a value
# of a kind that lies in that deck (or in none, or in another), and then lets
# its holder go one way: the member keeps a copy of what its holder may let
# go unseen, and refers to any other part, reading None once a removal took
# it. The holder of each member handed stays read (World.any_valued), in the
# deck and in what its deck saves, while it lies in the deck.

def chart_of(deck, slide, kind=p.charts.ChartType.PIE):
    """The first chart of a type on the deck's slide number `slide`, made first where there is none."""
    return next((shape for shape in charts_on(deck.slides[slide]) if shape.type == kind), None) or \
        deck.slides[slide].shapes.add_chart(kind, 0, 0, 90, 90)


def scatter_of(deck, slide):
    """The first scatter chart on the deck's slide number `slide`, made first where there is none, the x value of its
    first point bound to a cell (a value given to its data is that cell's)."""
    kind = p.charts.ChartType.SCATTER_WITH_MARKERS
    if (found := next((shape for shape in charts_on(deck.slides[slide]) if shape.type == kind), None)) is not None:
        return found
    chart = chart_of(deck, slide, kind)
    chart.chart_data.series[0].data_points[0].x_value.as_cell = cell(chart, "H1")
    return chart


def set_effect_on(deck, slide):
    """A set effect added to the first behaviour list on the deck's slide number `slide`."""
    behaviours = held(deck, slide, "behaviours")
    behaviours.add(A.SetEffect())
    return A.SetEffect._cast_to(list(behaviours)[-1]).value


def categories_of(chart):
    return chart.chart_data.categories


def added_category(chart, value):
    """The place of a category added to the chart given `value`."""
    categories_of(chart).add(value)
    return len(categories_of(chart)) - 1


def grouped_item(chart, value):
    """The place of a category added to the chart whose cell, of a row of its own, has a cell on its left, given `value`
    as the item of its first grouping level (the cell on the left)."""
    row = 12 + len(categories_of(chart))
    at = added_category(chart, chart.chart_data.chart_data_workbook.get_cell(0, f"C{row}", "grouped"))
    categories_of(chart)[at].grouping_levels.set_grouping_item(0, value)
    return at


# Each member that takes any value and lies in a deck (a point lies in none: it has no holder to let go): how a
# holder of it on a slide is found or made, (deck, slide) -> holder; how the holder is handed a value, giving the
# place of what holds it there (a category's, or None), and how the value is read from the holder at that place.
ANY_VALUE_MEMBERS = {
    "SetEffect.to": (set_effect_on, lambda effect, value: setattr(effect, "to", value), lambda effect, _: effect.to),
    "ChartDataCell.value": (chart_of, lambda chart, value: setattr(cell(chart, "E7"), "value", value),
                            lambda chart, _: cell(chart, "E7").value),
    "ChartDataWorkbook.get_cell(value)": (
        chart_of, lambda chart, value: chart.chart_data.chart_data_workbook.get_cell(0, "E8", value) and None,
        lambda chart, _: cell(chart, "E8").value),
    "ChartCellCollection.add(value)": (
        chart_of, lambda chart, value: chart.chart_data.chart_data_workbook.get_cell_collection(
            "Sheet1!$E$9:$E$9", False).add(value) and None, lambda chart, _: cell(chart, "E10").value),
    "ChartCategoryCollection.add(value)": (chart_of, added_category, lambda chart, at: categories_of(chart)[at].value),
    "ChartCategory.as_literal": (chart_of, lambda chart, value: setattr(categories_of(chart)[0], "as_literal", value),
                                 lambda chart, _: categories_of(chart)[0].as_literal),
    "ChartCategory.value": (chart_of, lambda chart, value: setattr(categories_of(chart)[1], "value", value),
                            lambda chart, _: categories_of(chart)[1].value),
    "ChartCategoryLevelsManager.set_grouping_item(value)": (
        chart_of, grouped_item, lambda chart, at: categories_of(chart)[at].grouping_levels[0].value),
    "DoubleChartValue.data": (  # the last point of a new chart's sample, whose cell (B5) no other step gives a value
        chart_of, lambda chart, value: setattr(chart.chart_data.series[0].data_points[3].value, "data", value),
        lambda chart, _: chart.chart_data.series[0].data_points[3].value.data),
    "StringOrDoubleChartValue.data": (
        scatter_of,
        lambda chart, value: setattr(chart.chart_data.series[0].data_points[0].x_value, "data", value),
        lambda chart, _: chart.chart_data.series[0].data_points[0].x_value.data),
}
# The members of the library's list that take any value which lie in no deck.
IN_NO_DECK = {"Point(value)", "Point.value"}


def box_on(deck, slide):
    """The first box of the deck's slide number `slide` filled with one colour and holding text, made where there is
    none."""
    return next((shape for shape in with_text(deck.slides[slide]) if is_box(shape) and
                 shape.fill_format.fill_type == p.FillType.SOLID and len(shape.fill_format.solid_fill_color.color_transform)),
                None) or new_box(deck, slide)


def new_reference(deck, n):
    """A new reference added to the deck's VBA project (made first where it has none)."""
    if deck.vba_project is None:
        deck.vba_project = p.vba.VbaProject()
    deck.vba_project.references.add(p.vba.VbaReferenceOleTypeLib(f"library {n}", f"lib-{n}"))
    return deck.vba_project.references[len(deck.vba_project.references) - 1]


def new_module(deck, n):
    if deck.vba_project is None:
        deck.vba_project = p.vba.VbaProject()
    return deck.vba_project.modules.add_empty_module(f"Module{n}")


def new_signature(deck, n):
    deck.digital_signatures.add(p.DigitalSignature(f"certificate {n}".encode()))
    return deck.digital_signatures[len(deck.digital_signatures) - 1]


def graded_box(deck, slide):
    """A new box on the deck's slide number `slide` filled with a gradient of one stop."""
    box = new_box(deck, slide)
    box.fill_format.fill_type = p.FillType.GRADIENT
    box.fill_format.gradient_format.gradient_stops.add(0.25, Color.from_argb(255, 1, 2, 3))
    return box


def new_motion(deck, slide):
    """A motion effect added to the first behaviour list on the deck's slide number `slide`, its path one command."""
    behaviours = held(deck, slide, "behaviours")
    behaviours.add(A.MotionEffect())
    moving = A.MotionEffect._cast_to(list(behaviours)[-1]).value
    moving.path = A.MotionPath()
    moving.path.add(A.MotionCommandPathType.LINE_TO, [PointF(1, 2)], A.MotionPathPointsType.AUTO, False)
    return moving


def new_colouring(deck, slide):
    """A colour effect added to the first behaviour list on the deck's slide number `slide`, its `to` a copy of the
    fill colour of a new box there: (the effect, the box)."""
    behaviours = held(deck, slide, "behaviours")
    behaviours.add(A.ColorEffect())
    colouring = A.ColorEffect._cast_to(list(behaviours)[-1]).value
    box = new_box(deck, slide)
    colouring.to = box.fill_format.solid_fill_color
    return colouring, box


def overriding(deck):
    """The override theme of the deck's first master, a copy of the deck's theme."""
    deck.masters[0].theme_manager.override_theme = deck.master_theme
    return deck.masters[0].theme_manager.override_theme


def project_rebuilt(deck):
    """The deck's VBA project rebuilt from its references, a project made first where it has none."""
    if deck.vba_project is None:
        deck.vba_project = p.vba.VbaProject()
    rebuild_project(deck)


# The kinds of value a step hands a member that takes any value: the class handed (every part the store copies is
# one of them, HandOverFixture), how one is made on the deck's slide number `slide`, (deck, slide, n) -> (the value,
# what it lies in: a box, an effect and its box, or None), what the rows read of it, and each way its holder lets it
# go, (deck, what it lies in) -> None, with the lists that way leaves: ("references" | "signatures", None: none;
# "keep": each a copy; "last": all but the last) or ("box", None: the box's lists go; "colours": its colours none). A
# part the member refers to (a paragraph, a portion) reads None once the way took it.
PROJECT_WAYS = {
    "its project set to None": (lambda deck, _: setattr(deck, "vba_project", None), ("references", None)),
    "its project replaced": (lambda deck, _: setattr(deck, "vba_project", p.vba.VbaProject()), ("references", None)),
    "its project rebuilt from its references": (lambda deck, _: project_rebuilt(deck), ("references", "keep")),
}
BOX_REMOVED = {"its box removed": (lambda deck, box: box.slide.shapes.remove(box), ("box", None))}
VALUE_KINDS = {
    "reference": ("VbaReferenceOleTypeLib", lambda deck, slide, n: (new_reference(deck, n), None),
                  attrgetter("name", "libid"), PROJECT_WAYS),
    "module": ("VbaModule", lambda deck, slide, n: (new_module(deck, n), None), attrgetter("name"), {
        **PROJECT_WAYS,
        "removed from its project": (lambda deck, _: deck.vba_project.modules.remove(
            deck.vba_project.modules[len(deck.vba_project.modules) - 1]), ()),
    }),
    "signature": ("DigitalSignature", lambda deck, slide, n: (new_signature(deck, n), None),
                  lambda signature: bytes(signature.certificate), {
        "the signatures cleared": (lambda deck, _: deck.digital_signatures.clear(), ("signatures", None)),
        "removed from the signatures": (lambda deck, _: deck.digital_signatures.remove_at(
            len(deck.digital_signatures) - 1), ("signatures", "last")),
    }),
    "another deck's signature": ("DigitalSignature", lambda deck, slide, n: (new_signature(p.Presentation(), n), None),
                                 lambda signature: bytes(signature.certificate), {}),
    "a signature never added": ("DigitalSignature",
                                lambda deck, slide, n: (p.DigitalSignature(f"certificate {n}".encode()), None),
                                lambda signature: bytes(signature.certificate), {}),
    "colour operation": ("ColorOperation", lambda deck, slide, n: (
        (box := box_on(deck, slide)).fill_format.solid_fill_color.color_transform[0], box),
        attrgetter("operation_type", "parameter"), {
        "its operations cleared": (lambda deck, box: box.fill_format.solid_fill_color.color_transform.clear(),
                                   ("box", "colours")),
        **BOX_REMOVED,
    }),
    "effect colour operation": ("ColorOperation", lambda deck, slide, n: (
        (made := new_colouring(deck, slide))[0].to.color_transform[0], made),
        attrgetter("operation_type", "parameter"), {
        "its colour replaced": (lambda deck, made: setattr(made[0], "to", made[1].line_format.fill_format.solid_fill_color),
                                ()),
        "its colour set to None": (lambda deck, made: setattr(made[0], "to", None), ()),
    }),
    "gradient stop": ("GradientStop", lambda deck, slide, n: (
        (box := graded_box(deck, slide)).fill_format.gradient_format.gradient_stops[0], box),
        attrgetter("position"), {
        "its stops cleared": (lambda deck, box: box.fill_format.gradient_format.gradient_stops.clear(), ()),
        **BOX_REMOVED,
    }),
    "motion command": ("MotionCmdPath", lambda deck, slide, n: ((moving := new_motion(deck, slide)).path[0], moving),
                       attrgetter("command_type", "is_relative"), {
        "its path replaced": (lambda deck, moving: setattr(moving, "path", A.MotionPath()), ()),
        "its path cleared": (lambda deck, moving: moving.path.clear(), ()),
    }),
    "point": ("Point", lambda deck, slide, n: (A.Point(0.5, float(n), ""), None), attrgetter("time", "value"), {}),
    "extra colour scheme": ("ExtraColorScheme", lambda deck, slide, n: (overriding(deck).extra_color_schemes[0], None),
                            attrgetter("name"), {
        "its theme let go": (lambda deck, _: setattr(deck.masters[0].theme_manager, "override_theme", None), ()),
    }),
    "effect style": ("EffectStyle", lambda deck, slide, n: (overriding(deck).format_scheme.effect_styles[0], None),
                     lambda style: type(style.effect_format).__name__, {
        "its theme let go": (lambda deck, _: setattr(deck.masters[0].theme_manager, "override_theme", None), ()),
    }),
    "paragraph": ("Paragraph", lambda deck, slide, n: ((box := box_on(deck, slide)).text_frame.paragraphs[0], box),
                  attrgetter("text"), BOX_REMOVED),
    "portion": ("Portion", lambda deck, slide, n: (
        (box := box_on(deck, slide)).text_frame.paragraphs[0].portions[0], box), attrgetter("text"), BOX_REMOVED),
}
# The kinds a member refers to, which read what their part reads now: its edits, and None once a removal took it.
REFERRED = {"paragraph", "portion"}
# The kinds made in a behaviour the step adds to the first behaviour list of the slide: the behaviour's class.
ANIMATED = {"motion command": "MotionEffect", "effect colour operation": "ColorEffect"}


def hand_any_value(deck, slide, member, kind, way, n):
    """The member (ANY_VALUE_MEMBERS) of a holder on the deck's slide number `slide` handed a value of a kind
    (VALUE_KINDS) made there, `n` telling it apart, whose holder then lets it go the way named (or None: kept): the
    member's holder, the place it holds the value at, what the value lay in, and what the member reads of it, shown."""
    holder_on, hand, read = ANY_VALUE_MEMBERS[member]
    _, make, shown, ways = VALUE_KINDS[kind]
    holder = holder_on(deck, slide)
    value, lies_in = make(deck, slide, n)
    at = hand(holder, value)
    if way is not None:
        ways[way][0](deck, lies_in)
    return holder, at, lies_in, any_value_read(holder, at, member, kind)


def any_value_read(holder, at, member, kind):
    """What the member of a holder reads of the value of a kind it holds at a place (hand_any_value), shown (None:
    none)."""
    now = ANY_VALUE_MEMBERS[member][2](holder, at)
    return None if now is None else VALUE_KINDS[kind][2](now)


def holder_at(deck, holder, member, reading, serial):
    """Where a holder of a member lies in its deck: (slide number, the rank of its list or chart, its place in a
    behaviour list), or None when the deck holds it no longer."""
    if member == "SetEffect.to":
        for root in reading.deck_roots(serial):
            if root.kind == "behaviours" and holder in root.items:
                return root.index, root.rank, root.items.index(holder)
        return None
    for index, slide in enumerate(deck.slides):
        for rank, chart in enumerate(charts_on(slide)):
            if chart == holder:
                return index, rank, None
    return None


def holder_in(deck, member, place):
    """The holder of a member at a place (holder_at) of a deck: in a deck opened again, the one saved there."""
    index, rank, position = place
    if member == "SetEffect.to":
        return A.SetEffect._cast_to(held(deck, index, "behaviours", rank)[position]).value
    return chart_on(deck, index, rank)


def add_chart(deck, slide):
    return deck.slides[slide].shapes.add_chart(p.charts.ChartType.PIE, 0, 0, 90, 90)


def charts_on(slide):
    return [shape for shape in slide.shapes if isinstance(shape, p.charts.Chart)]


def chart_on(deck, slide, rank):
    """The `rank`-th chart on the deck's slide number `slide`."""
    return charts_on(deck.slides[slide])[rank]


def cell(chart, name):
    return chart.chart_data.chart_data_workbook.get_cell(0, name)


CELLS = ("B2", "B3")  # the cells a step gives values, both of a new chart's sample data


def cell_values(deck, reading, roots):
    """What the cells of each chart of the deck name, as a deck opened again names it: a value as it is, a list item by
    item, an object the lists `roots` of `reading` reach by its number there (canonical), and the deck's slide list, a
    slide's shapes, a chart's worksheets and cells by where they lie."""
    numbers = {item: k for k, item in enumerate(reading.reach(item for root in roots for item in root.items))}
    places = [((index, rank), chart) for index, slide in enumerate(deck.slides) for rank, chart in enumerate(charts_on(slide))]
    lists = [("slides", deck.slides)] + [(("shapes", index), slide.shapes) for index, slide in enumerate(deck.slides)]
    lists += [(("worksheets", place), chart.chart_data.chart_data_workbook.worksheets) for place, chart in places]
    lists += [(("cell", place, name), cell(chart, name)) for place, chart in places for name in CELLS]

    def described(value):
        if isinstance(value, list):
            return [described(each) for each in value]
        if value is None or isinstance(value, (bool, int, float, str)):
            return value
        if value in numbers:
            return ("object", numbers[value])
        return next((place for place, each in lists if value == each), ("other", type(value).__name__))
    return [(place, name, described(cell(chart, name).value)) for place, chart in places for name in CELLS]


# The members that add an object to a list of each kind that holds it already, and take that last place out again.
RETAKEN = {kind: ("add", "remove_at") for kind in ("paragraph", "elements", "arguments", "behaviours", "labels")}
RETAKEN["operations"] = ("append", "remove_at")
# The list of a deck out of the sequence that an object of each kind is handed to, and the member that adds it there
# (probe_list): no deck takes an object another deck holds.
PROBED = {"behaviour": ("behaviours", "add"), "operation": ("operations", "append"), "label": ("labels", "add"),
          "subst": ("subst", "add"), "fallback": ("fallback", "add"), "text": ("elements", "add"),
          "block": ("elements", "add"), "delimiter": ("elements", "add"), "fraction": ("elements", "add")}


def probe_deck():
    """A deck of one slide whose formula holds an empty block: the deck out of the sequence of probe_list."""
    deck = built_deck(1)
    held(deck, 0, "paragraph").add(M.MathBlock())
    return deck


def probe_list(deck, kind):
    """The member of a probe_deck() list that adds an object of `kind` (PROBED)."""
    list_kind, member = PROBED[kind]
    if list_kind == "elements":
        return held(deck, 0, "paragraph")[0].add
    return getattr(held(deck, None if list_kind in ("labels", "subst", "fallback") else 0, list_kind), member)


def refused(call, *arguments):
    """What `call(*arguments)` raised, as text; None when it was taken (a check's transcript replays a refusal
    without stopping)."""
    try:
        call(*arguments)
    except Exception as error:  # noqa: BLE001 - the refusal is the answer
        return f"{type(error).__name__}: {error}"
    return None


def new_label(deck, name, site):
    """A sensitivity label of the deck on its own: added to its list and taken out again."""
    labels = deck.sensitivity_labels
    label = labels.add(name, uuid.UUID(int=site), True, p.SensitivityLabelAssignmentType.STANDARD)
    labels.remove_at(labels.count - 1)
    return label


def rotation(by):
    turn = A.BehaviorFactory().create_rotation_effect()
    turn.by = by
    return turn


# ----- reading ---------------------------------------------------------------------
#
# A reading is what the decks in play and the holders in no deck hold: their
# lists in document order (roots), and every object reachable from them
# (nodes), by identity: its kind, what it shows and the objects it holds in
# order (a block's elements, a delimiter's arguments, a fraction's numerator
# and denominator, a behaviour's properties).

# The predefined behaviour properties, each by its field's name.
STATICS = {value: name for name in dir(A.BehaviorProperty)
           if isinstance(value := getattr(A.BehaviorProperty, name), A.BehaviorProperty)}
NAMED = ("style.visibility", "style.rotation", "ppt_x", "r")  # the values of get_or_create_by_value a step uses
PROCESS_VALUES = [A.BehaviorProperty.ppt_x, A.BehaviorProperty.ppt_y, A.BehaviorProperty.style_rotation]
MATH = ("text", "block", "delimiter", "fraction")


def process_name(prop):
    """A behaviour property that is a value of the whole process (a static field, or one named by its value) as
    Python names it, else None."""
    if prop in STATICS:
        return "A.BehaviorProperty." + STATICS[prop]
    value = prop.value
    if value is not None and A.BehaviorProperty.get_or_create_by_value(value) == prop:
        return f"A.BehaviorProperty.get_or_create_by_value({value!r})"
    return None


class Node:
    __slots__ = ("kind", "shows", "children")

    def __init__(self, kind, shows, children):
        self.kind, self.shows, self.children = kind, shows, children


def read_item(item):
    """The node of one item."""
    if item is None:
        return Node("none", (), [])
    if isinstance(item, A.BehaviorProperty):
        name = process_name(item)
        return Node("process", (name,), []) if name else Node("property", (item.value,), [])
    if isinstance(item, M.MathematicalText):
        return Node("text", (item.value,), [])
    if isinstance(item, M.MathBlock):
        return Node("block", (), items(item))
    if isinstance(item, M.MathDelimiter):
        return Node("delimiter", (), items(item.arguments))
    if isinstance(item, M.MathFraction):
        return Node("fraction", (), [item.numerator, item.denominator])
    if isinstance(item, A.Behavior):
        turn = item.by if isinstance(item, A.RotationEffect) else None
        return Node("behaviour", (type(item).__name__, turn), list(item.properties))
    if isinstance(item, p.effects.Blur):
        return Node("operation", (item.radius,), [])
    if isinstance(item, p.SensitivityLabel):
        return Node("label", (item.id,), [])
    if isinstance(item, p.FontSubstRule):
        return Node("subst", (item.source_font.font_name,), [])
    if isinstance(item, p.FontFallBackRule):
        return Node("fallback", (item.range_start_index,), [])
    if isinstance(item, p.Paragraph):
        return Node("para", (), [item.portions, item.paragraph_format.tabs])
    if isinstance(item, (p.PortionCollection, p.TabCollection)):
        return Node("portions" if isinstance(item, p.PortionCollection) else "tabs", (), list(item))
    if isinstance(item, p.Portion):
        return Node("portion", (item.text,), [])
    if isinstance(item, p.Tab):
        return Node("tab", (item.position, item.alignment), [])
    if isinstance(item, p.ColorOperation):
        return Node("colour", (item.operation_type, item.parameter), [])
    if isinstance(item, p.DigitalSignature):
        return Node("signature", (bytes(item.certificate),), [])
    if isinstance(item, p.vba.VbaReferenceOleTypeLib):
        return Node("reference", (item.name, item.libid), [])
    return Node("other", (type(item).__name__,), [])


# How Python reaches the i-th object a node of each kind holds, after the node's own expression.
REACH = {"block": "{}[{}]".format, "delimiter": "{}.arguments[{}]".format,
         "fraction": lambda node, k: node + (".numerator", ".denominator")[k],
         "behaviour": "{}.properties[{}]".format, "para": lambda node, k: node + list(PARAGRAPH_LISTS.values())[k],
         "portions": "{}[{}]".format, "tabs": "{}[{}]".format}
# The lists of a node that holds some, by its kind: (list kind, the list, its text after the node's name).
NODE_LISTS = {"block": ("elements", lambda block: block, ""),
              "delimiter": ("arguments", lambda delimiter: delimiter.arguments, ".arguments"),
              "behaviour": ("properties", lambda behaviour: behaviour.properties, ".properties"),
              **{kind: (kind, lambda items: items, "") for kind in PARAGRAPH_LISTS}}
# The kinds of item each kind of list takes.
ACCEPTS = {"paragraph": ("block",), "elements": MATH, "arguments": MATH, "behaviours": ("behaviour",),
           "properties": ("process", "property"), "operations": ("operation",), "labels": ("label",),
           "subst": ("subst",), "fallback": ("fallback",), **{kind: (item,) for kind, (_, item) in OWNED.items()}}


class Root:
    """One list of a deck (on its slide `index`, the `rank`-th of its kind there, of a `shape` and an `effect`;
    or the deck's own: `index` None), or a holder in no deck (`deck` None)."""
    __slots__ = ("key", "deck", "index", "rank", "kind", "shape", "effect", "holder", "items")

    def __init__(self, key, deck, index, rank, kind, shape, effect, holder, held_items):
        self.key, self.deck, self.index, self.rank, self.kind = key, deck, index, rank, kind
        self.shape, self.effect, self.holder, self.items = shape, effect, holder, held_items

    def copy(self):
        return Root(self.key, self.deck, self.index, self.rank, self.kind, self.shape, self.effect, self.holder,
                    list(self.items))

    def text(self):
        """The Python that reaches the list (a holder in no deck: None; its name reaches it)."""
        if self.deck is None:
            return None
        if self.index is None:
            return f"held(D{self.deck}, None, {self.kind!r})"
        return f"held(D{self.deck}, {self.index}, {self.kind!r}, {self.rank})"


def at_effect(root, deck, index, rank):
    """Whether a root is the behaviour list of the `rank`-th effect on slide `index` of deck `deck`."""
    return (root.deck, root.index, root.kind, root.rank) == (deck, index, "behaviours", rank)


def loose_root(holder):
    return Root(holder, None, None, 0, "loose", None, None, holder, [holder])


class Fresh:
    """An object a step makes in a list (an image operation's add member): a new object of this kind and showing."""

    def __init__(self, kind, shows):
        self.kind, self.shows = kind, shows

    def made(self, reading, item):
        """Whether `item`, new in `reading`, is what the step makes."""
        return (reading.nodes[item].kind, reading.nodes[item].shows) == (self.kind, self.shows)


class Copy(Fresh):
    """What a list that owns its items takes of `item` when it takes a copy: a new object that reads as the item did in
    `reading`, and holds what reads as what the item held."""

    def __init__(self, item, reading):
        super().__init__(reading.nodes[item].kind, reading.nodes[item].shows)
        self.item, self.form = item, subtree(reading, item)

    def made(self, reading, item):
        return subtree(reading, item) == self.form


def subtree(reading, item):
    """What `item` reads in `reading`, with what it holds however deep: each object's kind, showing and the numbers of
    what it holds, numbered in the order first met (an object a model's step makes stands as itself)."""
    numbers = {each: k for k, each in enumerate(reading.reach([item]))}
    return [(node.kind, node.shows, [numbers.get(child, child) for child in node.children])
            for node in (reading.nodes[each] for each in numbers)]


class Reading:
    def __init__(self):
        self.roots, self.nodes, self._decks, self._places, self._owners = [], {}, None, None, None
        self.action = None  # the action after which it was read (World.met)
        self.once_in_a_deck = None  # World.once_in_a_deck, kept

    def add(self, objects):
        """Reads every object reachable from `objects` that is not read yet."""
        pending = list(objects)
        while pending:
            item = pending.pop()
            if isinstance(item, Fresh) or item in self.nodes:
                continue
            node = self.nodes[item] = read_item(item)
            pending.extend(node.children)

    def copy(self):
        other = Reading()
        other.roots = [root.copy() for root in self.roots]
        other.nodes = {item: Node(node.kind, node.shows, list(node.children)) for item, node in self.nodes.items()}
        return other

    def reach(self, starts):
        """The objects reachable from `starts`, themselves included, in the order first met."""
        seen, pending = {}, list(reversed(list(starts)))
        while pending:
            item = pending.pop()
            if isinstance(item, Fresh) or item in seen:
                continue
            seen[item] = None
            pending.extend(reversed(self.nodes[item].children))
        return list(seen)

    def decks(self):
        """The decks (their serials) each object lies in, reached from their lists."""
        if self._decks is None:
            self._decks, self._places = {}, {}
            for root in self.roots:
                if root.deck is not None:
                    for item in self.reach(root.items):
                        self._decks.setdefault(item, set()).add(root.deck)
                        self._places.setdefault(item, set()).add((root.deck, root.index))
        return self._decks

    def places(self):
        """The places each object lies on: (deck, slide number, or None for a deck's own lists)."""
        self.decks()
        return self._places

    def forget_decks(self):
        """Its lists changed (a deck left or came): the decks of its objects, and their owners, are found again when
        asked."""
        self._decks = self._owners = None

    def owned(self):
        """The lists it reads that own their items: (the list, its items), a paragraph's lists among them."""
        return [(root.holder, root.items) for root in self.roots if root.kind in OWNED and root.holder is not None] + \
            [(item, node.children) for item, node in self.nodes.items() if node.kind in PARAGRAPH_LISTS]

    def owners(self):
        """The list that owns each object a list that owns its items holds."""
        if self._owners is None:
            self._owners = {item: holder for holder, held_items in self.owned() for item in held_items}
        return self._owners

    def deck_roots(self, serial):
        return [root for root in self.roots if root.deck == serial]

    def paths(self, name):
        """The Python that reaches each object from the lists, through the objects `name` names (a name or None)."""
        found, pending = {}, collections.deque()
        for root in self.roots:
            if root.deck is None:
                pending.append((root.holder, name(root.holder)))
            else:
                pending.extend((item, f"{root.text()}[{k}]") for k, item in enumerate(root.items))
        while pending:
            item, path = pending.popleft()
            if item in found or isinstance(item, Fresh):
                continue
            found[item] = path = name(item) or path
            node = self.nodes[item]
            pending.extend((child, REACH[node.kind](path, k)) for k, child in enumerate(node.children))
        return found


def read(decks, loose=(), owning=False):
    """The reading of `decks` ({serial: deck}) and of the holders in no deck; with the lists that own their items
    when `owning`."""
    reading = Reading()
    for serial, deck in decks.items():
        for index, slide in enumerate(deck.slides):
            ranks = collections.Counter()
            for kind, shape, effect, holder in itertools.chain(slide_lists(slide), box_lists(slide) if owning else ()):
                reading.roots.append(Root(holder, serial, index, ranks[kind], kind, shape, effect, holder,
                                          list_items(holder)))
                ranks[kind] += 1
        for kind, holder in itertools.chain(deck_lists(deck), deck_owned_lists(deck) if owning else ()):
            reading.roots.append(Root(("deck", serial, kind), serial, None, 0, kind, None, None, holder,
                                      list_items(holder)))
    reading.roots += map(loose_root, loose)
    reading.add(item for root in reading.roots for item in root.items)
    return reading


def list_items(holder):
    if holder is None:
        return []
    return list(holder) if hasattr(holder, "__len__") else items(holder)


def canonical(reading, roots, position=lambda root: root.index):
    """What `roots` read, objects numbered in the order first met: each list's place (its slide's `position`, None
    for a deck's own, and its kind) with the numbers of its items, and each object's kind, showing and the numbers
    of what it holds. Two readings are equal when their lists hold the same, reuse alike."""
    numbers = {item: k for k, item in enumerate(reading.reach(item for root in roots for item in root.items))}
    lists = [(position(root), root.kind, [numbers[item] for item in root.items]) for root in roots]
    table = [(node.kind, node.shows, [numbers[child] for child in node.children])
             for node in (reading.nodes[item] for item in numbers)]
    return lists, table


def difference(expected, actual):
    """Two canonical readings as a diff of lines."""
    def lines(form):
        lists, table = form
        return ([f"slide {index} {kind}: {numbers}" for index, kind, numbers in lists] +
                [f"#{k} {kind} {shows} {numbers}" for k, (kind, shows, numbers) in enumerate(table)])
    return "\n".join(difflib.unified_diff(lines(expected), lines(actual), "expected", "read", lineterm="", n=1))


def cycle(reading):
    """An object that holds itself, directly or deeper, or None."""
    state = {}  # 1 while its walk is open, 2 once closed
    for start in reading.nodes:
        if start in state:
            continue
        state[start] = 1
        stack = [(start, iter(reading.nodes[start].children))]
        while stack:
            item, children = stack[-1]
            for child in children:
                if state.get(child) == 1:
                    return child
                if child not in state:
                    state[child] = 1
                    stack.append((child, iter(reading.nodes[child].children)))
                    break
            else:
                state[item] = 2
                stack.pop()
    return None


def document_difference(expected, actual):
    """Two saved documents (their bytes) as a diff of their JSON, a member a line."""
    def lines(document):
        return json.dumps(json.loads(document), indent=0, sort_keys=True).splitlines()
    return "\n".join(difflib.unified_diff(lines(expected), lines(actual), "expected", "saved", lineterm="", n=2))


def document_of(deck):
    """What a deck saves, as the save writes it: the bytes a refused step must leave as they were, and those
    document_problems checks (whose misplaced owners are those saved_bytes refuses, and more). Two documents are the
    same when they are but for the times and digests of their signatures (`unsigned`): a deck signs each save anew."""
    stream = io.BytesIO()
    deck.save(stream, FORMAT)
    return stream.getvalue()


def document_problems(document, expected=None, slides=None, values=None, owning=False):
    """How a saved document differs from a deck that reads `expected` on `slides` slides (unless None; the lists that
    own their items read too when `owning`), whose chart cells name `values` (cell_values, unless None): an "owner"
    that does not hold what it owns, a document that does not open, reads otherwise or saves into other bytes."""
    problems = [f"the document names owners that do not hold what they own: {wrong}"
                for wrong in [misplaced_owners(document)] if wrong]
    try:
        again = p.Presentation(io.BytesIO(document))
    except Exception as error:  # noqa: BLE001 - the refusal is the problem
        return problems + [f"the document does not open: {type(error).__name__}: {error}"]
    if expected is not None:
        reading = read({0: again}, owning=owning)
        form = canonical(reading, reading.roots)
        if form != expected or len(again.slides) != slides:
            problems.append(f"the document reads otherwise ({len(again.slides)} slides of {slides}):\n" +
                            difference(expected, form))
        if values is not None and cell_values(again, reading, reading.roots) != values:
            problems.append(f"the document's chart cells name {cell_values(again, reading, reading.roots)}, not {values}")
    if unsigned(document_of(again)) != unsigned(document):  # the same bytes name the same owners
        problems.append("the document opened saves into other bytes")
    return problems


# ----- the members that edit a list ----------------------------------------------------
#
# Each member picks its arguments through the edit and gives (its call as
# Python, act(list), model(items), outcome): the model does to a Python list
# of the items what the member should do to the list, taking each item as
# the list takes it (Edit.taken), the outcome is "ok", "refused" or
# "either".

def add(edit):
    item = edit.item()
    return edit.call("add", item), lambda held: held.add(item), lambda model: edit.append(model, item), \
        edit.taking(item)


def append(edit):
    item = edit.item()
    return (edit.call("append", item), lambda held: held.append(item), lambda model: edit.append(model, item),
            edit.taking(item))


def insert(edit):
    index, item = edit.position(), edit.item()
    return (edit.call("insert", index, item), lambda held: held.insert(index, item),
            lambda model: model.insert(index, edit.taken(model, item)), edit.taking(item))


def extend(edit):
    new = edit.some(edit.rng.randint(1, 2))

    def model(held, taken=len(new)):
        for item in new[:taken]:
            edit.append(held, item)
    edit.partly = [lambda held, k=k: model(held, k) for k in range(1, len(new))]
    return edit.call("extend", new), lambda held: held.extend(new), model, edit.taking(*new)


def item_set(edit):
    index, item = edit.index(), edit.item()

    def model(held):
        held[index] = edit.taken(held, item, index)
    return (f"{edit.text}[{index}] = {edit.name(item)}", lambda held: held.__setitem__(index, item), model,
            edit.taking(item))


def slice_set(edit, resized=False):
    start, stop = edit.span()
    new = edit.some(edit.rng.choice([k for k in (0, 1, 2, 3) if k != stop - start]) if resized else stop - start)

    def model(held, taken=len(new)):
        if resized:
            held[start:stop] = new
            return
        for k, item in enumerate(new[:taken]):  # set one by one, each taken by what the list holds then
            held[start + k] = edit.taken(held, item, start + k)
    if not resized:
        edit.partly = [lambda held, k=k: model(held, k) for k in range(1, len(new))]
    outcome = edit.taking(*new)
    return (f"{edit.text}[{start}:{stop}] = {edit.names(new)}", lambda held: held.__setitem__(slice(start, stop), new),
            model, "either" if resized and outcome == "ok" else outcome)


def slice_resized(edit):
    return slice_set(edit, resized=True)


def delete(edit):
    index = edit.index()

    def model(held):
        del held[index]
    return f"del {edit.text}[{index}]", lambda held: held.__delitem__(index), model, "ok"


def delete_slice(edit):
    start, stop = edit.span()

    def model(held):
        del held[start:stop]
    return f"del {edit.text}[{start}:{stop}]", lambda held: held.__delitem__(slice(start, stop)), model, "ok"


def pop(edit):
    return edit.call("pop"), lambda held: held.pop(), lambda model: model.pop(), "ok"


def remove(edit):
    item = edit.rng.choice(edit.held) if edit.held and edit.rng.random() < 0.7 else edit.item()
    present = item in edit.held

    def model(held):
        if present:
            held.remove(item)
    return edit.call("remove", item), lambda held: held.remove(item), model, "ok" if present else "either"


def remove_at(edit):
    index = edit.index()

    def model(held):
        del held[index]
    return edit.call("remove_at", index), lambda held: held.remove_at(index), model, "ok"


def clear(edit):
    return edit.call("clear"), lambda held: held.clear(), lambda model: model.clear(), "ok"


def add_value(edit):
    value = edit.rng.choice(NAMED)
    prop = A.BehaviorProperty.get_or_create_by_value(value)
    edit.reading.add([prop])
    return edit.call("add", repr(value)), lambda held: held.add(value), lambda model: model.append(prop), "ok"


def add_blur(edit):
    radius = float(edit.rng.randint(1, 9))
    return (edit.call("add_blur_effect", repr(radius), "True"), lambda held: held.add_blur_effect(radius, True),
            lambda model: model.append(Fresh("operation", (radius,))), "ok")


def add_label(edit):
    name, site = f"label {edit.rng.randint(0, 99)}", uuid.UUID(int=edit.rng.randint(1, 9))
    return (edit.call("add", repr(name), f"uuid.UUID(int={site.int})", "True",
                      "p.SensitivityLabelAssignmentType.STANDARD"),
            lambda held: held.add(name, site, True, p.SensitivityLabelAssignmentType.STANDARD),
            lambda model: model.append(Fresh("label", (name,))), "ok")


def add_colour(edit):
    name, parameter = edit.rng.choice(["SHADE", "TINT"]), edit.rng.randint(1, 8) / 8
    operation = getattr(p.ColorTransformOperation, name)
    made = Fresh("colour", (operation, parameter))
    return (edit.call("add", f"p.ColorTransformOperation.{name}", repr(parameter)),
            lambda held: held.add(operation, parameter), lambda model: model.append(made), "ok")


# name: (needs an item in the list, make)
MEMBER = {
    "add": (False, add), "append": (False, append), "insert": (False, insert), "extend": (False, extend),
    "item set": (True, item_set), "slice set": (False, slice_set), "slice set resized": (False, slice_resized),
    "del": (True, delete), "del slice": (False, delete_slice), "pop": (True, pop), "remove": (False, remove),
    "remove_at": (True, remove_at), "clear": (False, clear), "add value": (False, add_value),
    "add_blur_effect": (False, add_blur), "add new label": (False, add_label), "add new colour": (False, add_colour),
}
# The members of each kind of list: its own, and the Python list members its collection has.
MEMBERS = {
    "paragraph": ["add", "insert", "item set", "remove", "remove_at", "clear"],
    "elements": ["add", "insert", "item set", "remove", "remove_at", "clear"],
    "arguments": ["add", "insert", "remove", "remove_at", "clear"],
    "behaviours": ["add", "insert", "item set", "remove", "remove_at", "clear"],
    "properties": ["add value", "append", "insert", "extend", "item set", "slice set", "slice set resized", "del",
                   "del slice", "pop", "remove", "clear"],
    "operations": ["add_blur_effect", "append", "extend", "remove", "remove_at", "clear"],
    "labels": ["add", "add new label", "remove_at", "clear"],
    "subst": ["add", "remove"],
    "fallback": ["add", "remove"],
}
# The members of each list that owns its items: every way into it (test_list_own_items: ways_of), and those of its
# members that make an item in it or take items out.
MEMBERS.update({kind: ways_of(OWNED[kind][0]) + out for kind, out in {
    "text": ["remove", "remove_at", "clear"], "portions": ["remove", "remove_at", "clear"],
    "tabs": ["remove_at", "clear"], "colours": ["add new colour", "remove_at", "clear"],
    "signatures": ["remove_at", "clear"],
    "references": []}.items()})
GROWING = ("add", "append", "insert", "extend", "add value", "add new colour")  # the members that build a deck
HANDING = ("add", "append", "insert", "extend", "item set", "slice set")  # the members that hand a list an item


class Edit:
    """One list a step edits (`holder`: the list as the reading holds it), and the arguments its member picks."""

    def __init__(self, world, reading, kind, owner, deck, places, text, held_items, holder):
        self.world, self.reading, self.rng = world, reading, world.rng
        self.kind, self.owner, self.deck, self.places, self.text, self.held = kind, owner, deck, places, text, \
            held_items
        self.holder = holder
        # What a member that takes several items one by one may have made when one of them is refused: the models
        # of the first items taken (the Python list members keep the items set before a failing one, as a Python
        # list does).
        self.partly = []

    def name(self, item):
        return self.world.name(item)

    def names(self, new):
        return "[" + ", ".join(map(self.name, new)) + "]"

    def call(self, member, *arguments):
        shown = [argument if isinstance(argument, str) else self.names(argument) if isinstance(argument, list)
                 else str(argument) if isinstance(argument, int) else self.name(argument) for argument in arguments]
        return f"{self.text}.{member}({', '.join(shown)})"

    def index(self):
        return self.rng.randrange(len(self.held))

    def position(self):
        return self.rng.randint(0, len(self.held))

    def span(self):
        start = self.rng.randint(0, len(self.held))
        return start, self.rng.randint(start, len(self.held))

    def item(self):
        """An item for the list: now and then one of its own, where it owns its items (to be put at another place, or
        set at its own), else one World.pick picks."""
        own = [item for item in self.held if not isinstance(item, Fresh)]
        if self.kind in OWNED and own and self.rng.random() < 0.3:
            return self.rng.choice(own)
        return self.world.pick(self.reading, ACCEPTS[self.kind], self.deck, self.places, self.held)

    def taken(self, held, item, place=None):
        """What the list, holding `held` (the model's items), takes of `item` put at `place` (an item set's; None: a
        new place). A list that owns its items takes a copy of one another holder owns, or of one of its own put at
        another place, and the item itself when no holder owns it (made in no list, or let go: by this call too, as
        a slice set lets go what it sets over) or it is set at its own place; every other list takes the item."""
        if self.kind not in OWNED or place is not None and held[place] == item:
            return item
        owner = self.world.owner_of(self.reading, item)
        if any(each == item for each in held) or owner is not None and owner != self.holder:
            return Copy(item, self.reading)
        return item

    def append(self, held, item):
        """`held` given what the list takes of `item` at its end; a tab list, which keeps its tabs in order, after every
        tab at or before its position."""
        taken = self.taken(held, item)
        if self.kind != "tabs":
            held.append(taken)
            return
        position = self.reading.nodes[item].shows[0]
        held.insert(sum(self.shows(each)[0] <= position for each in held), taken)

    def shows(self, item):
        """What an item of the model's list shows (a new one, or one the reading reads)."""
        return item.shows if isinstance(item, Fresh) else self.reading.nodes[item].shows

    def some(self, count):
        return [self.item() for _ in range(count)]

    def taking(self, *new):
        """What should come of the list taking `new`: refused when one holds the list (a loop) or lies in another
        deck of the sequence; "either" when one left a deck (taken back as an item, or refused as lying under
        what was removed), or when the list did (it may still lie in a deck that left the sequence, or under what
        was removed: a deck's list that takes a holder in no deck takes it over) and one lies in a deck or left
        one."""
        outcome = "ok"
        if self.kind in OWNED:
            return self.owned_taking(new)
        for item in new:
            self.reading.add([item])
            reached = [each for each in self.reading.reach([item]) if self.reading.nodes[each].kind != "process"]
            if self.owner is not None and self.owner in reached:
                outcome = "refused"
            decks = self.reading.decks()
            if self.deck is None:
                if self.owner in self.world.once_in_a_deck(self.reading):
                    if outcome == "ok" and any(each in decks or each in self.world.last_deck for each in reached):
                        outcome = "either"
                    # The list may still lie in a deck that left the sequence, and what it takes with it: a deck's
                    # list may then refuse that as another deck's (0: no deck in play).
                    for each in reached:
                        if each not in decks:
                            self.world.last_deck.setdefault(each, self.world.last_deck.get(self.owner, 0))
                continue
            for each in reached:
                if decks.get(each, set()) - {self.deck}:
                    outcome = "refused"
                elif each not in decks and each in self.world.last_deck and outcome == "ok":
                    outcome = "either"
        return outcome

    def owned_taking(self, new):
        """What should come of a list that owns its items taking `new`: taken, whatever holds it and wherever it lay
        (ItemCollection.Admitted): as a copy of what another holder owns, or as the item itself where no holder owns
        it (made in no list, or let go by one), in this deck or another. None of these items names anything a deck
        refuses as another deck's: a paragraph's text, a portion, a tab, a colour operation, a signature or a
        reference holds only what it owns."""
        for item in new:
            self.reading.add([item])
        return "ok"


# ----- a sequence -------------------------------------------------------------------

class Step:
    """One step: its Python, what it does, what it should make of the reading before it (`model`, on a copy; and
    `partly`, what it may have made when refused) and of the lists it adds (`added(before, after, new roots)`: the
    problems), whether the call should be refused, and what it gets ready before its call (`ready`: the list it
    calls a member of, which a deck's font rules are made and set for when it has none), done before the documents
    a refused step must leave as they were are saved."""

    def __init__(self, text, act, model=None, outcome="ok", added=None, partly=(), ready=None):
        self.text, self.act, self.model, self.outcome, self.partly = text, act, model, outcome, partly
        self.ready = ready
        self.added = added or (lambda before, after, new: lists_added(before, new))


def without(shape):
    """The model of a step that removes a shape: its lists go, and those of the effects that animate it."""
    def model(expected):
        expected.roots = [each for each in expected.roots if each.shape is None or not each.shape == shape]
    return model


def unforeseen(before, new):
    """The lists of `new` but those of boxes a step made (a new box's text and fill, or those of a box a text's format
    or an item's list was made on), which a step that adds no list may add."""
    shapes = [root.shape for root in before.roots if root.shape is not None]
    return [root for root in new if root.kind not in OWNED or any(root.shape == shape for shape in shapes)]


def lists_added(before, new):
    """The problem of the lists a step that adds none added (unforeseen)."""
    added = [root.kind for root in unforeseen(before, new)]
    return [f"lists added: {added}"] if added else []


PREFIXES = {"text": "t", "block": "b", "delimiter": "d", "fraction": "f", "behaviour": "e", "property": "q",
            "operation": "o", "label": "l", "subst": "s", "fallback": "r", "none": "n", "other": "x", "para": "g",
            "portions": "gp", "tabs": "gt", "portion": "u", "tab": "k", "colour": "c", "signature": "z",
            "reference": "v"}
# The steps, by weight.
STEP_KINDS = [("edit", 14), ("remove slide", 4), ("remove shape", 2), ("remove effect", 1), ("new list", 2),
              ("new slide", 1), ("clone within", 4), ("clone across", 2), ("clone shape", 2), ("save chosen", 1),
              ("save chosen and remove the rest", 3),
              ("reopen", 1), ("in no deck", 3),
              ("hand behaviours", 2)]
# The steps of boxes, whose portion formats new mathematical texts are made with now and then, made and removed, and
# given a setting of a box on another slide or in another deck, of charts made, their cells given the deck's objects
# as values, and cloned.
OBJECT_STEP_KINDS = [("new box", 1), ("remove box", 1), ("new chart", 1), ("chart value", 3), ("clone chart", 2),
                     ("hand setting", 2), ("hand setting across", 2), ("let go and hand on", 2), ("hand value", 2),
                     ("hand closed setting", 2), ("foreign literal", 2), ("hand any value", 3)]
# The steps of the lists that own their items: one of them handed an item (World.edit), a shape moved to the front of
# its slide, every slide of a deck cloned within it, and a deck's VBA project rebuilt from its references.
OWNING_STEP_KINDS = [("edit owned", 10), ("to the front", 3), ("clone every slide", 1), ("new project", 1)]


class World:
    """The decks in play (at most two, by serial), the holders in no deck, and the transcript of the steps."""

    def __init__(self, seed, kinds=None):
        self.rng = random.Random(seed)
        # The steps the sequence takes, by weight: every one, or those a kept seed took. Texts are made with a
        # portion's format only where boxes are made too, so that a kept seed's sequence is the one it made then.
        self.kinds = kinds or STEP_KINDS + OBJECT_STEP_KINDS + OWNING_STEP_KINDS
        self.formats = any(name == "new box" for name, _ in self.kinds)
        # The lists that own their items are read, and a new deck given a box on each slide and a VBA project, where
        # steps of theirs are taken.
        self.owning = any(name == "edit owned" for name, _ in self.kinds)
        # The list that owns each object a list that owns its items held when it left that list's reading (that list
        # let go, with what holds it), or that a list made for it holds (None: no holder owns it, since the list let
        # it go); World.owner_of. The other decks such a list was made in, kept open.
        self.owners, self.other_decks = {}, []
        # Each box handed a setting of a box on another slide or in another deck: (the deck's serial, the box, the
        # setting, what it reads, and the object of the box that holds it: handed_to). It keeps what it reads while it
        # lies in that deck and that object holds it, whatever becomes of the giver, its slide, its text or its deck.
        self.handed = []
        # Each chart whose VALUE_CELL was handed a setting of a box of its deck: (the deck's serial, the setting, what
        # the cell reads), by chart. It keeps what it reads while the chart lies in that deck, whatever the box becomes.
        self.valued = {}
        # Each holder of a member that takes any value handed a value by hand_any_value: (the deck's serial, the
        # value's kind, what the member reads), by (holder, member, the place it holds the value at). It reads so while the holder lies in that deck,
        # and so does what the deck saves.
        self.any_valued = {}
        self.decks, self.loose = {}, []
        self.gone = {}  # the decks that left the sequence, by serial: no step edits their lists, which hold what they held
        self.departed = []  # (item, kind) of the objects that left the decks lately, newest first
        # The objects that a list which left a deck, or a holder in no deck, held: where a removal may pass them on.
        self.held_outside = set()
        self.probe = None  # the probe_deck() that another deck's objects are handed to (P in the transcript)
        self.last_deck = {}  # each object that lay in a deck: the last it lay in
        self.serials = 0
        # The transcript: the lines of each action, and after them the names given to what its reading met.
        self.lines, self.bindings, self.readings, self.seen = [], collections.defaultdict(list), [], {}
        self.names, self.defined, self.counts = {}, {}, collections.Counter()  # defined: the action that names it
        self.recent = collections.deque(maxlen=4)  # the items made last, which a pick takes again now and then

    # --- the transcript ---

    def say(self, line):
        self.lines[-1].append(line)

    def begin(self):
        self.lines.append([])

    def met(self, reading):
        """Notes the reading after the current action, where the objects it met are named when first named."""
        self.readings.append(reading)
        for item in reading.nodes:
            self.seen[item] = len(self.readings) - 1
        reading.action = len(self.lines) - 1

    def name(self, item):
        """The Python name of an item: its variable (given when made, or bound to where the reading after an action
        met it), or a value of the process as Python names it."""
        if isinstance(item, Fresh):
            return f"<new {item.kind}>"
        if item in self.names:
            return self.names[item]
        node = read_item(item)
        if node.kind == "process":
            return node.shows[0]
        self.counts[node.kind] += 1
        name = f"{PREFIXES[node.kind]}{self.counts[node.kind]}"
        if item in self.seen:  # bound after the action whose reading met it last, through names known by then
            reading = self.readings[self.seen[item]]
            path = reading.paths(lambda each: self.names[each] if self.defined.get(each, reading.action + 1) <=
                                 reading.action else None)[item]
            self.bindings[reading.action].append(f"{name} = {path}")
            self.defined[item] = reading.action
        else:
            self.defined[item] = len(self.lines) - 1
        self.names[item] = name
        return name

    def made(self, item, text):
        self.say(f"{self.name(item)} = {text}")
        self.recent.appendleft(item)
        return item

    def transcript(self):
        return [line for k, lines in enumerate(self.lines) for line in lines + self.bindings.get(k, [])]

    def new_deck(self, deck, text):
        self.serials += 1
        self.decks[self.serials] = deck
        self.say(f"D{self.serials} = {text}")
        return self.serials

    def read(self):
        return read({**self.decks, **self.gone}, self.loose, self.owning)

    def owner_of(self, reading, item):
        """The list that owns `item`: the one that holds it in `reading`, else the one noted (World.owners); None when
        no holder owns it."""
        return reading.owners().get(item, self.owners.get(item))

    def leave(self, serial):
        """Deck `serial` leaves the sequence: no step edits it any more, and it still holds what it holds."""
        self.gone[serial] = self.decks.pop(serial)

    def ordered(self, roots):
        """`roots` in the order a reading gives them: the lists of the decks in play, then those of the decks that left
        the sequence, each deck's in order, then the holders in no deck."""
        order = {serial: k for k, serial in enumerate([*self.decks, *self.gone])}
        return sorted(roots, key=lambda root: len(order) if root.deck is None else order[root.deck])

    def in_play(self, root):
        """Whether a root is a list of a deck in play, which a step may edit."""
        return root.deck in self.decks

    # --- items ---

    def fresh(self, kind, deck, reading=None, beside=()):
        """A new item of `kind`, made as a user makes it (a label in a deck's list and taken out again; a block,
        now and then, around an element `reading` shows in `deck`, one of those `beside` it first)."""
        if kind in MADE:
            return self.owned_item(kind, deck)
        rng, letter = self.rng, self.rng.choice("abcdefgh")
        if kind == "text":
            if self.formats and rng.random() < 0.25:
                return self.formatted(letter, deck)
            return self.made(M.MathematicalText(letter), f"M.MathematicalText({letter!r})")
        if kind == "block":
            lying = [item for item, node in reading.nodes.items() if node.kind in MATH and
                     reading.decks().get(item) == {deck}] if reading is not None and deck is not None else []
            beside = [item for item in beside if item in lying]
            if lying and rng.random() < 0.3:  # a block made around an element the deck holds (one beside it first)
                element = rng.choice(beside if beside and rng.random() < 0.5 else lying)
                return self.made(M.MathBlock(element), f"M.MathBlock({self.name(element)})")
            text = self.fresh("text", deck)
            return self.made(M.MathBlock(text), f"M.MathBlock({self.name(text)})")
        if kind == "delimiter":
            block = self.fresh("block", deck)
            return self.made(M.MathDelimiter(block), f"M.MathDelimiter({self.name(block)})")
        if kind == "fraction":
            numerator, denominator = self.fresh("block", deck), self.made(M.MathBlock(), "M.MathBlock()")
            return self.made(M.MathFraction(numerator, denominator),
                             f"M.MathFraction({self.name(numerator)}, {self.name(denominator)})")
        if kind == "behaviour":
            if rng.random() < 0.5:
                by = float(rng.randint(1, 360))
                return self.made(rotation(by), f"rotation({by})")
            setter = self.made(A.BehaviorFactory().create_set_effect(), "A.BehaviorFactory().create_set_effect()")
            value = rng.choice(NAMED)
            setter.properties.add(value)
            self.say(f"{self.name(setter)}.properties.add({value!r})")
            return setter
        if kind in ("process", "property"):
            return rng.choice(PROCESS_VALUES) if rng.random() < 0.5 else \
                A.BehaviorProperty.get_or_create_by_value(rng.choice(NAMED))
        if kind == "operation":
            radius = float(rng.randint(1, 9))
            return self.made(p.effects.ImageTransformOperationFactory().create_blur(radius, True),
                             f"p.effects.ImageTransformOperationFactory().create_blur({radius}, True)")
        if kind == "label":
            home = deck if deck is not None else next(iter(self.decks))
            name, site = f"label {rng.randint(0, 99)}", rng.randint(1, 9)
            label = new_label(self.decks[home], name, site)
            self.last_deck[label] = home
            return self.made(label, f"new_label(D{home}, {name!r}, {site})")
        if kind == "subst":
            font = rng.choice(("Alpha", "Beta", "Gamma"))
            return self.made(p.FontSubstRule(p.FontData(font), p.FontData("Delta")),
                             f"p.FontSubstRule(p.FontData({font!r}), p.FontData('Delta'))")
        start = rng.choice((0x400, 0x500, 0x600))
        return self.made(p.FontFallBackRule(start, start + 0xFF, "Alpha"),
                         f"p.FontFallBackRule({start:#x}, {start + 0xFF:#x}, 'Alpha')")

    def owned_item(self, kind, deck):
        """A new item of a kind that the lists owning their items hold: made in no list, so that no holder owns it, or
        one of the items of a list made for it (test_list_own_items: SOURCES), which owns it: another list of `deck`,
        one whose holder `deck` let go (where the deck holds lists of the kind on its slides), a list of no deck,
        another deck's."""
        rng, made = self.rng, MADE[kind].format(n=self.rng.randint(1, 9))
        list_kind = next(name for name, held in OWNED.values() if held == kind)
        on_its_slides = OWNING[list_kind][1] is not None and deck in self.decks and len(self.decks[deck].slides) > 0
        sources = [source for source in SOURCES if on_its_slides or source not in DECK_SOURCES]
        source = rng.choice(sources) if rng.random() < 0.6 else None
        other = other_text = None
        if source == "another deck's list":
            other, other_text = p.Presentation(), f"O{len(self.other_decks) + 1}"
            self.other_decks.append(other)
            self.say(f"{other_text} = p.Presentation()")
        given = None if source is None else SOURCES[source](list_kind, self.decks.get(deck), other)
        if given is None:  # no list of no deck holds the kind (a text's paragraphs, the deck's signatures)
            return self.made(eval(made), made)  # noqa: S307 - this module's own Python
        k = self.rng.randrange(len(items(given)))
        deck_text = f"D{deck}" if deck in self.decks else None
        item = self.made(given[k], f"SOURCES[{source!r}]({list_kind!r}, {deck_text}, {other_text})[{k}]")
        self.owners[item] = given
        return item

    def formatted(self, letter, deck):
        """A text made with the format of a portion on a slide of `deck` mostly, else of any deck in play: of a box or
        a formula there, or of a new box. The text keeps a copy of the format, its own, whatever becomes of the shape
        or its slide, and any deck takes it."""
        rng = self.rng
        serial = deck if deck in self.decks and rng.random() < 0.8 else rng.choice(list(self.decks))
        slides = self.decks[serial].slides
        if not len(slides):
            return self.made(M.MathematicalText(letter), f"M.MathematicalText({letter!r})")
        index = rng.randrange(len(slides))
        shapes = with_text(slides[index])
        if shapes and rng.random() < 0.7:
            position = rng.randrange(len(shapes))
            shape, text = shapes[position], f"with_text(D{serial}.slides[{index}])[{position}]"
        else:
            shape = self.made(new_box(self.decks[serial], index), f"new_box(D{serial}, {index})")
            text = self.name(shape)
        return self.made(M.MathematicalText(letter, format_of(shape)), f"M.MathematicalText({letter!r}, format_of({text}))")

    def pick(self, reading, kinds, deck, places, beside=()):
        """An item of one of `kinds` for a list of `deck` (None: a holder in no deck) that lies on `places` and
        holds `beside`: mostly one the deck holds already (one that a list outside the decks holds too, one made
        lately or one of the same slide first), else a new one, another deck's or one that left its deck."""
        rng, decks = self.rng, reading.decks()
        candidates = [item for item, node in reading.nodes.items() if node.kind in kinds]
        own = [item for item in candidates if deck is None or deck in decks.get(item, {deck})]
        near = [item for item in own if reading.places().get(item, set()) & places]
        others = [item for item in candidates if deck is not None and decks.get(item, {deck}) - {deck}]
        departed = [item for item, kind in self.departed if kind in kinds]
        recent = [item for item in self.recent if item in own]
        outside = [item for item in own + others if item in self.held_outside and item in decks]
        roll = rng.random()
        if roll < 0.1 and outside:
            return rng.choice(outside)
        if roll < 0.22 and recent:
            return rng.choice(recent)
        if roll < 0.35 and near:
            return rng.choice(near)
        if roll < 0.6 and own:
            return rng.choice(own)
        if roll < 0.68 and others:
            return rng.choice(others)
        if roll < 0.75 and departed:
            return rng.choice(departed)
        return self.fresh(rng.choice(kinds), deck, reading, beside)

    # --- the lists ---

    def lists(self, reading):
        """Every list a step may edit: (kind, the list when asked, the object it is of (None for a deck's), deck,
        the places it lies on, its Python when asked, its items)."""
        found = [(root.kind, lambda root=root: held(self.decks[root.deck], root.index, root.kind, root.rank), None,
                  root.deck, {(root.deck, root.index)}, root.text, root.items)
                 for root in reading.roots if self.in_play(root)]
        decks, places = reading.decks(), reading.places()
        for item, node in reading.nodes.items():
            # a paragraph's list where the paragraph lies in a deck (one a list took a copy of lies nowhere)
            if node.kind in NODE_LISTS and (node.kind not in PARAGRAPH_LISTS or item in decks):
                kind, of, after = NODE_LISTS[node.kind]
                deck = min(decks[item]) if item in decks else None
                found.append((kind, lambda of=of, item=item: of(item), item, deck, places.get(item, set()),
                              lambda item=item, after=after: self.name(item) + after, node.children))
        return found

    def edit(self, reading, members=None, kinds=None):
        """A member of a list picked at random, with its arguments, as a step; None when the member picked cannot be
        called here. `members` limits the members picked from, `kinds` the kinds of list."""
        lists = [each for each in self.lists(reading) if kinds is None or each[0] in kinds]
        if not lists:
            return None
        kind, holder, owner, deck, places, text, held_items = self.rng.choice(lists)
        names = [name for name in MEMBERS[kind] if (held_items or not MEMBER[name][0]) and
                 (members is None or name in members)]
        if not names:
            return None
        root = next((root for root in reading.roots if owner is None and root.items is held_items), None)
        this = owner if root is None else root.holder
        edit = Edit(self, reading, kind, owner, deck, places, text(), held_items, this)
        call, act, model, outcome = MEMBER[self.rng.choice(names)][1](edit)
        key = None if root is None else root.key

        def on(change):
            def modelled(expected):
                if owner is not None:
                    change(expected.nodes[owner].children)
                    return
                for root in expected.roots:  # every holder of the list (effects handed one behaviour list)
                    if root.key == key:
                        change(root.items)
            return modelled
        return Step(call, lambda: act(holder()), on(model), outcome, partly=[on(each) for each in edit.partly],
                    ready=holder)

    # --- the steps ---

    def step(self, reading):
        """The next step, picked at random, or None when the one picked cannot be made here."""
        kind = self.rng.choices([name for name, _ in self.kinds], [weight for _, weight in self.kinds])[0]
        return getattr(self, "step_" + kind.replace(" ", "_"))(reading)

    def step_edit(self, reading):
        return self.edit(reading)

    def some_deck(self):
        serials = [serial for serial, deck in self.decks.items() if len(deck.slides)]
        return self.rng.choice(serials) if serials else None

    def some_slide(self):
        """A slide of a deck in play: (the deck's serial, the slide's number); None when no deck has one."""
        serial = self.some_deck()
        return None if serial is None else (serial, self.rng.randrange(len(self.decks[serial].slides)))

    def step_remove_slide(self, reading):
        if (picked := self.some_slide()) is None:
            return None
        serial, index = picked
        slides = self.decks[serial].slides
        ways = {f"D{serial}.slides.remove_at({index})": lambda: slides.remove_at(index),
                f"D{serial}.slides.remove(D{serial}.slides[{index}])": lambda: slides.remove(slides[index]),
                f"D{serial}.slides[{index}].remove()": lambda: slides[index].remove()}
        text = self.rng.choice(list(ways))

        def model(expected):
            expected.roots = [root for root in expected.roots if (root.deck, root.index) != (serial, index)]
        return Step(text, ways[text], model)

    def step_remove_shape(self, reading):
        roots = [root for root in reading.roots if root.shape is not None and self.in_play(root)]
        if not roots:
            return None
        root = self.rng.choice(roots)
        shapes, shape = self.decks[root.deck].slides[root.index].shapes, root.shape
        position = next(k for k, each in enumerate(shapes) if each == shape)
        text = f"D{root.deck}.slides[{root.index}].shapes"
        ways = {f"{text}.remove_at({position})": lambda: shapes.remove_at(position),
                f"{text}.remove({text}[{position}])": lambda: shapes.remove(shape)}
        text = self.rng.choice(list(ways))
        return Step(text, ways[text], without(shape))

    def step_remove_effect(self, reading):
        roots = [root for root in reading.roots if root.effect is not None and self.in_play(root)]
        if not roots:
            return None
        root = self.rng.choice(roots)
        sequence, effect = self.decks[root.deck].slides[root.index].timeline.main_sequence, root.effect
        position = next(k for k, each in enumerate(sequence) if each == effect)
        text = f"D{root.deck}.slides[{root.index}].timeline.main_sequence"
        ways = {f"{text}.remove_at({position})": lambda: sequence.remove_at(position),
                f"{text}.remove({text}[{position}])": lambda: sequence.remove(effect)}
        text = self.rng.choice(list(ways))

        def model(expected):  # its list goes, unless another effect holds it too
            expected.roots = [each for each in expected.roots if not at_effect(each, root.deck, root.index, root.rank)]
        return Step(text, ways[text], model)

    def step_hand_behaviours(self, reading):
        """An effect handed the behaviour list of another effect of its deck (on its slide or another), which both
        then hold: an edit through either is the other's too. Now and then one of the two effects goes then (removed
        from its sequence, or its slide removed): the one left keeps the list, whichever of them owned it."""
        roots = [root for root in reading.roots if root.effect is not None and self.in_play(root)]
        pairs = [(holder, giver) for holder in roots for giver in roots
                 if holder.deck == giver.deck and (holder.index, holder.rank) != (giver.index, giver.rank)]
        if not pairs:
            return None
        holder, giver = self.rng.choice(pairs)
        serial, slides = holder.deck, self.decks[holder.deck].slides

        def effect_text(root):
            return f"D{serial}.slides[{root.index}].timeline.main_sequence[{root.rank}]"
        gone = self.rng.choice([None, None, holder, giver])
        slide_goes = gone is not None and self.rng.random() < 0.5
        text = f"{effect_text(holder)}.behaviors = {effect_text(giver)}.behaviors"
        if gone is not None:
            text += f"; D{serial}.slides.remove_at({gone.index})" if slide_goes else \
                f"; D{serial}.slides[{gone.index}].timeline.main_sequence.remove_at({gone.rank})"

        def act():
            holder.effect.behaviors = giver.effect.behaviors
            if slide_goes:
                slides.remove_at(gone.index)
            elif gone is not None:
                slides[gone.index].timeline.main_sequence.remove_at(gone.rank)

        def model(expected):
            given = next(each for each in expected.roots if at_effect(each, serial, giver.index, giver.rank))
            for each in expected.roots:
                if at_effect(each, serial, holder.index, holder.rank):
                    each.key, each.holder, each.items = given.key, given.holder, list(given.items)
            if slide_goes:
                expected.roots = [each for each in expected.roots if (each.deck, each.index) != (serial, gone.index)]
            elif gone is not None:
                expected.roots = [each for each in expected.roots if not at_effect(each, serial, gone.index, gone.rank)]
        return Step(text, act, model)

    def step_new_list(self, reading):
        serial = self.some_deck()
        if serial is None:
            return None
        deck = self.decks[serial]
        index, kind = self.rng.randrange(len(deck.slides)), self.rng.choice(["paragraph", "operations", "behaviours"])

        def added(before, after, new):
            made = [(root.deck, root.index, root.kind, len(root.items)) for root in unforeseen(before, new)]
            return [] if made == [(serial, index, kind, 0)] else [f"lists added: {made}"]
        return Step(f"add_list(D{serial}, {index}, {kind!r})", lambda: add_list(deck, index, kind), added=added)

    def step_new_slide(self, reading):
        serial = self.rng.choice(list(self.decks))
        deck = self.decks[serial]
        if len(deck.slides) >= 5:
            return None
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        return Step(f"D{serial}.slides.add_empty_slide(D{serial}.layout_slides.get_by_type(p.SlideLayoutType.BLANK))",
                    lambda: deck.slides.add_empty_slide(blank))

    def step_clone_within(self, reading):
        serial = self.some_deck()
        return None if serial is None else self.clone(reading, serial, serial)

    def step_clone_across(self, reading):
        serial = self.some_deck()
        if serial is None:
            return None
        others = [each for each in self.decks if each != serial]
        if others and self.rng.random() < 0.5:
            return self.clone(reading, serial, others[0])
        for other in others:
            self.say(f"# D{other} leaves the sequence")
            self.leave(other)
        target = self.new_deck(p.Presentation(), "p.Presentation()")
        reading.roots = self.ordered(reading.roots + read({target: self.decks[target]}, owning=self.owning).roots)
        reading.forget_decks()
        return self.clone(reading, serial, target)

    def clone(self, reading, serial, target):
        """A slide of deck `serial` cloned into deck `target` (the same or another)."""
        source, slides = self.decks[serial], self.decks[target].slides
        index = self.rng.randrange(len(source.slides))
        at = self.rng.randint(0, len(slides)) if self.rng.random() < 0.5 else None
        landing = len(slides) if at is None else at
        sources = [root for root in reading.roots if (root.deck, root.index) == (serial, index)]
        text = f"D{target}.slides." + ("add_clone(" if at is None else f"insert_clone({at}, ") + \
            f"D{serial}.slides[{index}])"

        def act():
            if at is None:
                slides.add_clone(source.slides[index])
            else:
                slides.insert_clone(at, source.slides[index])

        def added(before, after, new):
            problems = []
            if any((root.deck, root.index) != (target, landing) for root in new):
                problems.append(f"lists added elsewhere: {[(root.deck, root.index, root.kind) for root in new]}")
            return problems + self.copy_problems(before, after, sources, new)
        return Step(text, act, added=added)

    def step_clone_shape(self, reading):
        """A formula or a picture cloned onto a slide of its deck or of the other."""
        roots = [root for root in reading.roots if root.kind in ("paragraph", "operations") and self.in_play(root)]
        target = self.some_deck()
        if not roots or target is None:
            return None
        root, slides = self.rng.choice(roots), self.decks[target].slides
        index = self.rng.randrange(len(slides))
        shapes = self.decks[root.deck].slides[root.index].shapes
        position = next(k for k, each in enumerate(shapes) if each == root.shape)

        def added(before, after, new):
            made = [(each.deck, each.index, each.kind) for each in new]
            if made != [(target, index, root.kind)]:
                return [f"lists added: {made}"]
            return self.copy_problems(before, after, [root], new)
        return Step(f"D{target}.slides[{index}].shapes.add_clone(D{root.deck}.slides[{root.index}].shapes[{position}])",
                    lambda: slides[index].shapes.add_clone(root.shape), added=added)

    def made_on_a_slide(self, make):
        """A step that makes a shape with `make(deck, slide number)` (new_box, add_chart) on a slide of a deck in play."""
        if (picked := self.some_slide()) is None:
            return None
        serial, index = picked
        deck = self.decks[serial]
        return Step(f"{make.__name__}(D{serial}, {index})", lambda: make(deck, index))

    def step_new_box(self, reading):
        return self.made_on_a_slide(new_box)

    def step_new_chart(self, reading):
        return self.made_on_a_slide(add_chart)

    def step_remove_box(self, reading):
        """A box removed, whose format texts may have been made with: they keep their copies."""
        if (picked := self.some_slide()) is None:
            return None
        serial, index = picked
        slides = self.decks[serial].slides
        boxes = [k for k, shape in enumerate(with_text(slides[index])) if formula_of(shape) is None]
        if not boxes:
            return None
        position = self.rng.choice(boxes)
        box = with_text(slides[index])[position]
        return Step(f"D{serial}.slides[{index}].shapes.remove(with_text(D{serial}.slides[{index}])[{position}])",
                    lambda: slides[index].shapes.remove(box), without(box))

    def step_edit_owned(self, reading):
        """A list that owns its items, of a kind picked first (a box has one text, its paragraphs two lists each),
        handed an item by a way into it (its own members, Python's list members: HANDING); the edits of every list
        (step_edit) take its items out too."""
        kinds = sorted({root.kind for root in reading.roots if root.kind in OWNED and self.in_play(root)} |
                       {node.kind for node in reading.nodes.values() if node.kind in PARAGRAPH_LISTS})
        return self.edit(reading, HANDING, [self.rng.choice(kinds)]) if kinds else None

    def step_to_the_front(self, reading):
        """A shape (a box, a formula, a picture, a chart) moved to the front of its slide: the slide's lists read in
        the new order, each holding what it held."""
        if (picked := self.some_slide()) is None or not len(self.decks[picked[0]].slides[picked[1]].shapes):
            return None
        serial, index = picked
        shapes = self.decks[serial].slides[index].shapes
        position = self.rng.randrange(len(shapes))
        shape = shapes[position]

        def model(expected):  # the shape's lists first among those of the slide's shapes, of each pass of the reading
            on = [k for k, root in enumerate(expected.roots) if (root.deck, root.index) == (serial, index)]
            moved = sorted((expected.roots[k] for k in on), key=lambda root: (
                root.kind in OWNED, root.effect is not None, root.effect is not None or not root.shape == shape))
            for k, root in zip(on, moved):
                expected.roots[k] = root
        text = f"D{serial}.slides[{index}].shapes"
        return Step(f"{text}.reorder(0, {text}[{position}])", lambda: shapes.reorder(0, shape), model)

    def step_clone_every_slide(self, reading):
        """Every slide of a deck cloned within it, in turn, at its end: each clone's lists read as its source's, and
        hold none of their objects."""
        serial = self.some_deck()
        if serial is None or len(self.decks[serial].slides) > 3:
            return None
        slides = self.decks[serial].slides
        count = len(slides)

        def act():
            for slide in list(slides):
                slides.add_clone(slide)

        def added(before, after, new):
            if any(root.deck != serial or root.index < count for root in new):
                return [f"lists added elsewhere: {[(root.deck, root.index, root.kind) for root in new]}"]
            return [problem for index in range(count) for problem in self.copy_problems(
                before, after, [root for root in before.roots if (root.deck, root.index) == (serial, index)],
                [root for root in new if root.index == count + index])]
        return Step(f"for each in list(D{serial}.slides): D{serial}.slides.add_clone(each)", act, added=added)

    def step_new_project(self, reading):
        """A deck's VBA project rebuilt: a new project handed each of its references, set in its place. The new
        project holds a copy of each; the project let go keeps its own."""
        serial = self.rng.choice(list(self.decks))
        deck, key = self.decks[serial], ("deck", serial, "references")

        def model(expected):
            for root in expected.roots:
                if root.key == key:
                    root.items = [Copy(item, reading) for item in root.items]
        return Step(f"rebuild_project(D{serial})", lambda: rebuild_project(deck), model)

    def step_hand_setting(self, reading):
        """A box handed a setting (a link, a font, an end-of-paragraph format) of a box on another slide of its deck,
        which it keeps whatever the giver, its slide or its text become later (World.handed)."""
        if (serial := self.some_deck()) is None:
            return None
        slides = self.decks[serial].slides
        boxes = [(index, position) for index in range(len(slides)) for position, shape in enumerate(with_text(slides[index]))
                 if formula_of(shape) is None]
        if len(boxes) < 2:
            return None
        (at, held), (giving, given) = self.rng.sample(boxes, 2)
        if at == giving:
            return None
        holder, giver = with_text(slides[at])[held], with_text(slides[giving])[given]
        setting, n = self.rng.choice(sorted(SETTINGS)), len(self.lines)

        def act():
            read = hand(holder, giver, setting, n)
            # Both boxes now read what this step gave them: the giver its new setting, the holder a copy of it.
            self.handed = [each for each in self.handed if each[2] != setting or each[1] not in (holder, giver)]
            self.handed.append(handed_to(serial, holder, setting, read))
        return Step(f"hand(with_text(D{serial}.slides[{at}])[{held}], with_text(D{serial}.slides[{giving}])[{given}], "
                    f"{setting!r}, {n})", act)

    def step_hand_setting_across(self, reading):
        """A box handed a setting (a link, a font, an end-of-paragraph format) of a box in another deck: the other deck
        in play, or a new deck, closed afterwards now and then. The box keeps a copy, its own (World.handed)."""
        if (serial := self.some_deck()) is None:
            return None
        slides = self.decks[serial].slides
        boxes = [(index, position) for index in range(len(slides)) for position, shape in enumerate(with_text(slides[index]))
                 if formula_of(shape) is None]
        if not boxes:
            return None
        at, held = self.rng.choice(boxes)
        holder = with_text(slides[at])[held]
        setting, n = self.rng.choice(sorted(SETTINGS)), len(self.lines)
        holding = f"with_text(D{serial}.slides[{at}])[{held}]"
        others = [(other, index, position) for other, deck in self.decks.items() if other != serial
                  for index in range(len(deck.slides)) for position, shape in enumerate(with_text(deck.slides[index]))
                  if formula_of(shape) is None]
        if others and self.rng.random() < 0.5:
            other, index, position = self.rng.choice(others)
            giver = with_text(self.decks[other].slides[index])[position]
            text, hand_over = (f"hand({holding}, with_text(D{other}.slides[{index}])[{position}], {setting!r}, {n})",
                               lambda: hand(holder, giver, setting, n))
        else:
            giver, close = None, self.rng.random() < 0.5
            text, hand_over = (f"hand_across({holding}, {setting!r}, {n}, {close})",
                               lambda: hand_across(holder, setting, n, close))

        def act():
            read = hand_over()
            # The holder reads a copy of what the giver was given, which the giver reads too.
            self.handed = [each for each in self.handed if each[2] != setting or each[1] not in (holder, giver)]
            self.handed.append(handed_to(serial, holder, setting, read))
        return Step(text, act)

    def step_hand_value(self, reading):
        """A chart's cell handed, as its value, a setting (a link, a font, an end-of-paragraph format) of a box on
        another slide of its deck (either made now where there is none), the box removed now and then: the cell keeps a
        copy of its own whatever becomes of the box (World.valued)."""
        if (serial := self.some_deck()) is None or len(self.decks[serial].slides) < 2:
            return None
        at, giving = self.rng.sample(range(len(self.decks[serial].slides)), 2)
        setting, n, remove = self.rng.choice(sorted(SETTINGS)), len(self.lines), self.rng.random() < 0.3
        deck = self.decks[serial]

        gave = []

        def act():
            chart, giver, read = hand_value(deck, at, giving, setting, n, remove)
            self.valued[chart] = (serial, setting, read)
            # The box that gave it now reads the setting this step gave it.
            self.handed = [each for each in self.handed if each[2] != setting or each[1] != giver]
            gave.append(giver)

        def model(expected):  # the lists of the box removed go
            if remove:
                without(gave[0])(expected)
        return Step(f"hand_value(D{serial}, {at}, {giving}, {setting!r}, {n}, {remove})", act, model)

    def step_let_go_and_hand_on(self, reading):
        """A box given a setting (a link, a font, an end-of-paragraph format) that it then lets go (its property set to
        None, or to another setting), and another box, of its deck or the other, handed that setting, then edited
        through Python: on its own again, the setting is the holder's as it is, so the holder reads the edit
        (World.handed). Each box is one of a deck in play, or a new one now and then."""
        slides = [(serial, index) for serial, deck in self.decks.items() for index in range(len(deck.slides))]
        boxes = [(serial, index, position) for serial, index in slides
                 for position, shape in enumerate(with_text(self.decks[serial].slides[index]))
                 if formula_of(shape) is None]
        if not slides:
            return None

        def some_box():
            """A box: (its deck's serial, its Python, how the step reaches it)."""
            if boxes and self.rng.random() < 0.7:
                serial, index, position = self.rng.choice(boxes)
                return (serial, f"with_text(D{serial}.slides[{index}])[{position}]",
                        lambda: with_text(self.decks[serial].slides[index])[position])
            serial, index = self.rng.choice(slides)
            return serial, f"new_box(D{serial}, {index})", lambda: new_box(self.decks[serial], index)
        (serial, holding, holder), (_, giving, giver) = some_box(), some_box()
        if holding == giving and not holding.startswith("new_box"):
            return None
        setting, n, replaced = self.rng.choice(sorted(SETTINGS)), len(self.lines), self.rng.random() < 0.5

        def act():
            holds, gives = holder(), giver()
            let_go_and_hand_on(holds, gives, setting, n, replaced)
            self.handed = [each for each in self.handed if each[2] != setting or each[1] not in (holds, gives)]
            self.handed.append(handed_to(serial, holds, setting, on_its_own(setting, n)))
        return Step(f"let_go_and_hand_on({holding}, {giving}, {setting!r}, {n}, {replaced})", act)

    def step_hand_closed_setting(self, reading):
        """Some boxes of a deck in play (a new one among them now and then) handed the setting (a link, a font, an
        end-of-paragraph format) of a box of a deck closed by its `with` block, read while it was open: each keeps a
        copy of its own, which an edit through the closed deck's setting does not reach (World.handed). A link to the
        closed deck's own slide is refused, and changes no box."""
        if (serial := self.some_deck()) is None:
            return None
        deck = self.decks[serial]
        boxes = [(index, position) for index in range(len(deck.slides))
                 for position, shape in enumerate(with_text(deck.slides[index])) if formula_of(shape) is None]
        picked = self.rng.sample(boxes, self.rng.randint(0, min(3, len(boxes))))
        new = self.rng.randrange(len(deck.slides)) if not picked or self.rng.random() < 0.3 else None
        setting, n = self.rng.choice(sorted(SETTINGS)), len(self.lines)
        to_its_slide = setting == "link" and self.rng.random() < 0.3
        holding = [f"with_text(D{serial}.slides[{index}])[{position}]" for index, position in picked]
        holding += [] if new is None else [f"new_box(D{serial}, {new})"]

        got = []

        def ready():
            """The holders (the new box made) and what each reads before it is handed the setting."""
            holders = [with_text(deck.slides[index])[position] for index, position in picked]
            holders += [] if new is None else [new_box(deck, new)]
            got[:] = [holders, [reads(holder, setting) for holder in holders]]

        def act():
            if not got:
                ready()
            holders, before = got
            # Each holder reads what it read before, unless the hand-over is taken: a refused one changes nothing.
            self.handed = [each for each in self.handed if each[2] != setting or each[1] not in holders]
            self.handed += [handed_to(serial, holder, setting, read) for holder, read in zip(holders, before)]
            read = hand_closed(holders, setting, n, to_its_slide)
            self.handed[-len(holders):] = [handed_to(serial, holder, setting, each)
                                           for holder, each in zip(holders, read)]
        return Step(f"hand_closed([{', '.join(holding)}], {setting!r}, {n}, {to_its_slide})", act,
                    outcome="refused" if to_its_slide else "ok", ready=ready)

    def step_hand_any_value(self, reading):
        """A member that takes any value (ANY_VALUE_MEMBERS), on a slide of a deck, handed a value of a kind
        (VALUE_KINDS) made there, whose holder then lets it go one of its ways, or keeps it: the member reads what it
        read while it was held, a copy of its own, or None for a part a removal took (World.any_valued)."""
        if (serial := self.some_deck()) is None:
            return None
        deck, rng = self.decks[serial], self.rng
        member, kind = rng.choice(sorted(ANY_VALUE_MEMBERS)), rng.choice(sorted(VALUE_KINDS))
        ways = VALUE_KINDS[kind][3]
        way = rng.choice(sorted(ways) + [None])
        animated = sorted({root.index for root in reading.deck_roots(serial) if root.kind == "behaviours"})
        if member == "SetEffect.to" or kind in ANIMATED:
            if not animated:
                return None
            slide = rng.choice(animated)
        else:
            slide = rng.randrange(len(deck.slides))
        n, made = len(self.lines), [None, None]  # what the value lay in, and the behaviour list the step adds to

        def act():
            first = held(deck, slide, "behaviours") if slide in animated else None
            holder, at, lies_in, shown = hand_any_value(deck, slide, member, kind, way, n)
            made[:] = [lies_in, first]
            self.any_valued = {key: value for key, value in self.any_valued.items() if key[1:] != (member, at) or
                               not key[0] == holder}  # what it held before, read through another Python object
            self.any_valued[(holder, member, at)] = (serial, kind, shown)

        def model(expected):
            for behaviours in (root for root in expected.roots if root.kind == "behaviours" and root.key == made[1]):
                if member == "SetEffect.to":  # the list, which effects may share, in each place it lies
                    behaviours.items.append(Fresh("behaviour", ("SetEffect", None)))
                if kind in ANIMATED:
                    behaviours.items.append(Fresh("behaviour", (ANIMATED[kind], None)))
            deck_lists = {root.kind: root for root in expected.roots if root.deck == serial and root.index is None}
            if kind == "reference":
                deck_lists["references"].items.append(Fresh("reference", (f"library {n}", f"lib-{n}")))
            if kind == "signature":
                deck_lists["signatures"].items.append(Fresh("signature", (f"certificate {n}".encode(),)))
            leaves = () if way is None else ways[way][1]
            if leaves[:1] in (("references",), ("signatures",)):
                root = deck_lists[leaves[0]]
                root.items = [] if leaves[1] is None else root.items[:-1] if leaves[1] == "last" else \
                    [each if isinstance(each, Fresh) else Copy(each, reading) for each in root.items]
            elif leaves == ("box", None):
                without(made[0])(expected)
            elif leaves == ("box", "colours"):
                for root in expected.roots:
                    if root.kind == "colours" and root.shape == made[0]:
                        root.items = []
        return Step(f"hand_any_value(D{serial}, {slide}, {member!r}, {kind!r}, {way!r}, {n})", act, model)

    def some_chart(self):
        """A chart of a deck in play: (serial, slide number, rank there, its Python); None when there is none."""
        found = [(serial, index, rank) for serial, deck in self.decks.items() for index, slide in enumerate(deck.slides)
                 for rank in range(len(charts_on(slide)))]
        if not found:
            return None
        serial, index, rank = self.rng.choice(found)
        return serial, index, rank, f"chart_on(D{serial}, {index}, {rank})"

    def step_chart_value(self, reading):
        """A chart's cell given objects of its deck as its value: its slide list, a slide's shapes, its worksheets,
        a cell (itself too), an object a list of the deck holds; one, or a list of some, nested now and then."""
        chart = self.some_chart()
        if chart is None:
            return None
        serial, index, rank, text = chart
        deck, rng, name = self.decks[serial], self.rng, self.rng.choice(CELLS)
        other = rng.randrange(len(deck.slides))
        choices = [(f"D{serial}.slides", lambda: deck.slides),
                   (f"D{serial}.slides[{index}].shapes", lambda: deck.slides[index].shapes),
                   (f"D{serial}.slides[{other}].shapes", lambda: deck.slides[other].shapes),
                   (f"{text}.chart_data.chart_data_workbook.worksheets",
                    lambda: chart_on(deck, index, rank).chart_data.chart_data_workbook.worksheets)]
        choices += [(f"cell({text}, {each!r})", lambda each=each: cell(chart_on(deck, index, rank), each)) for each in CELLS]
        held_here = [item for item, decks in reading.decks().items() if decks == {serial} and
                     reading.nodes[item].kind != "process"]
        if held_here:
            item = rng.choice(held_here)
            choices.append((self.name(item), lambda: item))
        picked = rng.sample(choices, rng.randint(1, 3))
        if len(picked) == 1 and rng.random() < 0.6:
            value, shown = picked[0][1], picked[0][0]
        else:
            nested = len(picked) > 1 and rng.random() < 0.4
            outer, inner = (picked[:1], picked[1:]) if nested else (picked, [])

            def value():
                made = [make() for _, make in outer]
                return made + [[make() for _, make in inner]] if inner else made
            shown = "[" + ", ".join([each for each, _ in outer] + (["[" + ", ".join(each for each, _ in inner) + "]"]
                                                                     if inner else [])) + "]"
        return Step(f"cell({text}, {name!r}).value = {shown}",
                    lambda: setattr(cell(chart_on(deck, index, rank), name), "value", value()))

    def step_foreign_literal(self, reading):
        """A chart's category given another deck's slide or shape as its literal: refused, the category reading and
        the deck saving as before (the literal's member clears the cell the category named before it takes a
        value)."""
        chart, others = self.some_chart(), [serial for serial, deck in self.decks.items() if len(deck.slides)]
        if chart is None:
            return None
        serial, index, rank, text = chart
        others = [each for each in others if each != serial]
        if not others:
            return None
        other = self.rng.choice(others)
        deck, given = self.decks[serial], self.decks[other].slides[0]
        k = self.rng.randrange(len(chart_on(deck, index, rank).chart_data.categories))
        value, shown = (given, f"D{other}.slides[0]") if self.rng.random() < 0.5 or not len(given.shapes) else \
            (given.shapes[0], f"D{other}.slides[0].shapes[0]")

        def category():
            return chart_on(deck, index, rank).chart_data.categories[k]
        return Step(f"{text}.chart_data.categories[{k}].as_literal = {shown}",
                    lambda: setattr(category(), "as_literal", value), outcome="refused", ready=category)

    def step_clone_chart(self, reading):
        """A chart cloned onto a slide of its deck or of the other."""
        chart, target = self.some_chart(), self.some_deck()
        if chart is None:
            return None
        serial, index, rank, text = chart
        source, slides = self.decks[serial], self.decks[target].slides
        onto = self.rng.randrange(len(slides))
        return Step(f"D{target}.slides[{onto}].shapes.add_clone({text})",
                    lambda: slides[onto].shapes.add_clone(chart_on(source, index, rank)))

    def copy_problems(self, before, after, sources, copies):
        """How the lists a clone made differ from their sources: they read otherwise (reuse inside them too), or
        hold objects of the source."""
        problems = []
        form, source_form = canonical(after, copies, lambda root: 0), canonical(before, sources, lambda root: 0)
        if form != source_form:
            problems.append("the clone reads otherwise than its source:\n" + difference(source_form, form))
        shared = [self.name(item) for item in after.reach(item for root in copies for item in root.items)
                  if item in before.nodes and after.nodes[item].kind != "process"]
        if shared:
            problems.append(f"the clone holds objects of its source: {shared}")
        return problems

    def some_chosen_slides(self):
        """A deck in play and some of its slides, by index, in order; None when no deck is in play."""
        serial = self.some_deck()
        if serial is None:
            return None
        deck = self.decks[serial]
        return serial, deck, sorted(self.rng.sample(range(len(deck.slides)), self.rng.randint(1, len(deck.slides))))

    def step_save_chosen(self, reading):
        if (picked := self.some_chosen_slides()) is None:
            return None
        serial, deck, chosen = picked
        numbers, saved = [k + 1 for k in chosen], {}

        def act():
            saved["document"] = saved_bytes(deck, numbers, FORMAT)

        def added(before, after, new):
            roots = [root for root in before.deck_roots(serial) if root.index is None or root.index in chosen]
            expected = canonical(before, roots, lambda root: None if root.index is None else chosen.index(root.index))
            return lists_added(before, new) + \
                [f"the chosen slides' document: {problem}"
                 for problem in document_problems(saved["document"], expected, len(chosen), owning=self.owning)]
        return Step(f"chosen = saved_bytes(D{serial}, {numbers}, FORMAT)", act, added=added)

    def step_save_chosen_and_remove_the_rest(self, reading):
        """A document of chosen slides, then the other slides removed: the deck then saves into the very bytes of that
        document, which holds and owns what the deck does once the other slides go (an object a slide left out owns
        passes to the list a removal gives it, with what lies under it)."""
        if (picked := self.some_chosen_slides()) is None:
            return None
        serial, deck, chosen = picked
        numbers, saved = [k + 1 for k in chosen], {}
        left_out = [k for k in reversed(range(len(deck.slides))) if k not in chosen]

        def act():
            saved["document"] = saved_bytes(deck, numbers, FORMAT)
            for index in left_out:
                deck.slides.remove_at(index)

        def model(expected):
            expected.roots = [root for root in expected.roots if root.deck != serial or root.index is None or
                              root.index in chosen]

        def added(before, after, new):
            whole = saved_bytes(deck, FORMAT)
            return lists_added(before, new) + \
                ([] if unsigned(whole) == unsigned(saved["document"]) else
                 ["the deck without the other slides saves otherwise than the chosen slides' document:\n" +
                  document_difference(saved["document"], whole)])
        return Step(f"chosen = saved_bytes(D{serial}, {numbers}, FORMAT); " +
                    "".join(f"D{serial}.slides.remove_at({index}); " for index in left_out) +
                    f"assert saved_bytes(D{serial}, FORMAT) == chosen", act, model, added=added)

    def step_reopen(self, reading):
        serial = self.rng.choice(list(self.decks))
        deck = self.decks[serial]

        def act():
            again = reopened(deck)
            self.leave(serial)
            self.serials += 1
            self.decks[self.serials] = again

        def model(expected):  # the deck opened leaves the sequence, holding what it held
            expected.roots = self.ordered(expected.roots)

        def added(before, after, new):
            form, expected = canonical(after, new), canonical(before, before.deck_roots(serial))
            problems = [] if form == expected else ["the reopened deck reads otherwise:\n" + difference(expected, form)]
            values, wanted = cell_values(self.decks[self.serials], after, new), cell_values(deck, before, before.deck_roots(serial))
            return problems + ([] if values == wanted else [f"the reopened deck's chart cells name {values}, not {wanted}"])
        return Step(f"D{self.serials + 1} = reopened(D{serial})", act, model, added=added)

    def step_in_no_deck(self, reading):
        """A holder made in no deck, kept; a block or a delimiter takes some elements a deck holds at once (so that
        it holds them before the deck's lists that take them later)."""
        holder = self.fresh(self.rng.choice(["block", "delimiter", "fraction", "behaviour"]), None)
        reading.add([holder])
        dropped = self.rng.choice(self.loose) if len(self.loose) >= 3 else None
        elements = [item for item, node in reading.nodes.items() if node.kind in MATH and item in reading.decks()]
        taken = self.rng.sample(elements, min(len(elements), self.rng.randint(1, 3))) \
            if reading.nodes[holder].kind in ("block", "delimiter") else []
        text = self.name(holder) + (".arguments" if reading.nodes[holder].kind == "delimiter" else "")

        def act():
            for item in taken:
                (holder.arguments if isinstance(holder, M.MathDelimiter) else holder).add(item)
            if dropped is not None:
                self.loose.remove(dropped)
            self.loose.append(holder)

        def model(expected):
            expected.nodes[holder].children.extend(taken)
            expected.roots = [root for root in expected.roots if dropped is None or not root.key == dropped]
            expected.roots.append(loose_root(holder))
        return Step("".join(f"{text}.add({self.name(item)}); " for item in taken) +
                    f"# {self.name(holder)} kept in no deck" +
                    (f", {self.name(dropped)} no longer watched" if dropped is not None else ""), act, model)

    # --- a sequence ---

    def build(self):
        """A deck of two or three slides, each holding a formula, a picture and an effect (and a box, with a VBA
        project, where the lists that own their items are read), whose lists are filled with items the deck holds
        already, mostly."""
        self.begin()
        slides = self.rng.randint(2, 3)
        serial = self.new_deck(built_deck(slides), f"built_deck({slides})")
        for slide in range(slides):
            if self.rng.random() < 0.5:  # a second list of a kind on some slides
                kind = self.rng.choice(["paragraph", "operations", "behaviours"])
                add_list(self.decks[serial], slide, kind)
                self.say(f"add_list(D{serial}, {slide}, {kind!r})")
            if self.owning:
                new_box(self.decks[serial], slide)
                self.say(f"new_box(D{serial}, {slide})")
        if self.owning:
            self.decks[serial].vba_project = p.vba.VbaProject()
            self.say(f"D{serial}.vba_project = p.vba.VbaProject()")
        reading = self.read()  # kept up to date by the edits' models, read once more at the end
        for _ in range(self.rng.randint(*BUILT)):
            if self.owning:  # what its boxes hold (a paragraph's portions too) is named by where the reading meets it
                reading.nodes = {item: reading.nodes[item] for item in reading.reach(
                    item for root in reading.roots for item in root.items)}  # not what a list took a copy of
                self.met(reading.copy())
                self.begin()
            edit = self.edit(reading, GROWING)
            if edit is not None and edit.outcome == "ok":  # taken (no loop, nothing of another deck)
                edit.act()
                self.say(edit.text)
                edit.model(reading)
                reading.forget_decks()
        self.met(self.read())

    def run(self, steps):
        """The problems of the sequence: (step number, step Python, problem); none when it keeps every rule."""
        self.build()
        reading = self.readings[-1]
        problems = self.check(reading)
        if problems:
            return [(0, "the deck built", problem) for problem in problems]
        self.settle(reading, reading)
        for number in range(1, steps + 1):
            self.begin()
            step = None
            while step is None:
                step = self.step(reading)
            self.say(step.text)
            if step.ready is not None:
                step.ready()
            documents = self.documents()
            try:
                step.act()
                refused = None
            except Exception as error:  # noqa: BLE001 - a refusal is checked to have changed nothing
                refused = f"{type(error).__name__}: {error}"
                self.say(f"# refused: {refused}")
            after = self.read()
            self.met(after)
            problems = self.compare(step, refused, reading, after)
            partly_taken = False
            for partly in step.partly if refused is not None and problems else ():
                if not self.compare(step, refused, reading, after, partly):
                    problems = []  # the items taken before the one refused stay taken
                    partly_taken = True
                    break
            if refused is not None and not partly_taken:
                problems += [f"a refused step changed what deck {serial} saves" for serial, document in
                             self.documents().items() if unsigned(document) != unsigned(documents.get(serial, b""))]
            problems += self.check(after)
            if problems:
                return [(number, step.text, problem) for problem in problems]
            self.settle(reading, after)
            reading = after
        return []

    def documents(self):
        """What each deck of the sequence saves (those in play and those that left it, but closed ones)."""
        documents = {}
        for serial, deck in {**self.decks, **self.gone}.items():
            try:
                documents[serial] = document_of(deck)
            except Exception:  # noqa: BLE001 - a closed deck saves nothing
                pass
        return documents

    def once_in_a_deck(self, reading):
        """The objects a reading reaches, in no deck of the sequence now, that lay in one or lie under one that did."""
        if reading.once_in_a_deck is None:
            decks = reading.decks()
            reading.once_in_a_deck = set(reading.reach(item for item in reading.nodes
                                                       if item not in decks and item in self.last_deck))
        return reading.once_in_a_deck

    def settle(self, before, after):
        """Notes the deck each object lies in, the objects that left the decks in play (the last few), and those
        that lists outside the decks hold."""
        for item, decks in after.decks().items():
            self.last_deck[item] = min(decks)
        kept = {root.key for root in after.roots if root.deck is not None}
        self.held_outside.update(before.reach(item for root in before.roots if root.deck is not None and
                                              root.key not in kept for item in root.items))
        self.held_outside.update(after.reach(item for root in after.roots if root.deck is None for item in root.items))
        left = [(item, node.kind) for item, node in before.nodes.items()
                if item not in after.nodes and item is not None]
        self.departed = [(item, kind) for item, kind in left + self.departed
                         if self.last_deck.get(item) in self.decks][:8]
        # An item that left the list that owns it: let go by that list, which still lies in a deck, it is owned by no
        # holder; gone with the list (its box, slide, paragraph or project let go), it is still the list's.
        lists = {holder for holder, _ in after.owned()}
        for holder, held_items in before.owned():
            for item in held_items:
                if item not in after.owners() and not isinstance(item, Fresh):
                    self.owners[item] = None if holder in lists else holder

    def compare(self, step, refused, before, after, model=None):
        """How the reading after a step differs from what the step should have made of the one before (or `model`
        made of it)."""
        expected = before.copy()
        if model is not None or refused is None and step.model is not None:
            (model or step.model)(expected)
        problems = []
        if refused is None and step.outcome == "refused":
            problems.append("taken, though it should be refused")
        if refused is not None and step.outcome == "ok":
            problems.append(f"refused: {refused}")
        found = {root.key: root for root in after.roots}
        wanted = {root.key for root in expected.roots}
        if [root.key for root in after.roots if root.key in wanted] != [root.key for root in expected.roots]:
            return problems + [f"the lists read {[root.text() for root in after.roots]}, not "
                               f"{[root.text() for root in expected.roots]}"]
        for root in expected.roots:
            problems += self.same_items(lambda root=root: root.text() or self.name(root.holder), root.items,
                                        found[root.key].items, before, after)
        for item in expected.reach(item for root in expected.roots for item in root.items):
            node, now = expected.nodes[item], after.nodes.get(item)
            if now is None:
                problems.append(f"{self.name(item)} is no longer held")
            elif (node.kind, node.shows) != (now.kind, now.shows):
                problems.append(f"{self.name(item)} shows {now.kind} {now.shows}, not {node.kind} {node.shows}")
            else:
                problems += self.same_items(lambda item=item: self.name(item), node.children, now.children, before,
                                            after)
        new = [root for root in after.roots if root.key not in wanted]
        if refused is None:
            problems += step.added(before, after, new)
        elif unforeseen(before, new):
            problems.append(f"lists added by a refused step: {[root.kind for root in unforeseen(before, new)]}")
        return problems

    def same_items(self, text, expected, actual, before, after):
        """No problem when a list holds what it should (`text()` names it), else the one that it does not."""
        def alike(wanted, item):
            if isinstance(wanted, Fresh):
                return item not in before.nodes and wanted.made(after, item)
            return wanted == item
        if len(expected) == len(actual) and all(map(alike, expected, actual)):
            return []
        return [f"{text()} holds [{', '.join(map(self.name, actual))}], not [{', '.join(map(self.name, expected))}]"]

    def taken_elsewhere(self, reading):
        """Each object a deck holds that a list outside the decks holds too (where a removal may have passed it on),
        handed to a list of its deck that holds it already and taken out of that place again (refused, it lay under
        what was removed), and to a deck out of the sequence, P (taken, it lay in no deck). Every call goes into the
        transcript, as a step's does."""
        problems, holding = [], {}
        for kind, holder, _, deck, _, text, held_items in self.lists(reading):
            if kind in RETAKEN and deck is not None:
                for item in held_items:
                    holding.setdefault(item, (kind, holder, text))
        for item, decks in reading.decks().items():
            kind = reading.nodes[item].kind
            if item not in self.held_outside or kind not in PROBED:
                continue
            if item in holding:
                list_kind, holder, text = holding[item]
                add, remove_at = RETAKEN[list_kind]
                call = f"{text()}.{add}({self.name(item)})"
                self.say(call)
                refusal = refused(getattr(holder(), add), item)
                if refusal is not None:  # its deck holds it, and takes it again
                    self.say(f"# refused: {refusal}")
                    problems.append(f"{call} refused: {refusal}")
                    continue
                last = len(list_items(holder())) - 1
                self.say(f"{text()}.{remove_at}({last})")
                getattr(holder(), remove_at)(last)
            if self.probe is None:
                self.probe = probe_deck()
                self.say("P = probe_deck()")
            call = f"probe_list(P, {kind!r})({self.name(item)})"
            self.say(f"refused(probe_list(P, {kind!r}), {self.name(item)})")
            if refused(probe_list(self.probe, kind), item) is not None:  # as another deck's object is
                continue
            self.say("# taken")
            self.probe = None
            problems.append(f"{self.name(item)}, which D{min(decks)} holds, is taken by another deck: {call}")
        return problems

    def check(self, reading):
        """The rules every reading keeps: no formula holds itself, no object but a value of the process lies in two
        decks, and each deck saves into a document that opens and reads the same. An action of its own in the
        transcript (taken_elsewhere edits), after the names the reading bound."""
        self.begin()
        problems = []
        looped = cycle(reading)
        if looped is not None:
            problems.append(f"{self.name(looped)} holds itself")
        for item, decks in reading.decks().items():
            if len(decks) > 1 and reading.nodes[item].kind != "process":
                problems.append(f"{self.name(item)} lies in decks {sorted(decks)}")
        listed = collections.Counter(item for _, held_items in reading.owned() for item in held_items)
        problems += [f"{self.name(item)} is listed {count} times by the lists that own their items"
                     for item, count in listed.items() if count > 1]
        problems += self.taken_elsewhere(reading)
        for serial, holder, setting, read, holding in self.handed:
            if serial in self.decks and holder.presentation == self.decks[serial] and \
                    holds_where(holder, setting, holding) and reads(holder, setting) != read:
                problems.append(f"a box handed the {setting} {read!r} reads {reads(holder, setting)!r}")
        for holder, (serial, setting, read) in self.valued.items():
            if serial in self.decks and holder.presentation == self.decks[serial] and value_read(holder, setting) != read:
                problems.append(f"a chart cell handed the {setting} {read!r} reads {value_read(holder, setting)!r}")
        for serial, deck in self.decks.items():
            roots = reading.deck_roots(serial)
            expected, values = canonical(reading, roots), cell_values(deck, reading, roots)
            document = document_of(deck)
            problems += [f"D{serial}: {problem}" for problem in
                         document_problems(document, expected, len(deck.slides), values, self.owning)]
            problems += self.any_value_problems(serial, reading, document)
        return problems

    def any_value_problems(self, serial, reading, document):
        """Each member that takes any value of deck `serial` handed a value (World.any_valued) that reads otherwise
        than it did once handed, in the deck or in its `document` opened again."""
        deck, problems, opened = self.decks[serial], [], None
        for (holder, member, at), (where, kind, shown) in self.any_valued.items():
            if where != serial or (place := holder_at(deck, holder, member, reading, serial)) is None:
                continue
            opened = opened or p.Presentation(io.BytesIO(document))
            now = any_value_read(holder, at, member, kind)
            if kind not in REFERRED and now != shown:  # a part referred to follows its edits, and its removal
                problems.append(f"D{serial}: {member} handed a {kind} reads {now!r}, not {shown!r}")
            if (saved := any_value_read(holder_in(opened, member, place), at, member, kind)) != now:
                problems.append(f"D{serial}: {member} handed a {kind} reads {saved!r} in its document, not {now!r}")
        return problems


def report(seed, problems, transcript):
    number, text, _ = problems[0]
    lines = [f"seed {seed}, step {number} ({text}):"] + [f"  - {problem}" for _, _, problem in problems]
    return "\n".join(lines + ["  steps:"] + [f"    {line}" for line in transcript])


class RandomEditsTest(unittest.TestCase):
    def test_the_steps_hand_items_to_every_list_that_owns_its_items(self):
        self.assertEqual(sorted(kind for kind, _ in OWNED.values()), owning_kinds())

    def test_the_steps_hand_values_to_every_member_that_takes_any_value_in_a_deck(self):
        members = {taker(member) for member, (_, rule) in listed().items() if rule == "by the value's kind"}
        self.assertEqual(sorted(ANY_VALUE_MEMBERS), sorted(members - IN_NO_DECK))

    def test_the_steps_hand_every_part_a_member_that_takes_any_value_copies(self):
        copied = classes(fixture_report("HandOverFixture", "Report")["copied_parts"])
        self.assertEqual(sorted(copied - {cls for cls, _, _, _ in VALUE_KINDS.values()}), [])

    def test_the_kept_sequences_keep_every_rule_and_replay_as_the_library_answered(self):
        for seed, kinds, what, transcript, refusal in KEPT:
            with self.subTest(what, seed=seed):
                replay = dict(globals())
                exec(transcript, replay)  # noqa: S102 - a transcript is this module's own Python
                self.assertRegex(replay["refusal"] or "taken", refusal)
                world = World(seed, kinds)
                problems = world.run(STEPS)
                self.assertEqual(problems, [], report(seed, problems, world.transcript()) if problems else "")

    def test_every_sequence_of_edits_saves_into_a_document_that_reads_the_same(self):
        failures = []
        for seed in seeds():
            world = World(seed)
            try:
                problems = world.run(STEPS)
            except Exception as error:  # noqa: BLE001 - a step the checks could not read is a failure of its own
                problems = [(len(world.lines), "the checks", f"{type(error).__name__}: {error}")]
            if problems:
                failures.append(report(seed, problems, world.transcript()))
        if failures:
            self.fail(f"{len(failures)} of {len(seeds())} sequences fail; the first:\n\n" + "\n\n".join(failures[:3]))


if __name__ == "__main__":
    unittest.main()
