"""A deck closed while a call on it is under way.

Python code a call runs (a stream's `write` during a save) lets other Python
code run meanwhile: another thread, or the stream itself, may close the deck
then. The close refuses every new call at once, but the call under way ends
as it would have: with the stream's own error, or having saved; never with a
NullReferenceException from a deck that let go of its content under it.
Once the call has ended the deck is closed as any other: it and its parts
refuse, and the settings a user holds of it answer, and any deck takes a
copy of them. What a close leaves is no call's write, whatever call's Python
code made the close or whichever call's end it let go at: a setting it cut
loose takes a write at once, from the code of another deck's save that closed
its deck, from another thread while that save waits, and once a close that
waited for a save nested in another deck's save let go as the inner save
ended, the outer one under way and failing after. A read is on nothing: a deck
closed once its lists were read lets go at once. A deck keeps no Python object
it is handed (a stream it reads, a list it copies): each goes as the user drops
it, also from the code of a save whose close waits, nested in another save."""

import io
import json
import sys
import threading
import unittest

import ostrel.pagora as p
from media_samples import WAV, png
from ostrel_testing import CallingStream, run_python
from test_sequence_arguments import Numbers

SaveFormat = p.export.SaveFormat
DISPOSED = "Proxy error(System.ObjectDisposedException): The presentation has been disposed."
CLOSED_SLIDE = "Proxy error(System.ObjectDisposedException): The slide's presentation has been closed."
ROUNDS = 25


def held_deck():
    """A deck of three slides with a box, and what a user holds of it: a slide and the box's portion format."""
    deck = p.Presentation()
    for _ in range(2):
        deck.slides.add_empty_slide(deck.layout_slides[0])
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 30)
    box.text_frame.text = "held"
    fmt = box.text_frame.paragraphs[0].portions[0].portion_format
    fmt.font_height = 17
    return deck, deck.slides[1], fmt


def outcome(call):
    try:
        call()
    except Exception as error:  # noqa: BLE001: the row compares what was raised
        return f"{type(error).__name__}: {error}"
    return "returned"


def refusal(read):
    return outcome(read).removeprefix("RuntimeError: ")


def closed_from_a_thread(deck, failing, first=lambda: None):
    """A saves into a stream whose write (having run `first`) waits until B has closed the deck; what A's save ended
    with."""
    waiting, closed = threading.Event(), threading.Event()
    stream = CallingStream(lambda: (first(), waiting.set(), closed.wait(30)), failing)
    ended = []
    saver = threading.Thread(target=lambda: ended.append(outcome(lambda: deck.save(stream, SaveFormat.PPTX))))
    saver.start()
    waiting.wait(30)
    deck.__exit__(None, None, None)
    closed.set()
    saver.join(30)
    return ended[0], stream


def closed_from_a_thread_once_the_stream_read_another_deck(deck, failing):
    """As closed_from_a_thread, the stream's write reading a slide of another deck first: what A is on stays A's."""
    other = p.Presentation()
    return closed_from_a_thread(deck, failing, first=lambda: other.slides[0])


def closed_by_its_stream(deck, failing):
    """The stream's own write closes the deck, then reads it; what the save ended with."""
    seen = []

    def close():
        deck.__exit__(None, None, None)
        seen.append(refusal(lambda: deck.slides))

    stream = CallingStream(close, failing)
    ended = outcome(lambda: deck.save(stream, SaveFormat.PPTX))
    return (ended, seen), stream


# Each row: how the deck is closed during the save, whether the stream fails, and what the save ends with.
ROWS = [
    ("from another thread, the stream failing", closed_from_a_thread, True, "OSError: the disk is full"),
    ("from another thread, the stream taking the bytes", closed_from_a_thread, False, "returned"),
    ("from another thread, the stream having read another deck, then failing",
     closed_from_a_thread_once_the_stream_read_another_deck, True, "OSError: the disk is full"),
    ("from another thread, the stream having read another deck, then taking the bytes",
     closed_from_a_thread_once_the_stream_read_another_deck, False, "returned"),
    ("by the stream, which then fails", closed_by_its_stream, True, ("OSError: the disk is full", [DISPOSED])),
    ("by the stream, which then takes the bytes", closed_by_its_stream, False, ("returned", [DISPOSED])),
]


