"""Many new decks (a benchmark, not a test): makes new presentations one after
the other, each dropped before the next, in rounds, and prints per round the
time a new deck takes (wall and the process's CPU time: on a shared machine
the wall time follows the load) with the managed bytes it allocates, and the
memory left once the round is done: the process's resident memory, and the
managed heap's live bytes after a full collection with the time that
collection takes. Nothing a deck leaves behind should grow from round to
round, nor make later decks or collections slower:

  flat     the live managed bytes after the last round within 1 MiB of those
           after the first
  steady   the best round of the second half no slower than 1.25x the best
           of the first half (the best, since other work on the machine
           slows single rounds)

Beside them it prints the time a new deck takes when its ids are read too
(every slide's and shape's), which a deck that gives ids as its objects are
made pays when they are made.
Run with: scripts/python bench/bench_new_decks.py [decks] [rounds]
"""

import sys
import time

import ostrel.pagora as p
from bench_scale_deck import allocated_managed_bytes, live_managed_bytes, measured, status

FLAT_GOAL = 1024 * 1024  # bytes the live managed heap may grow by from the first round to the last
STEADY_GOAL = 1.25  # times the first half's best time a deck may take in the second half


def new_decks(count):
    for _ in range(count):
        p.Presentation()


def new_decks_read(count):
    """New decks with every slide's and shape's id read."""
    for _ in range(count):
        deck = p.Presentation()
        for slide in list(deck.masters) + list(deck.layout_slides) + list(deck.slides):
            slide.slide_id
            for shape in slide.shapes:
                shape.unique_id


def main():
    decks = int(sys.argv[1]) if len(sys.argv) > 1 else 300_000
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    per_round = decks // rounds
    live = live_managed_bytes()
    allocated = allocated_managed_bytes()
    mib = 1024 * 1024
    new_decks(20_000)  # the first decks load and compile what every later one uses
    print(f"new decks: {rounds} rounds of {per_round:,}, each deck dropped before the next")
    print(f"  {'round':>5} {'us/deck':>9} {'CPU us/deck':>12} {'allocated B/deck':>17} {'resident MiB':>13}"
          f" {'live managed MiB':>17} {'full GC ms':>11}")
    figures = []
    for number in range(1, rounds + 1):
        cpu, bytes_before = time.process_time(), allocated()
        seconds, _, _ = measured(lambda: new_decks(per_round))
        cpu, made = time.process_time() - cpu, allocated() - bytes_before
        collection, managed, _ = measured(live)
        figures.append((seconds / per_round * 1e6, managed))
        print(f"  {number:>5} {figures[-1][0]:>9.1f} {cpu / per_round * 1e6:>12.1f} {made / per_round:>17,.0f}"
              f" {status('VmRSS') / mib:>13.1f} {managed / mib:>17.2f} {collection * 1e3:>11.1f}")
    reading, _, _ = measured(lambda: new_decks_read(per_round // 10))
    read = reading / (per_round // 10) * 1e6
    print(f"  a new deck with every slide's and shape's id read: {read:.1f} us")
    grown = figures[-1][1] - figures[0][1]
    half = len(figures) // 2
    first, second = min(t for t, _ in figures[:half]), min(t for t, _ in figures[half:])
    print(f"  a new deck: {min(first, second):.1f} us at best")
    print(f"  goal: live managed bytes flat within {FLAT_GOAL / mib:.0f} MiB: grew {grown / mib:+.2f} MiB, "
          f"{'met' if grown <= FLAT_GOAL else 'NOT met'}")
    print(f"  goal: the second half's best deck under {STEADY_GOAL}x the first half's: {second / first:.2f}x, "
          f"{'met' if second <= STEADY_GOAL * first else 'NOT met'}")


if __name__ == "__main__":
    main()
