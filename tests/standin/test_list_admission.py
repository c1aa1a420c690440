"""Every way into every list takes or refuses a value by the one rule for its kind.

A list of the API is reached by its own members (add, insert, an item set) and by Python's list members over it
(append, extend, +=, insert, an item and a slice set). Each row hands one kind of value to one way into one list and
expects one outcome, which the kind of value and the kind of list decide (EXPECTED), not another way's answer: None,
an object of another kind, the list itself, another deck's object and a closed deck's part are refused up front with
the deck's bytes as they were; a closed deck's setting is taken as a copy, as is another deck's item by a list that
owns its items (a paragraph, a portion, a tab, a colour operation, a signature, a VBA reference); a removed item is
taken back and a value the whole process shares taken as it is. What a deck takes, it saves into a file that opens
and saves the same bytes again. The sweep covers every list of the API description that a value can be handed to (the
colour and image operation lists among them), reaching an object of each in decks of every kind of content; the named
rows are the calls users made.
"""

import collections
import functools
import io
import itertools
import operator
import unittest

import ostrel.pagora as p
from api_description import declarations
from test_deck_membership import FADE, PNG, rich_deck
from test_shared_items import new_math_paragraph

A, M = p.animation, p.mathtext
SaveFormat = p.export.SaveFormat


def saved(deck):
    stream = io.BytesIO()
    deck.save(stream, SaveFormat.PPTX)
    return stream.getvalue()


def reread(data):
    """The bytes a deck read from `data` saves, or the text of its refusal to open."""
    try:
        return saved(p.Presentation(io.BytesIO(data)))
    except Exception as refusal:
        return f"does not open: {refusal}"


@functools.cache
def api_types():
    """Type name -> (entry, module name) of every type of the API description."""
    return {entry["name"]: (entry, module) for module, _, entry in declarations("type")}


@functools.cache
def kinds_of(name):
    """Every type name an object of the type `name` is of: itself, its base and their interfaces, however deep."""
    entry = api_types().get(name, ({}, None))[0]
    found = {name}
    for above in ([entry["base"]] if entry.get("base") else []) + list(entry.get("interfaces", [])):
        found |= kinds_of(above)
    return frozenset(found)


def parameters(overload):
    for parameter in overload if isinstance(overload, list) else ():
        named, held = (part.strip() for part in parameter.split(":")[:2])
        yield named, held.split()[0].split("=")[0]


@functools.cache
def list_kinds():
    """Type name -> (element type, the names of its own methods that take one element) of every list of the API: a
    type whose slots name the element of its item functions."""
    kinds = {}
    for name, (entry, _) in api_types().items():
        element = (entry.get("slots") or {}).get("element")
        if not element:
            continue
        own = {method["name"] for method in entry.get("methods", []) if method["name"] in ("add", "insert")
               for overload in method.get("overloads", []) if element in dict(parameters(overload)).values()}
        kinds[name] = (element, frozenset(own))
    return kinds


def holders():
    """The objects of a deck of every kind of content, by name, with the lists a walk from the slides reaches
    seldom: a math paragraph with a block and a delimiter, a property effect's properties, a picture's image
    transform chain, a table, a paragraph's tabs, the fonts manager's rules, a VBA project's references."""
    pool = rich_deck()
    slide = pool["slide"]
    math = new_math_paragraph(slide)
    math.add(M.MathBlock(M.MathDelimiter(M.MathematicalText("x"))))
    pool["math"] = math
    pool["delimiter arguments"] = math[0][0].arguments
    fade = A.BehaviorFactory().create_property_effect()
    pool["effect"].behaviors.add(fade)
    fade.properties.add("style.rotation")
    pool["properties"] = fade.properties
    frame = slide.shapes.add_picture_frame(p.ShapeType.RECTANGLE, 1, 2, 30, 40, pool["deck"].images.add_image(PNG))
    frame.picture_format.picture.image_transform.add_blur_effect(2.0, True)
    pool["transforms"] = frame.picture_format.picture.image_transform
    pool["table"] = slide.shapes.add_table(0, 0, [40, 40], [20, 20])
    tabs = pool["paragraph"].paragraph_format.tabs
    tabs.add(10.0, p.TabAlignment.LEFT)
    pool["tabs"] = tabs
    rules = pool["deck"].fonts_manager  # the rule lists the rich deck gave it
    rules.font_subst_rule_list.add(p.FontSubstRule(p.FontData("Arial"), p.FontData("Verdana")))
    rules.font_fall_back_rules_collection.add(p.FontFallBackRule(0x400, 0x4FF, "Arial"))
    pool["deck"].vba_project = p.vba.VbaProject()
    pool["vba references"] = pool["deck"].vba_project.references
    pool["fill_color"].color_transform.add(p.ColorTransformOperation.SHADE, 0.5)
    pool["fill_color"].color_transform.add(p.ColorTransformOperation.COMPLEMENT)
    return pool