class CloseDuringCallTest(unittest.TestCase):
    def test_the_call_under_way_ends_as_it_would_have_and_the_deck_is_closed_after_it(self):
        for what, close, failing, ended in ROWS:
            with self.subTest(what):
                rounds = 1 if close is closed_by_its_stream else ROUNDS
                for _ in range(rounds):
                    deck, slide, fmt = held_deck()
                    self.assertEqual(close(deck, failing)[0], ended)
                    self.assertEqual(refusal(lambda: deck.slides), DISPOSED)
                    self.assertEqual(refusal(lambda: slide.slide_number), CLOSED_SLIDE)
                    self.assertEqual(fmt.font_height, 17.0)
                    ours = p.Presentation()
                    taking = ours.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).text_frame
                    taking.text = "ours"
                    taking.paragraphs[0].end_paragraph_portion_format = fmt  # a setting cut loose: taken as a copy
                    self.assertEqual(taking.paragraphs[0].end_paragraph_portion_format.font_height, 17.0)

    def test_a_save_the_close_let_finish_wrote_the_whole_deck(self):
        for what, close, failing, _ in ROWS:
            if failing:
                continue
            with self.subTest(what):
                deck, _, _ = held_deck()
                _, stream = close(deck, failing)
                again = p.Presentation(io.BytesIO(bytes(stream.written)))
                self.assertEqual(len(again.slides), 3)

    def test_while_the_close_waits_what_the_user_holds_answers_by_the_rule_and_the_save_writes_it_whole(self):
        # The stream closes the deck, then reads what the user holds: the setting answers, the slide refuses; the
        # save, going on, writes the setting where it was.
        deck, slide, fmt = held_deck()
        seen = []

        def close():
            deck.__exit__(None, None, None)
            seen.extend([fmt.font_height, refusal(lambda: slide.slide_number)])

        stream = CallingStream(close, failing=False)
        self.assertEqual(outcome(lambda: deck.save(stream, SaveFormat.PPTX)), "returned")
        self.assertEqual(seen, [17.0, CLOSED_SLIDE])
        again = p.Presentation(io.BytesIO(bytes(stream.written)))
        box = again.slides[0].shapes[len(again.slides[0].shapes) - 1]
        self.assertEqual(box.text_frame.text, "held")
        self.assertEqual(box.text_frame.paragraphs[0].portions[0].portion_format.font_height, 17.0)
        self.assertEqual(fmt.font_height, 17.0)


def written_from_the_slide_numbers(saved, closed, fmt):
    """A chosen-slide save of `saved` whose slide numbers close `closed`, then write `fmt`, a setting of it: what the
    write gave."""
    seen = []

    def inside():
        closed.__exit__(None, None, None)
        seen.append(outcome(lambda: setattr(fmt, "font_height", 23)))

    saved.save(io.BytesIO(), Numbers(inside), SaveFormat.PPTX)
    return seen[0]


def written_from_a_thread(saved, closed, fmt):
    """A chosen-slide save of `saved` on another thread whose slide numbers close `closed`, and whose stream then
    waits while this thread writes `fmt`: what the write gave."""
    waiting, go = threading.Event(), threading.Event()
    stream = CallingStream(lambda: (waiting.set(), go.wait(30)), failing=False)
    numbers = Numbers(lambda: closed.__exit__(None, None, None))
    saver = threading.Thread(target=lambda: saved.save(stream, numbers, SaveFormat.PPTX))
    saver.start()
    try:
        if not waiting.wait(30):
            raise AssertionError("the save did not reach its stream")
        return outcome(lambda: setattr(fmt, "font_height", 23))
    finally:
        go.set()
        saver.join(30)


