"""Holding is holding: an object a [SharedItems] list holds (a behaviour, a
behaviour's property, a math element, a delimiter's argument, a math block,
an image operation, a font substitution or fall-back rule, a sensitivity
label) stays in that list until that list lets it go, whoever else held it
and whatever happened to them. One table over every such list a caller can
fill, each placing of one item (twice in one list; in two places of one
deck; by two lists of one slide; owned shallower than a holder that stays;
held by a list in no deck too) and each step a user may take (the first
holder's slide, shape, effect or paragraph removed; the item removed from
the first list, that list cleared, the item replaced there; one of two
places let go; the last holder's slide cloned within the deck, then every
other slide removed, and then the clone's first holder's shape; that slide
cloned into another deck, then the first holder's slide removed; that slide
saved alone, and the first holder's), on a deck as built and on one saved
and opened again first.
Every row asserts what every holder reads before the step, after it, and
after a save and a reopen: each item's value, which places show the same
object, the deck an item tells (an image operation's presentation), and
that every owner the saved document names is a place that holds what it
owns.

A property whose kind is such a list holds the list as such a list holds an
item (HeldByTwoTest): two effects handed one behaviour list hold one list,
and when the one that owns it goes (removed, its shape, its slide removed,
its sequence cleared) or lets it go (set to None or another list), the one
left keeps it, live, saved and reopened and in a document of its slide
alone, in a deck as built and as 6d16b58 wrote it; a clone of the holder's
slide holds a copy; a list let go is taken back, and one given again to
the property that holds it stays held there; a fonts manager's rule list
has one holder at a time.

A clone of any holder's slide, within the deck or into another, holds
copies of what its lists hold, reuse kept, and editing them leaves the
source alone (ClonesTest). A list refuses an item that already holds it,
through every member that puts an item into it, and changes nothing
(LoopTest). A behaviour property, a value of the whole process, stays that
value through a save and a reopen, and each predefined one carries its
field's name (ValuesOfTheProcessTest). Whatever a user builds saves into a
document every owner of which lies in it and holds what it owns, which reads
back the same and saves the same bytes again (BuiltDecksTest).

The rows of the font rules, the fall-back rules and the image operations
hold their [SharedItems] marks too: without a mark, a list holding one
object twice is written into a document its reader refuses."""

import io
import json
import os
import pathlib
import sys
import tempfile
import types
import unittest
import uuid

import ostrel.pagora as p
from api_description import declarations
from ostrel_testing import document_nodes, reopened, run_python, saved_bytes
from media_samples import png
from slide_testing import deck_with_slides

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import earlier_decks  # noqa: E402

M, A = p.mathtext, p.animation
PIXEL = png(1, 1)
SPIN = (A.EffectType.SPIN, A.EffectSubtype.NONE, A.EffectTriggerType.ON_CLICK)


def items(collection):
    """The items of a list, by index (not every list of the API iterates, nor has a length)."""
    count = len(collection) if hasattr(collection, "__len__") else collection.count
    return [collection[k] for k in range(count)]


def places(values):
    """Each item's place as the index of the first item that is the same object: [0, 0] for one object twice."""
    values = list(values)
    return [next(k for k, other in enumerate(values) if other == value) for value in values]


def new_shape(slide):
    return slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 50, 50)


def effects(deck):
    return [effect for slide in deck.slides for effect in slide.timeline.main_sequence]


def math_shapes(deck):
    """The math shapes of the deck that still hold a paragraph, slide by slide."""
    return [(slide, shape) for slide in deck.slides for shape in slide.shapes
            if isinstance(shape, p.AutoShape) and shape.text_frame is not None and shape.text_frame.paragraphs.count
            and shape.text_frame.paragraphs[0].portions.count
            and shape.text_frame.paragraphs[0].portions[0].math_paragraph is not None]


def math_paragraph_of(shape):
    return shape.text_frame.paragraphs[0].portions[0].math_paragraph


def new_math_paragraph(slide):
    return math_paragraph_of(slide.shapes.add_math_shape(0, 0, 100, 50))


def pictures(deck):
    return [(slide, shape) for slide in deck.slides for shape in slide.shapes if isinstance(shape, p.PictureFrame)]


# ----- the lists ---------------------------------------------------------------
#
# Each kind of list: how to make an item (`new(deck, n)`, its value n-th of
# two), how to place a holder on a slide holding the items in order
# (`place(deck, slide, items)`; None for a list the deck has once), the
# holders in the deck in order (`lists(deck)`), what an item reads
# (`shows(item)`), how the first holder's slide, shape and effect or
# paragraph are removed (`remove`: by name, each `f(deck)`), and how an item
# is removed from a list, the list cleared, an item replaced (None where the
# API has no such member).


class Behaviours:
    name = "behaviours"

    @staticmethod
    def new(deck, n):
        behaviour = A.BehaviorFactory().create_rotation_effect()
        behaviour.by = (90, 45, 30)[n]
        return behaviour

    @staticmethod
    def place(deck, slide, held):
        effect = slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN)
        for item in held:
            effect.behaviors.add(item)

    lists = staticmethod(lambda deck: [effect.behaviors for effect in effects(deck)])
    shows = staticmethod(lambda behaviour: behaviour.by)
    remove = {
        "slide": lambda deck: deck.slides.remove_at(0),
        "shape": lambda deck: deck.slides[0].shapes.remove(effects(deck)[0].target_shape),
        "effect": lambda deck: deck.slides[0].timeline.main_sequence.remove(effects(deck)[0]),
    }
    remove_item = staticmethod(lambda holder, item: holder.remove(item))
    remove_at = True
    clear = staticmethod(lambda holder: holder.clear())
    replace = staticmethod(lambda holder, item: holder.__setitem__(0, item))
    edit = staticmethod(lambda behaviour: setattr(behaviour, "by", 15))
    free = None


class BehaviourProperties:
    """A behaviour's properties: values the whole process shares (get_or_create_by_value), held by name."""
    name = "behaviour properties"

    @staticmethod
    def new(deck, n):
        return A.BehaviorProperty.get_or_create_by_value(("style.visibility", "style.rotation", "ppt_x")[n])

    @staticmethod
    def place(deck, slide, held):
        setter = A.BehaviorFactory().create_set_effect()
        for item in held:
            setter.properties.add(item.value)
        slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN).behaviors.add(setter)

    lists = staticmethod(lambda deck: [effect.behaviors[0].properties for effect in effects(deck)])
    shows = staticmethod(lambda prop: prop.value)
    remove = Behaviours.remove
    remove_item = staticmethod(lambda holder, item: holder.remove(item))
    remove_at = False
    clear = staticmethod(lambda holder: holder.clear())
    replace = Behaviours.replace
    edit = None  # a value of the whole process: shared, not copied
    free = None


class MathElements:
    name = "a math block's elements"

    @staticmethod
    def new(deck, n):
        return M.MathematicalText("xyz"[n])

    @staticmethod
    def place(deck, slide, held):
        block = M.MathBlock()
        new_math_paragraph(slide).add(block)
        for item in held:
            block.add(item)

    lists = staticmethod(lambda deck: [math_paragraph_of(shape)[0] for _, shape in math_shapes(deck)])
    shows = staticmethod(lambda element: element.value)
    remove = {
        "slide": lambda deck: deck.slides.remove_at(0),
        "shape": lambda deck: deck.slides[0].shapes.remove(math_shapes(deck)[0][1]),
        "paragraph": lambda deck: math_shapes(deck)[0][1].text_frame.paragraphs.remove_at(0),
    }
    remove_item = staticmethod(lambda holder, item: holder.remove(item))
    remove_at = True
    clear = staticmethod(lambda holder: holder.clear())
    replace = staticmethod(lambda holder, item: holder.__setitem__(0, item))
    edit = staticmethod(lambda element: setattr(element, "value", "q"))

    @staticmethod
    def free(item):
        block = M.MathBlock()
        block.add(item)
        return block


class DelimiterArguments(MathElements):
    name = "a delimiter's arguments"

    @staticmethod
    def place(deck, slide, held):
        delimiter = M.MathDelimiter(held[0])
        for item in held[1:]:
            delimiter.arguments.add(item)
        new_math_paragraph(slide).add(M.MathBlock(delimiter))

    lists = staticmethod(lambda deck: [math_paragraph_of(shape)[0][0].arguments for _, shape in math_shapes(deck)])
    replace = None  # the arguments have no item setter
    free = staticmethod(lambda item: M.MathDelimiter(item))


class MathBlocks(MathElements):
    name = "a math paragraph's blocks"

    @staticmethod
    def new(deck, n):
        return M.MathBlock(M.MathematicalText("xyz"[n]))

    @staticmethod
    def place(deck, slide, held):
        paragraph = new_math_paragraph(slide)
        for item in held:
            paragraph.add(item)

    lists = staticmethod(lambda deck: [math_paragraph_of(shape) for _, shape in math_shapes(deck)])
    shows = staticmethod(lambda block: "".join(element.value for element in items(block)))
    edit = staticmethod(lambda block: setattr(items(block)[0], "value", "q"))
    free = staticmethod(lambda item: M.MathParagraph(item))


class ImageOperations:
    name = "image transform operations"

    @staticmethod
    def new(deck, n):
        return p.effects.ImageTransformOperationFactory().create_blur((3.0, 5.0, 7.0)[n], True)

    @staticmethod
    def place(deck, slide, held):
        frame = slide.shapes.add_picture_frame(p.ShapeType.RECTANGLE, 1, 2, 30, 40, deck.images.add_image(PIXEL))
        for item in held:
            frame.picture_format.picture.image_transform.append(item)

    lists = staticmethod(lambda deck: [frame.picture_format.picture.image_transform for _, frame in pictures(deck)])
    shows = staticmethod(lambda operation: operation.radius)
    remove = {
        "slide": lambda deck: deck.slides.remove_at(0),
        "shape": lambda deck: deck.slides[0].shapes.remove(pictures(deck)[0][1]),
    }
    remove_item = staticmethod(lambda holder, item: holder.remove(item))
    remove_at = True
    clear = staticmethod(lambda holder: holder.clear())
    replace = None  # no item setter
    edit = staticmethod(lambda operation: setattr(operation, "radius", 11.0))
    free = None


class SensitivityLabels:
    name = "sensitivity labels"
    place = None  # one list a deck
    remove = {}

    @staticmethod
    def new(deck, n):
        labels = deck.sensitivity_labels
        label = labels.add(f"label {n}", uuid.UUID(int=n + 1), True, p.SensitivityLabelAssignmentType.STANDARD)
        labels.remove_at(labels.count - 1)  # an object of the deck on its own, to be added as it is
        return label

    lists = staticmethod(lambda deck: [deck.sensitivity_labels])
    shows = staticmethod(lambda label: label.id)
    remove_item = staticmethod(lambda holder, item: holder.remove_at(items(holder).index(item)))
    remove_at = False  # its remove_item is remove_at already
    clear = staticmethod(lambda holder: holder.clear())
    replace = None  # no item setter


def kept(receiver, name, value):
    """`value` set as the receiver's property and read back."""
    setattr(receiver, name, value)
    return getattr(receiver, name)


