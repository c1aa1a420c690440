"""A list's own item put at another place of it, or an item another holder owns, by every way in, is taken by the
list's kind.

Every list of the API description that takes items (LISTS in test_list_admission) is handed one of its own items at
another place by every way into it: its own add and insert, Python's append, extend, += and insert, an item set and a
slice set. The item stays where it stood. A list that may hold one object twice holds it at the place it was put as
well; a list that owns its items holds each once, so a copy of the item, reading the same, stands at the place it was
put. Either way the deck saves into a file that opens, reads as the list read live and saves the same bytes again.
Each list answers alike by every way.

Every list of them that owns its items is handed, by every way into it, an item another holder owns: one of another
list of its deck, of a list of no deck, of a list whose holder its deck let go, of another deck's list. It takes a copy
of its own: the source reads as before, an edit of what the list took leaves the source, and the deck reopens equal.
The named rows are the calls users made (a VBA project rebuilt from another's references among them), and how a slice
set reorders a list's own items.
"""

import collections
import enum
import io
import operator
import pathlib
import re
import sys
import unittest
import uuid

import ostrel.pagora as p
from test_list_admission import (LISTS, TWICE, COPY, REFUSES, WAYS, api_types, holders, kinds_of, list_kind_of,
                                 list_row, lists_with_a_way_in, objects_of_kind, saved, size, text, walk, ways_into)

sys.path.insert(0, str(pathlib.Path(__file__).parent / "fixtures"))
import vba_references_taken  # noqa: E402

A, M = p.animation, p.mathtext


def reading(value):
    """What a user reads of an object: the plain values of its properties (numbers, text, flags, enumerations), each
    read or the kind of its refusal."""
    read = {}
    for kind in sorted(kinds_of(type(value).__name__)):
        for prop in api_types().get(kind, ({}, None))[0].get("properties", []):
            if "view" in prop or "name" not in prop or prop["name"] in read:
                continue
            try:
                got = getattr(value, prop["name"])
            except Exception as refusal:
                read[prop["name"]] = type(refusal).__name__
                continue
            if isinstance(got, (bool, int, float, str, enum.Enum)) or got is None:
                read[prop["name"]] = got
    return read


def unsigned(data):
    """A saved deck's bytes with its signatures' times and digests left out: a signed deck signs each save anew."""
    return re.sub(rb'"(signTime|digest)":"[^"]*"', rb'"\1":""', data)


def list_reading(items):
    return [reading(item) for item in items]


def path_to(deck, target, depth=14):
    """The steps (a property's name, or an item's index) from `deck` to `target`, found by a walk of the API's
    properties and items; None when the walk does not reach it."""
    types = api_types()
    pending, seen = [(deck, ())], set()
    while pending:
        value, steps = pending.pop(0)
        if value == target:
            return steps
        if type(value).__name__ not in types or value in seen or len(steps) == depth:
            continue
        seen.add(value)
        names = dict.fromkeys(prop["name"] for kind in kinds_of(type(value).__name__) if kind in types
                              for prop in types[kind][0].get("properties", [])
                              if "view" not in prop and prop.get("type") in types)
        if isinstance(value, p.Portion):
            names["math_paragraph"] = None  # a math shape's portion answers it, which its declared type does not name
        for name in names:
            try:
                pending.append((getattr(value, name), steps + (name,)))
            except Exception:
                pass
        try:
            pending += [(item, steps + (k,)) for k, item in enumerate(value)]
        except Exception:
            pass
    return None


def follow(deck, steps):
    for step in steps:
        deck = deck[step] if isinstance(step, int) else getattr(deck, step)
    return deck


def paragraph(words):
    made = p.Paragraph()
    made.text = words
    return made


