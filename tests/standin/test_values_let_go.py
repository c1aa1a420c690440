"""What a member that takes any value holds once the object it was handed is let go.

A member that takes any value (a chart cell's value, a category's literal, a grouping item, a data point value's
data, a set effect's `to`) keeps a copy of its own of an object whose holder may let it go by a setter, with no
removal that a reference follows: a VBA project's references and modules (the project set to None, replaced, or
rebuilt from its references), a deck's signatures (kept apart from the document's objects), a colour's operations,
a fill's gradient stops, a motion path's commands, a theme's schemes and styles. It reads what it read once the holder
lets go, its deck closed too, and every save reopens reading it. Every other part of the document (a slide, a shape,
a paragraph, a portion, a tab) is referred to, and reads None once a removal took it.
"""

import ctypes
import io
import json
import pathlib
import sys
import unittest
from operator import attrgetter

import ostrel.pagora as p
from ostrel.solenx import Color, PointF
from ostrel_testing import fixture, fixture_report, saved_bytes
from test_handed_settings import VALUE_TAKERS, value_deck

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import parts_in_values  # noqa: E402
import values_kept_apart  # noqa: E402

A = p.animation
SaveFormat = p.export.SaveFormat

# The members that take any value and lie in a deck (a point lies in none: it has no holder to let go).
IN_A_DECK = {member: row for member, row in VALUE_TAKERS.items() if not member.startswith("Point")}


def reopen(deck):
    return p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTM)))


def with_project(deck):
    """The deck given a VBA project of one reference and one module."""
    project = p.vba.VbaProject()
    project.references.add(p.vba.VbaReferenceOleTypeLib("stdole", "lib1"))
    project.modules.add_empty_module("Module1").source_code = "Sub Go()\nEnd Sub"
    deck.vba_project = project
    return deck


def rebuilt(deck):
    """The deck's VBA project replaced by a new one handed each reference of the one it had."""
    deck.vba_project = values_kept_apart.rebuilt(deck)


def signed(deck):
    deck.digital_signatures.add(p.DigitalSignature(b"CERT"))
    deck.digital_signatures[0].comments = "approved"
    return deck.digital_signatures[0]


def box_of(deck):
    """A box on the deck's first slide, filled solid with a colour of two operations, its text one paragraph."""
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 20, 20)
    box.name = "box"
    box.text_frame.text = "words"
    box.text_frame.paragraphs[0].paragraph_format.tabs.add(12.0, p.TabAlignment.LEFT)
    box.fill_format.fill_type = p.FillType.SOLID
    box.fill_format.solid_fill_color.color_transform.add(p.ColorTransformOperation.SHADE, 0.5)
    return box


def the_box(deck):
    return next(shape for shape in deck.slides[0].shapes if shape.name == "box")


def graded(deck):
    """A box filled with a gradient of one stop."""
    box = box_of(deck)
    box.fill_format.fill_type = p.FillType.GRADIENT
    box.fill_format.gradient_format.gradient_stops.add(0.25, Color.from_argb(255, 1, 2, 3))
    return box


def motion(deck):
    """A motion effect on a box of the deck, its path one command."""
    effect = deck.slides[0].timeline.main_sequence.add_effect(box_of(deck), A.EffectType.FADE, A.EffectSubtype.NONE,
                                                              A.EffectTriggerType.ON_CLICK)
    moving = A.MotionEffect()
    effect.behaviors.add(moving)
    moving.path = A.MotionPath()
    moving.path.add(A.MotionCommandPathType.LINE_TO, [PointF(1, 2)], A.MotionPathPointsType.AUTO, False)
    return moving


def moving_of(deck):
    return next(behaviour for effect in deck.slides[0].timeline.main_sequence for behaviour in effect.behaviors
                if isinstance(behaviour, A.MotionEffect))


