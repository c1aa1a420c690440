"""A Python sequence handed as an argument is read as part of the call, and holds no deck.

An entry whose argument is a Python sequence (a dash pattern, a table's
widths, the shapes to reorder, a chosen-slide save's slide numbers) reads its
items before it acts, and the items' code is Python code that may call in, or
let another thread run. The read holds nothing: a write, a read or a save of
any deck, the receiver's too, made from that code or from another thread while
it waits, is taken and kept, and the call then acts on the deck as it stands.
A save is a save from its start, its slide numbers' read included: reads and
saves of the deck answer meanwhile, and a write to it is refused as under any
save, with a text that names the save by the member Python called, and the
save saves still. An object of the API read from the items is given to the
call as an object argument is: a close of its deck made while the rest is read
lets the call end as it would have (the chosen slides saved whole, a block
holding every element read), and the deck is closed after. What an entry the
items' code calls makes is that entry's, made before the call's work: a call
that fails once it has worked puts back what it wrote to it, as to any object
from before the call.
"""

import io
import json
import os
import textwrap
import threading
import unittest

import ostrel.pagora as p
from ostrel_testing import run_python, saved_bytes

SaveFormat = p.export.SaveFormat
BUSY = "Proxy error(System.InvalidOperationException): This Presentation is busy: a save of it is under way: `save` "
DISPOSED = "Proxy error(System.ObjectDisposedException): The presentation has been disposed."


def busy_under_save(here):
    """The refusal of a write to a deck that a chosen-slide save holds while its slide numbers are read."""
    where = ("on this thread, whose Python code (a stream, a callback or a sequence's items) made this call,"
             if here else "on another thread, which waits in Python code,")
    return (f"{BUSY}{where} saves it. Nothing may write it until that save has returned: make the write once `save` "
            "has returned, or write to another deck; reads and other saves of it go on meanwhile.")


def deck_of(slides, name):
    deck = p.Presentation()
    for _ in range(slides - 1):
        deck.slides.add_empty_slide(deck.layout_slides[0])
    for number, slide in enumerate(deck.slides, 1):
        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).name = f"{name} {number}"
    return deck


def last_box(slide):
    return slide.shapes[len(slide.shapes) - 1]


def box_name(slide):
    return last_box(slide).name


def outcome(call):
    try:
        result = call()
    except Exception as error:  # noqa: BLE001: the row compares what was raised
        return str(error)
    return result if isinstance(result, str) else "returned"


class Numbers:
    """The slide numbers 3 and 1, as a sequence whose reading of its second item runs `inside` first."""

    def __init__(self, inside):
        self.inside, self.seen = inside, []

    def __len__(self):
        return 2

    def __getitem__(self, k):
        if k > 1:
            raise IndexError(k)
        if k == 1:
            self.seen.append(outcome(self.inside))
        return (3, 1)[k]


def tag_names(deck):
    tags = deck.custom_data.tags
    return [tags.get_name_by_index(k) for k in range(len(tags))]


# Each row: what the sequence's __getitem__ does (given the deck saved and another), what that reads or ends with,
# and the tag names of the deck saved and of the other afterwards.
ROWS = [
    ("writes another deck", lambda saved, other: other.custom_data.tags.add("other", "1"),
     "returned", [], ["other"]),
    ("writes the deck saved", lambda saved, other: saved.custom_data.tags.add("saved", "1"),
     BUSY, [], []),
    ("reads the deck saved", lambda saved, other: box_name(saved.slides[2]),
     "saved 3", [], []),
    ("names a box of the deck saved", lambda saved, other: setattr(last_box(saved.slides[2]), "name", "inside"),
     BUSY, [], []),
]