def written_once_a_waiting_close_let_go(saved, closed, fmt):
    """From the slide numbers of a chosen-slide save of `saved` into a failing stream: a chosen-slide save of `closed`
    whose own slide numbers close it, so that the close waits for that save and lets go as it ends, the save of
    `saved` under way; then write `fmt`, a setting the close cut loose: what the write gave."""
    seen = []

    def inside():
        closed.save(io.BytesIO(), Numbers(lambda: closed.__exit__(None, None, None)), SaveFormat.PPTX)
        seen.append(outcome(lambda: setattr(fmt, "font_height", 23)))

    ended = outcome(lambda: saved.save(CallingStream(lambda: None, failing=True), Numbers(inside), SaveFormat.PPTX))
    if ended != "OSError: the disk is full":
        raise AssertionError(f"the outer save ended with {ended}")
    return seen[0]


# Each row: how a setting kept from a deck that another deck's save closed is written while that save is under way.
# What the close cut loose is no call's write, whichever call's end it let go at: the write is taken, and reads back
# after, also once the save under way has failed.
ANOTHER_DECKS_SAVE_ROWS = [written_from_the_slide_numbers, written_from_a_thread, written_once_a_waiting_close_let_go]


class ClosedByAnotherDecksSaveTest(unittest.TestCase):
    def test_a_setting_the_close_cut_loose_takes_a_write_while_the_save_that_closed_it_is_under_way(self):
        for write in ANOTHER_DECKS_SAVE_ROWS:
            with self.subTest(write.__name__):
                (saved, _, _), (closed, _, fmt) = held_deck(), held_deck()
                self.assertEqual((write(saved, closed, fmt), fmt.font_height), ("returned", 23.0))


class Releasing:
    """A Python object whose release runs Python code: it notes "released" in its `dropped`."""

    dropped = None

    def __del__(self):
        self.dropped.append("released")


class ReleasingStream(Releasing, io.BytesIO):
    pass


class ReleasingList(Releasing, list):
    pass


def releasing(kind, value):
    """A maker of a `kind` of `value` that notes its release in the list it is given."""
    def make(dropped):
        made = kind(value)
        made.dropped = dropped
        return made
    return make


# Each row: what a deck is handed that Python made, and how. The deck keeps none of it: a stream is read in its call
# and a list copied, so that a close, whatever call's end it lets go at, has no Python object to release.
HANDED = {
    "an audio's stream, kept locked": (
        releasing(ReleasingStream, WAV),
        lambda deck, given: deck.audios.add_audio(given, p.LoadingStreamBehavior.KEEP_LOCKED)),
    "a video's stream, kept locked": (
        releasing(ReleasingStream, b"video"),
        lambda deck, given: deck.videos.add_video(given, p.LoadingStreamBehavior.KEEP_LOCKED)),
    "an image's stream": (releasing(ReleasingStream, png(2, 2)), lambda deck, given: deck.images.add_image(given)),
    "a line's dash pattern": (
        releasing(ReleasingList, [2.0, 1.0]),
        lambda deck, given: setattr(deck.slides[0].shapes[0].line_format, "custom_dash_pattern", given)),
}


def dropped_while_its_close_waits(make, hand):
    """Hands a deck what `make` makes, by `hand`; then, from the slide numbers of a chosen-slide save of another deck,
    a chosen-slide save of the deck whose own numbers close it and drop the user's last reference to what it was
    handed: the close waits for that save and lets go as it ends, the outer save under way. Gives the references the
    deck took, what was released as the user dropped it, and what was released in all."""
    deck, _, _ = held_deck()
    dropped, seen = [], []
    held = [make(dropped)]
    before = sys.getrefcount(held[0])
    hand(deck, held[0])
    taken = sys.getrefcount(held[0]) - before

    def close_and_drop():
        deck.__exit__(None, None, None)
        held.clear()
        seen.append(list(dropped))

    saved = p.Presentation()
    saved.slides.add_empty_slide(saved.layout_slides[0])
    saved.slides.add_empty_slide(saved.layout_slides[0])
    saved.save(io.BytesIO(), Numbers(lambda: deck.save(io.BytesIO(), Numbers(close_and_drop), SaveFormat.PPTX)),
               SaveFormat.PPTX)
    return taken, seen, dropped