class FontSubstitutions:
    name = "font substitution rules"
    place = None
    remove = {}

    @staticmethod
    def new(deck, n):
        return p.FontSubstRule(p.FontData(("Alpha", "Beta", "Gamma")[n]), p.FontData("Delta"))

    @staticmethod
    def lists(deck):
        rules = deck.fonts_manager.font_subst_rule_list
        return [rules if rules is not None
                else kept(deck.fonts_manager, "font_subst_rule_list", p.FontSubstRuleCollection())]

    shows = staticmethod(lambda rule: rule.source_font.font_name)
    remove_item = staticmethod(lambda holder, item: holder.remove(item))
    remove_at = False
    clear = None
    replace = None


class FontFallBacks(FontSubstitutions):
    name = "font fall-back rules"

    @staticmethod
    def new(deck, n):
        return p.FontFallBackRule((0x400, 0x500, 0x600)[n], 0x4FF, "Alpha")

    @staticmethod
    def lists(deck):
        rules = deck.fonts_manager.font_fall_back_rules_collection
        return [rules if rules is not None
                else kept(deck.fonts_manager, "font_fall_back_rules_collection", p.FontFallBackRulesCollection())]

    shows = staticmethod(lambda rule: rule.range_start_index)


KINDS = [Behaviours, BehaviourProperties, MathElements, DelimiterArguments, MathBlocks, ImageOperations,
         SensitivityLabels, FontSubstitutions, FontFallBacks]


# ----- the placings --------------------------------------------------------------
#
# Each placing: (name, applies(kind), build(kind, deck, item, keep)), the
# holders it makes, and the model of what the deck's holders hold, in the
# order kind.lists gives them: for each, the slides it stands on (None for a
# list the deck has once) and its items by name ("i" for the item placed).
# `keep` takes what the row keeps alive outside the deck.

def twice(kind, deck, item, keep):
    if kind.place is None:
        holder = kind.lists(deck)[0]
        holder.add(item)
        holder.add(item)
        return [(None, ["i", "i"])]
    kind.place(deck, deck.slides[0], [item, item])
    return [({0}, ["i", "i"])]


def two_places(kind, deck, item, keep):
    kind.place(deck, deck.slides[0], [item])
    kind.place(deck, deck.slides[1], [item])
    return [({0}, ["i"]), ({1}, ["i"])]


def one_slide(kind, deck, item, keep):
    kind.place(deck, deck.slides[0], [item])
    kind.place(deck, deck.slides[0], [item])
    return [({0}, ["i"]), ({0}, ["i"])]


def owner_shallower(kind, deck, item, keep):
    """The item owned by the first slide's first block, and held deeper on that slide too: by a block inside a
    delimiter there, which the second slide's paragraph holds as its first block. When the first slide goes, that
    block passes on after the item was met, and takes it."""
    owner = M.MathBlock()
    new_math_paragraph(deck.slides[0]).add(owner)
    owner.add(item)
    deeper = M.MathBlock()
    deeper.add(item)
    math_paragraph_of(math_shapes(deck)[0][1]).add(M.MathBlock(M.MathDelimiter(deeper)))
    new_math_paragraph(deck.slides[1]).add(deeper)
    return [({0}, ["i"]), ({1}, ["i"])]


def in_no_deck(kind, deck, item, keep):
    """The item taken by the first slide's list, then by a list in no deck, then by the second slide's list: the
    second slide's takes it when the first slide's lets it go, not the one outside the document."""
    kind.place(deck, deck.slides[0], [item])
    keep.append(kind.free(item))
    kind.place(deck, deck.slides[1], [item])
    return [({0}, ["i"]), ({1}, ["i"])]


on_slides = lambda kind: kind.place is not None  # noqa: E731
PLACINGS = [
    ("held twice in one list", lambda kind: True, twice),
    ("held in two places of one deck", on_slides, two_places),
    ("held by two lists of one slide", on_slides, one_slide),
    ("owned shallower than a holder that stays", lambda kind: kind is MathElements, owner_shallower),
    ("held by a list in no deck too", lambda kind: getattr(kind, "free", None) is not None, in_no_deck),
]


# ----- the steps -----------------------------------------------------------------
#
# Each step: (name, applies(kind, placing), act(kind, deck, item, model, other)),
# where act changes the deck and gives the model after it as {deck: holders}
# (`other`: a second new item, for a replacement), given the model before.

def without_slide(model, gone):
    """The holders of `model` left once slide `gone` is removed, their slides numbered as they are then."""
    return [({k - (k > gone) for k in slides if k != gone}, names) for slides, names in model if slides - {gone}]


def on_slide(model, slide, now):
    """The holders of `model` on slide `slide`, as a copy of that slide at index `now` holds them."""
    return [({now}, names) for slides, names in model if slide in slides]


def removal(part):
    def act(kind, deck, item, model, other):
        kind.remove[part](deck)
        return {deck: without_slide(model, 0) if part == "slide" else model[1:]}
    return (lambda kind, placing: part in kind.remove), act


def item_removed(kind, deck, item, model, other):
    kind.remove_item(kind.lists(deck)[0], item)
    slides, first = model[0][0], list(model[0][1])
    first.remove("i")
    return {deck: [(slides, first), *model[1:]]}


def cleared(kind, deck, item, model, other):
    kind.clear(kind.lists(deck)[0])
    return {deck: [(model[0][0], []), *model[1:]]}


def replaced(kind, deck, item, model, other):
    kind.replace(kind.lists(deck)[0], other)
    return {deck: [(model[0][0], ["j", *model[0][1][1:]]), *model[1:]]}


def second_place_let_go(kind, deck, item, model, other):
    kind.lists(deck)[0].remove_at(1)
    return {deck: [(model[0][0], ["i"]), *model[1:]]}


def last_slide(model):
    """The slide of the last holder (the last of them, for one on more slides)."""
    return max(model[-1][0])


def cloned_within(kind, deck, item, model, other):
    """The last holder's slide cloned at the end of the deck, then every other slide removed."""
    slide = last_slide(model)
    deck.slides.add_clone(deck.slides[slide])
    while len(deck.slides) > 1:
        deck.slides.remove_at(0)
    return {deck: on_slide(model, slide, 0)}


def cloned_within_first_let_go(kind, deck, item, model, other):
    """The last holder's slide cloned, every other slide removed, then the shape of the clone's first holder."""
    within = cloned_within(kind, deck, item, model, other)[deck]
    kind.remove["shape"](deck)
    return {deck: within[1:]}


def cloned_across(kind, deck, item, model, other):
    """The last holder's slide cloned into another deck, then the first holder's slide removed here."""
    elsewhere = p.Presentation()
    slide = last_slide(model)
    elsewhere.slides.add_clone(deck.slides[slide])
    deck.slides.remove_at(0)
    return {deck: without_slide(model, 0), elsewhere: on_slide(model, slide, 1)}


def saved_alone(kind, deck, item, model, other):
    """The last holder's slide saved alone, as a document of chosen slides, and opened: where the first holder
    stands on another slide, the item lives on the slide left out and passes to the list the document writes."""
    slide = last_slide(model)
    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [slide + 1], p.export.SaveFormat.PPTX)))
    return {alone: on_slide(model, slide, 0)}


def first_saved_alone(kind, deck, item, model, other):
    """The first holder's slide saved alone: the item lives on the slide saved, and a list on the slide left out
    holds it too."""
    slide = min(model[0][0])
    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [slide + 1], p.export.SaveFormat.PPTX)))
    return {alone: on_slide(model, slide, 0)}


steps_on_slides = lambda kind, placing: kind.place is not None  # noqa: E731
on_two_slides = lambda kind, placing: kind.place is not None and placing not in (twice, one_slide)  # noqa: E731

STEPS = [
    ("the first holder's slide removed", *removal("slide")),
    ("the first holder's shape removed", *removal("shape")),
    ("the first holder's effect removed", *removal("effect")),
    ("the first holder's paragraph removed", *removal("paragraph")),
    ("the item removed from the first list", lambda kind, placing: True, item_removed),
    ("the first list cleared", lambda kind, placing: kind.clear is not None, cleared),
    ("the item replaced in the first list", lambda kind, placing: kind.replace is not None, replaced),
    # Only a list with remove_at lets go of one place: another list's remove takes the first, as item_removed does.
    ("one of two places in one list let go", lambda kind, placing: placing is twice and kind.remove_at, second_place_let_go),
    ("the last holder cloned within the deck", steps_on_slides, cloned_within),
    ("the last holder cloned within the deck, then the clone's first holder's shape removed",
     lambda kind, placing: "shape" in kind.remove, cloned_within_first_let_go),
    ("the last holder cloned into another deck", steps_on_slides, cloned_across),
    ("the last holder's slide saved alone", steps_on_slides, saved_alone),
    ("the first holder's slide saved alone", on_two_slides, first_saved_alone),
]


def owners_hold(deck, *chosen):
    """The objects of the deck's saved document (of the chosen slide numbers, when given) whose "owner" names an
    object that does not hold them: none, when every owner the document names is a place that holds what it owns."""
    return misplaced_owners(saved_bytes(deck, *chosen, p.export.SaveFormat.PPTX))


def misplaced_owners(document):
    """The objects of a saved document (its bytes) whose "owner" names an object that does not hold them."""
    nodes = {node["id"]: node for node in document_nodes(json.loads(document)) if "id" in node}
    wrong = []

    def ids_in(value):
        if isinstance(value, dict):
            if "ref" in value:
                yield value["ref"]
            elif "id" in value and "type" in value:
                yield value["id"]
            else:
                for each in value.values():
                    yield from ids_in(each)
        elif isinstance(value, list):
            for each in value:
                yield from ids_in(each)

    for node in nodes.values():
        if "owner" in node:
            owner = nodes.get(node["owner"])
            held = [] if owner is None else [*ids_in(owner.get("items", [])), *ids_in(owner.get("properties", {}))]
            if node["id"] not in held:
                wrong.append((node["type"], node["owner"] if owner is None else owner["type"]))
    return wrong


def strays(kind, deck):
    """The items of the deck's lists that tell their presentation (an image operation does) and tell another or none."""
    return [kind.shows(item) for holder in kind.lists(deck) for item in items(holder)
            if hasattr(item, "presentation") and item.presentation != deck]


def reads(kind, deck):
    """What every holder of the deck reads: each item's value, and the places of the same object across them all."""
    held = [items(holder) for holder in kind.lists(deck)]
    return [[kind.shows(item) for item in each] for each in held], places(item for each in held for item in each)


def expected(kind, deck, model):
    """What the holders of `model` read in `deck`: "i" the item's value, "j" the other's."""
    values = {"i": kind.shows(kind.new(p.Presentation(), 0)), "j": kind.shows(kind.new(p.Presentation(), 1))}
    names = [each for _, each in model]
    return [[values[name] for name in each] for each in names], places(name for each in names for name in each)