# How a list of each kind is given one more item of its own (k: how many it was given so far), from `found`, the
# objects a walk of its deck reaches.
MORE = {
    "IBehaviorCollection": lambda items, k, found: items.add(A.BehaviorFactory().create_command_effect()),
    "IBehaviorPropertyCollection": lambda items, k, found: items.add(f"style.opacity{k}"),
    "IChartCellCollection": lambda items, k, found: items.add(
        objects_of_kind(found, "IChartDataWorkbook")[0].get_cell(0, 20 + k, 1)),
    "IColorOperationCollection": lambda items, k, found: items.add(p.ColorTransformOperation.TINT, 0.25 + k / 10),
    "IDigitalSignatureCollection": lambda items, k, found: items.add(p.DigitalSignature(b"certificate %d" % k)),
    "IFontFallBackRulesCollection": lambda items, k, found: items.add(p.FontFallBackRule(0x500 + k, 0x5FF, "Verdana")),
    "IFontSubstRuleCollection": lambda items, k, found: items.add(p.FontSubstRule(p.FontData(f"Font {k}"),
                                                                                 p.FontData("Arial"))),
    "IImageTransformOperationCollection": lambda items, k, found: items.add_blur_effect(3.0 + k, False),
    "IMathBlockCollection": lambda items, k, found: items.add(M.MathBlock(M.MathematicalText(f"y{k}"))),
    "IMathElementCollection": lambda items, k, found: items.add(M.MathematicalText(f"y{k}")),
    "IParagraphCollection": lambda items, k, found: items.add(paragraph(f"more {k}")),
    "IPieSplitCustomPointCollection": lambda items, k, found: items.append(
        objects_of_kind(found, "IChart")[0].chart_data.series[0].data_points[k]),
    "IPortionCollection": lambda items, k, found: items.add(p.Portion(f"more {k}")),
    "ISensitivityLabelCollection": lambda items, k, found: items.add(
        f"label {k}", uuid.UUID(int=k + 1), True, p.SensitivityLabelAssignmentType.STANDARD),
    "ITabCollection": lambda items, k, found: items.add(20.0 + k, p.TabAlignment.LEFT),
    "IVbaReferenceCollection": lambda items, k, found: items.add(p.vba.VbaReferenceOleTypeLib(f"b{k}", f"lib-{k}")),
}


def with_two_items(items, kind, found):
    """`items`, a list of the kind `kind`, given items of its own until it holds two."""
    more = next(MORE[each] for each in sorted(kinds_of(kind)) if each in MORE)
    for k in range(2 - size(items)):
        more(items, k, found)
    return items


# Each way in, putting the list's item `own` (at place `at`) at another place: the call, and the place it puts it at
# in a list of `count` items before the call.
PLACES = {
    "add": (lambda items, own: items.add(own), lambda at, count: count),
    "append": (lambda items, own: items.append(own), lambda at, count: count),
    "extend": (lambda items, own: items.extend([own]), lambda at, count: count),
    "+=": (lambda items, own: operator.iadd(items, [own]), lambda at, count: count),
    "insert": (lambda items, own: items.insert(0, own), lambda at, count: 0),
    "item set": (lambda items, own: operator.setitem(items, 0, own), lambda at, count: 0),
    "slice set": (lambda items, own: operator.setitem(items, slice(0, 1), [own]), lambda at, count: 0),
}


def ways_in(items, kind):
    """The ways into `items`, a list of the kind `kind`: those of the admission sweep, and a slice set wherever the
    list takes one (a colour's operations, which have no append)."""
    ways = ways_into(items, kind)
    takes_slices = any((api_types()[each][0].get("slots") or {}).get("write_slice") for each in kinds_of(kind)
                       if each in api_types())
    return ways + ["slice set"] if takes_slices and "slice set" not in ways else ways