def walk(pool, depth=4):
    """Every object of the API a walk reaches from the pool, by its type's name (at most three of each): what its
    properties of API types give, and its first items, to `depth` steps."""
    types = api_types()
    found, pending, seen = collections.defaultdict(list), [(value, 0) for value in pool.values()], set()
    while pending:
        value, steps = pending.pop(0)
        name = type(value).__name__
        if name not in types or id(value) in seen or len(found[name]) >= 3:
            continue
        seen.add(id(value))
        found[name].append(value)
        if steps == depth:
            continue
        reads = dict.fromkeys(prop["name"] for kind in kinds_of(name) if kind in types
                              for prop in types[kind][0].get("properties", [])
                              if "view" not in prop and prop.get("type") in types)
        for read in reads:
            try:
                pending.append((getattr(value, read), steps + 1))
            except Exception:
                pass
        try:
            pending += [(item, steps + 1) for item in itertools.islice(iter(value), 2)]
        except Exception:
            pass
    return found


def of_kind(found, kind):
    """The first object found that is of the type `kind`; None when there is none."""
    return next((objects[0] for name, objects in found.items() if kind in kinds_of(name)), None)


# Each way in: whether a list of a type (Python's, and the list's kind in the API) has it, and the call handing it
# one value. Python's list members are a list's that appends; its own add and insert are those of the API that take
# an item.
WAYS = {
    "append": (lambda kind, name: hasattr(kind, "append"), lambda items, value: items.append(value)),
    "extend": (lambda kind, name: hasattr(kind, "append"), lambda items, value: items.extend([value])),
    "+=": (lambda kind, name: hasattr(kind, "append"), lambda items, value: operator.iadd(items, [value])),
    "insert": (lambda kind, name: hasattr(kind, "insert") and (hasattr(kind, "append") or own_way(name, "insert")),
               lambda items, value: items.insert(0, value)),
    "item set": (lambda kind, name: hasattr(kind, "__setitem__"),
                 lambda items, value: operator.setitem(items, 0, value)),
    "slice set": (lambda kind, name: hasattr(kind, "__setitem__") and hasattr(kind, "append"),
                  lambda items, value: operator.setitem(items, slice(0, 1), [value])),
    "add": (lambda kind, name: own_way(name, "add"), lambda items, value: items.add(value)),
}


def own_way(list_kind, way):
    """Whether `way` is the list's own member (its add, or its insert of an item), not Python's list member."""
    return way in list_kinds()[list_kind][1]


def another_member_takes(list_kind, way, value):
    """Whether the list's own `way` has an overload that takes `value`, which is no item, as what it is (a cell
    list's add of any value, a paragraph list's add of another list's paragraphs): such a call hands over no item."""
    value_kinds = kinds_of(type(value).__name__)
    if not own_way(list_kind, way) or value is None or list_kinds()[list_kind][0] in value_kinds:
        return False
    return any(held == "object" or held in value_kinds
               for kind in kinds_of(list_kind) for method in api_types().get(kind, ({}, None))[0].get("methods", [])
               if method.get("name") == way for overload in method.get("overloads", [])
               for named, held in parameters(overload) if named not in ("index", "position"))


def ways_into(items, list_kind):
    """The ways into `items`, a list of the kind `list_kind`: the list's own add and insert first; an item or slice
    set only where the list has an item to replace."""
    ways = [way for way, (has, _) in WAYS.items() if has(type(items), list_kind)]
    if next(iter(items), None) is None:
        ways = [way for way in ways if way not in ("item set", "slice set")]
    return sorted(ways, key=lambda way: not own_way(list_kind, way))