class SharedItemsTest(unittest.TestCase):
    def test_every_holder_keeps_what_it_holds_until_it_lets_it_go(self):
        for kind in KINDS:
            for placing_name, fits, placing in PLACINGS:
                if not fits(kind):
                    continue
                for step_name, applies, act in STEPS:
                    if not applies(kind, placing):
                        continue
                    for first_reopened in (False, True):
                        with self.subTest(kind.name, placing=placing_name, step=step_name, reopened=first_reopened):
                            self.row(kind, placing, act, first_reopened)

    def row(self, kind, placing, act, first_reopened):
        deck = deck_with_slides(p, 2)
        item = kind.new(deck, 0)
        keep = []
        model = placing(kind, deck, item, keep)
        self.assertEqual(reads(kind, deck), expected(kind, deck, model), "before the step")
        if first_reopened:
            deck = reopened(deck)
            self.assertEqual(reads(kind, deck), expected(kind, deck, model), "reopened before the step")
            item = kind.lists(deck)[0][0]
        after = act(kind, deck, item, model, kind.new(deck, 1))
        for each, lists in after.items():
            self.assertEqual(reads(kind, each), expected(kind, each, lists), "after the step")
            self.assertEqual(owners_hold(each), [], "every owner the document names holds what it owns")
            self.assertEqual(strays(kind, each), [], "every item that tells its deck tells this one")
            again = reopened(each)
            self.assertEqual(reads(kind, again), expected(kind, again, lists), "after the step, saved and reopened")
            self.assertEqual(reads(kind, reopened(again)), expected(kind, again, lists), "reopened twice")


def on(slide):
    """A view of one slide as a deck of that slide alone, for the kinds' `lists`."""
    return types.SimpleNamespace(slides=[slide])


class ClonesTest(unittest.TestCase):
    """A clone shows what its source shows and is a copy of it, whichever holder it is made from and wherever it
    goes: its lists hold copies of the items (but values of the whole process, which no deck owns), one copy for
    one item however often the source holds it, and editing them leaves the source as it was."""

    CLONES = [("add_clone within the deck", lambda deck, slide: deck.slides.add_clone(slide)),
              ("insert_clone within the deck", lambda deck, slide: deck.slides.insert_clone(0, slide)),
              ("add_clone into another deck", lambda deck, slide: p.Presentation().slides.add_clone(slide))]

    def test_a_clone_of_each_holder_holds_copies_of_its_items(self):
        for kind in KINDS:
            for placing_name, fits, placing in PLACINGS:
                if not fits(kind) or kind.place is None:
                    continue
                for clone_name, clone in self.CLONES:
                    for first_reopened in (False, True):
                        for slide in (0, 1):
                            deck = deck_with_slides(p, 2)
                            keep = []
                            model = placing(kind, deck, kind.new(deck, 0), keep)
                            if not on_slide(model, slide, 0):
                                continue
                            with self.subTest(kind.name, placing=placing_name, clone=clone_name, slide=slide,
                                              reopened=first_reopened):
                                self.clone_row(kind, reopened(deck) if first_reopened else deck, model, slide, clone)

    def clone_row(self, kind, deck, model, slide, clone):
        originals = list(deck.slides)
        before = [reads(kind, on(each)) for each in originals]
        held = [item for each in originals for holder in kind.lists(on(each)) for item in items(holder)]
        made = clone(deck, originals[slide])
        shown = expected(kind, None, on_slide(model, slide, 0))
        self.assertEqual(reads(kind, on(made)), shown, "the clone shows what its source shows, reuse as reuse")
        copies = [item for holder in kind.lists(on(made)) for item in items(holder)]
        if kind.edit is None:  # a value of the whole process, shared as it is (a reopened deck holds it too)
            self.assertEqual([any(item == each for each in held) for item in copies], [True] * len(copies))
            return
        self.assertEqual([any(item == each for each in held) for item in copies], [False] * len(copies),
                         "the clone holds copies")
        for item in copies:
            kind.edit(item)
        self.assertEqual([reads(kind, on(each)) for each in originals], before,
                         "editing the clone's items leaves the source's alone")
        edited = reads(kind, on(made))
        self.assertNotEqual(edited[0], shown[0])
        self.assertEqual(edited[1], shown[1])
        again = reopened(made.presentation)
        self.assertEqual(reads(kind, on(again.slides[list(made.presentation.slides).index(made)])), edited,
                         "the clone as edited, saved and reopened")


# ----- a list two holders hold ----------------------------------------------------
#
# A property whose kind is a [SharedItems] list (the "shared list" properties
# of Library/handed_over.txt) holds the list it is handed as such a list holds
# its items: two effects handed one behaviour list hold one list, and when
# the one that owns it goes, or lets it go, the list stays with the one left.
# The decks: earlier_decks.shared_behaviours(), whose effect on the shape
# "shape 1" was handed the behaviour list of the one on "shape 0" (turning by
# 90 and 45 degrees), as built, as built on one slide, and as 6d16b58 wrote
# it (fixtures/written_by_6d16b58, with what that build read of it, and the
# same once the first effect let go of the list). An effect removed from the
# deck holds no list of the deck: handed one, it holds a copy of its own, so
# the list passes to the holder in the deck, and either holder, leaving the
# deck, holds a copy of its own from then on. Each deck has one fonts
# manager, and another deck refuses its rule lists while it holds them: those
# lists have one holder at a time.

HANDED = [90.0, 45.0]


def turns(deck, name):
    """What the effect on the shape named `name` turns by: None when its behaviours read None, "gone" when the deck
    has no such effect."""
    for slide in deck.slides:
        for effect in slide.timeline.main_sequence:
            if effect.target_shape is not None and effect.target_shape.name == name:
                return None if effect.behaviors is None else [b.by for b in effect.behaviors]
    return "gone"


def turning(by):
    made = A.BehaviorFactory().create_rotation_effect()
    made.by = by
    return made


def effects_by_shape(deck):
    """Each effect of the deck by the name of its shape, with the number of its slide."""
    return {effect.target_shape.name: (effect, k) for k, slide in enumerate(deck.slides)
            for effect in slide.timeline.main_sequence}


def first_and_second(deck):
    """The effects on "shape 0" and "shape 1", each with the number of its slide."""
    found = effects_by_shape(deck)
    return found["shape 0"], found["shape 1"]


def handed_on_one_slide():
    """The effects on "shape 0" and "shape 1" both on the first slide, the second handed the first's list."""
    deck = deck_with_slides(p, 1)
    slide = deck.slides[0]
    first, second = (slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN) for _ in range(2))
    for k, effect in enumerate((first, second)):
        effect.target_shape.name = f"shape {k}"
    for by in HANDED:
        first.behaviors.add(turning(by))
    second.behaviors = first.behaviors
    return deck


WRITTEN_BY_6D16B58 = FIXTURES / "written_by_6d16b58" / "behaviour-list-given-to-another-effect.json"
HANDINGS = [("on two slides", earlier_decks.shared_behaviours),
            ("on one slide", handed_on_one_slide),
            ("as 6d16b58 wrote it", lambda: p.Presentation(io.BytesIO(WRITTEN_BY_6D16B58.read_bytes())))]


def another_list(deck, first, k):
    """The first effect, on slide `k`, given the list of a new effect there, turning by 15 degrees."""
    slide = deck.slides[k]
    other = slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN)
    other.behaviors.add(turning(15))
    first.behaviors = other.behaviors


# Each way the owner of the list goes or lets it go: (name, on two slides only, act(deck, first effect, its slide),
# what the first effect's shape then has, as turns reads it).
OWNER_GOES = [
    ("the first effect removed from its sequence", False,
     lambda deck, first, k: deck.slides[k].timeline.main_sequence.remove(first), "gone"),
    ("the first effect removed at its place", False,
     lambda deck, first, k: deck.slides[k].timeline.main_sequence.remove_at(0), "gone"),
    ("the first effect's shape removed", False,
     lambda deck, first, k: deck.slides[k].shapes.remove(first.target_shape), "gone"),
    ("the first effect's slide removed", True, lambda deck, first, k: deck.slides.remove_at(k), "gone"),
    ("the first effect's slide removed by its own remove", True,
     lambda deck, first, k: deck.slides[k].remove(), "gone"),
    ("the first effect's sequence cleared", True,
     lambda deck, first, k: deck.slides[k].timeline.main_sequence.clear(), "gone"),
    ("the first effect set to None", False, lambda deck, first, k: setattr(first, "behaviors", None), None),
    ("the first effect given another list", False, another_list, [15.0]),
]


# Each way an effect leaves its deck: (name, whether it may share its slide with the other holder, act(deck, effect,
# the number of its slide)).
EFFECT_LEAVES = [
    ("removed from its sequence", True, lambda deck, effect, k: deck.slides[k].timeline.main_sequence.remove(effect)),
    ("its shape removed", True, lambda deck, effect, k: deck.slides[k].shapes.remove(effect.target_shape)),
    ("its slide removed", False, lambda deck, effect, k: deck.slides.remove_at(k)),
]


def removed_effect(deck):
    """An effect, on the shape "outside", of a slide added to the deck and removed."""
    slide = deck.slides.add_empty_slide(deck.layout_slides[0])
    effect = slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN)
    effect.target_shape.name = "outside"
    deck.slides.remove(slide)
    return effect


# The rule lists of a fonts manager: the class of each and how a rule of it is made.
FONT_RULE_LISTS = {"font_subst_rule_list": (p.FontSubstRuleCollection,
                                            lambda: p.FontSubstRule(p.FontData("Alpha"), p.FontData("Delta"))),
                   "font_fall_back_rules_collection": (p.FontFallBackRulesCollection,
                                                       lambda: p.FontFallBackRule(0x400, 0x4FF, "Alpha"))}


def holders_of_lists():
    """Each object that holds a list under a property of its kind, in a deck of its own: (name, deck, holder, property,
    a holder of that property in another deck). An effect that alone holds its list, either effect of each handing,
    and a fonts manager holding each rule list, one rule in it."""
    def new_effect(deck):
        return deck.slides[0].timeline.main_sequence.add_effect(new_shape(deck.slides[0]), *SPIN)
    deck = deck_with_slides(p, 1)
    alone = new_effect(deck)
    alone.behaviors.add(turning(90))
    yield "an effect that alone holds its list", deck, alone, "behaviors", new_effect(deck_with_slides(p, 1))
    for handing, make in HANDINGS:
        for shape in ("shape 0", "shape 1"):
            deck = make()
            yield (f"the effect on {shape}, {handing}", deck, effects_by_shape(deck)[shape][0], "behaviors",
                   new_effect(deck_with_slides(p, 1)))
    for name, (made, rule) in FONT_RULE_LISTS.items():
        deck, rules = p.Presentation(), made()
        rules.add(rule())
        setattr(deck.fonts_manager, name, rules)
        yield f"a fonts manager's {name}", deck, deck.fonts_manager, name, p.Presentation().fonts_manager


# Each way a chart cell holds a list of the deck: (name, the cell's value given the list, the list in the value read).
HELD_BY_A_CELL = [
    ("held directly", lambda listed: listed, lambda value: value),
    ("in a list of values", lambda listed: [1.5, listed], lambda value: value[1]),
    ("nested two deep", lambda listed: [1.5, ["x", listed]], lambda value: value[1][1]),
]