class OwnItemSweepTest(unittest.TestCase):
    def test_every_list_takes_its_own_item_at_another_place_by_its_kind_alike_by_every_way(self):
        pool = holders()
        deck, found = pool["deck"], walk(pool)
        lists = sorted((name, kind) for name in found
                       if list_row(kind := list_kind_of(name)) and ways_into(found[name][0], kind))
        self.assertEqual(sorted(set(LISTS) - set().union(*(kinds_of(kind) for _, kind in lists))), [],
                         "lists the sweep does not reach")
        faults, answers = [], {}
        for name, kind in lists:
            expected, reason = LISTS[list_row(kind)]
            items = with_two_items(found[name][0], kind, found)
            path = path_to(deck, items)
            if path is None:
                faults.append(f"{name}: not reached from its deck")
                continue
            for way in ways_in(items, kind):
                count = size(items)
                at = count - 1
                own = items[at]
                before = unsigned(saved(deck))
                try:
                    PLACES[way][0](items, own)
                except Exception as refusal:
                    answers.setdefault(name, {})[way] = REFUSES
                    if expected != REFUSES:
                        faults.append(f"{name} {way}: refused ({text(refusal)}); expected {expected}")
                    if unsigned(saved(deck)) != before:
                        faults.append(f"{name} {way}: refused ({text(refusal)}) but changed the deck")
                    continue
                put = PLACES[way][1](at, count)
                stood = at + 1 if way == "insert" else at
                taken = TWICE if items[put] == own else COPY
                answers.setdefault(name, {})[way] = taken
                if items[stood] != own:
                    faults.append(f"{name} {way}: the place it stood at holds another object")
                if taken != expected:
                    faults.append(f"{name} {way}: {taken}; expected {expected} ({reason})")
                if reading(items[put]) != reading(own):
                    faults.append(f"{name} {way}: the place it was put at reads otherwise")
                live = list_reading(items)
                try:
                    data = saved(deck)
                    reopened = p.Presentation(io.BytesIO(data))
                    again = list_reading(follow(reopened, path)), unsigned(saved(reopened))
                except Exception as failure:
                    faults.append(f"{name} {way}: taken, and the deck does not save and reopen: {text(failure)}")
                    break
                if again != (live, unsigned(data)):
                    faults.append(f"{name} {way}: taken, and the deck reopened "
                                  f"{'reads otherwise' if again[0] != live else 'saves other bytes'}")
                    break
        for name, by_way in answers.items():
            if len(set(by_way.values())) != 1:
                faults.append(f"{name} answers otherwise by other ways: {by_way}")
        print(f"\n{len(lists)} lists; answers {answers}")
        self.assertEqual(faults, [], "\n".join(faults))


def box_of(deck):
    """A new box on the deck's first slide, its text "one"."""
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 100, 40)
    box.text_frame.text = "one"
    return box


def last_box(deck):
    return deck.slides[0].shapes[-1]


def on_a_box(deck, make):
    """`make(box)` of a new box of `deck`, with a call that removes the box from its slide."""
    box = box_of(deck)
    return make(box), lambda: deck.slides[0].shapes.remove(box)


def paragraphs(deck):
    if deck is None:
        return None  # the API holds no paragraphs in no deck
    return on_a_box(deck, lambda box: with_items(box.text_frame.paragraphs, paragraph("two")))


def portions(deck):
    if deck is None:
        return with_items(p.Paragraph().portions, p.Portion("one"), p.Portion("two")), None
    return on_a_box(deck, lambda box: with_items(box.text_frame.paragraphs[0].portions, p.Portion("two")))


def tabs(deck):
    if deck is None:
        return tabs_of(p.Paragraph()), None
    return on_a_box(deck, lambda box: tabs_of(box.text_frame.paragraphs[0]))


def colour_operations_of(deck):
    if deck is None:
        return operations_of(filled(p.PortionFormat().fill_format).solid_fill_color), None
    return on_a_box(deck, lambda box: operations_of(filled(box.fill_format).solid_fill_color))


def signatures(deck):
    if deck is None:
        return None  # only a deck holds signatures
    made = (p.DigitalSignature(b"certificate 1"), p.DigitalSignature(b"certificate 2"))
    return with_items(deck.digital_signatures, *made), None


def vba_references(deck):
    project = project_of_two()
    if deck is None:
        return project.references, None
    deck.vba_project = project
    return deck.vba_project.references, lambda: setattr(deck, "vba_project", None)


def project_of_two():
    """A new project referencing two libraries."""
    project = p.vba.VbaProject()
    with_items(project.references, p.vba.VbaReferenceOleTypeLib("stdole", "lib1"),
               p.vba.VbaReferenceOleTypeLib("Office", "lib2"))
    return project