class Decks:
    """The deck the sweep hands values to, another deck, and a closed one, each of every kind of content, with the
    objects a walk reaches in each."""

    def __init__(self):
        self.fresh()
        self.other = walk(holders())
        closed = holders()
        self.closed = walk(closed)
        closed["deck"].__exit__(None, None, None)

    def fresh(self):
        """A new deck to hand values to (after one that took what it cannot read back)."""
        self.pool = holders()
        self.deck = self.pool["deck"]
        self.found = walk(self.pool)

    def candidates(self, name, element):
        """The kinds of value handed to a list of `element`s of the type `name`: label -> a call making the value
        from the decks as they are when it is handed (a removed item is removed as it is made). A kind no deck of
        this content holds is left out."""
        made = {"None": lambda: None, "another kind": lambda: self.wrong(element),
                "the list itself": lambda: self.found[name][0]}
        ours = objects_of_kind(self.found, element)
        shared = lambda value: any(each == value for each in ours)  # the same object in every deck
        if (foreign := of_kind(self.other, element)) is not None:
            made["a value the whole process shares" if shared(foreign) else "another deck's"] = lambda: foreign
        for closed in objects_of_kind(self.closed, element):
            label = ("a value the whole process shares" if shared(closed) else
                     "a closed deck's part" if went_with_its_deck(closed) else "a closed deck's setting")
            made.setdefault(label, lambda closed=closed: closed)
        if self.removable(name, element) is not None:
            made["a removed item"] = lambda: self.removable(name, element)()
        return made

    def wrong(self, element):
        """An object of the deck of another kind than `element`."""
        return next(value for value in (self.pool["slide"], self.pool["box"], self.pool["deck"].masters[0])
                    if element not in kinds_of(type(value).__name__))

    def removable(self, name, element):
        """A call that removes an item of `element`s from a list of the deck (another list of the kind first, the
        swept list when it holds two) and gives it; None when no such list has a remove."""
        items = self.found[name][0]
        for other in self.found[name][1:] + [items]:
            least = 2 if other is items else 1
            remove = next((getattr(other, member) for member in ("remove_at", "pop") if hasattr(other, member)), None)
            if remove is not None and size(other) >= least and element in kinds_of(type(other[size(other) - 1]).__name__):
                return lambda other=other, remove=remove: (other[size(other) - 1], remove(size(other) - 1))[0]
        return None


def text(refusal):
    return f"{type(refusal).__name__}: {refusal}"


def list_kind_of(name):
    """The list kind of the API an object of the type `name` is (itself, or the first list kind among its kinds);
    None for no list."""
    if name in list_kinds():
        return name
    return next((kind for kind in sorted(kinds_of(name)) if kind in list_kinds()), None)


def size(items):
    """How many items a list holds."""
    return len(list(items))


def objects_of_kind(found, kind):
    """Every object found that is of the type `kind`."""
    return [each for name, objects in found.items() if kind in kinds_of(name) for each in objects]


def went_with_its_deck(value):
    """Whether `value`, an object of a closed deck, went with it (a part, the content of one): it refuses its members
    with the deck's closed text; a setting the close cut loose answers them."""
    for read in dict.fromkeys(prop["name"] for kind in kinds_of(type(value).__name__) if kind in api_types()
                              for prop in api_types()[kind][0].get("properties", []) if "name" in prop and "view" not in prop):
        try:
            getattr(value, read)
        except Exception as refusal:
            if "has been closed" in str(refusal) or "disposed" in str(refusal):
                return True
    return False


# Every list of the API that takes items, as a user meets it, one row per list (a list's class is the list of the
# interface it implements, which names the row): what it does with an item another holder has, and why. A list that
# may hold one object twice holds one of its own items put at another place at both places, and takes an item another
# list holds as it is (TWICE); a list that owns its items holds each once, and only its own: it takes a copy of one of
# its own items at the place it is put, the item staying where it stood, and a copy of an item that another holder
# owns, wherever that holder lies (another deck too), the holder keeping its item (COPY); none refuses it (REFUSES,
# which the sweeps answer for a refusal).
TWICE, COPY, REFUSES = "holds it twice", "takes a copy", "refuses it"
LISTS = {
    "IBehaviorCollection": (TWICE, "an effect's steps: one behaviour may act twice, and effects share one list"),
    "IBehaviorPropertyCollection": (TWICE, "the names a property effect animates: a name may stand twice"),
    "IChartCellCollection": (TWICE, "a range names its worksheet's cells, which may name one cell twice"),
    "IFontSubstRuleCollection": (TWICE, "the fonts manager lists the rules handed to it, as they are"),
    "IFontFallBackRulesCollection": (TWICE, "the fonts manager lists the rules handed to it, as they are"),
    "IImageTransformOperationCollection": (TWICE, "a picture's effects act in turn: one may act twice"),
    "IMathBlockCollection": (TWICE, "a formula may repeat a block"),
    "IMathElementCollection": (TWICE, "a formula may repeat an element"),
    "ISensitivityLabelCollection": (TWICE, "the deck lists the labels handed to it, as they are"),
    "IColorOperationCollection": (COPY, "a colour's own steps, each written once in the colour"),
    "IDigitalSignatureCollection": (COPY, "the deck's own signatures, each signing once"),
    "IVbaReferenceCollection": (COPY, "a project's own references, each held once; a project may name a library twice, "
                                      "as a new reference to the same library is taken"),
    "IPieSplitCustomPointCollection": (TWICE, "a pie's split points name its series' data points"),
    "IParagraphCollection": (COPY, "a text's own paragraphs; text from elsewhere comes as a copy, as pasted"),
    "IPortionCollection": (COPY, "a paragraph's own runs of text; text from elsewhere comes as a copy"),
    "ITabCollection": (COPY, "a paragraph's own tab stops; tabs from elsewhere come as copies"),
}


