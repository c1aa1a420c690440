"""Tags at scale (a benchmark, not a test): a deck's tags added one by one,
the deck saved, and the document opened again, for counts that double from
the first. Each step prints its time and its time per tag: a name is found
by an index, so the time per tag stays flat as the count grows, where a
search through the earlier names would double it with every doubling.
Run with: scripts/python bench/bench_tags.py [first count] [doublings]
"""

import io
import sys

import ostrel.pagora as p
from bench_scale_deck import measured


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 5_000
    doublings = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    print(f"{'tags':>8} {'add':>8} {'µs/tag':>7} {'open':>8} {'µs/tag':>7}")
    for count in (first << k for k in range(doublings + 1)):
        deck = p.Presentation()
        tags = deck.custom_data.tags

        def add():
            for k in range(count):
                tags.add(f"tag {k}", "value")

        adding, _, _ = measured(add)
        saved = io.BytesIO()
        deck.save(saved, p.export.SaveFormat.PPTX)
        data = saved.getvalue()
        opening, again, _ = measured(lambda: p.Presentation(io.BytesIO(data)))
        assert len(again.custom_data.tags) == count
        print(f"{count:8,} {adding:7.2f}s {adding / count * 1e6:7.1f} {opening:7.2f}s {opening / count * 1e6:7.1f}")


if __name__ == "__main__":
    main()