# How a list of each kind that owns its items is made, holding two items, in a deck (`deck`), or in no deck (None):
# the list, with a call that lets its holder go from the deck (its box removed, its project set to None), or None
# where the deck keeps the holder; None where the API holds no such list there. Beside each, how the list made last in
# a deck is reached in it (in the deck reopened): None where a deck holds one list of the kind, which a second made in
# it would replace (its signatures, its project's references).
OWNING = {
    "IParagraphCollection": (paragraphs, lambda deck: last_box(deck).text_frame.paragraphs),
    "IPortionCollection": (portions, lambda deck: last_box(deck).text_frame.paragraphs[0].portions),
    "ITabCollection": (tabs, lambda deck: last_box(deck).text_frame.paragraphs[0].paragraph_format.tabs),
    "IColorOperationCollection": (colour_operations_of,
                                  lambda deck: last_box(deck).fill_format.solid_fill_color.color_transform),
    "IDigitalSignatureCollection": (signatures, None),
    "IVbaReferenceCollection": (vba_references, None),
}


def with_items(items, *more):
    for item in more:
        items.add(item)
    return items


def tabs_of(paragraph_):
    tabs = paragraph_.paragraph_format.tabs
    tabs.add(10.0, p.TabAlignment.LEFT)
    tabs.add(20.0, p.TabAlignment.CENTER)
    return tabs


def filled(fill):
    fill.fill_type = p.FillType.SOLID
    return fill


def operations_of(colour):
    operations = colour.color_transform
    operations.add(p.ColorTransformOperation.SHADE, 0.5)
    operations.add(p.ColorTransformOperation.TINT, 0.25)
    return operations


def target_of(kind, deck):
    """The list of `kind` the rows hand an item to: one made in `deck`, and how it is reached in the deck reopened."""
    make, reach = OWNING[kind]
    items, _ = make(deck)
    return items, reach or (lambda reopened: reached_alone(reopened, kind))


def reached_alone(deck, kind):
    """The one list of `kind` a deck holds (its signatures, its project's references)."""
    return deck.digital_signatures if kind == "IDigitalSignatureCollection" else deck.vba_project.references


# Where the item handed comes from: the list that owns it, made before the list it is handed to (in its deck, `deck`,
# or in `other`, another deck), or None where no such list is made.
SOURCES = {
    "another list of its deck": lambda kind, deck, other: OWNING[kind][1] and OWNING[kind][0](deck)[0],
    "a list of no deck": lambda kind, deck, other: (OWNING[kind][0](None) or (None,))[0],
    "a list its deck let go": lambda kind, deck, other: let_go(OWNING[kind][0](deck)),
    "another deck's list": lambda kind, deck, other: OWNING[kind][0](other)[0],
}


def let_go(made):
    """The list made, its holder let go by its deck since (removed, or set to None); None where the deck keeps it."""
    items, go = made
    if go is None:
        return None
    go()
    return items


def edit(item):
    """Changes a value of `item` that the API sets (its first settable text or number: a paragraph's text, a tab's
    position, a reference's name), found from the API description; False when it sets none."""
    for kind in sorted(kinds_of(type(item).__name__)):
        for prop in api_types().get(kind, ({}, None))[0].get("properties", []):
            if prop.get("set") and prop.get("type") in ("string", "double", "float32"):
                old = getattr(item, prop["name"])
                setattr(item, prop["name"], "edited" if prop["type"] == "string" else old + 1.5)
                return True
    return False


# The outcomes each row asserts, one each: the list it came from reads as before; an edit of the item the list took
# leaves the source's item as it was; the deck saves into a file that opens reading as the deck read, and saves the
# same bytes again.
SOURCE_READS, EDIT_STAYS, REOPENS = ("the source reads as before", "an edit of it leaves the source",
                                     "the deck reopens equal")


def owning_kinds():
    """The lists of the API description that a user can hand an existing item to and that own their items."""
    return sorted({row for kind in lists_with_a_way_in() if (row := list_row(kind)) and LISTS[row][0] == COPY})


