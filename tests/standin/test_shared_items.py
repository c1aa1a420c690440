"""Holding is holding: an object a [SharedItems] list holds (a behaviour, a
behaviour's property, a math element, a delimiter's argument, a math block,
an image operation, a font substitution or fall-back rule, a sensitivity
label) stays in that list until that list lets it go, whoever else held it
and whatever happened to them. One table over every such list a caller can
fill, each placing of one item (twice in one list; in two places of one
deck) and each step a user may take (the first holder's slide, shape,
effect or paragraph removed; the item removed from the first list, that
list cleared, the item replaced there; one of two places let go; the second
holder cloned within the deck, then every other holder's slide removed; the
second holder cloned into another deck, then the first holder's slide
removed; the second holder's slide saved alone, and the first's), on a
deck as built and on one saved and opened again first.
Every row asserts what every holder reads before the step, after it, and
after a save and a reopen: each item's value, which places show the same
object, the deck an item tells (an image operation's presentation), and
that every owner the saved document names is a place that holds what it
owns.

The rows of the font rules, the fall-back rules and the image operations
hold their [SharedItems] marks too: without a mark, a list holding one
object twice is written into a document its reader refuses."""

import io
import json
import unittest
import uuid

import ostrel.pagora as p
from ostrel_testing import reopened, saved_bytes
from media_samples import png
from slide_testing import deck_with_slides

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
    clear = staticmethod(lambda holder: holder.clear())
    replace = staticmethod(lambda holder, item: holder.__setitem__(0, item))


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
    clear = staticmethod(lambda holder: holder.clear())
    replace = Behaviours.replace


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
    clear = staticmethod(lambda holder: holder.clear())
    replace = staticmethod(lambda holder, item: holder.__setitem__(0, item))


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
    clear = staticmethod(lambda holder: holder.clear())
    replace = None  # no item setter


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
# Each placing: (name, build(kind, deck, item)), the holders it makes, and
# the model of what they hold: a list per holder of item names ("i" for the
# item placed).

def twice(kind, deck, item):
    if kind.place is None:
        holder = kind.lists(deck)[0]
        holder.add(item)
        holder.add(item)
    else:
        kind.place(deck, deck.slides[0], [item, item])
    return [["i", "i"]]


def two_places(kind, deck, item):
    kind.place(deck, deck.slides[0], [item])
    kind.place(deck, deck.slides[1], [item])
    return [["i"], ["i"]]


PLACINGS = [("held twice in one list", twice), ("held in two places of one deck", two_places)]


# ----- the steps -----------------------------------------------------------------
#
# Each step: (name, applies(kind, placing), act(kind, deck, item, other)),
# where act changes the deck and gives the model after it as {deck: lists}
# (`other`: a second new item, for a replacement), given the model before.

def removal(part):
    def act(kind, deck, item, model, other):
        kind.remove[part](deck)
        return {deck: model[1:]}
    return (lambda kind, placing: part in kind.remove), act


def item_removed(kind, deck, item, model, other):
    kind.remove_item(kind.lists(deck)[0], item)
    first = list(model[0])
    first.remove("i")
    return {deck: [first, *model[1:]]}


def cleared(kind, deck, item, model, other):
    kind.clear(kind.lists(deck)[0])
    return {deck: [[], *model[1:]]}


def replaced(kind, deck, item, model, other):
    kind.replace(kind.lists(deck)[0], other)
    return {deck: [["j", *model[0][1:]], *model[1:]]}


def second_place_let_go(kind, deck, item, model, other):
    holder = kind.lists(deck)[0]
    if hasattr(holder, "remove_at"):
        holder.remove_at(1)
    else:
        holder.remove(item)  # its first place: by value, the only remove such a list has
    return {deck: [["i"], *model[1:]]}


def cloned_within(kind, deck, item, model, other):
    """The last holder's slide cloned at the end of the deck, then every holder's slide but the clone removed."""
    deck.slides.add_clone(deck.slides[len(model) - 1])
    for _ in model:
        deck.slides.remove_at(0)
    return {deck: [model[-1]]}


def cloned_across(kind, deck, item, model, other):
    """The last holder's slide cloned into another deck, then the first holder's slide removed here."""
    elsewhere = p.Presentation()
    elsewhere.slides.add_clone(deck.slides[len(model) - 1])
    deck.slides.remove_at(0)
    return {deck: model[1:], elsewhere: [model[-1]]}


def saved_alone(kind, deck, item, model, other):
    """The last holder's slide saved alone, as a document of chosen slides, and opened: with two holders, the
    item lives on the slide left out, and passes to the list the document keeps."""
    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [len(model)], p.export.SaveFormat.PPTX)))
    return {alone: [model[-1]]}


def saved_first_alone(kind, deck, item, model, other):
    """The first holder's slide saved alone: the item lives on the slide saved, and a list left out holds it too."""
    alone = p.Presentation(io.BytesIO(saved_bytes(deck, [1], p.export.SaveFormat.PPTX)))
    return {alone: [model[0]]}


on_slides = lambda kind, placing: kind.place is not None  # noqa: E731
STEPS = [
    ("the first holder's slide removed", *removal("slide")),
    ("the first holder's shape removed", *removal("shape")),
    ("the first holder's effect removed", *removal("effect")),
    ("the first holder's paragraph removed", *removal("paragraph")),
    ("the item removed from the first list", lambda kind, placing: True, item_removed),
    ("the first list cleared", lambda kind, placing: kind.clear is not None, cleared),
    ("the item replaced in the first list", lambda kind, placing: kind.replace is not None, replaced),
    ("one of two places in one list let go", lambda kind, placing: placing is twice, second_place_let_go),
    ("the second holder cloned within the deck", on_slides, cloned_within),
    ("the second holder cloned into another deck", on_slides, cloned_across),
    ("the second holder's slide saved alone", on_slides, saved_alone),
    ("the first holder's slide saved alone", lambda kind, placing: placing is two_places, saved_first_alone),
]


def owners_hold(deck):
    """The objects of the deck's saved document whose "owner" names an object that does not hold them:
    none, when every owner the document names is a place that holds what it owns."""
    nodes, wrong = {}, []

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

    def walk(value):
        if isinstance(value, dict):
            if "id" in value and "type" in value:
                nodes[value["id"]] = value
            for each in value.values():
                walk(each)
        elif isinstance(value, list):
            for each in value:
                walk(each)

    walk(json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX)))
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
    """What `model` reads in `deck`: "i" the item's value, "j" the other's."""
    values = {"i": kind.shows(kind.new(p.Presentation(), 0)), "j": kind.shows(kind.new(p.Presentation(), 1))}
    return [[values[name] for name in each] for each in model], places(name for each in model for name in each)


class SharedItemsTest(unittest.TestCase):
    def test_every_holder_keeps_what_it_holds_until_it_lets_it_go(self):
        for kind in KINDS:
            for placing_name, placing in PLACINGS:
                if placing is two_places and kind.place is None:
                    continue  # a list the deck has once: no second place in one deck
                for step_name, applies, act in STEPS:
                    if not applies(kind, placing):
                        continue
                    for first_reopened in (False, True):
                        with self.subTest(kind.name, placing=placing_name, step=step_name, reopened=first_reopened):
                            self.row(kind, placing, act, first_reopened)

    def row(self, kind, placing, act, first_reopened):
        deck = deck_with_slides(p, 2)
        item = kind.new(deck, 0)
        model = placing(kind, deck, item)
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


if __name__ == "__main__":
    unittest.main()