def effect_and_chart_cell():
    """A deck of two slides: on the first an effect whose behaviours turn by HANDED, its shape named "shape 0"; on the
    second a chart. Gives the deck, the effect, the chart and its cell B2."""
    deck = deck_with_slides(p, 2)
    effect = deck.slides[0].timeline.main_sequence.add_effect(new_shape(deck.slides[0]), *SPIN)
    effect.target_shape.name = "shape 0"
    for by in HANDED:
        effect.behaviors.add(turning(by))
    chart = deck.slides[1].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
    return deck, effect, chart, chart.chart_data.chart_data_workbook.get_cell(0, "B2")


# Each way the cell leaves its deck, with its chart: act(deck, the number of the cell's slide).
CELL_LEAVES = [
    ("its slide removed", lambda deck, k: deck.slides.remove_at(k)),
    ("its chart removed", lambda deck, k: deck.slides[k].shapes.remove(deck.slides[k].shapes[-1])),
]


class HeldInValuesTest(unittest.TestCase):
    def test_a_cell_that_leaves_the_deck_holding_the_decks_list_in_a_list_of_values_holds_a_copy(self):
        # However deep a list of values holds an effect's behaviours, the cell that leaves the deck holds a copy of
        # its own from then on: it reads the same, and an edit through it reaches nothing of the deck, live, saved
        # and reopened, nor in a document of the slide left.
        for held, give, listed_in in HELD_BY_A_CELL:
            for how, leave in CELL_LEAVES:
                with self.subTest(held, how=how):
                    deck, effect, _, cell = effect_and_chart_cell()
                    cell.value = give(effect.behaviors)
                    self.assertEqual(listed_in(cell.value), effect.behaviors, "one list while the cell is in the deck")
                    leave(deck, 1)
                    copy = listed_in(cell.value)
                    self.assertEqual([b.by for b in copy], HANDED, "it reads the same")
                    self.assertNotEqual(copy, effect.behaviors, "a copy of its own")
                    copy.add(turning(30))
                    self.assertEqual([b.by for b in listed_in(cell.value)], HANDED + [30.0], "the edit is its own")
                    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [1], p.export.SaveFormat.PPTX)))
                    for read, shown in ((deck, "live"), (reopened(deck), "saved and reopened"),
                                        (alone, "its slide saved alone")):
                        self.assertEqual(turns(read, "shape 0"), HANDED, shown)
                    self.assertEqual(owners_hold(deck), [])

    def test_a_cell_already_out_of_the_deck_handed_the_decks_list_in_a_list_of_values_holds_a_copy(self):
        # A cell whose chart left the deck first, then handed the effect's behaviours however deep a list of values
        # holds them, holds a copy of its own: it reads the same, an edit through it reaches nothing of the deck, and
        # when the effect goes with its shape, the deck keeps none of its list in the cell.
        for held, give, listed_in in HELD_BY_A_CELL:
            with self.subTest(held):
                deck, effect, chart, cell = effect_and_chart_cell()
                deck.slides[1].shapes.remove(chart)
                cell.value = give(effect.behaviors)
                copy = listed_in(cell.value)
                self.assertEqual([b.by for b in copy], HANDED, "it reads the same")
                self.assertNotEqual(copy, effect.behaviors, "a copy of its own")
                copy.add(turning(30))
                self.assertEqual(turns(deck, "shape 0"), HANDED, "the edit reaches nothing of the deck")
                self.assertEqual(turns(reopened(deck), "shape 0"), HANDED, "saved and reopened")
                self.assertEqual([b.by for b in listed_in(cell.value)], HANDED + [30.0], "the edit is its own")

    def test_a_cell_that_leaves_holding_the_decks_list_in_two_places_holds_one_copy_in_both(self):
        deck, effect, _, cell = effect_and_chart_cell()
        cell.value = [effect.behaviors, 1.5, ["x", effect.behaviors]]
        deck.slides.remove_at(1)
        first, second = cell.value[0], cell.value[2][1]
        self.assertNotEqual(first, effect.behaviors, "a copy of its own")
        self.assertEqual(first, second, "one copy, held in both places")
        first.add(turning(30))
        self.assertEqual([b.by for b in cell.value[2][1]], HANDED + [30.0])
        self.assertEqual([b.by for b in effect.behaviors], HANDED)


class HeldByTwoTest(unittest.TestCase):
    def test_the_holder_left_keeps_the_list_when_its_owner_goes(self):
        for handing, make in HANDINGS:
            for step, two_slides_only, act, first_then in OWNER_GOES:
                if two_slides_only and handing == "on one slide":
                    continue
                for first_reopened in (False, True):
                    with self.subTest(handing, step=step, reopened=first_reopened):
                        deck = make()
                        self.row(reopened(deck) if first_reopened else deck, act, first_then)

    def row(self, deck, act, first_then):
        (first, k), (second, _) = first_and_second(deck)
        self.assertEqual(first.behaviors, second.behaviors, "one list")
        second.behaviors.add(turning(30))
        self.assertEqual(turns(deck, "shape 0"), HANDED + [30.0], "an add through one holder is seen by the other")
        first.behaviors.remove_at(2)
        self.assertEqual(turns(deck, "shape 1"), HANDED, "a removal too")
        act(deck, first, k)
        self.row_after(deck, {"shape 0": first_then, "shape 1": HANDED})

    def test_an_effect_removed_from_the_deck_holds_a_copy_of_the_decks_list_and_never_takes_it_over(self):
        # Handed the list the deck's two effects hold, an effect of a removed slide holds a copy of its own: what it
        # reads is the same, an edit through it reaches no effect of the deck, and whichever way the list's owner
        # goes, the list passes to the holder in the deck, not to it.
        for handing, make in HANDINGS:
            for step, two_slides_only, act, first_then in OWNER_GOES:
                if two_slides_only and handing == "on one slide":
                    continue
                with self.subTest(handing, step=step):
                    deck = make()
                    (first, k), (second, _) = first_and_second(deck)
                    outside = removed_effect(deck)
                    outside.behaviors = first.behaviors
                    self.assertEqual([b.by for b in outside.behaviors], HANDED)
                    self.assertNotEqual(outside.behaviors, first.behaviors, "a copy of its own")
                    act(deck, first, k)
                    outside.behaviors.add(turning(30))
                    second.behaviors.add(turning(60))
                    self.assertEqual([b.by for b in outside.behaviors], HANDED + [30.0], "the deck's edits not seen")
                    self.row_after(deck, {"shape 0": first_then, "shape 1": HANDED + [60.0]})
                    self.assertEqual([b.by for b in outside.behaviors], HANDED + [30.0], "saves change none of it")

    def test_an_effect_that_leaves_the_deck_holding_the_decks_list_holds_a_copy_from_then_on(self):
        # Whichever of the two holders leaves (the one handed the list, or the one that owned it, whose list passes to
        # the one left), and however it leaves, it holds a copy of its own from then on: what it reads is the same, an
        # edit through it reaches nothing of the deck, live, saved and reopened, nor in a document of the slide left.
        for handing, make in HANDINGS:
            for leaving_shape in ("shape 1", "shape 0"):
                for how, one_slide_too, leave in EFFECT_LEAVES:
                    if not one_slide_too and handing == "on one slide":
                        continue
                    with self.subTest(handing, leaving=leaving_shape, how=how):
                        deck = make()
                        staying_shape = "shape 0" if leaving_shape == "shape 1" else "shape 1"
                        found = effects_by_shape(deck)
                        (leaving, k), staying = found[leaving_shape], found[staying_shape][0]
                        self.assertEqual(leaving.behaviors, staying.behaviors, "one list")
                        leave(deck, leaving, k)
                        self.assertEqual([b.by for b in leaving.behaviors], HANDED, "it reads the same")
                        self.assertNotEqual(leaving.behaviors, staying.behaviors, "a copy of its own")
                        leaving.behaviors.add(turning(30))
                        leaving.behaviors[0].by = 10.0
                        staying.behaviors.add(turning(60))
                        self.assertEqual([b.by for b in leaving.behaviors], [10.0, 45.0, 30.0], "the deck's edits not seen")
                        at = effects_by_shape(deck)[staying_shape][1]
                        alone = p.Presentation(io.BytesIO(saved_bytes(deck, [at + 1], p.export.SaveFormat.PPTX)))
                        for read, shown in ((deck, "live"), (reopened(deck), "saved and reopened"),
                                            (alone, "its slide saved alone")):
                            self.assertEqual((turns(read, staying_shape), turns(read, leaving_shape)),
                                             (HANDED + [60.0], "gone"), shown)
                        self.assertEqual(owners_hold(deck), [])

    def row_after(self, deck, expected):
        """The effects of the deck read `expected` (as turns reads them) live, once saved and reopened and, for the
        second effect, its slide saved alone; and every owner the document names holds what it owns."""
        self.assertEqual({name: turns(deck, name) for name in expected}, expected, "live")
        self.assertEqual(owners_hold(deck), [], "every owner the document names holds what it owns")
        again = reopened(deck)
        self.assertEqual({name: turns(again, name) for name in expected}, expected, "saved and reopened")
        at = effects_by_shape(deck)["shape 1"][1]
        alone = p.Presentation(io.BytesIO(saved_bytes(deck, [at + 1], p.export.SaveFormat.PPTX)))
        self.assertEqual(turns(alone, "shape 1"), expected["shape 1"], "its slide saved alone")

    def test_the_decks_6d16b58_wrote_read_as_it_read_them_and_the_holder_keeps_the_list(self):
        # 6d16b58 wrote the second effect's list as a reference to the first's, and kept the first the list's owner
        # once it let go of it (`first.behaviors = None`), which it wrote too: the list is the second's.
        for name in ("behaviour-list-given-to-another-effect", "behaviour-list-given-to-another-effect-then-let-go"):
            with self.subTest(name):
                written = FIXTURES / "written_by_6d16b58" / f"{name}.json"
                deck = p.Presentation(io.BytesIO(written.read_bytes()))
                self.assertEqual(earlier_decks.behaviours(deck),
                                 json.loads(written.with_suffix(".expected.json").read_text())["behaviours"])
                deck.slides.remove_at(0)
                alone = p.Presentation(io.BytesIO(saved_bytes(deck, [1], p.export.SaveFormat.PPTX)))
                for read in (deck, reopened(deck), alone):
                    self.assertEqual(turns(read, "shape 1"), HANDED)
                self.assertEqual(owners_hold(deck), [])

    def test_a_slide_saved_alone_keeps_the_list_the_holder_was_handed(self):
        # The holder's slide saved alone while the owner's is still there: the document holds the list, its holder's.
        for handing, make in HANDINGS:
            if handing == "on one slide":
                continue
            for first_reopened in (False, True):
                with self.subTest(handing, reopened=first_reopened):
                    deck = reopened(make()) if first_reopened else make()
                    (_, first_at), (_, at) = first_and_second(deck)
                    self.assertNotEqual(at, first_at)
                    self.assertEqual(owners_hold(deck, [at + 1]), [])
                    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [at + 1], p.export.SaveFormat.PPTX)))
                    self.assertEqual(turns(alone, "shape 1"), HANDED)
                    self.assertEqual(turns(alone, "shape 0"), "gone")

    def test_a_clone_of_the_holder_holds_a_copy_of_the_list(self):
        for handing, make in HANDINGS:
            if handing == "on one slide":
                continue  # the list is owned on the slide cloned: a clone of any slide copies what it owns
            for clone_name, clone in ClonesTest.CLONES:
                with self.subTest(handing, clone=clone_name):
                    deck = make()
                    (first, _), (second, at) = first_and_second(deck)
                    made = clone(deck, deck.slides[at])
                    copy = next(e for e in made.timeline.main_sequence if e.target_shape.name == "shape 1").behaviors
                    self.assertEqual([b.by for b in copy], HANDED)
                    self.assertNotEqual(copy, second.behaviors)
                    copy.add(turning(30))
                    self.assertEqual([[b.by for b in e.behaviors] for e in (first, second)], [HANDED, HANDED],
                                     "the source's list is as it was")

    def test_a_list_its_holder_let_go_is_taken_back_by_another(self):
        # Let go by the only effect that held it, the list has left the deck; another effect takes it back, as a list
        # takes back an item it let go, and saves it.
        deck = earlier_decks.shared_behaviours()
        (first, _), (second, _) = first_and_second(deck)
        second.behaviors = None
        kept = first.behaviors
        first.behaviors = None
        second.behaviors = kept
        self.assertEqual([turns(deck, "shape 0"), turns(deck, "shape 1")], [None, HANDED])
        deck.slides.remove_at(0)
        self.assertEqual(turns(reopened(deck), "shape 1"), HANDED)

    def test_a_list_given_again_to_the_property_that_holds_it_stays_held_there(self):
        # Given again, the list stays its holder's, in its deck: another deck refuses it, and its deck saves it.
        for name, deck, holder, prop, other in holders_of_lists():
            with self.subTest(name):
                held = getattr(holder, prop)
                setattr(holder, prop, held)
                with self.assertRaisesRegex(RuntimeError, "belongs to another presentation"):
                    setattr(other, prop, held)
                self.assertEqual(owners_hold(deck), [])

    def test_a_fonts_managers_rule_list_has_one_holder_at_a_time(self):
        # Another deck refuses the list while a deck's fonts manager holds it; once that manager lets it go (None set
        # in its place), the list has left its deck, and another deck's manager takes it and saves it.
        for name, (made, rule) in FONT_RULE_LISTS.items():
            with self.subTest(name):
                first, second = p.Presentation(), p.Presentation()
                rules = made()
                rules.add(rule())
                setattr(first.fonts_manager, name, rules)
                with self.assertRaisesRegex(RuntimeError, "belongs to another presentation"):
                    setattr(second.fonts_manager, name, rules)
                setattr(first.fonts_manager, name, None)
                setattr(second.fonts_manager, name, rules)
                self.assertEqual(getattr(second.fonts_manager, name), rules)
                self.assertEqual(len(items(getattr(reopened(second).fonts_manager, name))), 1)
                self.assertIsNone(getattr(reopened(first).fonts_manager, name))


