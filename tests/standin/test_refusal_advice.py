"""A refusal of another deck's object says what works instead, and it works:
done as the advice says, the same call is taken. Each row hands another
deck's object to a member of this deck (a chart cell's value, which takes
any value, or the member that names such an object: a zoom frame's slide, a
slide's layout, an effect's behaviours, a box's link, a text's paragraphs
or portions given one of theirs that links to their slide), reads the
refusal, does what its advice says and calls the same member again with
what that gave. The advice texts come from the deck rule (StandIn/SameDeck.cs and
Library/Shared/SameDeck.Library.cs): every advice a chart cell's value gives
for the objects of a deck holding one of each kind (test_deck_membership's
rich deck, with a table and its rows and columns, a timeline's sequences and
the deck's own lists) has a row here. A part of a closed deck is refused
with no advice: nothing of it can be cloned or read any more."""

import re
import unittest

import ostrel.pagora as p
from test_deck_membership import a, new_box, new_effect, rich_deck

REFUSAL = re.compile(r"^Proxy error\(System\.ArgumentException\): The (?P<what>[a-z ]+) belongs to another presentation"
                     r"(?:; (?P<advice>.+)|, which has been closed|, and this one has been closed)\. "
                     r"\(Parameter '\w+'\)$")

CLONE_IT, PUT_ITS_VALUE = "clone it into this one first", "put its value instead"
MAKE_IT_ANEW, USE_OURS = "make a new one with the same values", "use one of this one's instead"
CLONE_ITS_ITEMS = "clone its items into one of this one's"
ADD_NEW_ITEMS = "add new items with the same values to one of this one's"
LINK_TO_OURS, NAME_OURS = "link to a slide of this one instead", "make the {} name one of this one's instead"
COPY_AND_LINK = "copy the {} and link the copy to a slide of this one, or to none, instead"


def advice_kind(advice):
    """The advice with the name of what names the refused object, or of what it lies in, left out: one kind of
    advice."""
    return re.sub(r"^(make|copy) the [a-z ]+ (name|and) ", r"\1 the {} \2 ", advice)


def with_table():
    """The pool of a rich deck (test_deck_membership), with a table, its rows, columns and a cell, the first slide's
    main sequence, and the deck's lists of slides, a slide's shapes, layouts, masters, categories, sections, images."""
    pool = rich_deck()
    deck, slide = pool["deck"], pool["slide"]
    table = slide.shapes.add_table(0, 0, [50, 50], [20, 20])
    pool.update(table=table, rows=table.rows, columns=table.columns, row=table.rows[0], column=table.columns[0],
                table_cell=table.rows[1][0], main_sequence=slide.timeline.main_sequence, shapes=slide.shapes,
                slides=deck.slides, layouts=deck.layout_slides, masters=deck.masters,
                categories=pool["chart"].chart_data.categories, sections=deck.sections, images=deck.images)
    return pool


def our_cell(ours):
    """A chart cell of our deck, whose value takes any value."""
    return ours["chart"].chart_data.chart_data_workbook.get_cell(0, "H1", 1)


def value_of(ours):
    """The call of most rows: our chart cell given the value."""
    cell = our_cell(ours)
    return lambda value: setattr(cell, "value", value)


def cloned_items(into):
    """Follows "clone its items into one of this one's": each of their items cloned into `into(ours)`, which is
    then handed over."""
    def follow(ours, theirs, given):
        target = into(ours)
        for item in list(given):
            target.add_clone(item)
        return target
    return follow