def colouring(deck):
    """A colour effect on a box of the deck, its `to` a copy of the box's fill colour, of one step."""
    box = box_of(deck)
    effect = deck.slides[0].timeline.main_sequence.add_effect(box, A.EffectType.FADE, A.EffectSubtype.NONE,
                                                              A.EffectTriggerType.ON_CLICK)
    effect.behaviors.add(A.ColorEffect())
    made = A.ColorEffect._cast_to(list(effect.behaviors)[-1]).value
    made.to = box.fill_format.solid_fill_color
    return made


def colouring_of(deck):
    return next(behaviour for effect in deck.slides[0].timeline.main_sequence for behaviour in effect.behaviors
                if isinstance(behaviour, A.ColorEffect))


def overridden(deck):
    """The override theme of the deck's first master: a copy of the deck's theme."""
    manager = deck.masters[0].theme_manager
    manager.override_theme = deck.master_theme
    return manager.override_theme


def let_theme_go(deck):
    deck.masters[0].theme_manager.override_theme = None


def closes(make):
    """An object `make` gives of a deck that is closed once it was handed: (its deck, the object)."""
    def made(deck):
        other = p.Presentation()
        return other, make(other)
    return made


# Each part of the document a member that takes any value keeps a copy of (HandOverFixture's "copied_parts", by
# class): how one lying in a deck is made there, what the rows read of it, and each way its holder lets it go, by name
# (deck) -> None, or (how one is made for that way, the way). Every row also gives it from another deck, closed once
# it was handed.
COPIED = {
    "VbaReferenceOleTypeLib": (lambda deck: with_project(deck).vba_project.references[0], attrgetter("name", "libid"), {
        "its project set to None": lambda deck: setattr(deck, "vba_project", None),
        "its project replaced": lambda deck: setattr(deck, "vba_project", p.vba.VbaProject()),
        "its project rebuilt from its references": rebuilt,
    }),
    "VbaModule": (lambda deck: with_project(deck).vba_project.modules[0], attrgetter("name", "source_code"), {
        "its project set to None": lambda deck: setattr(deck, "vba_project", None),
        "its project replaced": lambda deck: setattr(deck, "vba_project", p.vba.VbaProject()),
        "its project rebuilt from its references": rebuilt,
        "removed from its project": lambda deck: deck.vba_project.modules.remove(deck.vba_project.modules[0]),
    }),
    "DigitalSignature": (signed, lambda signature: (bytes(signature.certificate), signature.comments), {
        "the signatures cleared": lambda deck: deck.digital_signatures.clear(),
        "removed from the signatures": lambda deck: deck.digital_signatures.remove_at(0),
    }),
    "ColorOperation": (lambda deck: box_of(deck).fill_format.solid_fill_color.color_transform[0],
                       attrgetter("operation_type", "parameter"), {
        "its operations cleared": lambda deck: the_box(deck).fill_format.solid_fill_color.color_transform.clear(),
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
        "its colour replaced": (lambda deck: colouring(deck).to.color_transform[0],
                                lambda deck: setattr(colouring_of(deck), "to",
                                                     the_box(deck).line_format.fill_format.solid_fill_color)),
    }),
    "GradientStop": (lambda deck: graded(deck).fill_format.gradient_format.gradient_stops[0], attrgetter("position"), {
        "its stops cleared": lambda deck: the_box(deck).fill_format.gradient_format.gradient_stops.clear(),
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
    }),
    "MotionCmdPath": (lambda deck: motion(deck).path[0], attrgetter("command_type", "is_relative"), {
        "its path replaced": lambda deck: setattr(moving_of(deck), "path", A.MotionPath()),
        "its path cleared": lambda deck: moving_of(deck).path.clear(),
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
    }),
    "Point": (lambda deck: A.Point(0.5, 2.0, "formula"), attrgetter("time", "value", "formula"), {}),
    "ExtraColorScheme": (lambda deck: overridden(deck).extra_color_schemes[0], attrgetter("name"), {
        "its theme let go": let_theme_go,
    }),
    "EffectStyle": (lambda deck: overridden(deck).format_scheme.effect_styles[0],
                    lambda style: type(style.effect_format), {
        "its theme let go": let_theme_go,
    }),
}
# Each part a member that takes any value refers to: how one lying in a deck is made there, what the rows read of it,
# and each removal that takes it, after which the member reads None.
REFERRED = {
    "Shape": (box_of, attrgetter("name"), {"removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck))}),
    "Paragraph": (lambda deck: box_of(deck).text_frame.paragraphs[0], attrgetter("text"), {
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
        "its paragraphs cleared": lambda deck: the_box(deck).text_frame.paragraphs.clear(),
    }),
    "Portion": (lambda deck: box_of(deck).text_frame.paragraphs[0].portions[0], attrgetter("text"), {
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
        "its portions cleared": lambda deck: the_box(deck).text_frame.paragraphs[0].portions.clear(),
    }),
    "Tab": (lambda deck: box_of(deck).text_frame.paragraphs[0].paragraph_format.tabs[0], attrgetter("position"), {
        "its box removed": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
        "its tabs cleared": lambda deck: the_box(deck).text_frame.paragraphs[0].paragraph_format.tabs.clear(),
    }),
}
# How a signature comes to the member besides its deck's own: another deck's, one removed from its deck, one never
# added to a deck. Each is a copy of the member's own, reading as it was handed.
SIGNATURES = {
    "another deck's": lambda deck: signed(p.Presentation()),
    "removed from its deck": lambda deck: (other := p.Presentation(), made := signed(other),
                                           other.digital_signatures.clear())[1],
    "never added": lambda deck: (made := p.DigitalSignature(b"CERT"), setattr(made, "comments", "approved"))[0],
}


def classes(names):
    """The classes among the library's type names (an interface is served by a class of it)."""
    return {name.rsplit(".", 1)[1] for name in names if not name.rsplit(".", 1)[1].startswith("I") or
            not name.rsplit(".", 1)[1][1].isupper()}


class ValueLetGoTest(unittest.TestCase):
    def test_every_part_a_member_that_takes_any_value_copies_has_a_row(self):
        # The parts the store decides to copy, from the one rule (HandOver.CopiedByAnyValue): a kind the rule adds
        # fails here until the sweep makes it and lets its holder go.
        copied = classes(fixture_report("HandOverFixture", "Report")["copied_parts"])
        self.assertEqual(sorted(copied), sorted(COPIED))

    def test_a_copied_part_reads_as_handed_once_its_holder_lets_it_go_and_reopens_so(self):
        for kind, (make, shown, goes) in COPIED.items():
            ways = {"kept": (make, lambda deck: None), "its deck closed": (closes(make), None)}
            ways |= {name: go if isinstance(go, tuple) else (make, go) for name, go in goes.items()}
            for member, (hand, read) in IN_A_DECK.items():
                for way, (give, go) in ways.items():
                    with self.subTest(kind, member=member, way=way):
                        deck = value_deck()
                        given = give(deck)
                        other, value = given if isinstance(given, tuple) else (None, given)
                        expected = shown(value)
                        hand(deck, value)
                        if other is not None:
                            other.__exit__(None, None, None)
                        else:
                            go(deck)
                        self.assertEqual((type(read(deck)).__name__, shown(read(deck))), (kind, expected))
                        self.assertEqual(shown(read(reopen(deck))), expected)

    def test_a_signature_is_a_copy_wherever_it_comes_from(self):
        for source, give in SIGNATURES.items():
            for member, (hand, read) in IN_A_DECK.items():
                with self.subTest(source, member=member):
                    deck = value_deck()
                    signature = give(deck)
                    hand(deck, signature)
                    signature.comments = "edited after"
                    self.assertEqual(read(deck).comments, "approved")
                    self.assertEqual(read(reopen(deck)).comments, "approved")

    def test_a_closed_decks_signature_is_refused_as_its_other_settings_are(self):
        # A closed deck's signature went with its deck, as the settings it held itself did (its document
        # properties): a member that takes any value refuses it as a signature list does, saying closed.
        hand, _ = IN_A_DECK["ChartDataCell.value"]
        with p.Presentation() as other:
            signature, properties = signed(other), other.document_properties
        for given in (signature, properties):
            with self.subTest(type(given).__name__):
                with self.assertRaisesRegex(Exception, "presentation has been closed"):
                    hand(value_deck(), given)
        with self.assertRaisesRegex(Exception, "presentation has been closed"):
            p.Presentation().digital_signatures.add(signature)

    def test_a_referred_part_reads_none_once_removed_and_reopens_so(self):
        for kind, (make, shown, goes) in REFERRED.items():
            for member, (hand, read) in IN_A_DECK.items():
                for way, go in goes.items():
                    with self.subTest(kind, member=member, way=way):
                        deck = value_deck()
                        value = make(deck)
                        hand(deck, value)
                        self.assertEqual(shown(read(deck)), shown(value))
                        go(deck)
                        self.assertIsNone(read(deck))
                        self.assertIsNone(read(reopen(deck)))

    def test_a_deck_whose_value_names_an_owner_the_file_does_not_hold_is_not_saved(self):
        # No member builds it (the rows above): the fixture stores a VBA reference of a project the deck let go
        # in a chart cell past the store's rule, and the save refuses it before writing, naming the member.
        deck = fixture("UnbuiltDecksFixture", "ValueOwnedByWhatWasLetGo", ctypes.PYFUNCTYPE(ctypes.py_object))()
        stream = io.BytesIO(b"kept")
        with self.assertRaisesRegex(Exception, r"cannot be saved: the VbaReferenceOleTypeLib at "
                                               r"'presentation\.Slides\.items\[0\]\.Shapes\.items\[\d+\]\.ChartData"
                                               r"[^']*\.Value' names as its owner a VbaReferenceCollection the "
                                               r"presentation does not hold"):
            deck.save(stream, SaveFormat.PPTM)
        self.assertEqual(stream.getvalue(), b"kept")


# How the holder of each part of parts_in_values lets it go once its document is opened: its box removed, or the
# deck's project set to None.
LET_GO = {
    "colour-step": lambda deck: deck.slides[0].shapes.remove(the_box(deck)),
    "vba-reference": lambda deck: setattr(deck, "vba_project", None),
    "vba-module": lambda deck: setattr(deck, "vba_project", None),
}


class EarlierDocumentsTest(unittest.TestCase):
    def test_a_part_a_cell_referred_to_opens_as_the_cells_own_copy(self):
        # f5b97fa referred to each from the cell: opened, the cell holds a copy of its own, as it would keep one
        # handed now, so that it reads the same once the holder lets the part go, and saves into what opens.
        for name in parts_in_values.NAMES:
            with self.subTest(name):
                deck = p.Presentation(str(FIXTURES / "written_by_f5b97fa" / f"{name}.json"))
                expected = json.loads((FIXTURES / "written_by_f5b97fa" / f"{name}.expected.json").read_text())["cell"]
                self.assertEqual(parts_in_values.read(parts_in_values.value_of(deck)), expected)
                LET_GO[name](deck)
                self.assertEqual(parts_in_values.read(parts_in_values.value_of(deck)), expected)
                self.assertEqual(parts_in_values.read(parts_in_values.value_of(reopen(deck))), expected)


class ProjectSetToNoneTest(unittest.TestCase):
    def test_a_reference_of_a_project_let_go_in_a_chart_cell_saves_into_what_opens(self):
        deck = p.Presentation()
        project = p.vba.VbaProject()
        project.references.add(p.vba.VbaReferenceOleTypeLib("stdole", "lib1"))
        deck.vba_project = project
        chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200)
        chart.chart_data.chart_data_workbook.get_cell(0, "F1").value = deck.vba_project.references[0]
        deck.vba_project = None
        stream = io.BytesIO()
        deck.save(stream, SaveFormat.PPTM)
        reopened = p.Presentation(io.BytesIO(stream.getvalue()))
        chart = next(shape for shape in reopened.slides[0].shapes if isinstance(shape, p.charts.Chart))
        value = chart.chart_data.chart_data_workbook.get_cell(0, "F1").value
        self.assertEqual((type(value), value.name, value.libid), (p.vba.VbaReferenceOleTypeLib, "stdole", "lib1"))


if __name__ == "__main__":
    unittest.main()