# ----- documents of chosen slides ---------------------------------------------
#
# Each way a chosen slide's formula can hold what a slide left out owns: a case
# takes a deck of three slides whose formulas each start with a block of their
# own ("s1" to "s3"), adds to them, keeps alive what lies in no deck (`keep`),
# and gives the numbers of the chosen slides. The document of those slides
# holds and owns what the deck does once the other slides are removed.


def block(text):
    return M.MathBlock(M.MathematicalText(text))


def held_with_what_lies_under_it(formulas, keep):
    """The first slide's formula holds a block the second's owns, with a fraction and its numerator under it."""
    shared = block("b")
    shared.add(M.MathFraction(block("n"), M.MathematicalText("d")))
    formulas[1].add(shared)
    formulas[0].add(shared)
    return [1]


def held_by_two_chosen_slides(first):
    """The first two slides' formulas hold a block the third's owns, the `first`th first: it passes to that one."""
    def case(formulas, keep):
        shared = block("b")
        formulas[2].add(shared)
        formulas[first - 1].add(shared)
        formulas[2 - first].add(shared)
        return [1, 2]
    case.__name__ = f"held_by_two_chosen_slides_the_{['', 'first', 'second'][first]}_first"
    return case


def holding_what_another_slide_left_out_owns(formulas, keep):
    """The first slide's formula holds a block the second's owns, which holds a block the third's owns."""
    shared, inner = block("b"), block("e")
    formulas[2].add(inner)
    formulas[1].add(shared)
    shared.add(inner)
    formulas[0].add(shared)
    return [1]


def holding_a_block_and_one_under_it(formulas, keep):
    """The first slide's formula holds a block under a block the second's owns, then that block: the first stays
    under the second."""
    shared, inner = block("b"), block("f")
    shared.add(inner)
    formulas[1].add(shared)
    formulas[0].add(inner)
    formulas[0].add(shared)
    return [1]


def holding_a_block_and_what_that_holds(formulas, keep):
    """The first slide's formula holds a block the second's owns, and a block the third's owns that the first block
    took before it: the second passes to the first, which stays in the document."""
    shared, inner = block("b"), block("e")
    formulas[2].add(inner)
    formulas[1].add(shared)
    shared.add(inner)
    formulas[0].add(shared)
    formulas[0].add(inner)
    return [1]


def held_in_no_deck_first(formulas, keep):
    """A block in no deck holds a block the second slide's formula owns before the first slide's formula does."""
    shared, elsewhere = block("b"), M.MathBlock()
    formulas[1].add(shared)
    elsewhere.add(shared)
    formulas[0].add(shared)
    keep.append(elsewhere)
    return [1]


def held_as_a_fractions_numerator(alone):
    """A fraction of the first slide's formula holds as its numerator a block the second slide's formula took over
    from it while it lay in no deck; unless `alone`, the first formula holds a block the third slide's owns too."""
    def case(formulas, keep):
        numerator, other = block("n"), block("o")
        fraction = M.MathFraction(numerator, block("d"))
        formulas[1].add(numerator)
        formulas[0][0].add(fraction)
        if not alone:
            formulas[2].add(other)
            formulas[0].add(other)
        return [1]
    case.__name__ = "held_as_a_fractions_numerator" + ("_alone" if alone else "_beside_a_block_left_out")
    return case


# Each case, and where its document writes each block (homes).
CHOSEN = [(held_with_what_lies_under_it, {"s1": "s1", "b": "s1", "n": "b"}),
          (held_by_two_chosen_slides(1), {"s1": "s1", "s2": "s2", "b": "s1"}),
          (held_by_two_chosen_slides(2), {"s1": "s1", "s2": "s2", "b": "s2"}),
          (holding_what_another_slide_left_out_owns, {"s1": "s1", "b": "s1", "e": "b"}),
          (holding_a_block_and_one_under_it, {"s1": "s1", "b": "s1", "f": "b"}),
          (holding_a_block_and_what_that_holds, {"s1": "s1", "b": "s1", "e": "b"}),
          (held_in_no_deck_first, {"s1": "s1", "b": "s1"}),
          (held_as_a_fractions_numerator(alone=False), {"s1": "s1", "n": "s1", "d": "s1", "o": "s1"}),
          (held_as_a_fractions_numerator(alone=True), {"s1": "s1", "n": "s1", "d": "s1"})]


def chosen_deck(case, keep):
    """A deck of three slides, each with a formula of its own block, built on by `case`; and the chosen numbers."""
    deck = deck_with_slides(p, 3)
    paragraphs = [new_math_paragraph(slide) for slide in deck.slides]
    for number, paragraph in enumerate(paragraphs, 1):
        paragraph.add(block(f"s{number}"))
    return deck, case(paragraphs, keep)


def homes(document):
    """What owns each math block of a saved document (its bytes), where it writes it or as the "owner" it names: the
    text each block starts with, with the text the block that owns it starts with (of the formula's first block, for
    one a formula owns)."""
    nodes = {node["id"]: node for node in document_nodes(json.loads(document)) if "id" in node}

    def starts(node):
        if node["type"] == "MathText.MathParagraph":
            node = node["items"][0]
        return node["items"][0]["properties"]["Value"]

    found = {}
    pending = [(json.loads(document), None)]
    while pending:
        value, home = pending.pop()
        if isinstance(value, dict):
            if value.get("type") in ("MathText.MathBlock", "MathText.MathParagraph"):
                if value["type"] == "MathText.MathBlock":
                    found[starts(value)] = starts(nodes[value["owner"]]) if "owner" in value else home
                home = starts(value)
            pending.extend((each, home) for each in value.values())
        elif isinstance(value, list):
            pending.extend((each, home) for each in value)
    return found


class ChosenSlidesTest(unittest.TestCase):
    def test_a_document_of_chosen_slides_names_the_list_it_gives_an_item_as_its_owner_wherever_it_writes_it(self):
        # The first slide's effect owns the behaviour; a document of the other two gives it to the second slide's
        # list. A link in the second slide's chart brings the third slide in before the second's timeline, deeper
        # than the writer nests objects, so the behaviour is written last and away from that list: it names it.
        deck = deck_with_slides(p, 3)
        turn = Behaviours.new(deck, 0)
        for slide in deck.slides:
            slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN).behaviors.add(turn)
        chart = deck.slides[1].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
        chart.chart_data.chart_data_workbook.get_cell(0, "B2").value = [p.Hyperlink(deck.slides[2])]
        self.assertEqual(owners_hold(deck, [2, 3]), [])
        alone = p.Presentation(io.BytesIO(saved_bytes(deck, [2, 3], p.export.SaveFormat.PPTX)))
        self.assertEqual(reads(Behaviours, alone), expected(Behaviours, alone, [({0}, ["i"]), ({1}, ["i"])]))

    def test_a_document_of_chosen_slides_holds_and_owns_what_the_deck_does_once_the_other_slides_go(self):
        for case, written in CHOSEN:
            with self.subTest(case.__name__):
                keep = []
                deck, chosen = chosen_deck(case, keep)
                document = saved_bytes(deck, chosen, p.export.SaveFormat.PPTX)
                removed, _ = chosen_deck(case, keep)
                for index in reversed(range(len(removed.slides))):
                    if index + 1 not in chosen:
                        removed.slides.remove_at(index)
                self.assertEqual(misplaced_owners(document), [])
                self.assertEqual(formula_reads(p.Presentation(io.BytesIO(document))), formula_reads(removed))
                self.assertEqual(homes(document), written)
                self.assertEqual(homes(saved_bytes(removed, p.export.SaveFormat.PPTX)), written)


class TakenBackTest(unittest.TestCase):
    def test_a_list_taken_back_takes_the_item_it_gave_up_when_the_other_holder_lets_go(self):
        # The first block owns the element; removed from its paragraph, it gives the element up to the second
        # block and still holds it. Taken back, it is the element's holder in the deck: when the second block
        # lets go, the first takes the element, which stays this deck's (another deck refuses it).
        deck = deck_with_slides(p, 1)
        paragraph, element = new_math_paragraph(deck.slides[0]), M.MathematicalText("e")
        first, second = M.MathBlock(), M.MathBlock()
        paragraph.add(first)
        first.add(element)
        second.add(element)
        paragraph.add(second)
        paragraph.remove(first)
        paragraph.add(first)
        second.remove(element)
        other = new_math_paragraph(p.Presentation().slides[0])
        with self.assertRaisesRegex(RuntimeError, "The mathematical text belongs to another presentation"):
            other.add(M.MathBlock(element))
        self.assertEqual(owners_hold(deck), [])
        again = math_paragraph_of(math_shapes(reopened(deck))[0][1])
        self.assertEqual([[element.value for element in items(block)] for block in items(again)], [[], ["e"]])


