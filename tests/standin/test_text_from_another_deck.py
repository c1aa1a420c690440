"""Another deck's paragraph or portion is taken by one rule, whichever way it comes in.

A paragraph or a portion of their deck comes into ours by a list's own add or insert, by each of Python's list members
the list offers (a portion list's item set), as a copy its constructor or its factory made, or, for paragraphs, with
all of their frame's paragraphs at once. Every way takes a copy of its own; the deck checks the copy by what it names
(StandIn/SameDeck.cs): a copy that would link to a slide of their deck, by a portion's click or mouse-over link or by a
paragraph's end-of-paragraph format, is refused, with advice a user holding their paragraph or portion can follow, and
nothing changes; so is one whose portion is filled with an image of their deck. One that names none of their parts (no
link, a link to a web page, a link on the box that holds it, which stays with the box) is taken. Within one deck a copy
keeps its link to the deck's slide.
"""

import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes
from test_deck_membership import PNG
from test_list_admission import WAYS, ways_into

SaveFormat = p.export.SaveFormat
WEB = "https://example.org/text"


def deck(tag):
    """A deck of two slides, a box on the first holding the paragraphs "{tag} one" and "{tag} two"."""
    made = p.Presentation()
    made.slides.add_empty_slide(made.layout_slides[0])
    box = made.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 200, 50)
    box.name = "text"
    box.text_frame.text = f"{tag} one\r{tag} two"
    return made


def box_of(of):
    return next(shape for shape in of.slides[0].shapes if shape.name == "text")


def first_paragraph(of):
    return box_of(of).text_frame.paragraphs[0]


def linked_format(of):
    """A new portion format linking the deck's second slide."""
    made = p.PortionFormat()
    made.hyperlink_click = p.Hyperlink(of.slides[1])
    return made


def picture_filled(of):
    """Their first portion filled with an image of their deck's images."""
    fill = first_paragraph(of).portions[0].portion_format.fill_format
    fill.fill_type = p.FillType.PICTURE
    fill.picture_fill_format.picture.image = of.images.add_image(PNG)


# What works instead of a copy naming their slide, and their image.
RELINK, RENAME_PICTURE = ("slide", "link the copy to a slide of this one, or to none"), \
    ("image", "make the copy's picture name one of this one's, or none")

# What their first paragraph (and its first portion) carries: a name -> how their deck is given it, and, where the
# paragraph or the portion names a part of theirs by it, that part and what works instead (else None).
LINKS = {
    "no link": (lambda of: None, None),
    "a link to a web page on its portion": (
        lambda of: setattr(first_paragraph(of).portions[0].portion_format, "hyperlink_click", p.Hyperlink(WEB)), None),
    "a link to their slide on the box that holds it": (
        lambda of: setattr(box_of(of), "hyperlink_click", p.Hyperlink(of.slides[1])), None),
    "a click link to their slide on its portion": (
        lambda of: setattr(first_paragraph(of).portions[0].portion_format, "hyperlink_click",
                           p.Hyperlink(of.slides[1])), RELINK),
    "a mouse-over link to their slide on its portion, set through its hyperlink manager": (
        lambda of: first_paragraph(of).portions[0].portion_format.hyperlink_manager
        .set_internal_hyperlink_mouse_over(of.slides[1]), RELINK),
    "a link to their slide on the paragraph's end-of-paragraph format": (
        lambda of: setattr(first_paragraph(of), "end_paragraph_portion_format", linked_format(of)), RELINK),
    "their image filling its portion": (picture_filled, RENAME_PICTURE),
}

# The links only a paragraph carries: a portion given their paragraph's first portion carries none of them.
PARAGRAPHS_ONLY = {"a link to their slide on the paragraph's end-of-paragraph format"}

# What is handed over, by kind: (their item, our list it goes to, the constructor, the factory's copy).
KINDS = {
    "paragraph": (first_paragraph, lambda of: box_of(of).text_frame.paragraphs, p.Paragraph,
                  lambda item: p.ParagraphFactory().create_paragraph(item)),
    "portion": (lambda of: first_paragraph(of).portions[0], lambda of: first_paragraph(of).portions, p.Portion,
                lambda item: p.PortionFactory().create_portion(item)),
}