def rows_of(kind):
    """The rows of LISTS among the kinds of the list type `kind`: one for a list of the API that takes items."""
    return sorted(kinds_of(kind) & LISTS.keys())


def list_row(kind):
    """The row of LISTS of the list type `kind` (itself, or the interface its class implements); None for none."""
    rows = rows_of(kind)
    return rows[0] if len(rows) == 1 else None


def owns_its_items(kind):
    """Whether a list of the type `kind` owns its items (COPY in LISTS): it takes a copy of an item another holder
    owns."""
    return any(LISTS.get(each, (None,))[0] == COPY for each in kinds_of(kind))


# What the list does with a value, by the kind of value: refused with the deck's bytes as they were (and, for what
# another deck holds, the text that says so), or taken, as it is or as a copy (the list then holds no item that is
# the value), after which the deck saves into a file that opens and saves the same bytes again. Another deck's item
# is taken, as a copy, by a list that owns its items (LISTS), and refused by every other; a closed deck's setting is
# taken as a copy by every list, as a store takes one; a removed item is taken back.
REFUSED, TAKEN, COPIED = "refused", "taken as it is", "taken as a copy"
EXPECTED = {
    "None": lambda kind: (REFUSED, ""),
    "another kind": lambda kind: (REFUSED, ""),
    "the list itself": lambda kind: (REFUSED, ""),
    "another deck's": lambda kind: ((COPIED, None) if owns_its_items(kind)
                                    else (REFUSED, "belongs to another presentation; ")),
    "a value the whole process shares": lambda kind: (TAKEN, None),
    "a closed deck's part": lambda kind: (REFUSED, "has been closed"),
    "a closed deck's setting": lambda kind: (COPIED, None),
    "a removed item": lambda kind: (TAKEN, None),
}


@functools.cache
def lists_with_a_way_in():
    """The list kinds of the API description that a value can be handed to: Python's list members (a generic
    collection's or list's, an item or slice set) or an own add or insert that takes an item."""
    found = set()
    for name, (entry, _) in api_types().items():
        slots = entry.get("slots") or {}
        if name in list_kinds() and (slots.get("pattern") in ("generic_collection", "generic_list") or
                                     slots.get("write") or slots.get("write_slice") or list_kinds()[name][1]):
            found.add(name)
    return frozenset(found)