# Each row: (what is handed over, the pool name of their object, the call (ours -> call(value)), the refused object as
# the refusal calls it, the advice, how the advice is followed (ours, their pool, their object -> what to hand over)).
ROWS = [
    ("a slide to a zoom frame", "second",
     lambda ours: lambda value: ours["slide"].shapes.add_zoom_frame(0, 0, 9, 9, value), "slide", CLONE_IT,
     lambda ours, theirs, given: ours["deck"].slides.add_clone(given)),
    ("a slide as a value", "second", value_of, "slide", CLONE_IT,
     lambda ours, theirs, given: ours["deck"].slides.add_clone(given)),
    ("a shape as a value", "box", value_of, "shape", CLONE_IT,
     lambda ours, theirs, given: ours["slide"].shapes.add_clone(given)),
    ("a layout to a slide", "layout", lambda ours: lambda value: setattr(ours["second"], "layout_slide", value),
     "layout", CLONE_IT, lambda ours, theirs, given: ours["deck"].layout_slides.add_clone(given)),
    ("a master to a layout", "master", lambda ours: lambda value: setattr(ours["layout"], "master_slide", value),
     "master", CLONE_IT, lambda ours, theirs, given: ours["deck"].masters.add_clone(given)),
    ("a chart cell as a value", "cell", value_of, "cell", PUT_ITS_VALUE, lambda ours, theirs, given: given.value),
    ("a category as a value", "category", value_of, "chart category", PUT_ITS_VALUE,
     lambda ours, theirs, given: given.value),
    ("an effect's behaviours to an effect", "behaviors",
     lambda ours: lambda value: setattr(ours["effect"], "behaviors", value), "behavior collection", ADD_NEW_ITEMS,
     lambda ours, theirs, given: new_behaviours(new_effect(ours["deck"]).behaviors, given)),
    ("a table's row as a value", "row", value_of, "row", USE_OURS, lambda ours, theirs, given: ours["row"]),
    ("a table's column as a value", "column", value_of, "column", USE_OURS, lambda ours, theirs, given: ours["column"]),
    ("a table's cell as a value", "table_cell", value_of, "cell", USE_OURS,
     lambda ours, theirs, given: ours["table_cell"]),
    ("a table's rows as a value, which only a clone of their own rows adds to", "rows", value_of, "row collection",
     USE_OURS, lambda ours, theirs, given: ours["rows"]),
    ("a table's columns as a value", "columns", value_of, "column collection", USE_OURS,
     lambda ours, theirs, given: ours["columns"]),
    ("a main sequence as a value, which no call makes", "main_sequence", value_of, "sequence", ADD_NEW_ITEMS,
     lambda ours, theirs, given: new_effects(ours, ours["main_sequence"], given)),
    ("an interactive sequence as a value", "sequence", value_of, "sequence", MAKE_IT_ANEW,
     lambda ours, theirs, given: ours["slide"].timeline.interactive_sequences.add(ours["box"])),
    ("a section as a value", "section", value_of, "section", MAKE_IT_ANEW,
     lambda ours, theirs, given: ours["deck"].sections.add_section(given.name, ours["second"])),
    ("an image to a picture frame", "image",
     lambda ours: lambda value: ours["slide"].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 9, 9, value),
     "image", MAKE_IT_ANEW, lambda ours, theirs, given: ours["deck"].images.add_image(bytes(given.binary_data))),
    ("an audio to an audio frame", "audio",
     lambda ours: lambda value: ours["slide"].shapes.add_audio_frame_embedded(0, 0, 9, 9, value), "audio",
     MAKE_IT_ANEW, lambda ours, theirs, given: ours["deck"].audios.add_audio(bytes(given.binary_data))),
    ("a slide's shapes as a value", "shapes", value_of, "shape collection", CLONE_ITS_ITEMS,
     cloned_items(lambda ours: ours["second"].shapes)),
    ("the deck's slides as a value", "slides", value_of, "slide collection", CLONE_ITS_ITEMS,
     cloned_items(lambda ours: ours["deck"].slides)),
    ("a box's link, to their slide", "link", lambda ours: lambda value: setattr(ours["box"], "hyperlink_click", value),
     "slide", LINK_TO_OURS, lambda ours, theirs, given: p.Hyperlink(ours["second"])),
    ("a link made here, to their slide, as a value", None, value_of, "slide", LINK_TO_OURS,
     lambda ours, theirs, given: p.Hyperlink(ours["second"])),
    ("a set effect made here, naming their shape", None,
     lambda ours: lambda value: ours["effect"].behaviors.add(value), "shape", NAME_OURS.format("set effect"),
     lambda ours, theirs, given: named(given, ours["box"])),
    ("their paragraph linking their slide, to our box's paragraphs", None,
     lambda ours: ours["box"].text_frame.paragraphs.add, "slide", COPY_AND_LINK.format("paragraph"),
     lambda ours, theirs, given: relinked(p.Paragraph(given), ours["second"])),
    ("their portion linking their slide, to our box's portions", None,
     lambda ours: ours["box"].text_frame.paragraphs[0].portions.add, "slide", COPY_AND_LINK.format("portion"),
     lambda ours, theirs, given: relinked(p.Portion(given), ours["second"])),
    ("a format their box let go, linking their slide, to our paragraph's end format", None,
     lambda ours: lambda value: setattr(ours["box"].text_frame.paragraphs[0], "end_paragraph_portion_format", value),
     "slide", LINK_TO_OURS, lambda ours, theirs, given: linked_to(p.PortionFormat(), ours["second"])),
]

# What a row whose pool name is None hands over, made here from their pool.
MADE_HERE = {
    "a link made here, to their slide, as a value": lambda theirs: p.Hyperlink(theirs["second"]),
    "a set effect made here, naming their shape": lambda theirs: named(a.SetEffect(), theirs["box"]),
    "their paragraph linking their slide, to our box's paragraphs": lambda theirs: linking(theirs),
    "their portion linking their slide, to our box's portions": lambda theirs: linking(theirs).portions[0],
    "a format their box let go, linking their slide, to our paragraph's end format": lambda theirs: let_go(theirs),
}