def ways(kind, items):
    """Every way `items`, our list of `kind`, takes their item: (name, call(items, their deck, item))."""
    _, _, construct, factory = KINDS[kind]
    found = [(way, lambda items, theirs, item, way=way: WAYS[way][1](items, item))
             for way in ways_into(items, type(items).__name__)]
    found += [(f"{construct.__name__}(theirs), added", lambda items, theirs, item: items.add(construct(item))),
              ("the factory's copy, added", lambda items, theirs, item: items.add(factory(item)))]
    if kind == "paragraph":
        found += [("add of their paragraphs", lambda items, theirs, item: items.add(box_of(theirs).text_frame.paragraphs)),
                  ("insert of their paragraphs",
                   lambda items, theirs, item: items.insert(0, box_of(theirs).text_frame.paragraphs))]
    return found


def rows():
    """Every way in x paragraph or portion x what it carries: (row name, kind, way, link)."""
    for kind, (_, ours_of, _, _) in KINDS.items():
        for way, call in ways(kind, ours_of(deck("probe"))):
            for link in LINKS:
                if kind == "portion" and link in PARAGRAPHS_ONLY:
                    continue
                yield f"{kind} by {way}, carrying {link}", kind, call, link


def their_deck(link):
    theirs = deck("theirs")
    LINKS[link][0](theirs)
    return theirs


def links_read(item, kind):
    """What the links `item` holds name: a web address, or the slide number of a slide of the deck it lies in."""
    portions = item.portions if kind == "paragraph" else [item]
    formats = [portion.portion_format for portion in portions]
    if kind == "paragraph":
        formats.append(item.end_paragraph_portion_format)
    named = []
    for held in formats:
        for link in (held.hyperlink_click, held.hyperlink_mouse_over) if held is not None else ():
            if link is not None:
                named.append(link.external_url or link.target_slide.slide_number)
    return named


def outcome(kind, call, link):
    """The refusal's text, or what the copy our list took reads: its text and the links it holds."""
    ours, theirs = deck("ours"), their_deck(link)
    their_item, ours_of, _, _ = KINDS[kind]
    items = ours_of(ours)
    try:
        call(items, theirs, their_item(theirs))
    except RuntimeError as refusal:
        return str(refusal)
    taken = [item for item in items if item.text == "theirs one"]
    return [(item.text, links_read(item, kind)) for item in taken]


def expected(kind, link):
    """A copy naming a part of theirs is refused; any other is taken as a copy reading "theirs one" and its web link."""
    if LINKS[link][1] is not None:
        named, instead = LINKS[link][1]
        return (f"Proxy error(System.ArgumentException): The {named} belongs to another presentation; "
                f"copy the {kind} and {instead}, instead. (Parameter 'value')")
    return [("theirs one", [WEB] if link == "a link to a web page on its portion" else [])]


class TextFromAnotherDeckTest(unittest.TestCase):
    def test_every_way_in_takes_or_refuses_their_text_by_what_its_copy_would_link_to(self):
        for row, kind, call, link in rows():
            with self.subTest(row):
                self.assertEqual(outcome(kind, call, link), expected(kind, link))

    def test_a_refused_copy_changes_neither_deck(self):
        for row, kind, call, link in rows():
            if LINKS[link][1] is None:
                continue
            with self.subTest(row):
                ours, theirs = deck("ours"), their_deck(link)
                their_item, ours_of, _, _ = KINDS[kind]
                before = saved_bytes(ours, SaveFormat.PPTX), saved_bytes(theirs, SaveFormat.PPTX)
                with self.assertRaises(RuntimeError):
                    call(ours_of(ours), theirs, their_item(theirs))
                self.assertEqual((saved_bytes(ours, SaveFormat.PPTX), saved_bytes(theirs, SaveFormat.PPTX)), before)

    def test_within_one_deck_the_copy_keeps_its_link_to_the_decks_slide(self):
        link = "a click link to their slide on its portion"
        for kind, (their_item, ours_of, _, _) in KINDS.items():
            for way, call in ways(kind, ours_of(deck("probe"))):
                with self.subTest(f"{kind} by {way}"):
                    theirs = their_deck(link)
                    other = theirs.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 60, 200, 50)
                    other.text_frame.text = "other"
                    items = other.text_frame.paragraphs if kind == "paragraph" else other.text_frame.paragraphs[0].portions
                    call(items, theirs, their_item(theirs))
                    self.assertEqual([links_read(item, kind) for item in items if item.text == "theirs one"], [[2]])


if __name__ == "__main__":
    unittest.main()