class ChosenSlidesSequenceTest(unittest.TestCase):
    def test_what_the_slide_numbers_sequence_does_and_the_save_of_the_chosen_slides(self):
        for what, inside, seen, saved_tags, other_tags in ROWS:
            with self.subTest(what):
                saved, other = deck_of(3, "saved"), deck_of(1, "other")
                numbers = Numbers(lambda: inside(saved, other))
                stream = io.BytesIO()
                self.assertEqual(outcome(lambda: saved.save(stream, numbers, SaveFormat.PPTX)), "returned")
                self.assertEqual(len(numbers.seen), 1)
                self.assertTrue(numbers.seen[0].startswith(seen), numbers.seen[0])
                self.assertEqual((tag_names(saved), tag_names(other)), (saved_tags, other_tags))
                again = p.Presentation(io.BytesIO(stream.getvalue()))
                self.assertEqual([box_name(slide) for slide in again.slides], ["saved 1", "saved 3"])
                self.assertEqual(len(saved.slides), 3)

    def test_a_slide_another_deck_took_from_the_sequence_stays_there(self):
        saved, other = deck_of(3, "saved"), deck_of(1, "other")
        numbers = Numbers(lambda: other.slides.add_empty_slide(other.layout_slides[0]))
        saved.save(io.BytesIO(), numbers, SaveFormat.PPTX)
        self.assertEqual(len(other.slides), 2)
        self.assertEqual(len(p.Presentation(io.BytesIO(saved_bytes(other, SaveFormat.PPTX))).slides), 2)


class Items:
    """A sequence of `values` whose reading of its second item runs `inside` first, noting what that gave."""

    def __init__(self, values, inside):
        self.values, self.inside, self.seen = values, inside, []

    def __len__(self):
        return len(self.values)

    def __getitem__(self, k):
        if not 0 <= k < len(self.values):
            raise IndexError(k)
        if k == 1:
            self.seen.append(outcome(self.inside))
        return self.values[k]


def line_of(deck):
    return deck.slides[0].shapes[0].line_format


def shape_names(deck):
    return [shape.name for shape in deck.slides[0].shapes]


def math_elements(deck):
    """The elements of a formula of `deck`, x and y, each in a block of its own."""
    formula = deck.slides[0].shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph
    for text in ("x", "y"):
        formula.add(p.mathtext.MathBlock(p.mathtext.MathematicalText(text)))
    return [block[0] for block in formula]


# Each call reads a sequence made by `items(values)`; then `made` reads what it did to the deck (a chosen-slide save
# saves into `case.chosen`). A block made of a formula's elements reads them from the sequence: the call is on their
# deck as it reads them.
CALLS = {
    "custom_dash_pattern": (
        lambda case, items: setattr(line_of(case.deck), "custom_dash_pattern", items([4.0, 2.0])),
        lambda case, result: list(line_of(case.deck).custom_dash_pattern)),
    "add_table": (
        lambda case, items: case.deck.slides[0].shapes.add_table(0, 200, items([50.0, 60.0]), [20.0]),
        lambda case, table: [column.width for column in table.columns]),
    "reorder": (
        lambda case, items: case.deck.slides[0].shapes.reorder(0, items(list(case.deck.slides[0].shapes)[:-3:-1])),
        lambda case, result: shape_names(case.deck)[:2]),
    "align_shapes": (
        lambda case, items: p.util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_BOTTOM, True, case.deck.slides[0],
                                                          items([0, 1])),
        lambda case, result: [round(shape.y, 1) for shape in case.deck.slides[0].shapes][:2]),
    "MathBlock": (
        lambda case, items: p.mathtext.MathBlock(items(math_elements(case.deck))),
        lambda case, block: block.count),
    "save of chosen slides": (
        lambda case, items: case.deck.save(case.chosen, items([3, 1]), SaveFormat.PPTX),
        lambda case, result: [box_name(slide) for slide in p.Presentation(io.BytesIO(case.chosen.getvalue())).slides]),
}
MADE = {"custom_dash_pattern": [4.0, 2.0], "add_table": [50.0, 60.0], "reorder": ["saved 1 second", "saved 1"],
        "align_shapes": [424.2, 402.0], "MathBlock": 2, "save of chosen slides": ["saved 1 second", "saved 3"]}

# What the sequence's code (or another thread while it waits) does to the deck the call is on.
ACTS = {
    "write": lambda deck: deck.custom_data.tags.add("inside", "1"),
    "read": lambda deck: box_name(deck.slides[2]),
    "save": lambda deck: deck.save(io.BytesIO(), SaveFormat.PPTX),
}


