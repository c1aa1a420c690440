"""What a property write costs (a benchmark, not a test), beside another
build of the project measured in the same run.

  int on the deck    deck.first_slide_number = 3
  str on the deck    deck.document_properties.title = "..." (through the
                     document properties object, held)
  int on a box       the box's text frame format column_count = 2 (held)
  str on a box       box.name = "..."
  ... of a big deck  the same two sets on a box of a deck of 300 slides of
                     20 boxes each: a write's cost does not grow with its deck
  int read           deck.first_slide_number, for scale
  list argument      the box's line format custom_dash_pattern = [4.0, 2.0]
                     (an entry that reads a Python list begins its call
                     before it reads it), on a box of the small deck and of
                     the big one
  object argument    SlideUtil.find_shape(slide, "none"): a static method
                     given an object of a deck, which it resolves in its
                     own call
  item read          deck.slides[0], a call of its own
  item set of        portions[0] = a portion of another paragraph, which the
  another list's     list takes as a copy of its own (every build copies
                     text), on a box of the small deck and of the big one;
                     and a colour's operations[0] = another colour's
                     operation, which a list that owns its items takes as a
                     copy too (builds before took the operation itself, so
                     that their later sets stood at its own place)
  reads of a list    on the shapes of a slide of 200: an item read from
                     the front and from the end (shapes[5], shapes[-1]),
                     len(shapes), `in` (shapes[5] in shapes), and per item
                     an iteration, list(shapes) and a slice of 10
  a save             into memory, of a deck of 20 and one of 200 slides of
                     10 boxes, each box with two paragraphs of text and a
                     fill colour of two operations: the writer asks of each
                     item of a list where it may lie (an object lies in one
                     list, the one that owns it, and there once), figures
                     per save

Each write is refused when its deck is busy, and all but a plain value's
set run in an entry call that notes the write for an undo and holds its
deck busy (StandIn/UndoLog.cs); the figures tell what that costs beside a
build without it. Floors, in the same process: a plain Python @property
setter, and the set of a __slots__ member (a C-level descriptor).

One child interpreter per build stays up for the whole run, all on the one
CPU found fastest at the start; the parent asks them in turn for one short
sample of one operation at a time, so that every build meets the same
moments of a machine whose speed drifts, and each figure is the best of its
samples. The floors tell whether the children were measured alike. Each
other build's column is followed by this build's figure over it. Give each
other build's tree (built, with its scripts/python) as --against; without
one, only this build is measured.
Run with: scripts/python bench/bench_write_cost.py [--against TREE ...] [--samples N]
"""

import argparse
import io
import os
import subprocess
import sys
import time
import timeit

LOOPS = 20_000  # one sample: a few ms (fewer operations where each reads many items)
SHAPES = 200  # on the slide whose shapes the list reads read
SAVED = LOOPS  # a save: one a sample, its figure per save (the items of the division below)
HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.dirname(HERE)

# Each operation: its name, its statement and the items it reads, by which its
# figure is divided (a figure per item).
OPERATIONS = [
    ("int on the deck", "deck.first_slide_number = 3", 1),
    ("str on the deck", "properties.title = 'Quarterly review'", 1),
    ("int on a box", "frame_format.column_count = 2", 1),
    ("str on a box", "box.name = 'Box'", 1),
    ("int on a box of a big deck", "big_frame_format.column_count = 2", 1),
    ("str on a box of a big deck", "big_box.name = 'Box'", 1),
    ("int read", "deck.first_slide_number", 1),
    ("list argument on a box", "line.custom_dash_pattern = dashes", 1),
    ("list argument on a box of a big deck", "big_line.custom_dash_pattern = dashes", 1),
    ("object argument", "find_shape(slide, 'none')", 1),
    ("item read", "slides[0]", 1),
    ("shapes[5]", "shapes[5]", 1),
    ("shapes[-1]", "shapes[-1]", 1),
    ("len(shapes)", "len(shapes)", 1),
    ("in", "fifth in shapes", 1),
    ("iteration, per item", "for shape in shapes: pass", SHAPES),
    ("list(shapes), per item", "list(shapes)", SHAPES),
    ("slice of 10, per item", "shapes[5:15]", 10),
    ("portion of another paragraph", "portions[0] = other_portion", 1),
    ("... on a box of a big deck", "big_portions[0] = big_other_portion", 1),
    ("colour step of another colour", "operations[0] = other_operation", 1),
    ("save of 20 slides", "texts_20.save(io.BytesIO(), PPTX)", SAVED),
    ("save of 200 slides", "texts_200.save(io.BytesIO(), PPTX)", SAVED),
    ("floor: @property set", "plain.number = 3", 1),
    ("floor: __slots__ set", "slotted.number = 3", 1),
]


class Plain:
    def __init__(self):
        self._number = 0

    @property
    def number(self):
        return self._number

    @number.setter
    def number(self, value):
        self._number = value


class Slotted:
    __slots__ = ("number",)


def texts(p, slides):
    """A deck of `slides` slides of 10 boxes, each with two paragraphs of text and a fill colour of two operations."""
    deck = p.Presentation()
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        for k in range(10):
            box = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 * k, 10, 50, 40)
            box.text_frame.text = f"box {k}\rsecond line"
            box.fill_format.fill_type = p.FillType.SOLID
            operations = box.fill_format.solid_fill_color.color_transform
            operations.add(p.ColorTransformOperation.SHADE, 0.5)
            operations.add(p.ColorTransformOperation.TINT, 0.25)
    return deck