# ----- read back ----------------------------------------------------------------
#
# Each way an object's owner may name it only after a list of the deck that
# is written first (so the reader met the owner as a referrer of it): a case
# builds a deck of two slides, saved and opened again first when `reopen`,
# lets the owner leave with the second slide and the list then let the object
# go, and gives what the owner that left reads of it, as it read before the
# save.


def denominator_of_a_fraction(reopen):
    """A fraction on the second slide owns its denominator, which the first slide's paragraph lists first. The
    slide goes, and its fraction with it: the paragraph takes the denominator over, then lets it go."""
    deck = deck_with_slides(p, 2)
    first, second = (new_math_paragraph(slide) for slide in deck.slides)
    denominator = M.MathBlock(M.MathematicalText("d"))
    second.add(M.MathBlock(M.MathFraction(M.MathBlock(M.MathematicalText("n")), denominator)))
    first.add(denominator)
    if reopen:
        deck = reopened(deck)
        first, second = (math_paragraph_of(shape) for _, shape in math_shapes(deck))
    fraction = second[0][0]
    deck.slides.remove_at(1)
    first.remove_at(0)
    return fraction.denominator is not None and [element.value for element in items(fraction.denominator)]


def listed_by_a_chart_cell(reopen):
    """A chart cell on the second slide owns the block its list of values lists, which the first slide's paragraph
    lists first. The slide goes, and the cell with its chart: the paragraph takes the block over, then lets it go."""
    deck = deck_with_slides(p, 2)
    first = new_math_paragraph(deck.slides[0])
    deck.slides[1].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
    block = M.MathBlock(M.MathematicalText("d"))
    chart_cell(deck).value = [block]
    first.add(block)
    if reopen:
        deck = reopened(deck)
        first = math_paragraph_of(math_shapes(deck)[0][1])
    cell = chart_cell(deck)
    deck.slides.remove_at(1)
    first.remove_at(0)
    return [[element.value for element in items(listed)] for listed in cell.value]


def chart_cell(deck):
    """A cell of the chart on the second slide."""
    return deck.slides[1].shapes[-1].chart_data.chart_data_workbook.get_cell(0, "B2")


# Each case, and what the owner that left reads.
READ_BACK = [(denominator_of_a_fraction, ["d"]),
             (listed_by_a_chart_cell, [["d"]])]


class ReadBackOwnersTest(unittest.TestCase):
    def test_a_deck_read_back_lets_go_of_what_it_owns_as_the_deck_did(self):
        for case, read in READ_BACK:
            for reopen in (False, True):
                with self.subTest(case.__name__, reopen=reopen):
                    self.assertEqual(case(reopen), read)


class TakenInTest(unittest.TestCase):
    def test_a_fraction_taken_in_brings_in_its_numerator_that_a_block_in_no_deck_took_over(self):
        # A fraction made in Python owns its numerator, which a block in no deck holds too. The fraction leaves a
        # block of the deck, and the numerator passes to the block in no deck; taken back, the fraction brings the
        # numerator into the deck, which owns it then: another deck refuses it, a clone into another deck copies it.
        deck = deck_with_slides(p, 1)
        block, numerator = M.MathBlock(M.MathematicalText("a")), M.MathBlock(M.MathematicalText("n"))
        fraction = M.MathFraction(numerator, M.MathBlock())
        block.add(fraction)
        elsewhere = M.MathBlock(numerator)
        new_math_paragraph(deck.slides[0]).add(block)
        block.remove_at(1)
        block.add(fraction)
        other = p.Presentation()
        with self.assertRaisesRegex(RuntimeError, "The math block belongs to another presentation"):
            new_math_paragraph(other.slides[0]).add(numerator)
        other.slides.add_clone(deck.slides[0])
        copy = math_paragraph_of(math_shapes(other)[-1][1])[0][1]
        self.assertNotEqual(copy.numerator, numerator)
        self.assertEqual((copy.numerator[0].value, items(elsewhere)), ("n", [numerator]))


# ----- loops -------------------------------------------------------------------
#
# Each way the API has of closing a loop: a case makes a deck of two slides
# and gives the list and an item that already holds it (owns it, or holds it
# in a list that holds what another list owns), and the formula on its own
# that a deck takes once the loop is refused (None when the deck holds it).


def own_elements(deck):
    """A block into its own elements."""
    block = M.MathBlock(M.MathematicalText("x"))
    new_math_paragraph(deck.slides[0]).add(block)
    return block, block, None


def delimiter_arguments(deck):
    """A block into the arguments of a delimiter inside it."""
    delimiter = M.MathDelimiter(M.MathBlock(M.MathematicalText("n")))
    block = M.MathBlock(delimiter)
    new_math_paragraph(deck.slides[0]).add(block)
    return delimiter.arguments, block, None


def under_a_fraction(deck):
    """The paragraph's block into a block under a fraction inside it."""
    block = M.MathBlock(M.MathematicalText("x"))
    new_math_paragraph(deck.slides[0]).add(block)
    fraction = M.MathFraction(M.MathBlock(M.MathematicalText("a")), M.MathematicalText("b"))
    block.add(fraction)
    return fraction.numerator, block, None


def chained_blocks(deck, count):
    """`count` blocks each holding the next, the last taking the first."""
    blocks = [M.MathBlock(M.MathematicalText(str(k))) for k in range(count)]
    new_math_paragraph(deck.slides[0]).add(blocks[0])
    for outer, inner in zip(blocks, blocks[1:]):
        outer.add(inner)
    return blocks[-1], blocks[0], None


def five_blocks(deck):
    """Five blocks each holding the next, the last taking the first."""
    return chained_blocks(deck, 5)


def forty_blocks(deck):
    """Forty blocks each holding the next, the last taking the first: more owners than the way up walks on its own
    before it walks beside the way down."""
    return chained_blocks(deck, 40)


def through_another_slide(deck):
    """A block that a block of the other slide holds too (its paragraph owns it), taking that block."""
    first, second = M.MathBlock(M.MathematicalText("a")), M.MathBlock(M.MathematicalText("b"))
    new_math_paragraph(deck.slides[0]).add(first)
    new_math_paragraph(deck.slides[1]).add(second)
    second.add(first)
    return first, second, None


def through_a_layout(deck):
    """A block on the formula of the slides' layout that a block of a slide holds too, taking that block: the way up
    passes the layout, which every slide on it refers to, and goes on from the block that holds the first."""
    first, second = M.MathBlock(M.MathematicalText("a")), M.MathBlock(M.MathematicalText("b"))
    new_math_paragraph(deck.slides[0].layout_slide).add(first)
    new_math_paragraph(deck.slides[1]).add(second)
    second.add(first)
    return first, second, None


def on_its_own(deck):
    """Two blocks on their own, the one inside taking the other, before a deck takes them."""
    outer, inner = M.MathBlock(M.MathematicalText("a")), M.MathBlock(M.MathematicalText("b"))
    outer.add(inner)
    return inner, outer, outer


def numerator_taken_over(deck):
    """The numerator of a fraction made in no deck, which the paragraph took over, taking a block that holds the
    fraction (which holds its numerator still)."""
    numerator = M.MathBlock(M.MathematicalText("g"))
    fraction = M.MathFraction(numerator, M.MathBlock(M.MathematicalText("h")))
    new_math_paragraph(deck.slides[0]).add(numerator)
    block = M.MathBlock(M.MathematicalText("c"))
    block.add(fraction)
    return numerator, block, block


# The holders of the block in the cases below: enough that the way up through them is longer than the way down from
# the new element, so that the way down answers.
MANY = 100


def through_many_delimiters(deck):
    """A block that many delimiters of a formula hold as their argument, taking a new block whose delimiter holds it
    too: the way down passes from the new block to the delimiter and its arguments, which each owns, and from them to
    the block, which they hold."""
    block, outer = M.MathBlock(M.MathematicalText("d")), M.MathBlock()
    new_math_paragraph(deck.slides[0]).add(outer)
    for _ in range(MANY):
        outer.add(M.MathDelimiter(block))
    new = M.MathBlock(M.MathDelimiter(block))
    return block, new, new


def through_many_slides(deck):
    """A block that the formulas of many slides hold, taking a new block that holds it too."""
    block = M.MathBlock(M.MathematicalText("s"))
    for _ in range(MANY):
        new_math_paragraph(deck.slides.add_empty_slide(deck.layout_slides[0])).add(block)
    holder = M.MathBlock(block)
    return block, holder, holder


def numerator_many_hold(deck):
    """A block that many delimiters hold, taking a new block holding a fraction whose numerator it is: the fraction
    holds it as a child of its own, whoever owns it."""
    block, outer = M.MathBlock(M.MathematicalText("n")), M.MathBlock()
    new_math_paragraph(deck.slides[0]).add(outer)
    for _ in range(MANY):
        outer.add(M.MathDelimiter(block))
    new = M.MathBlock(M.MathFraction(block, M.MathBlock(M.MathematicalText("m"))))
    return block, new, new


LOOPS = [own_elements, delimiter_arguments, under_a_fraction, five_blocks, through_another_slide, through_a_layout,
         on_its_own, numerator_taken_over, through_many_delimiters, through_many_slides, numerator_many_hold, forty_blocks]

# Every member that puts an item into a list, where the list has it: its own
# add and insert, its item set, and the members of Python's list protocol (the
# math lists offer none of append, extend and slice assignment; the lists that
# do hold no element that could hold them).
def python_list(held):
    return hasattr(held, "append")


LOOP_MEMBERS = [("add", lambda held: True, lambda held, item: held.add(item)),
                ("insert", lambda held: True, lambda held, item: held.insert(0, item)),
                ("item set", lambda held: hasattr(held, "__setitem__"), lambda held, item: held.__setitem__(0, item)),
                ("Python append", python_list, lambda held, item: held.append(item)),
                ("Python extend", python_list, lambda held, item: held.extend([item])),
                ("Python slice assignment", python_list, lambda held, item: held.__setitem__(slice(0, 1), [item]))]


def formulas(deck):
    """The LaTeX of every formula of the deck, slide by slide."""
    return [math_paragraph_of(shape).to_latex() for _, shape in math_shapes(deck)]