class Case:
    """A deck of three slides, two boxes on the first, and the stream a chosen-slide save of it saves into."""

    def __init__(self):
        self.deck, self.chosen = deck_of(3, "saved"), io.BytesIO()
        self.deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 20, 10, 10).name = "saved 1 second"


def from_the_sequence(call, act):
    """Makes the call, its sequence's code acting on the deck: what the act gave, what the call made, the tags."""
    case = Case()
    make, made = CALLS[call]
    sequence = []

    def items(values):
        sequence.append(Items(values, lambda: ACTS[act](case.deck)))
        return sequence[0]

    result = make(case, items)
    return sequence[0].seen[0], made(case, result), tag_names(case.deck)


def from_another_thread(call, act):
    """Makes the call on a thread whose sequence waits while this thread acts on the deck: the same three."""
    case = Case()
    make, made = CALLS[call]
    waiting, go = threading.Event(), threading.Event()
    results = []
    items = lambda values: Items(values, lambda: (waiting.set(), go.wait(30)))  # noqa: E731
    caller = threading.Thread(target=lambda: results.append(make(case, items)))
    caller.start()
    try:
        if not waiting.wait(30):
            raise AssertionError("the sequence was not read")
        seen = outcome(lambda: ACTS[act](case.deck))
    finally:
        go.set()
        caller.join(30)
    return seen, made(case, results[0]), tag_names(case.deck)


def acted(act, here):
    """What the act gives during the read of an entry other than a save: what it would give with nothing under way."""
    return {"write": "returned", "read": "saved 3", "save": "returned"}[act]


def acted_under_save(act, here):
    """What the act gives while a chosen-slide save reads its slide numbers: a write is refused, naming the save."""
    return busy_under_save(here) if act == "write" else acted(act, here)


# Each row: the call, the act, where it runs, and the one outcome: what the act gave, what the call made, the tags.
READ_ROWS = [
    (call, act, where, ((acted_under_save if call.startswith("save") else acted)(act, where == "sequence"), MADE[call],
                        ["inside"] if act == "write" and not call.startswith("save") else []))
    for call in CALLS for act in ACTS for where in ("sequence", "thread")
]


class ArgumentReadTest(unittest.TestCase):
    def test_what_the_sequence_or_another_thread_does_meanwhile_and_what_the_call_made(self):
        for call, act, where, expected in READ_ROWS:
            with self.subTest(call, act=act, where=where):
                run = from_the_sequence if where == "sequence" else from_another_thread
                self.assertEqual(run(call, act), expected)


# How the call's code reads another deck before the deck the call is on is closed: each read is a call of its own,
# which changes nothing of what the call under way is on.
READS_OF_ANOTHER_DECK = {
    "nothing": lambda other: None,
    "an item": lambda other: other.slides[0],
    "len()": lambda other: len(other.slides),
    "iteration": lambda other: list(other.slides),
}


def ended_with(call):
    """What the call ended with ('returned', or the text it raised), and what it returned."""
    result = []
    return outcome(lambda: result.append(call())), (result or [None])[0]


def closed_by_the_sequence(case, make, read):
    other = deck_of(1, "other")
    return ended_with(lambda: make(case, lambda values: Items(values, lambda: (
        READS_OF_ANOTHER_DECK[read](other), case.deck.__exit__(None, None, None)))))


def closed_by_another_thread(case, make, read):
    other = deck_of(1, "other")
    waiting, go = threading.Event(), threading.Event()
    ended = []
    items = lambda values: Items(values, lambda: (READS_OF_ANOTHER_DECK[read](other), waiting.set(), go.wait(30)))  # noqa: E731
    caller = threading.Thread(target=lambda: ended.append(ended_with(lambda: make(case, items))))
    caller.start()
    try:
        if not waiting.wait(30):
            raise AssertionError("the sequence was not read")
        case.deck.__exit__(None, None, None)
    finally:
        go.set()
        caller.join(30)
    return ended[0]