class PythonObjectsHandedTest(unittest.TestCase):
    def test_a_deck_keeps_no_python_object_and_what_it_was_handed_goes_as_the_user_drops_it(self):
        for what, (make, hand) in HANDED.items():
            with self.subTest(what):
                self.assertEqual(dropped_while_its_close_waits(make, hand), (0, [["released"]], ["released"]))


# A child process: the managed heap's live bytes that a batch of decks of 20 slides leaves, each closed and dropped,
# first closed outside any call ("alone"), then as the batch it is given ("closed so") closes them: by_their_own_saves,
# each by its own save's stream (the close waits for that save, and the deck lets go as the save ends),
# beside_a_waiting_save, each closed while another thread's save of another deck waits in its stream's write, or
# once_their_lists_were_read, each closed once a shape's list was read.
CHILD = """
import ctypes, io, json, threading
import ostrel.pagora as p
from ostrel_testing import CallingStream, fixture

live = fixture("BenchFixture", "LiveManagedBytes", ctypes.CFUNCTYPE(ctypes.c_int64))


def closed_decks(count, close):
    before = live()
    for _ in range(count):
        deck = p.Presentation()
        for _ in range(19):
            deck.slides.add_empty_slide(deck.layout_slides[0])
        deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).text_frame.text = "box"
        close(deck)
    del deck
    return live() - before


def alone(deck):
    deck.__exit__(None, None, None)


def by_its_save(deck):
    deck.save(CallingStream(lambda: deck.__exit__(None, None, None), failing=False), p.export.SaveFormat.PPTX)


class Waits(io.RawIOBase):
    def writable(self):
        return True

    def write(self, data):
        waiting.set()
        done.wait(60)
        return memoryview(data).nbytes


def by_their_own_saves(count):
    return closed_decks(count, by_its_save)


def closed_once_read(deck):
    list(deck.slides[0].shapes[0].adjustments)  # reads, each on nothing of the deck
    deck.slides[1] in deck.slides
    deck.__exit__(None, None, None)


def once_their_lists_were_read(count):
    return closed_decks(count, closed_once_read)


def beside_a_waiting_save(count):
    other = p.Presentation()
    saver = threading.Thread(target=lambda: other.save(Waits(), p.export.SaveFormat.PPTX))
    saver.start()
    waiting.wait(60)
    left = closed_decks(count, alone)
    done.set()
    saver.join(60)
    return left


waiting, done = threading.Event(), threading.Event()
closed_decks(2, by_its_save)  # what the first decks make once for the process (compiled code, caches)
left_alone = closed_decks({decks}, alone)
print(json.dumps({{"alone": left_alone, "closed so": {batch}({decks})}}))
"""

DECKS = 60


def decks_left(test, batch):
    """What a child that closes DECKS decks alone, then DECKS decks as `batch` (the name of its batch) closes them,
    reports each left (bytes)."""
    run = run_python(CHILD.format(decks=DECKS, batch=batch))
    test.assertEqual(run.returncode, 0, run.stderr.decode())
    return json.loads(run.stdout)


class OwnSaveTest(unittest.TestCase):
    def test_decks_closed_by_their_own_saves_streams_let_go_as_those_saves_end(self):
        left = decks_left(self, "by_their_own_saves")
        # A deck kept past its save would hold some 40 KB; what a batch leaves either way is its noise.
        self.assertLess(left["closed so"] - left["alone"], DECKS * 2048, left)


class ReadListsTest(unittest.TestCase):
    def test_decks_closed_once_their_lists_were_read_let_go(self):
        left = decks_left(self, "once_their_lists_were_read")
        # A deck a read had kept would hold some 40 KB; what a batch that keeps none leaves is its noise. Every deck
        # was read as it was made, so the batch closed alone is held to that too.
        self.assertLess(max(left.values()), DECKS * 4096, left)


class OtherDecksTest(unittest.TestCase):
    def test_decks_closed_while_a_save_of_another_deck_waits_let_go_as_when_nothing_waits(self):
        left = decks_left(self, "beside_a_waiting_save")
        # A deck kept until the save ended would hold some 40 KB; what a batch leaves either way is its noise.
        self.assertLess(left["closed so"] - left["alone"], DECKS * 2048, left)


if __name__ == "__main__":
    unittest.main()