class LoopTest(unittest.TestCase):
    def test_a_list_refuses_an_item_that_holds_it_and_changes_nothing(self):
        refused = set()
        for case in LOOPS:
            for name, offered, store in LOOP_MEMBERS:
                deck = deck_with_slides(p, 2)
                held, item, loose = case(deck)
                if not offered(held):
                    continue
                with self.subTest(case.__name__, member=name):
                    before, shown = items(held), formulas(deck)
                    with self.assertRaisesRegex(RuntimeError,
                                                r"^Proxy error\(System\.ArgumentException\): The formula contains itself\.$"):
                        store(held, item)
                    refused.add((case.__name__, name))
                    self.assertEqual(items(held), before)
                    if loose is not None:
                        new_math_paragraph(deck.slides[0]).add(loose)
                        shown = formulas(deck)
                    self.assertEqual(formulas(reopened(deck)), shown)
                    self.assertEqual(owners_hold(deck), [])
        # Every case through each member of its list's own (a delimiter's arguments have no item set).
        self.assertEqual(refused, {(case.__name__, name) for case in LOOPS for name in ("add", "insert", "item set")} -
                         {(delimiter_arguments.__name__, "item set")})

    def test_a_list_takes_what_does_not_hold_it(self):
        # What lies beside the list, what it holds already, and what it refers to: no loop, nothing refused.
        deck = deck_with_slides(p, 2)
        block, fraction = M.MathBlock(M.MathematicalText("x")), M.MathFraction(M.MathematicalText("a"), M.MathematicalText("b"))
        new_math_paragraph(deck.slides[0]).add(block)
        block.add(fraction)
        block.add(fraction)  # twice in one list
        other = M.MathBlock(block)  # the block held under another slide's formula too
        new_math_paragraph(deck.slides[1]).add(other)
        block.insert(0, M.MathematicalText("y"))
        shape = math_shapes(deck)[0][1]
        shape.hyperlink_click = p.Hyperlink(deck.slides[0])  # a link to the slide the shape lies on refers to it
        self.assertEqual(formulas(deck), [r"yx\frac{a}{b}\frac{a}{b}"] * 2)
        self.assertEqual(formulas(reopened(deck)), formulas(deck))
        self.assertEqual(math_shapes(reopened(deck))[0][1].hyperlink_click.target_slide.slide_number, 1)


def places_of(held, item):
    """The places of a list that hold `item`."""
    return [k for k, each in enumerate(items(held)) if each == item]


class LongListsTest(unittest.TestCase):
    """A list of many items (which answers from counts of its items, kept up by every add, insert, item set and
    removal) keeps an item while one place holds it and lets it go with its last place, as a short list does,
    however the places came and went. Whether it let go shows in another deck: one that the list still owns is
    refused as the first deck's, one it let go is taken."""

    FILLERS = 30  # items beside the one placed twice

    CASES = [
        ("added, then inserted; let go first to last", lambda held, item: (held.add(item), held.insert(5, item)),
         lambda held, item: held.remove_at(places_of(held, item)[0])),
        ("added, then inserted; let go last to first", lambda held, item: (held.add(item), held.insert(5, item)),
         lambda held, item: held.remove_at(places_of(held, item)[-1])),
        ("set over two fillers; set over again", lambda held, item: (held.__setitem__(3, item), held.__setitem__(20, item)),
         lambda held, item: held.__setitem__(places_of(held, item)[0], M.MathematicalText("y"))),
    ]

    def test_a_long_list_lets_an_item_go_with_its_last_place(self):
        for name, place, let_go in self.CASES:
            with self.subTest(name):
                deck = deck_with_slides(p, 1)
                block = M.MathBlock()
                new_math_paragraph(deck.slides[0]).add(block)
                for k in range(self.FILLERS):
                    block.add(M.MathematicalText(str(k)))
                item = M.MathematicalText("x")
                place(block, item)
                shown = []
                for _ in range(2):
                    let_go(block, item)
                    shown.append((len(places_of(block, item)), self.taken_elsewhere(item)))
                self.assertEqual(shown, [(1, "another presentation's"), (0, "taken")])
                self.assertEqual(block.count, self.FILLERS)
                self.assertEqual(owners_hold(deck), [])

    @staticmethod
    def taken_elsewhere(item):
        """What another deck's block says when it is handed `item`."""
        other = M.MathBlock()
        new_math_paragraph(p.Presentation().slides[0]).add(other)
        try:
            other.add(item)
        except RuntimeError as error:
            if "belongs to another presentation" in str(error):
                return "another presentation's"
            raise
        return "taken"


class ValuesOfTheProcessTest(unittest.TestCase):
    def test_a_behaviour_property_of_the_process_is_held_by_every_deck_and_owned_by_none(self):
        # A static field's property and one named by its value are the same objects in every deck, whichever member
        # stores them: no list takes them as its deck's own, so no other deck refuses them, and none loses them when
        # another lets go.
        static, named = A.BehaviorProperty.ppt_x, A.BehaviorProperty.get_or_create_by_value("style.rotation")
        stores = [("append", lambda held, value: held.append(value)),
                  ("insert", lambda held, value: held.insert(0, value)),
                  ("item set", lambda held, value: (held.append(named), held.__setitem__(-1, value)))]
        for name, store in stores:
            with self.subTest(name):
                decks = [deck_with_slides(p, 1) for _ in range(2)]
                for deck in decks:
                    setter = A.BehaviorFactory().create_set_effect()
                    new_effect = deck.slides[0].timeline.main_sequence.add_effect(new_shape(deck.slides[0]), *SPIN)
                    new_effect.behaviors.add(setter)
                    store(setter.properties, static)
                    store(setter.properties, named)
                first, second = (effects(deck)[0].behaviors[0].properties for deck in decks)
                values = [q.value for q in items(second)]
                self.assertEqual(items(first), items(second))
                self.assertIn(static, items(second))
                first.clear()
                decks[0].slides.remove_at(0)
                self.assertEqual([q.value for q in items(second)], values)
                self.assertEqual([q.value for q in items(effects(reopened(decks[1]))[0].behaviors[0].properties)], values)

    def test_a_behaviour_property_reads_back_as_the_process_value_and_every_deck_takes_it(self):
        # Named by its value or a predefined one (a static field, the name it carries being its field's): after a save
        # and a reopen, the list holds the process's value itself, equal to what get_or_create_by_value gives for its
        # text and to the static, which another deck takes as before the save.
        B = A.BehaviorProperty
        rows = [("by its value", lambda: B.get_or_create_by_value("style.visibility"), "style.visibility", True, None),
                ("a static field", lambda: B.ppt_x, "ppt_x", False, lambda: B.ppt_x),
                ("a static field by its name", lambda: B.get_or_create_by_value("fill_color_"), "fill_color_", False,
                 lambda: B.fill_color_)]
        for name, prop, value, custom, static in rows:
            with self.subTest(name):
                deck = deck_with_slides(p, 1)
                with_behaviour_properties(deck, [prop(), prop()])
                again = reopened(deck)
                read = items(effects(again)[0].behaviors[0].properties)
                self.assertEqual(read[0], B.get_or_create_by_value(value))
                self.assertEqual(places(read), [0, 0])
                self.assertEqual((read[0].value, read[0].is_custom), (value, custom))
                if static:
                    self.assertEqual(read[0], static())
                other = deck_with_slides(p, 1)
                taken = with_behaviour_properties(other, read)
                self.assertEqual(items(taken), [prop(), prop()])
                again.slides.remove_at(0)
                self.assertEqual([q.value for q in items(effects(reopened(other))[0].behaviors[0].properties)], [value] * 2)

    def test_each_predefined_property_carries_its_field_name_and_is_the_property_of_that_name(self):
        B = A.BehaviorProperty
        names = predefined_names()
        declared = [entry for _, _, entry in declarations("type", lambda entry: entry["name"] == "BehaviorProperty")]
        self.assertEqual(set(names), {field["name"] for entry in declared for field in entry["statics"]})
        self.assertEqual([name for name in names if getattr(B, name).value != name], [])
        self.assertEqual([name for name in names if B.get_or_create_by_value(name) != getattr(B, name)], [])
        self.assertEqual([name for name in names if getattr(B, name).is_custom], [])
        self.assertEqual(B.ppt_x.value, "ppt_x")
        deck = deck_with_slides(p, 1)
        held = with_behaviour_properties(deck, [getattr(B, name) for name in names])
        self.assertEqual(items(held), [getattr(B, name) for name in names])
        self.assertEqual(items(effects(reopened(deck))[0].behaviors[0].properties), [getattr(B, name) for name in names])

    def test_a_predefined_property_an_earlier_build_saved_without_its_name_reads_as_it_was_saved(self):
        # Earlier builds wrote a static field's property without a value: it opens, resaves and reopens as it was
        # (the deck's own, one object in both places), and the property named by its value becomes the process's.
        deck = deck_with_slides(p, 1)
        with_behaviour_properties(deck, [A.BehaviorProperty.ppt_x, A.BehaviorProperty.get_or_create_by_value("style.rotation"),
                                         A.BehaviorProperty.ppt_x])
        document = json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX))
        nodes = [node for node in document_nodes(document) if node.get("properties") == {"Value": "ppt_x"}]
        self.assertEqual(len(nodes), 1)
        del nodes[0]["properties"]
        opened = p.Presentation(io.BytesIO(json.dumps(document).encode()))
        for each in (opened, reopened(opened)):
            held = items(effects(each)[0].behaviors[0].properties)
            self.assertEqual([(q.value, q.is_custom) for q in held], [(None, False), ("style.rotation", True), (None, False)])
            self.assertEqual(places(held), [0, 1, 0])
            self.assertEqual(held[1], A.BehaviorProperty.get_or_create_by_value("style.rotation"))
        resaved = saved_bytes(opened, p.export.SaveFormat.PPTX)
        self.assertEqual(saved_bytes(p.Presentation(io.BytesIO(resaved)), p.export.SaveFormat.PPTX), resaved)

    def test_a_fresh_process_gives_the_static_property_whichever_is_asked_first(self):
        deck = deck_with_slides(p, 1)
        with_behaviour_properties(deck, [A.BehaviorProperty.ppt_w])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deck.json")
            with open(path, "wb") as out:
                out.write(saved_bytes(deck, p.export.SaveFormat.PPTX))
            run = run_python(NAME_FIRST.format(path=path))
        self.assertEqual(run.stderr.decode(), "")
        self.assertEqual(run.stdout.decode().split(), ["True", "False", "True", "False", "ppt_w"])


def with_behaviour_properties(deck, held):
    """Adds to the deck's first slide an effect whose set behaviour holds the properties `held`, appended in order;
    gives that list."""
    setter = A.BehaviorFactory().create_set_effect()
    deck.slides[0].timeline.main_sequence.add_effect(new_shape(deck.slides[0]), *SPIN).behaviors.add(setter)
    for prop in held:
        setter.properties.append(prop)
    return setter.properties


def predefined_names():
    """The names of BehaviorProperty's static fields: its predefined properties."""
    B = A.BehaviorProperty
    return [name for name in dir(B) if not name.startswith("_") and isinstance(getattr(B, name), B)]


# A fresh process asks for a predefined property by its name first, then reads
# its field; and opens a document holding one before its field is read.
NAME_FIRST = """
import io
import ostrel.pagora as p
B = p.animation.BehaviorProperty
named = B.get_or_create_by_value("ppt_y")
with open({path!r}, "rb") as document:
    deck = p.Presentation(io.BytesIO(document.read()))
read = deck.slides[0].timeline.main_sequence[0].behaviors[0].properties[0]
print(named == B.ppt_y, named.is_custom, read == B.ppt_w, read.is_custom, read.value)
"""


