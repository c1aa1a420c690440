"""Nested math built through the API (a benchmark, not a test): each step
makes a fraction of the element before and a text, for depths that double.
An element on its own taking another is not walked for what that one brings
(only a deck taking the whole is), so a step costs the same at any depth and
the whole grows with the depth, where a walk of everything under the taken
element made each step cost the depth.
Run with: scripts/python bench/bench_math_depth.py [first depth] [doublings]
"""

import sys

import ostrel.pagora as p
from bench_scale_deck import measured

mt = p.mathtext


def nested(depth):
    x = mt.MathematicalText("a")
    for _ in range(depth):
        x = mt.MathFraction(x, mt.MathematicalText("b"))
    return x


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 2_000
    doublings = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    print(f"{'depth':>8} {'build':>8} {'µs/step':>8}")
    for depth in (first << k for k in range(doublings + 1)):
        building, _, _ = measured(lambda: nested(depth))
        print(f"{depth:8,} {building:7.2f}s {building / depth * 1e6:8.1f}")


if __name__ == "__main__":
    main()