def serve():
    """A child: makes the objects, lets the runtime compile the entry points'
    code at its final tier, then answers each operation's index read from
    stdin with one sample's ns per operation."""
    import ostrel.pagora as p

    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 40)
    big = p.Presentation()
    for _ in range(299):
        big.slides.add_empty_slide(big.layout_slides[0])
    for slide in big.slides:
        for k in range(20):
            slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 * k, 10, 50, 40)
    big_box = big.slides[150].shapes[10]
    other, big_other = (slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 60, 200, 40)
                        for slide in (deck.slides[0], big.slides[150]))
    for each in (box, other, big_box, big_other):
        each.text_frame.text = "words"
        each.fill_format.fill_type = p.FillType.SOLID
        each.fill_format.solid_fill_color.color_transform.add(p.ColorTransformOperation.SHADE, 0.5)
    crowded = p.Presentation()
    shapes = crowded.slides[0].shapes
    for k in range(SHAPES):
        shapes.add_auto_shape(p.ShapeType.RECTANGLE, k, 100, 20, 20)
    names = dict(deck=deck, properties=deck.document_properties, box=box,
                 frame_format=box.text_frame.text_frame_format, big_box=big_box,
                 big_frame_format=big_box.text_frame.text_frame_format, plain=Plain(), slotted=Slotted(),
                 line=box.line_format, big_line=big_box.line_format, dashes=[4.0, 2.0], slide=deck.slides[0],
                 slides=deck.slides, find_shape=p.util.SlideUtil.find_shape,
                 portions=box.text_frame.paragraphs[0].portions, other_portion=other.text_frame.paragraphs[0].portions[0],
                 big_portions=big_box.text_frame.paragraphs[0].portions,
                 big_other_portion=big_other.text_frame.paragraphs[0].portions[0],
                 operations=box.fill_format.solid_fill_color.color_transform,
                 other_operation=other.fill_format.solid_fill_color.color_transform[0],
                 crowded=crowded, shapes=shapes, fifth=shapes[5])
    names.update(io=io, PPTX=p.export.SaveFormat.PPTX, texts_20=texts(p, 20), texts_200=texts(p, 200))
    timers = [(timeit.Timer(statement, globals=names), LOOPS // items, 1 if items == SAVED else items)
              for _, statement, items in OPERATIONS]
    for _ in range(3):
        for timer, loops, _ in timers:
            timer.timeit(number=25 * loops)
        time.sleep(0.25)
    print("ready", flush=True)
    for line in sys.stdin:
        timer, loops, items = timers[int(line)]
        print(timer.timeit(number=loops) / (loops * items) * 1e9, flush=True)


def fastest_cpu():
    """The CPU of those this process may use that runs a pure-Python loop
    fastest now: the cores of a shared machine can differ by half."""
    def loop_time(cpu):
        os.sched_setaffinity(0, {cpu})
        return min(timeit.repeat("for i in range(1000): pass", number=200, repeat=5))

    allowed = os.sched_getaffinity(0)
    try:
        return min(sorted(allowed), key=loop_time)
    finally:
        os.sched_setaffinity(0, allowed)


class Child:
    def __init__(self, tree, cpu):
        self.process = subprocess.Popen([os.path.join(tree, "scripts", "python"), os.path.abspath(__file__), "--serve"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
        while self.process.stdout.readline().strip() != "ready":
            if self.process.poll() is not None:
                raise SystemExit(f"{tree}: the child ended before it was ready")

    def sample(self, operation):
        self.process.stdin.write(f"{operation}\n")
        self.process.stdin.flush()
        return float(self.process.stdout.readline())

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def commit_of(tree):
    return subprocess.run(["git", "-C", tree, "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--against", action="append", default=[],
                        help="the tree of another built checkout, measured beside this one (may be given again)")
    parser.add_argument("--samples", type=int, default=200, help="samples of each operation in each build")
    parser.add_argument("--serve", action="store_true", help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    if arguments.serve:
        serve()
        return
    trees = [TREE] + arguments.against
    cpu = fastest_cpu()
    children = [Child(tree, cpu) for tree in trees]
    best = [[float("inf")] * len(OPERATIONS) for _ in trees]
    for sample in range(arguments.samples):
        for operation in range(len(OPERATIONS)):
            order = range(len(children)) if sample % 2 == 0 else reversed(range(len(children)))
            for k in order:
                best[k][operation] = min(best[k][operation], children[k].sample(operation))
    for child in children:
        child.close()
    heads = [commit_of(tree) for tree in trees]
    print(f"ns per operation, best of {arguments.samples} interleaved samples on CPU {cpu}; this build is {heads[0]}")
    print(f"{'operation':36}" + "".join(f"{head:>13}" for head in heads)
          + "".join(f"{'/' + head:>12}" for head in heads[1:]))
    for k, (name, _, _) in enumerate(OPERATIONS):
        print(f"{name:36}" + "".join(f"{each[k]:13.1f}" for each in best)
              + "".join(f"{best[0][k] / each[k]:11.2f}x" for each in best[1:]))


if __name__ == "__main__":
    sys.exit(main())