class ItemsFromElsewhereTest(unittest.TestCase):
    # Every list that owns its items, handed by every way into it an item another holder owns, from each place such an
    # item lies: it takes a copy of its own, and the holder keeps its item.
    def test_every_owning_list_takes_an_item_from_elsewhere_as_its_own_copy_by_every_way(self):
        kinds = owning_kinds()
        self.assertEqual(sorted(set(kinds) - OWNING.keys()), [], "owning lists with no way made here")
        faults, rows = [], collections.Counter()
        for kind in kinds:
            ways = ways_of(kind)
            for source in SOURCES:
                for way in ways:
                    deck, other = p.Presentation(), p.Presentation()
                    given = SOURCES[source](kind, deck, other)
                    if given is None:
                        break
                    items, reach = target_of(kind, deck)
                    row = f"{kind} {way} from {source}"
                    item, before = given[0], list_reading(given)
                    held = [each for each in items]
                    try:
                        WAYS[way][1](items, item)
                    except Exception as refusal:
                        faults.append(f"{row}: refused ({text(refusal)})")
                        continue
                    rows[kind, source] += 1
                    taken = [each for each in items if not any(each == was for was in held)]
                    if list_reading(given) != before or not given[0] == item:
                        faults.append(f"{row}: {SOURCE_READS} fails")
                    if len(taken) == 1 and edit(taken[0]) and list_reading(given) != before:
                        faults.append(f"{row}: {EDIT_STAYS} fails")
                    try:
                        data = saved(deck)
                        live = list_reading(items)  # as signed by the save
                        reopened = p.Presentation(io.BytesIO(data))
                        again = list_reading(reach(reopened)), unsigned(saved(reopened))
                    except Exception as failure:
                        again = text(failure)
                    if again != (live, unsigned(data)):
                        why = again if isinstance(again, str) else "reads otherwise"
                        faults.append(f"{row}: {REOPENS} fails ({why})")
        print(f"\n{len(kinds)} lists; rows {dict(rows)}")
        self.assertEqual(faults, [], "\n".join(faults))
        self.assertEqual(sorted({kind for kind, _ in rows}), kinds, "owning lists no row reached")


def ways_of(kind):
    """The ways into a list of `kind` (ways_in), asked of one made in a new deck."""
    items, _ = target_of(kind, p.Presentation())
    return ways_in(items, list_kind_of(type(items).__name__))


def references(deck):
    return [(reference.name, reference.libid) for reference in deck.vba_project.references]


def placed(deck, project):
    """`project` set on `deck`: the deck's project."""
    deck.vba_project = project
    return deck.vba_project


def handed(source):
    """A deck given, in the end, a new project that was handed each reference of a first project, which `source` puts
    somewhere first (on the deck, on another deck, nowhere) and gives the references of: the deck, and those
    references."""
    deck = p.Presentation()
    given = source(deck, project_of_two())
    fresh = p.vba.VbaProject()
    for reference in given:
        fresh.references.add(reference)
    deck.vba_project = fresh
    return deck, given


class ProjectRebuiltTest(unittest.TestCase):
    # What the user did (the first case, as fixtures/vba_references_taken.py does it to keep what d1bbfee and cbd987f
    # wrote of it), and the same with the references taken from elsewhere: a new project handed each reference of a
    # first project, then set on the deck. Each row asserts one outcome: the deck saves and reopens with the new
    # project's references, and saves the same bytes again (the file names no owner it does not hold); renaming one of
    # them leaves the first project's.
    CASES = {
        "the deck's project's, the new one set in its place": lambda deck, first: placed(deck, first).references,
        "the deck's project's, set to None first": lambda deck, first: (
            placed(deck, first).references, setattr(deck, "vba_project", None))[0],
        "a project's no deck holds": lambda deck, first: first.references,
        "another deck's project's": lambda deck, first: placed(p.Presentation(), first).references,
    }

    def test_the_deck_saves_and_reopens_with_the_new_projects_references(self):
        for case, source in self.CASES.items():
            with self.subTest(case):
                deck, _ = handed(source)
                data = saved(deck)
                reopened = p.Presentation(io.BytesIO(data))
                self.assertEqual((references(reopened), saved(reopened)),
                                 ([("stdole", "lib1"), ("Office", "lib2")], data))

    def test_renaming_a_reference_of_the_new_project_leaves_the_first_projects(self):
        for case, source in self.CASES.items():
            with self.subTest(case):
                deck, given = handed(source)
                deck.vba_project.references[0].name = "renamed"
                self.assertEqual([reference.name for reference in given], ["stdole", "Office"])

    def test_a_reference_of_the_project_added_again_is_a_copy(self):
        deck, _, _ = vba_references_taken.rebuilt()
        refs = deck.vba_project.references
        refs.add(refs[1])
        self.assertNotEqual(refs[2], refs[1])


