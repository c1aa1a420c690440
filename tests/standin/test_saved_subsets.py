"""A document of chosen slides is a deck of its own, against the managed
stand-in: it holds only the sections that start at or hold a chosen slide (one
whose start slide is left out starts at its first chosen slide), and nothing
in it refers to a slide or section it does not hold (zoom frames, section and
summary zooms, comments, links), read back and saved and read again."""

import datetime
import io
import json
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from ostrel_testing import document_nodes, reopened, saved_bytes, worded_deck

SaveFormat = p.export.SaveFormat

# The sections of the deck: name and the number of the slide it starts at (None: an empty section).
SECTIONS = [("A", 1), ("B", 3), ("C", 6), ("D", 8), ("E", None)]


def subset_deck():
    """Eight slides, each with a box naming it, in the sections above; slide 4
    zooms to slides 2 and 6 and links to slide 1, slide 5 zooms to sections A
    and C, slide 7 holds a summary zoom of every section, and slides 2 and 6
    have a comment each."""
    deck = worded_deck(8, lambda k: f"slide {k}")
    slides = deck.slides
    sections = {}
    for name, start in SECTIONS:
        sections[name] = (deck.sections.add_section(name, slides[start - 1]) if start
                          else deck.sections.append_empty_section(name))
    shapes = slides[3].shapes
    shapes.add_zoom_frame(0, 0, 9, 9, slides[1])
    shapes.add_zoom_frame(0, 0, 9, 9, slides[5])
    shapes[0].hyperlink_click = p.Hyperlink(slides[0])
    slides[4].shapes.add_section_zoom_frame(0, 0, 9, 9, sections["A"])
    slides[4].shapes.add_section_zoom_frame(0, 0, 9, 9, sections["C"])
    slides[6].shapes.add_summary_zoom_frame(0, 0, 9, 9)
    author = deck.comment_authors.add_author("Ann", "A")
    for number in (2, 6):
        author.comments.add_comment(f"on slide {number}", slides[number - 1], sx.PointF(1, 1),
                                    datetime.datetime(2024, 1, 1))
    return deck


def name_of(slide, deck):
    """The box text of a slide of `deck`; None for none, "elsewhere" for a slide that is not one of its slides."""
    if slide is None:
        return None
    return slide.shapes[0].text_frame.text if slide in list(deck.slides) else "elsewhere"


def section_name(section, deck):
    """The name of a section of `deck`; None for none, "elsewhere" for a section that is not one of its sections."""
    if section is None:
        return None
    return section.name if section in list(deck.sections) else "elsewhere"


def deck_state(deck):
    """The slides, the sections with their slides and starts, and everything that names a slide or a section."""
    slides = [slide.shapes[0].text_frame.text for slide in deck.slides]
    sections = [(section.name, name_of(section.started_from_slide, deck),
                 [name_of(slide, deck) for slide in section.get_slides_list_of_section()])
                for section in deck.sections]
    named = []
    for slide in deck.slides:
        for shape in slide.shapes:
            if isinstance(shape, p.ZoomFrame):
                named.append(("zoom", name_of(shape.target_slide, deck)))
            elif isinstance(shape, p.SectionZoomFrame):
                named.append(("section zoom", section_name(shape.target_section, deck)))
            elif isinstance(shape, p.SummaryZoomFrame):
                named.append(("summary", [section_name(entry.target_section, deck) for entry in shape.summary_zoom_collection]))
            link = shape.hyperlink_click
            if link is not None:
                named.append(("link", name_of(link.target_slide, deck)))
    comments = [(comment.text, name_of(comment.slide, deck))
                for author in deck.comment_authors for comment in author.comments]
    return slides, sections, named, comments


# Chosen slide numbers, then the slides written, the sections (name, start, slides), what names a slide or
# section (a link to a slide left out goes with it), the comments.
CASES = [
    ([4, 5, 6, 7], ["slide 4", "slide 5", "slide 6", "slide 7"],
     [("B", "slide 4", ["slide 4", "slide 5"]), ("C", "slide 6", ["slide 6", "slide 7"])],
     [("zoom", None), ("zoom", "slide 6"), ("section zoom", None), ("section zoom", "C"),
      ("summary", ["B", "C"])],
     [("on slide 6", "slide 6")]),
    ([1], ["slide 1"], [("A", "slide 1", ["slide 1"])], [], []),
    ([8, 2], ["slide 2", "slide 8"], [("A", "slide 2", ["slide 2"]), ("D", "slide 8", ["slide 8"])], [],
     [("on slide 2", "slide 2")]),
    ([4], ["slide 4"], [("B", "slide 4", ["slide 4"])], [("zoom", None), ("zoom", None)], []),
    ([7, 1, 4], ["slide 1", "slide 4", "slide 7"],
     [("A", "slide 1", ["slide 1"]), ("B", "slide 4", ["slide 4"]), ("C", "slide 7", ["slide 7"])],
     [("link", "slide 1"), ("zoom", None), ("zoom", None), ("summary", ["A", "B", "C"])], []),
    ([6, 2, 6], ["slide 2", "slide 6"], [("A", "slide 2", ["slide 2"]), ("C", "slide 6", ["slide 6"])], [],
     [("on slide 2", "slide 2"), ("on slide 6", "slide 6")]),
]


class SavedSubsetTest(unittest.TestCase):
    def test_a_subset_holds_its_own_sections_and_names_nothing_outside_it(self):
        for numbers, slides, sections, named, comments in CASES:
            with self.subTest(numbers=numbers):
                deck = subset_deck()
                data = saved_bytes(deck, numbers, SaveFormat.PPTX)
                nodes = list(document_nodes(json.loads(data)))
                self.assertEqual(sum(node["type"] == "Slide" for node in nodes), len(slides))
                self.assertEqual(sum(node["type"] == "Section" for node in nodes), len(sections))
                ids = {node["id"] for node in nodes if "id" in node}
                self.assertLessEqual(set(references(json.loads(data))), ids)
                again = p.Presentation(io.BytesIO(data))
                # Its document properties count the slides it holds, and read back it saves into the same document.
                info = p.PresentationFactory.instance.get_presentation_info(io.BytesIO(data))
                self.assertEqual(info.read_document_properties().slides, len(slides))
                self.assertEqual(saved_bytes(again, SaveFormat.PPTX), data)
                chosen = [deck.slides[n - 1] for n in sorted(set(numbers))]
                for when, read in [("read back", again), ("saved whole and read again", reopened(again))]:
                    with self.subTest(when):
                        self.assertEqual(deck_state(read), (slides, sections, named, comments))
                        # The slides and their shapes keep their ids: those of a slide left out between two
                        # written ones do not make the second's follow from the first's.
                        self.assertEqual([(s.slide_id, [shape.unique_id for shape in s.shapes]) for s in read.slides],
                                         [(s.slide_id, [shape.unique_id for shape in s.shapes]) for s in chosen])

    def test_a_whole_save_keeps_every_section(self):
        deck = subset_deck()
        state = deck_state(deck)
        self.assertEqual([name for name, _, _ in state[1]], ["A", "B", "C", "D", "E"])
        self.assertEqual(deck_state(reopened(deck)), state)


def references(value):
    """The ids every {"ref": id} of a document's JSON names."""
    pending = [value]
    while pending:
        value = pending.pop()
        if isinstance(value, dict):
            if set(value) == {"ref"}:
                yield value["ref"]
            pending.extend(value.values())
        elif isinstance(value, list):
            pending.extend(value)


if __name__ == "__main__":
    unittest.main()