class ListAdmissionSweepTest(unittest.TestCase):
    def test_every_way_into_every_list_takes_or_refuses_each_kind_of_value_by_its_rule(self):
        decks = Decks()
        lists = {name: kind for name in decks.found if (kind := list_kind_of(name)) and ways_into(decks.found[name][0], kind)}
        reached = set().union(*(kinds_of(name) for name in lists)) & lists_with_a_way_in()
        self.assertEqual(sorted(lists_with_a_way_in() - reached), [], "lists of the API the sweep does not reach")
        self.assertEqual({name: rows_of(name) for name in lists_with_a_way_in() if len(rows_of(name)) != 1}, {},
                         "lists that take items with no row of LISTS, or more than one")
        self.assertEqual(sorted(LISTS.keys() - lists_with_a_way_in()), [],
                         "rows of LISTS that name no list taking items")
        faults, rows = [], collections.Counter()
        for name, kind in sorted(lists.items()):
            for label, make in decks.candidates(name, list_kinds()[kind][0]).items():
                outcome, text_part = EXPECTED[label](kind)
                for way in ways_into(decks.found[name][0], kind):
                    items = decks.found[name][0]
                    value = make()
                    if way in ("item set", "slice set") and size(items) == 0 or another_member_takes(kind, way, value):
                        continue
                    rows[label, outcome] += 1
                    before = saved(decks.deck)
                    try:
                        WAYS[way][1](items, value)
                    except Exception as refusal:
                        answer = text(refusal)
                        if outcome != REFUSED:
                            faults.append(f"{name} {way} of {label}: refused ({answer}); expected {outcome}")
                        elif text_part not in answer:
                            faults.append(f"{name} {way} of {label}: refused ({answer}); expected {text_part!r}")
                        if saved(decks.deck) != before:
                            faults.append(f"{name} {way} of {label}: refused ({answer}) but changed the deck")
                            decks.fresh()
                        continue
                    taken = TAKEN if any(each == value for each in items) else COPIED
                    if taken != outcome:
                        faults.append(f"{name} {way} of {label}: {taken}; expected {outcome}")
                    try:
                        after = saved(decks.deck)
                        again = reread(after)
                    except Exception as refusal:
                        after, again = None, f"does not save: {refusal}"
                    if again != after:
                        faults.append(f"{name} {way} of {label}: taken, and the deck "
                                      f"{again if isinstance(again, str) else 'reads back otherwise'}")
                    if again != after or outcome == REFUSED:
                        decks.fresh()
        print(f"\n{len(lists)} lists, {sorted(reached)}; rows {dict(rows)}")
        self.assertEqual(faults, [], "\n".join(faults))
        for label, expected in EXPECTED.items():
            with self.subTest(label):
                self.assertTrue(any(each == label for each, _ in rows), f"no list met {label}")


def property_effect():
    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    effect = deck.slides[0].timeline.main_sequence.add_effect(box, *FADE)
    fade = A.BehaviorFactory().create_property_effect()
    effect.behaviors.add(fade)
    fade.properties.add("style.rotation")
    return deck, fade.properties


def behaviours():
    deck, properties = property_effect()
    return deck, deck.slides[0].timeline.main_sequence[0].behaviors


def image_transforms():
    deck = p.Presentation()
    return deck, image_transforms_of(deck)


def portions():
    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    box.text_frame.text = "words"
    return deck, box.text_frame.paragraphs[0].portions


def math_paragraph():
    deck = p.Presentation()
    math = new_math_paragraph(deck.slides[0])
    math.add(M.MathBlock(M.MathematicalText("x")))
    return deck, math


def math_block():
    deck, math = math_paragraph()
    return deck, math[0]


def font_rules(kind, rule):
    def make():
        deck = p.Presentation()
        rules = kind()
        rules.add(rule())
        name = "font_subst_rule_list" if kind is p.FontSubstRuleCollection else "font_fall_back_rules_collection"
        setattr(deck.fonts_manager, name, rules)
        return deck, getattr(deck.fonts_manager, name)
    return make


# The calls users made: the list (a deck and the list), the call given None, and the list's own add of None.
CASES = {
    "a property effect's properties appended": (property_effect, lambda items: items.append(None),
                                                lambda items: items.add(None)),
    "a property effect's properties +=": (property_effect, lambda items: operator.iadd(items, [None]),
                                          lambda items: items.add(None)),
    "a property effect's properties extended": (property_effect, lambda items: items.extend([None]),
                                                lambda items: items.add(None)),
    "a property effect's properties inserted into": (property_effect, lambda items: items.insert(0, None),
                                                     lambda items: items.add(None)),
    "a property effect's properties' item set": (property_effect, lambda items: operator.setitem(items, 0, None),
                                                 lambda items: items.add(None)),
    "an image transform chain appended": (image_transforms, lambda items: items.append(None), None),
    "an image transform chain +=": (image_transforms, lambda items: operator.iadd(items, [None]), None),
    "an effect's behaviours' item set": (behaviours, lambda items: operator.setitem(items, 0, None),
                                         lambda items: items.add(None)),
    "a paragraph's portions' item set": (portions, lambda items: operator.setitem(items, 0, None),
                                         lambda items: items.add(None)),
    "a math paragraph's item set": (math_paragraph, lambda items: operator.setitem(items, 0, None),
                                    lambda items: items.add(None)),
    "a math block's item set": (math_block, lambda items: operator.setitem(items, 0, None),
                                lambda items: items.add(None)),
    "a font substitution list's own add": (
        font_rules(p.FontSubstRuleCollection, lambda: p.FontSubstRule(p.FontData("Arial"), p.FontData("Verdana"))),
        lambda items: items.add(None), None),
    "a font fallback list's own add": (
        font_rules(p.FontFallBackRulesCollection, lambda: p.FontFallBackRule(0x400, 0x4FF, "Arial")),
        lambda items: items.add(None), None),
}