def colour_operations():
    """A box's fill colour's operations: SHADE 0.5, TINT 0.25."""
    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    box.fill_format.fill_type = p.FillType.SOLID
    operations = box.fill_format.solid_fill_color.color_transform
    operations.add(p.ColorTransformOperation.SHADE, 0.5)
    operations.add(p.ColorTransformOperation.TINT, 0.25)
    return deck, operations


def described(operations):
    return [(each.operation_type, each.parameter) for each in operations]


def reopened_operations(deck):
    deck = p.Presentation(io.BytesIO(saved(deck)))
    return deck.slides[0].shapes[-1].fill_format.solid_fill_color.color_transform


SHADE, TINT = (p.ColorTransformOperation.SHADE, 0.5), (p.ColorTransformOperation.TINT, 0.25)


class ColourOperationsTest(unittest.TestCase):
    # The calls users made. A slice set from a Python list, or from the list itself, sets its items one by one, each
    # taken by what the list holds when it is set: an operation the list let go already is taken back as itself. Each
    # row: the call, then what the list reads, and for each place which of the operations the list held stands there
    # (0, 1), or None for a copy.
    ROWS = {
        "item set of the second at the first place": (lambda ct: operator.setitem(ct, 0, ct[1]), [TINT, TINT], [None, 1]),
        "slice set of the second twice": (lambda ct: operator.setitem(ct, slice(0, 2), [ct[1], ct[1]]),
                                          [TINT, TINT], [None, 1]),
        "item set of the second at its own place": (lambda ct: operator.setitem(ct, 1, ct[1]), [SHADE, TINT], [0, 1]),
        "slice set reordering both": (lambda ct: operator.setitem(ct, slice(0, 2), [ct[1], ct[0]]),
                                      [TINT, SHADE], [None, 0]),
        "slice set of the list reversed": (lambda ct: operator.setitem(ct, slice(None, None, -1), ct),
                                           [TINT, SHADE], [1, None]),
    }

    def test_its_own_operation_at_another_place_takes_a_copy_there_the_operation_stays_and_the_deck_reopens(self):
        for case, (act, reads, held) in self.ROWS.items():
            with self.subTest(case):
                deck, operations = colour_operations()
                first, second = operations[0], operations[1]
                act(operations)
                self.assertEqual(described(operations), reads)
                self.assertEqual([next((k for k, each in enumerate((first, second)) if each == item), None)
                                  for item in operations], held)
                self.assertEqual(described(reopened_operations(deck)), reads)

    def test_a_slice_set_from_another_decks_operations_takes_copies_and_the_other_deck_keeps_its_own(self):
        # From a managed list (another deck's operations) the slice is set in one call; the list owns its operations,
        # so it takes a copy of each, and the other deck's operations stay its own.
        deck, operations = colour_operations()
        other = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10) \
            .fill_format.solid_fill_color.color_transform
        other.add(p.ColorTransformOperation.TINT, 0.25)
        other.add(p.ColorTransformOperation.SHADE, 0.5)
        held = list(other)
        operations[0:2] = other
        self.assertEqual((described(operations), described(reopened_operations(deck))), ([TINT, SHADE], [TINT, SHADE]))
        self.assertEqual((list(other), [any(each == kept for kept in held) for each in operations]),
                         (held, [False, False]))

    def test_a_refused_slice_set_from_a_python_list_keeps_what_it_set(self):
        # From a Python list the items are set one by one: the one set before the refused one (None) stays.
        deck, operations = colour_operations()
        with self.assertRaisesRegex(Exception, "ArgumentNullException"):
            operations[0:2] = [operations[1], None]
        self.assertEqual((described(operations), described(reopened_operations(deck))), ([TINT, TINT], [TINT, TINT]))


if __name__ == "__main__":
    unittest.main()