def let_go(theirs):
    """A format linking their second slide, given to their box's first paragraph as its end format, which the
    paragraph then lets go for a new one: handed over as it is."""
    paragraph = theirs["box"].text_frame.paragraphs[0]
    paragraph.end_paragraph_portion_format = linked_to(p.PortionFormat(), theirs["second"])
    held = paragraph.end_paragraph_portion_format
    paragraph.end_paragraph_portion_format = p.PortionFormat()
    return held


def linked_to(portion_format, slide):
    """`portion_format` with its click linking `slide`."""
    portion_format.hyperlink_click = p.Hyperlink(slide)
    return portion_format


def linking(theirs):
    """Their box's first paragraph, its first portion linking their second slide."""
    paragraph = theirs["box"].text_frame.paragraphs[0]
    paragraph.portions[0].portion_format.hyperlink_click = p.Hyperlink(theirs["second"])
    return paragraph


def relinked(copy, slide):
    """Follows "copy it and link the copy to a slide of this one": each link of `copy`, a paragraph's or a portion's
    copy, that names a slide names `slide` instead."""
    formats = [portion.portion_format for portion in (copy.portions if isinstance(copy, p.Paragraph) else [copy])]
    for held in formats + ([copy.end_paragraph_portion_format] if isinstance(copy, p.Paragraph) else []):
        for event in ("hyperlink_click", "hyperlink_mouse_over"):
            if held is not None and getattr(held, event) is not None and getattr(held, event).target_slide is not None:
                setattr(held, event, p.Hyperlink(slide))
    return copy


def named(setter, shape):
    setter.to = [1.5, [shape]]
    return setter


def new_behaviours(behaviors, given):
    """Follows "add new items with the same values" for their behaviours: a new behaviour of the kind of each of
    theirs, with its additive setting, added to `behaviors`, which is then handed over."""
    for behavior in given:
        made = type(behavior)()
        made.additive = behavior.additive
        behaviors.add(made)
    return behaviors


def new_effects(ours, sequence, given):
    """Follows "add new items with the same values" for their sequence: a new effect like each of theirs added to
    `sequence`, on a new box of ours, which is then handed over."""
    for effect in given:
        sequence.add_effect(new_box(ours["deck"]), effect.type, effect.subtype, effect.timing.trigger_type)
    return sequence


def refused(call, value):
    """The refusal `call(value)` raises as its parts: (what, advice), (None, None) for another presentation itself,
    which no advice makes a value; None when the call is taken."""
    try:
        call(value)
    except RuntimeError as error:
        if "Another presentation cannot be" in str(error):
            return None, None
        found = REFUSAL.match(str(error))
        if found is None:
            raise
        return found["what"], found["advice"]
    return None


class AdviceFollowedTest(unittest.TestCase):
    def test_each_advice_done_as_it_says_makes_the_same_call_succeed(self):
        for what, name, call, refused_what, advice, follow in ROWS:
            with self.subTest(what):
                ours, theirs = with_table(), with_table()
                given = theirs[name] if name is not None else MADE_HERE[what](theirs)
                member = call(ours)
                self.assertEqual(refused(member, given), (refused_what, advice))
                self.assertIsNone(refused(member, follow(ours, theirs, given)), "the same call, the advice done")

    def test_every_advice_a_value_gets_has_a_row(self):
        # Every object of their deck handed to our chart cell's value: each kind of advice the refusals give is one a
        # row follows, and a row follows only advice the rule gives.
        ours, theirs = with_table(), with_table()
        member = value_of(ours)
        given = {advice_kind(found[1]) for found in (refused(member, held) for held in theirs.values())
                 if found is not None and found[1] is not None}
        self.assertEqual(given - {advice_kind(row[4]) for row in ROWS}, set(), "advice no row follows")
        self.assertEqual({advice_kind(row[4]) for row in ROWS} - given -
                         {LINK_TO_OURS, advice_kind(NAME_OURS), advice_kind(COPY_AND_LINK)}, set(),
                         "rows of advice a value never gets")

    def test_a_closed_decks_part_is_refused_without_advice(self):
        ours, theirs = with_table(), with_table()
        link = theirs["link"]
        theirs["deck"].__exit__(None, None, None)
        with self.assertRaises(RuntimeError) as raised:
            ours["box"].hyperlink_click = link
        self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): The slide belongs to another "
                                                "presentation, which has been closed. (Parameter 'value')")


if __name__ == "__main__":
    unittest.main()
