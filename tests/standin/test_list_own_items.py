"""A list's own item put at another place of it, by every way in, is taken by the list's kind.

Every list of the API description that takes items (OWN_ITEMS in test_list_admission) is handed one of its own items at
another place by every way into it: its own add and insert, Python's append, extend, += and insert, an item set and a
slice set. The item stays where it stood. A list that may hold one object twice holds it at the place it was put as
well; a list that owns its items holds each once, so a copy of the item, reading the same, stands at the place it was
put. Either way the deck saves into a file that opens, reads as the list read live and saves the same bytes again.
Each list answers alike by every way. The named rows are the calls users made, and how a slice set reorders a list's
own items.
"""

import enum
import io
import operator
import re
import unittest
import uuid

import ostrel.pagora as p
from test_list_admission import (OWN_ITEMS, TWICE, COPY, REFUSES, api_types, holders, kinds_of, list_kind_of, list_row,
                                 objects_of_kind, saved, size, text, walk, ways_into)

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
        self.assertEqual(sorted(set(OWN_ITEMS) - set().union(*(kinds_of(kind) for _, kind in lists))), [],
                         "lists the sweep does not reach")
        faults, answers = [], {}
        for name, kind in lists:
            expected, reason = OWN_ITEMS[list_row(kind)]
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

    def test_a_refused_slice_set_from_a_managed_list_changes_nothing_and_from_a_python_list_keeps_what_it_set(self):
        # From a managed list (another deck's operations) the slice is set in one call, refused as a whole: the list
        # stays as it was. From a Python list the items are set one by one: the one set before the refused one stays.
        for source, reads in (("a managed list", [SHADE, TINT]), ("a Python list", [TINT, TINT])):
            with self.subTest(source):
                deck, operations = colour_operations()
                other = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10) \
                    .fill_format.solid_fill_color.color_transform
                other.add(p.ColorTransformOperation.TINT, 0.25)
                other.add(p.ColorTransformOperation.SHADE, 0.5)
                given = other if source == "a managed list" else [operations[1], other[1]]
                before = saved(deck)
                with self.assertRaisesRegex(Exception, "another presentation"):
                    operations[0:2] = given
                self.assertEqual(described(operations), reads)
                if source == "a managed list":
                    self.assertEqual(saved(deck), before)


if __name__ == "__main__":
    unittest.main()