class ReproductionTest(unittest.TestCase):
    def test_a_quiz_reusing_one_formula_element_and_one_spin_keeps_both_when_a_question_goes(self):
        deck = deck_with_slides(p, 2)
        x, turn = M.MathematicalText("x"), A.RotationEffect()
        for slide in deck.slides:
            new_math_paragraph(slide).add(M.MathBlock(x))
            slide.timeline.main_sequence.add_effect(new_shape(slide), *SPIN).behaviors.add(turn)
        deck.slides.remove_at(0)
        for each in (deck, reopened(deck)):
            slide = each.slides[0]
            self.assertEqual(math_paragraph_of(math_shapes(each)[0][1]).to_latex(), "x")
            self.assertEqual([effect.behaviors.count for effect in slide.timeline.main_sequence], [1])


    def test_clones_of_either_holder_of_one_block_are_alike(self):
        deck = deck_with_slides(p, 2)
        block = M.MathBlock(M.MathematicalText("x"))
        for slide in deck.slides:
            new_math_paragraph(slide).add(block)
        firsts = [math_paragraph_of(math_shapes(deck)[k][1])[0] for k in (0, 1)]
        clones = [deck.slides.add_clone(deck.slides[0]), deck.slides.insert_clone(0, deck.slides[1])]
        copies = [math_paragraph_of(math_shapes(on(clone))[0][1])[0] for clone in clones]
        self.assertEqual([copy == first for copy in copies for first in firsts], [False] * 4)
        items(copies[1])[0].value = "y"
        self.assertEqual([items(each)[0].value for each in (*firsts, *copies)], ["x", "x", "x", "y"])

    def test_an_element_reached_through_a_shared_block_and_delimiter_is_one_in_a_clone(self):
        deck = deck_with_slides(p, 2)
        a = M.MathematicalText("a")
        block = M.MathBlock(a)
        block.add(M.MathematicalText("+b"))
        delimiter = M.MathDelimiter(M.MathBlock(M.MathematicalText("n")))
        delimiter.arguments.add(a)
        for slide in deck.slides:
            paragraph = new_math_paragraph(slide)
            paragraph.add(block)
            paragraph.add(M.MathBlock(delimiter))
        for slide in (0, 1):
            for target in (deck, p.Presentation()):
                with self.subTest(slide=slide, into="this deck" if target == deck else "another deck"):
                    clone = target.slides.add_clone(deck.slides[slide])
                    q = math_paragraph_of(math_shapes(on(clone))[0][1])
                    self.assertTrue(q[1][0].arguments[1] == q[0][0])
                    self.assertFalse(q[0][0] == a)
                    q[0][0].value = "c"
                    self.assertEqual(q[1][0].arguments[1].value, "c")
                    self.assertEqual(a.value, "a")


# ----- what a user builds ------------------------------------------------------------
#
# Each way of building, through the API, a deck whose document could name an
# owner outside it (its reader then gave another, so the deck read back saved
# other bytes; the save refuses an object the deck holds as its own and an
# owner outside it owns): a case builds the deck and gives it; `keep` takes
# what it keeps alive outside the deck (a list in no deck holds what it holds
# only while it lives).


def clone_of_reuse_into_another_deck(keep):
    """A clone into another deck of a slide whose block holds an element that a block of the other slide owns,
    which the clone's slide holds too: the clone holds one copy of it in both places."""
    deck = deck_with_slides(p, 2)
    first, second = (new_math_paragraph(slide) for slide in deck.slides)
    t = M.MathematicalText("t")
    owner = M.MathBlock(t)
    second.add(owner)
    holder = M.MathBlock(M.MathematicalText("a"))
    first.add(holder)
    first.add(owner)
    holder.add(t)
    other = p.Presentation()
    other.slides.add_clone(deck.slides[0])
    return other


def item_set_over_its_holder(keep):
    """An item set whose new element lies under the delimiter it replaces: the block keeps it."""
    deck = p.Presentation()
    block = M.MathBlock(M.MathematicalText("g"))
    new_math_paragraph(deck.slides[0]).add(block)
    inner = M.MathematicalText("e")
    block.add(M.MathDelimiter(M.MathBlock(inner)))
    block[1] = inner
    return deck


def element_owned_in_no_deck(keep):
    """A block in no deck owns an element, and a block the deck takes holds it too."""
    deck = p.Presentation()
    t = M.MathematicalText("d")
    outer = M.MathBlock(t)
    new_math_paragraph(deck.slides[0]).add(M.MathBlock(t))
    keep.append(outer)
    return deck


def block_owned_in_no_deck(keep):
    """A block in no deck owns a block, which the deck's paragraph takes itself."""
    deck = p.Presentation()
    inner = M.MathBlock(M.MathematicalText("d"))
    outer = M.MathBlock(inner)
    new_math_paragraph(deck.slides[0]).add(inner)
    keep.append(outer)
    return deck


def brought_in_turn(keep):
    """An element owned in no deck that a block owned in no deck holds, which a block the deck takes holds."""
    deck = p.Presentation()
    u = M.MathematicalText("u")
    owner_of_u = M.MathBlock(u)
    t = M.MathBlock(u)
    owner_of_t = M.MathBlock(t)
    new_math_paragraph(deck.slides[0]).add(M.MathBlock(t))
    keep.extend([owner_of_u, owner_of_t])
    return deck


def item_set_owned_in_no_deck(keep):
    """An item set of an element that a block in no deck owns."""
    deck = p.Presentation()
    block = M.MathBlock(M.MathematicalText("g"))
    new_math_paragraph(deck.slides[0]).add(block)
    t = M.MathematicalText("d")
    outer = M.MathBlock(t)
    block[0] = t
    keep.append(outer)
    return deck


def passed_to_a_block_in_no_deck(keep):
    """A paragraph lets go of a block that a block in no deck holds too, whose element another block of the deck
    holds: the deck keeps the element."""
    deck = p.Presentation()
    paragraph = new_math_paragraph(deck.slides[0])
    x = M.MathematicalText("x")
    inner = M.MathBlock(x)
    paragraph.add(inner)
    elsewhere = M.MathBlock()
    elsewhere.add(inner)
    other = M.MathBlock()
    paragraph.add(other)
    other.add(x)
    paragraph.remove(inner)
    keep.append(elsewhere)
    return deck


def passed_to_a_removed_paragraph(keep):
    """A shape goes whose block only a removed slide's paragraph holds besides, and whose element a block of the
    first slide holds: the deck keeps the element."""
    deck = deck_with_slides(p, 3)
    first, second, third = (new_math_paragraph(slide) for slide in deck.slides)
    x = M.MathematicalText("x")
    inner = M.MathBlock(x)
    third.add(inner)
    keeper = M.MathBlock()
    first.add(keeper)
    keeper.add(x)
    second.add(inner)
    deck.slides.remove_at(1)
    deck.slides[1].shapes.remove_at(0)
    return deck


def met_before_the_holder_that_stays(keep):
    """A slide goes whose paragraph owns a block that a block in no deck holds, and a block the other slide holds
    holds too, met after it: that block keeps it."""
    deck = deck_with_slides(p, 2)
    first, second = (new_math_paragraph(slide) for slide in deck.slides)
    outer = M.MathBlock(M.MathematicalText("a"))
    first.add(outer)
    second.add(outer)
    inner = M.MathBlock(M.MathematicalText("b"))
    first.insert(0, inner)
    elsewhere = M.MathBlock()
    elsewhere.add(inner)
    outer.add(inner)
    deck.slides.remove_at(0)
    keep.append(elsewhere)
    return deck


def returned_to_its_owner(keep):
    """A slide goes whose paragraph owns a block met before the block of the other slide that takes it, and a block
    in no deck holds the first block's element: the element stays with its own block."""
    deck = deck_with_slides(p, 2)
    first, second = (new_math_paragraph(slide) for slide in deck.slides)
    x = M.MathematicalText("x")
    inner = M.MathBlock(x)
    second.add(inner)
    outer = M.MathBlock(M.MathematicalText("a"))
    second.add(outer)
    first.add(outer)
    outer.add(inner)
    elsewhere = M.MathBlock()
    elsewhere.add(x)
    deck.slides.remove_at(1)
    keep.append(elsewhere)
    return deck


def held_under_what_stays_later(keep):
    """A slide goes whose paragraph owns a block that a block in no deck holds, and a block under another block of
    that paragraph holds too; that other block, which a block in no deck holds as well, passes into the other
    slide's formula only once the walk has met the first: the first block passes there with it."""
    deck = deck_with_slides(p, 2)
    first, second = (new_math_paragraph(slide) for slide in deck.slides)
    shared = M.MathBlock(M.MathematicalText("t"))
    first.add(shared)
    elsewhere = M.MathBlock()
    elsewhere.add(shared)
    inner = M.MathBlock(M.MathematicalText("x"))
    first.add(inner)
    holder = M.MathBlock()
    inner.add(holder)
    holder.add(shared)
    also_elsewhere = M.MathBlock()
    also_elsewhere.add(inner)
    outer = M.MathBlock(M.MathematicalText("o"))
    first.add(outer)
    second.add(outer)
    outer.add(inner)
    deck.slides.remove_at(0)
    keep.extend([elsewhere, also_elsewhere])
    return deck


# Each case, and what the deck's formulas read (formula_reads).
def numerator_listed_too(keep):
    """A fraction owns its numerator, which a block of the deck lists after it."""
    deck = p.Presentation()
    para = new_math_paragraph(deck.slides[0])
    numerator = M.MathBlock(M.MathematicalText("a"))
    para.add(M.MathBlock(M.MathFraction(numerator, M.MathBlock(M.MathematicalText("b")))))
    para[0].add(numerator)
    return deck


BUILT = [(clone_of_reuse_into_another_deck, ([r"at\\t"], [0, 1, 1])),
         (item_set_over_its_holder, (["ge"], [0, 1])),
         (element_owned_in_no_deck, (["d"], [0])),
         (block_owned_in_no_deck, (["d"], [0])),
         (brought_in_turn, (["u"], [0])),
         (item_set_owned_in_no_deck, (["d"], [0])),
         (passed_to_a_block_in_no_deck, (["x"], [0])),
         (passed_to_a_removed_paragraph, (["x"], [0])),
         (met_before_the_holder_that_stays, (["ab"], [0, 1])),
         (returned_to_its_owner, (["ax"], [0, 1])),
         (held_under_what_stays_later, (["oxt"], [0, 1])),
         (numerator_listed_too, ([r"\frac{a}{b}a"], [0, 1]))]


def formula_reads(deck):
    """The LaTeX of every formula of the deck, and the places of the same object among the elements of its blocks."""
    elements = [item for _, shape in math_shapes(deck) for block in items(math_paragraph_of(shape)) for item in items(block)]
    return formulas(deck), places(elements)


class BuiltDecksTest(unittest.TestCase):
    def test_what_a_user_builds_saves_with_its_owners_and_reads_back_the_same(self):
        for case, shown in BUILT:
            with self.subTest(case.__name__):
                keep = []
                deck = case(keep)
                self.assertEqual(formula_reads(deck), shown)
                self.assertEqual(owners_hold(deck), [], "every owner the document names holds what it owns")
                document = saved_bytes(deck, p.export.SaveFormat.PPTX)
                again = p.Presentation(io.BytesIO(document))
                self.assertEqual(formula_reads(again), shown)
                self.assertEqual(saved_bytes(again, p.export.SaveFormat.PPTX), document, "read back, it saves the same")

if __name__ == "__main__":
    unittest.main()
