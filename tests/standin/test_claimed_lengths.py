"""A length a Python sequence claims sizes nothing: its items are read as they come.

An argument read from a Python sequence (a chosen-slide save's slide numbers,
a dash pattern, a table's widths, the font names a constructor takes) takes
the sequence's length only as the number of items to read. The array they go
into grows as they come, room being made ahead for a few thousand at most, so
a sequence that claims a billion items and ends at its two hundred thousandth
is refused with its own error as soon as it ends, and leaves the process no
larger. A sequence whose length fails is refused with that error; one that
claims fewer items than it has gives the items it claims. A slice set takes
the length only to compare it with the slice's.
"""

import inspect
import io
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import run_python

SaveFormat = p.export.SaveFormat


class Claimed:
    """A sequence whose length is `length` and whose items are `items`: past them, IndexError."""

    def __init__(self, length, items):
        self.length, self.items = length, items

    def __len__(self):
        return self.length

    def __getitem__(self, k):
        if k >= len(self.items):
            raise IndexError(f"the items end at {len(self.items)}")
        return self.items[k]


# What a child process runs: a way in, called `times` with a sequence that claims `length` items and whose items
# end at `end` (IndexError), after one call that returned; it reports what each call raised, how far its resident
# memory rose over them all (its high-water mark above where it stood before), and the most managed bytes one call
# allocated.
CLAIMED_CHILD = """
import ctypes, gc, io, json
import ostrel.pagora as p
from ostrel_testing import fixture


def status_mib(field):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise AssertionError(field)


{claimed}
allocated = fixture("BenchFixture", "AllocatedManagedBytes", ctypes.CFUNCTYPE(ctypes.c_int64))
deck = p.Presentation()
deck.slides.add_empty_slide(deck.layout_slides[0])
line = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).line_format
WAYS = {{
    "chosen-slide save": (1, lambda numbers: deck.save(io.BytesIO(), numbers, p.export.SaveFormat.PPTX)),
    "dash pattern": (2.0, lambda pattern: setattr(line, "custom_dash_pattern", pattern)),
    "table widths": (40.0, lambda widths: deck.slides[1].shapes.add_table(0, 0, widths, [20.0])),
    "constructor taking an array": ("Arial", lambda names: p.FontFallBackRule(0, 10, names)),
}}
item, call = WAYS[{way!r}]
call(Claimed(2, [item] * 2))
gc.collect()
before = status_mib("VmRSS")
with open("/proc/self/clear_refs", "w") as control:
    control.write("5")  # the high-water mark starts again from here
raised, reserved = [], 0
for _ in range({times}):
    at = allocated()
    try:
        call(Claimed({length}, [item] * {end}))
        raised.append("returned")
    except Exception as error:
        raised.append(f"{{type(error).__name__}}: {{error}}")
    reserved = max(reserved, allocated() - at)
print(json.dumps({{"raised": raised, "grew": status_mib("VmHWM") - before, "allocated": reserved}}))
"""

GROWTH_MIB = 200


def report_of_a_child(way, length, end, times):
    """The child's report. The runtime collects without a background thread (DOTNET_gcConcurrent=0), so that whether
    it hands memory back between the calls, or clears it for the next, does not depend on that thread's timing."""
    child = run_python(CLAIMED_CHILD.format(claimed=inspect.getsource(Claimed), way=way, length=length, end=end,
                                            times=times), DOTNET_gcConcurrent="0")
    if child.returncode != 0:
        raise AssertionError(child.stderr.decode())
    return json.loads(child.stdout)


def claimed_in_a_child(way, length, end, times):
    """What each call raised, and whether the child's resident memory rose less than GROWTH_MIB over them all."""
    report = report_of_a_child(way, length, end, times)
    return report["raised"], report["grew"] < GROWTH_MIB


# Each row: the way in, the claimed length, where the items end, how many calls, and the one outcome: what each call
# raised, and whether memory rose less than GROWTH_MIB in all. An array made at each claimed length would hold
# 3.7 GiB (four-byte numbers at 10**9, eight-byte numbers and references at 5 * 10**8).
CLAIMED_ROWS = [
    ("chosen-slide save", 10**9, 200_000, 4, (["IndexError: the items end at 200000"] * 4, True)),
    ("dash pattern", 10**9, 1000, 4, (["IndexError: the items end at 1000"] * 4, True)),
    ("table widths", 5 * 10**8, 1000, 4, (["IndexError: the items end at 1000"] * 4, True)),
    ("constructor taking an array", 5 * 10**8, 1000, 4, (["IndexError: the items end at 1000"] * 4, True)),
]


class ClaimedLengthTest(unittest.TestCase):
    def test_a_sequence_claiming_more_items_than_it_has_is_refused_with_its_own_error_and_costs_no_memory(self):
        for way, length, end, times, expected in CLAIMED_ROWS:
            with self.subTest(way):
                self.assertEqual(claimed_in_a_child(way, length, end, times), expected)