# What a call whose read closed its deck made that reads after the close: the slides a chosen-slide save wrote, and a
# block holding every element read (the elements themselves refuse, as all of their deck does).
MADE_AFTER_CLOSE = ("MathBlock", "save of chosen slides")

# Each row: the call whose read closes its deck, how, what the call's code read of another deck first, and the one
# outcome: what the call ended with, what the deck answers after it, and what it made that reads after the close.
CLOSE_ROWS = [
    (call, how, read, ("returned", DISPOSED, MADE[call] if call in MADE_AFTER_CLOSE else None))
    for call in CALLS
    for how in (closed_by_the_sequence, closed_by_another_thread)
    for read in READS_OF_ANOTHER_DECK
]


class CloseDuringReadTest(unittest.TestCase):
    def test_the_call_ends_as_it_would_have_and_the_deck_is_closed_after(self):
        for call, close, read, expected in CLOSE_ROWS:
            with self.subTest(call, close=close.__name__, read=read):
                case = Case()
                make, made = CALLS[call]
                ended, result = close(case, make, read)
                after = made(case, result) if call in MADE_AFTER_CLOSE and ended == "returned" else None
                self.assertEqual((ended, outcome(lambda: case.deck.slides), after), expected)


# What the call's code reads of the deck it has closed, through what it held of it from before: every read is refused.
READS_OF_THE_CLOSED_DECK = {
    "an item": lambda deck, slides: slides[0],
    "len()": lambda deck, slides: len(slides),
    "iteration": lambda deck, slides: list(slides),
    "a getter": lambda deck, slides: deck.slide_size,
    "a view": lambda deck, slides: slides.as_i_collection,
}
CLOSED_COLLECTION = "Proxy error(System.ObjectDisposedException): The slide collection's presentation has been closed."
READ_AFTER_CLOSE_ROWS = [(read, DISPOSED if read == "a getter" else CLOSED_COLLECTION) for read in READS_OF_THE_CLOSED_DECK]


class ReadAfterCloseTest(unittest.TestCase):
    def test_the_calls_code_is_refused_every_read_of_the_deck_it_closed(self):
        for read, refused in READ_AFTER_CLOSE_ROWS:
            with self.subTest(read):
                case = Case()
                slides = case.deck.slides
                numbers = Numbers(lambda: (case.deck.__exit__(None, None, None),
                                           READS_OF_THE_CLOSED_DECK[read](case.deck, slides)))
                case.deck.save(case.chosen, numbers, SaveFormat.PPTX)
                self.assertEqual(numbers.seen, [refused])


class FailedReadOnAnotherThreadTest(unittest.TestCase):
    def test_a_deck_whose_save_failed_reading_its_numbers_on_a_thread_that_ended_takes_writes(self):
        # The save's call was begun before its slide numbers were read; the read failed, the thread ended, and the
        # deck's save mark went with the call.
        case = Case()

        def failing_numbers():
            class Failing:
                def __len__(self):
                    return 2

                def __getitem__(self, k):
                    raise ValueError("no number")

            return outcome(lambda: case.deck.save(io.BytesIO(), Failing(), SaveFormat.PPTX))

        ended = []
        saver = threading.Thread(target=lambda: ended.append(failing_numbers()))
        saver.start()
        saver.join(30)
        self.assertEqual((ended, outcome(lambda: case.deck.custom_data.tags.add("after", "1"))),
                         (["no number"], "returned"))


def failed_alignment():
    """In a child process whose switch makes align_shapes fail once it has aligned: the y of the two shapes it is
    given, the deck's own and a box its index sequence's code made, as each read before the call and after it."""
    case = Case()
    shapes = case.deck.slides[0].shapes
    before, made = [shapes[1].y], []

    def make_a_box():
        made.append(shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 30, 10, 10))
        before.append(made[0].y)

    indexes = Items([1, len(shapes)], make_a_box)
    failed = outcome(lambda: p.util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_BOTTOM, True, case.deck.slides[0],
                                                           indexes))
    return {"failed": failed, "before": before, "after": [shapes[1].y, made[0].y]}