class NamedListAdmissionTest(unittest.TestCase):
    def test_none_handed_to_a_list_is_refused_as_its_own_add_refuses_it_and_changes_nothing(self):
        for case, (make, act, own) in CASES.items():
            with self.subTest(case):
                deck, items = make()
                before, count = saved(deck), len(list(items))
                with self.assertRaises(Exception) as refused:
                    act(items)
                self.assertEqual((saved(deck), len(list(items))), (before, count))
                self.assertEqual(reread(before), before)
                if own is not None:
                    with self.assertRaises(Exception) as own_refusal:
                        own(items)
                    self.assertEqual(text(refused.exception), text(own_refusal.exception))
                self.assertIn("ArgumentNullException", str(refused.exception))

    def test_another_decks_behaviour_is_refused_alike_by_the_list_member_and_the_own_add(self):
        deck, items = behaviours()
        _, foreign = behaviours()
        before = saved(deck)
        texts = []
        for act in (lambda: items.add(foreign[0]), lambda: operator.setitem(items, 0, foreign[0]),
                    lambda: items.insert(0, foreign[0])):
            with self.assertRaises(Exception) as refused:
                act()
            texts.append(text(refused.exception))
            self.assertEqual(saved(deck), before)
        self.assertEqual(len(set(texts)), 1, texts)
        self.assertIn("belongs to another presentation", texts[0])
        self.assertIn("(Parameter 'item')", texts[0])


def colour_operations(deck):
    """A new box's fill colour's operations, holding one."""
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    operations = box.fill_format.solid_fill_color.color_transform
    operations.add(p.ColorTransformOperation.SHADE, 0.25)
    return operations


def closed_decks(make):
    """What `make` gives of a new deck, the deck closed since: its operations (a setting's parts, which outlive it)."""
    deck = p.Presentation()
    kept = make(deck)
    deck.__exit__(None, None, None)
    return kept


class ClosedDeckOperationsTest(unittest.TestCase):
    """A closed deck's colour or image operation, which outlives the deck with its setting, is taken as a copy by
    every way into another deck's list of operations and by a value that takes any, as a store takes a setting:
    the deck saves and reopens with the operation's values, and the closed deck's setting keeps its own."""

    WAYS = {
        "a colour operation's item set": (colour_operations, lambda items, kept: operator.setitem(items, 0, kept)),
        "a colour operation's slice set": (colour_operations, lambda items, kept: operator.setitem(items, slice(0, 1), [kept])),
        "an image operation appended": (lambda deck: image_transforms_of(deck), lambda items, kept: items.append(kept)),
        "an image operation +=": (lambda deck: image_transforms_of(deck), lambda items, kept: operator.iadd(items, [kept])),
    }

    def test_a_closed_decks_operation_is_taken_as_a_copy_and_the_deck_saves(self):
        for case, (make, hand) in self.WAYS.items():
            with self.subTest(case):
                closed = closed_decks(make)
                kept, count = closed[0], len(list(closed))
                deck = p.Presentation()
                items = make(deck)
                hand(items, kept)
                self.assertFalse(any(each == kept for each in items), "the list holds a copy")
                self.assertEqual(len(list(closed)), count)
                self.assertTrue(any(each == kept for each in closed), "the closed deck's setting keeps its own")
                data = saved(deck)
                self.assertEqual(reread(data), data)

    def test_a_closed_decks_colour_operation_given_to_a_cell_is_a_copy(self):
        kept = closed_decks(colour_operations)[0]
        deck = p.Presentation()
        cell = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300) \
            .chart_data.chart_data_workbook.get_cell(0, 20, 1)
        cell.value = kept
        self.assertNotEqual(cell.value, kept)
        self.assertEqual((cell.value.operation_type, cell.value.parameter), (kept.operation_type, kept.parameter))
        data = saved(deck)
        self.assertEqual(reread(data), data)


def image_transforms_of(deck):
    """A new picture's image operations, holding a blur."""
    frame = deck.slides[0].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, deck.images.add_image(PNG))
    chain = frame.picture_format.picture.image_transform
    chain.add_blur_effect(2.0, True)
    return chain


if __name__ == "__main__":
    unittest.main()