# The room an array read from a Python object has made ahead, whatever length the object claims: 4096 elements.
ROOM_AHEAD = 4096

# Each row: the way in, its element's bytes in the array, the claimed length, where its items end, and the one
# outcome: whether the call allocates less than the room made ahead would hold twice over, the rest of the call (the
# refusal, its undo) being far smaller. Memory rows above show the same through the resident memory, which a runtime
# that clears large arrays lazily may not raise; the bytes allocated show it however the runtime clears. Items that
# run on past the room made ahead grow the array as they come, which the bytes allocated show too.
ROOM_ROWS = [
    ("chosen-slide save", 4, 10**9, 3, True),
    ("dash pattern", 4, 10**9, 3, True),
    ("table widths", 8, 5 * 10**8, 3, True),
    ("constructor taking an array", 8, 5 * 10**8, 3, True),
    ("dash pattern", 4, 10**9, 4 * ROOM_AHEAD, False),
]


class RoomAheadTest(unittest.TestCase):
    def test_an_array_read_from_a_claimed_length_reserves_the_room_made_ahead_and_no_more(self):
        for way, size, length, end, expected in ROOM_ROWS:
            with self.subTest(way, end=end):
                allocated = report_of_a_child(way, length, end, 1)["allocated"]
                self.assertEqual(allocated < 2 * ROOM_AHEAD * size, expected, allocated)


class NoLength(Claimed):
    """A sequence whose length fails."""

    def __len__(self):
        raise ValueError("no length")


def deck_of_three():
    deck = p.Presentation()
    for number in range(1, 4):
        if number > 1:
            deck.slides.add_empty_slide(deck.layout_slides[0])
        shapes = deck.slides[number - 1].shapes
        shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).name = f"box {number}"
    return deck


def chosen_save(numbers):
    """The boxes of the slides a chosen-slide save of a deck of three saved, or what it raised."""
    deck, stream = deck_of_three(), io.BytesIO()
    try:
        deck.save(stream, numbers, SaveFormat.PPTX)
    except Exception as error:  # noqa: BLE001: the row compares what was raised
        return f"{type(error).__name__}: {error}"
    saved = p.Presentation(io.BytesIO(stream.getvalue()))
    return [slide.shapes[len(slide.shapes) - 1].name for slide in saved.slides]


# Each row: the slide numbers' sequence, and what the save gave.
LENGTH_ROWS = [
    ("as long as its items", Claimed(2, [3, 1]), ["box 1", "box 3"]),
    ("claims fewer than it has", Claimed(2, [3, 1, 2]), ["box 1", "box 3"]),
    ("claims more than it has", Claimed(5, [3, 1]), "IndexError: the items end at 2"),
    ("its length fails", NoLength(2, [3, 1]), "ValueError: no length"),
]


class SequenceLengthTest(unittest.TestCase):
    def test_the_items_a_save_reads_are_those_the_length_claims_and_a_failed_length_refuses_it(self):
        for what, numbers, expected in LENGTH_ROWS:
            with self.subTest(what):
                self.assertEqual(chosen_save(numbers), expected)


def slice_set(value):
    """What setting items 0 and 1 of a dash pattern of three to `value` raised, and the pattern after."""
    line = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).line_format
    line.custom_dash_pattern = [1.0, 2.0, 3.0]
    pattern = line.custom_dash_pattern
    try:
        pattern[0:2] = value
        raised = "returned"
    except Exception as error:  # noqa: BLE001: the row compares what was raised
        raised = f"{type(error).__name__}: {error}"
    return raised, list(pattern)


# Each row: the value set to a slice of two, and the one outcome: what was raised, and the items after. A slice set
# takes a sequence's length only to compare it with the slice's: a sequence of the slice's length is read item by
# item (what was written before its end stays), one of another length is refused before anything is read.
SLICE_ROWS = [
    ("as long as the slice", Claimed(2, [5.0, 6.0]), ("returned", [5.0, 6.0, 3.0])),
    ("as long as the slice, items ending early", Claimed(2, [5.0]), ("IndexError: the items end at 1", [5.0, 2.0, 3.0])),
    ("claims a billion", Claimed(10**9, [5.0]),
     ("ValueError: attempt to assign sequence of size 1000000000 to extended slice of size 2", [1.0, 2.0, 3.0])),
]


class SliceSetTest(unittest.TestCase):
    def test_a_slice_set_compares_the_claimed_length_with_the_slices_and_reads_the_items_as_they_come(self):
        for what, value, expected in SLICE_ROWS:
            with self.subTest(what):
                self.assertEqual(slice_set(value), expected)


if __name__ == "__main__":
    unittest.main()
