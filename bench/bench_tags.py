"""Tags at scale (a benchmark, not a test): a deck's tags added one by one,
the deck saved, the document opened again, every tag iterated (the best of
five rounds), and the first tenth removed by name, for counts that double
from the first. Each step prints its time and its time per tag: a name is
found by an index, and a removal renumbers no other tag, so the time per tag
stays flat as the count grows, where a search through the earlier names, or
a renumbering of the later ones after each removal, would double it with
every doubling. The removals are made at the front of the list, where a
renumbering cost the most; what still grows there is the shift of the item
list itself, a copy of the later references.
Run with: scripts/python bench/bench_tags.py [first count] [doublings]
"""

import io
import sys

import ostrel.pagora as p
from bench_scale_deck import measured


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 5_000
    doublings = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    print(f"{'tags':>8} {'add':>8} {'µs/tag':>7} {'open':>8} {'µs/tag':>7} {'iterate':>8} {'ns/tag':>7}"
          f" {'removed':>8} {'remove':>8} {'µs/tag':>7}")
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
        iterating = min(measured(lambda: sum(1 for _ in tags))[0] for _ in range(5))
        removed = count // 10

        def remove():
            for k in range(removed):
                tags.remove(f"tag {k}")

        removing, _, _ = measured(remove)
        assert len(tags) == count - removed and tags.index_of_name(f"tag {count - 1}") == count - removed - 1
        print(f"{count:8,} {adding:7.2f}s {adding / count * 1e6:7.1f} {opening:7.2f}s {opening / count * 1e6:7.1f}"
              f" {iterating:7.3f}s {iterating / count * 1e9:7.0f} {removed:8,} {removing:7.2f}s"
              f" {removing / removed * 1e6:7.1f}")


if __name__ == "__main__":
    main()
