"""What a property write costs (a benchmark, not a test), beside another
build of the project measured in the same run.

  int on the deck    deck.first_slide_number = 3
  str on the deck    deck.document_properties.title = "..." (through the
                     document properties object, held)
  int on a box       the box's text frame format column_count = 2 (held)
  str on a box       box.name = "..."
  int read           deck.first_slide_number, for scale

Each write runs in an entry call that notes it for an undo and holds its
deck busy (StandIn/UndoLog.cs); the figures tell what that costs beside a
build without it. Floors, in the same process: a plain Python @property
setter, and the set of a __slots__ member (a C-level descriptor).

The timing runs in child interpreters, one per build, alternating the
builds round after round, so all meet the same load; each figure is the
best of its rounds, and each other build's column is followed by this
build's figure over it. Give each other build's tree (built, with its
scripts/python) as --against; without one, only this build is measured.
Run with: scripts/python bench/bench_write_cost.py [--against TREE ...] [--rounds N]
"""

import argparse
import json
import os
import subprocess
import sys
import time
import timeit

LOOPS = 200_000
HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.dirname(HERE)

OPERATIONS = [
    ("int on the deck", "deck.first_slide_number = 3"),
    ("str on the deck", "properties.title = 'Quarterly review'"),
    ("int on a box", "frame_format.column_count = 2"),
    ("str on a box", "box.name = 'Box'"),
    ("int read", "deck.first_slide_number"),
    ("floor: @property set", "plain.number = 3"),
    ("floor: __slots__ set", "slotted.number = 3"),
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


def ns_per_call(statement, names):
    """The best of seven runs, after the runtime has compiled the managed
    entry points' code at its final tier (as bench_bridge.py waits for it)."""
    timer = timeit.Timer(statement, globals=names)
    for _ in range(3):
        timer.timeit(number=5 * LOOPS)
        time.sleep(0.25)
    return min(timer.repeat(repeat=7, number=LOOPS)) / LOOPS * 1e9


def measure():
    """One round in this interpreter: ns per operation, as JSON on stdout."""
    import ostrel.pagora as p

    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 40)
    names = dict(deck=deck, properties=deck.document_properties, box=box,
                 frame_format=box.text_frame.text_frame_format, plain=Plain(), slotted=Slotted())
    print(json.dumps({name: ns_per_call(statement, names) for name, statement in OPERATIONS}))


def round_of(tree):
    done = subprocess.run([os.path.join(tree, "scripts", "python"), os.path.abspath(__file__), "--measure"],
                          capture_output=True, text=True, check=True)
    return json.loads(done.stdout.splitlines()[-1])


def commit_of(tree):
    return subprocess.run(["git", "-C", tree, "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--against", action="append", default=[],
                        help="the tree of another built checkout, measured beside this one (may be given again)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--measure", action="store_true", help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    if arguments.measure:
        measure()
        return
    trees = [TREE] + arguments.against
    best = [{} for _ in trees]
    for _ in range(arguments.rounds):
        for k, tree in enumerate(trees):
            for name, ns in round_of(tree).items():
                best[k][name] = min(ns, best[k].get(name, ns))
    heads = [commit_of(tree) for tree in trees]
    print(f"ns per operation, best of {arguments.rounds} alternating rounds; this build is {heads[0]}")
    print(f"{'operation':24}" + "".join(f"{head:>10}" for head in heads)
          + "".join(f"{'/' + head:>12}" for head in heads[1:]))
    for name, _ in OPERATIONS:
        print(f"{name:24}" + "".join(f"{each[name]:10.1f}" for each in best)
              + "".join(f"{best[0][name] / each[name]:11.2f}x" for each in best[1:]))


if __name__ == "__main__":
    sys.exit(main())