class FailedCallTest(unittest.TestCase):
    def test_a_failed_call_puts_back_what_it_wrote_to_what_its_sequences_code_made(self):
        # The object made by an entry the sequence's code called is that entry's, made before the call's work: the
        # work's write to it is the call's, and undone when the call fails.
        code = textwrap.dedent(f"""
            import json, sys
            sys.path.insert(0, {os.path.dirname(os.path.abspath(__file__))!r})
            import test_sequence_arguments as suite
            print(json.dumps(suite.failed_alignment()))
            """)
        child = run_python(code, OSTREL_TEST_STANDIN_THROW_AFTER="SlideUtil.call_001_AlignShapes")
        self.assertEqual(child.returncode, 0, child.stderr.decode(errors="replace"))
        result = json.loads(child.stdout)
        self.assertIn("failed as the test asked", result["failed"])
        self.assertEqual(result["after"], result["before"])


# A child process: a chosen-slide save of one deck whose slide numbers' code gives an object of another deck to an
# entry of each kind, then closes that other deck, and reports whether the close let go of it at once (what it visits
# then; a close waits only for the calls under way on its deck, which the save, given nothing of that deck, is not).
GIVEN_CHILD = """
import io, json
import ostrel.pagora as p
from ostrel_testing import fixture_report

KINDS = {
    "method": lambda other: p.Presentation().slides.add_clone(other.slides[0]),
    "static method": lambda other: p.util.SlideUtil.find_shape(other.slides[0], "none"),
    "setter": lambda other: setattr(other.slides[0], "layout_slide", other.layout_slides[0]),
    "constructor": lambda other: p.Hyperlink(other.slides[0]),
}
let_go = {}
for kind, give in KINDS.items():
    saved, other = p.Presentation(), p.Presentation()
    held = other.slides[0]

    class Numbers:
        def __len__(self):
            return 1

        def __getitem__(self, k):
            if k > 0:
                raise IndexError(k)
            give(other)
            before = fixture_report("VisitsFixture", "Report")["closeVisit"]
            other.__exit__(None, None, None)
            let_go[kind] = fixture_report("VisitsFixture", "Report")["closeVisit"] > before
            return 1

    saved.save(io.BytesIO(), Numbers(), p.export.SaveFormat.PPTX)
print(json.dumps(let_go))
"""


class GivenToAnEntryOfTheSequenceTest(unittest.TestCase):
    def test_what_an_entry_the_calls_code_calls_is_given_is_that_entrys_and_not_the_calls(self):
        child = run_python(GIVEN_CHILD, OSTREL_TEST_STANDIN_VISITS="1")
        self.assertEqual(child.returncode, 0, child.stderr.decode())
        let_go = json.loads(child.stdout)
        for kind in ("method", "static method", "setter", "constructor"):
            with self.subTest(kind):
                self.assertIs(let_go[kind], True)


class AnotherThreadTest(unittest.TestCase):
    def test_a_box_named_from_another_thread_while_the_sequence_waits_is_refused_on_the_deck_saved_alone(self):
        for where, seen, name in (("the deck saved", BUSY, "saved 1"), ("another deck", "returned", "thread")):
            with self.subTest(where):
                saved, other = deck_of(3, "saved"), deck_of(1, "other")
                box = last_box((saved if where == "the deck saved" else other).slides[0])
                waiting, go = threading.Event(), threading.Event()
                numbers = Numbers(lambda: (waiting.set(), go.wait(30)))
                ended = []
                saver = threading.Thread(target=lambda: ended.append(outcome(
                    lambda: saved.save(io.BytesIO(), numbers, SaveFormat.PPTX))))
                saver.start()
                try:
                    self.assertTrue(waiting.wait(30), "the sequence was not read")
                    answer = outcome(lambda: setattr(box, "name", "thread"))
                finally:
                    go.set()
                    saver.join(30)
                self.assertEqual(ended, ["returned"])
                self.assertTrue(answer.startswith(seen), answer)
                if seen == BUSY:
                    self.assertIn("on another thread", answer)
                self.assertEqual(box.name, name)


if __name__ == "__main__":
    unittest.main()
