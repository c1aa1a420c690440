"""Another deck's paragraph or portion is taken by one rule, whichever way it comes in.

A paragraph or a portion of their deck comes into ours by a list's own add or insert, by each of Python's list members
the list offers (a portion list's item set), as a copy its constructor or its factory made, or, for paragraphs, with
all of their frame's paragraphs at once. Every way takes a copy of its own, which brings their media along as a clone
of their box does (StandIn/SameDeck.cs): an image of their deck filling its portion or standing as its bullet's
picture is copied into our images, equal bytes stored once, their deck stays as it was, and ours saves and reopens
with the picture. Only what cannot come along is refused: a copy that would link to a slide of their deck, by a
portion's click or mouse-over link or by a paragraph's end-of-paragraph format, with advice a user holding their
paragraph or portion can follow, and nothing changes. One that names none of their slides (no link, a link to a web
page, a link on the box that holds it, which stays with the box) is taken. Within one deck a copy keeps its link to
the deck's slide."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened, saved_bytes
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


# What works instead of a copy naming their slide.
RELINK = "link the copy to a slide of this one, or to none"

# What their first paragraph (and its first portion) carries: a name -> how their deck is given it, and whether it is
# a link to a slide of theirs that the paragraph or the portion names.
LINKS = {
    "no link": (lambda of: None, False),
    "a link to a web page on its portion": (
        lambda of: setattr(first_paragraph(of).portions[0].portion_format, "hyperlink_click", p.Hyperlink(WEB)), False),
    "a link to their slide on the box that holds it": (
        lambda of: setattr(box_of(of), "hyperlink_click", p.Hyperlink(of.slides[1])), False),
    "a click link to their slide on its portion": (
        lambda of: setattr(first_paragraph(of).portions[0].portion_format, "hyperlink_click",
                           p.Hyperlink(of.slides[1])), True),
    "a mouse-over link to their slide on its portion, set through its hyperlink manager": (
        lambda of: first_paragraph(of).portions[0].portion_format.hyperlink_manager
        .set_internal_hyperlink_mouse_over(of.slides[1]), True),
    "a link to their slide on the paragraph's end-of-paragraph format": (
        lambda of: setattr(first_paragraph(of), "end_paragraph_portion_format", linked_format(of)), True),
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


def rows(carried=LINKS, paragraphs_only=PARAGRAPHS_ONLY, verb="carrying"):
    """Every way in x paragraph or portion x what it carries (a link, else what `carried` names, which a portion
    given their paragraph's first portion carries but for `paragraphs_only`): (row name, kind, way, what)."""
    for kind, (_, ours_of, _, _) in KINDS.items():
        for way, call in ways(kind, ours_of(deck("probe"))):
            for what in carried:
                if kind == "portion" and what in paragraphs_only:
                    continue
                yield f"{kind} by {way}, {verb} {what}", kind, call, what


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


def refusal(kind):
    return ("Proxy error(System.ArgumentException): The slide belongs to another presentation; "
            f"copy the {kind} and {RELINK}, instead. (Parameter 'value')")


def expected(kind, link):
    """A copy linking their slide is refused; any other is taken as a copy reading "theirs one" and its web link."""
    if LINKS[link][1]:
        return refusal(kind)
    return [("theirs one", [WEB] if link == "a link to a web page on its portion" else [])]


THEIR_PNG = PNG + b"theirs"


def picture_filled(of):
    """Their first portion filled with an image of their deck's images."""
    fill = first_paragraph(of).portions[0].portion_format.fill_format
    fill.fill_type = p.FillType.PICTURE
    fill.picture_fill_format.picture.image = of.images.add_image(THEIR_PNG)


def bullet_pictured(of):
    """Their first paragraph's bullet a picture of their deck's images."""
    bullet = first_paragraph(of).paragraph_format.bullet
    bullet.type = p.BulletType.PICTURE
    bullet.picture.image = of.images.add_image(THEIR_PNG)


def portion_of(item, kind):
    return item.portions[0] if kind == "paragraph" else item


# What of their deck's images their first paragraph names: a name -> (how their deck is given it, the image a
# paragraph or portion of `kind` names by it).
MEDIA = {
    "their image filling its portion": (
        picture_filled, lambda item, kind: portion_of(item, kind).portion_format.fill_format.picture_fill_format
        .picture.image),
    "their picture as its bullet": (bullet_pictured, lambda item, kind: item.paragraph_format.bullet.picture.image),
}


def media_rows():
    """Every way in x paragraph or portion x the image of theirs it names (a portion carries no bullet)."""
    return rows(MEDIA, {"their picture as its bullet"}, "naming")


def pictured_deck(medium):
    theirs = deck("theirs")
    MEDIA[medium][0](theirs)
    return theirs


def copy_taken(ours, kind):
    """The copy of their first paragraph, or of its first portion, that our box holds."""
    paragraphs = box_of(ours).text_frame.paragraphs
    items = paragraphs if kind == "paragraph" else [portion for paragraph in paragraphs for portion in paragraph.portions]
    return next(item for item in items if item.text == "theirs one")


def brought(kind, call, medium, ours=None, theirs=None):
    """Our deck once `call` took their item, which names their image, into `ours` (a new deck)."""
    ours, theirs = ours or deck("ours"), theirs or pictured_deck(medium)
    their_item, ours_of, _, _ = KINDS[kind]
    call(ours_of(ours), theirs, their_item(theirs))
    return ours


def picture_read(held, kind, medium):
    """The bytes of the image the copy in `held` names, and whether `held` keeps that image among its own."""
    image = MEDIA[medium][1](copy_taken(held, kind), kind)
    return image.binary_data, image in list(held.images)


class TextFromAnotherDeckTest(unittest.TestCase):
    def test_every_way_in_takes_or_refuses_their_text_by_what_its_copy_would_link_to(self):
        for row, kind, call, link in rows():
            with self.subTest(row):
                self.assertEqual(outcome(kind, call, link), expected(kind, link))

    def test_a_refused_copy_changes_neither_deck(self):
        for row, kind, call, link in rows():
            if not LINKS[link][1]:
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


class TheirImageComesAlongTest(unittest.TestCase):
    def test_every_way_in_copies_their_image_into_ours(self):
        for row, kind, call, medium in media_rows():
            with self.subTest(row):
                ours = brought(kind, call, medium)
                self.assertEqual((len(ours.images),) + picture_read(ours, kind, medium), (1, THEIR_PNG, True))

    def test_an_image_of_the_same_bytes_in_ours_is_stored_once(self):
        for row, kind, call, medium in media_rows():
            with self.subTest(row):
                ours = deck("ours")
                held = ours.images.add_image(THEIR_PNG)
                ours = brought(kind, call, medium, ours)
                self.assertEqual((list(ours.images), MEDIA[medium][1](copy_taken(ours, kind), kind)), ([held], held))

    def test_their_deck_stays_as_it_was(self):
        for row, kind, call, medium in media_rows():
            with self.subTest(row):
                theirs = pictured_deck(medium)
                before = saved_bytes(theirs, SaveFormat.PPTX)
                brought(kind, call, medium, theirs=theirs)
                self.assertEqual(saved_bytes(theirs, SaveFormat.PPTX), before)

    def test_ours_saves_and_reopens_with_the_picture(self):
        for row, kind, call, medium in media_rows():
            with self.subTest(row):
                ours = brought(kind, call, medium)
                again = reopened(ours)
                self.assertEqual((len(again.images),) + picture_read(again, kind, medium), (1, THEIR_PNG, True))

    def test_a_link_to_their_slide_beside_their_image_is_refused_and_changes_nothing(self):
        link = "a click link to their slide on its portion"
        for row, kind, call, medium in media_rows():
            with self.subTest(row):
                ours, theirs = deck("ours"), pictured_deck(medium)
                LINKS[link][0](theirs)
                their_item, ours_of, _, _ = KINDS[kind]
                before = saved_bytes(ours, SaveFormat.PPTX), saved_bytes(theirs, SaveFormat.PPTX)
                with self.assertRaises(RuntimeError) as raised:
                    call(ours_of(ours), theirs, their_item(theirs))
                self.assertEqual((str(raised.exception), len(ours.images), saved_bytes(ours, SaveFormat.PPTX),
                                  saved_bytes(theirs, SaveFormat.PPTX)), (refusal(kind), 0) + before)

    def test_a_paragraph_of_no_deck_brings_their_image_once_a_deck_takes_it(self):
        ours, theirs = deck("ours"), pictured_deck("their image filling its portion")
        alone = p.Paragraph()
        alone.portions.add(first_paragraph(theirs).portions[0])
        images_before = len(ours.images)
        box_of(ours).text_frame.paragraphs.add(alone)
        self.assertEqual((images_before, len(ours.images), len(theirs.images)) +
                         picture_read(ours, "paragraph", "their image filling its portion"), (0, 1, 1, THEIR_PNG, True))


if __name__ == "__main__":
    unittest.main()
