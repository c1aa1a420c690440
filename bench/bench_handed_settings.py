"""Settings handed from one box to another (a benchmark, not a test): a deck
of n boxes on n slides, each box handed the link and the first portion's
font of the box on the slide before it, for counts that grow eightfold; then
the deck saved, and that document with every second box's link a reference
to the link of the box before it (as landed builds wrote a handed setting)
opened, where the reader gives each such holder a copy of its own. A hand-over copies one small object and reads
nothing of the deck, and the reader's pass walks only the references a
document holds, so both cost the same for each box at every count.
Each line gives the best of the rounds: the time per box of the hand-overs
and of the open, and the ratio of each to the first count's; the goal is a
ratio within 2 at 8,000 boxes.
Run with: scripts/python bench/bench_handed_settings.py [first count] [steps] [rounds]
"""

import gc
import io
import json
import sys
import time

import ostrel.pagora as p

GOAL = 2.0  # the time per box at the last count at most this many times the first count's


def boxes_deck(count):
    """A deck of `count` slides, each with a box holding a link and a font of its own; the boxes."""
    deck = p.Presentation()
    for _ in range(count - 1):
        deck.slides.add_empty_slide(deck.layout_slides[0])
    boxes = []
    for k, slide in enumerate(deck.slides):
        box = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 100, 30)
        box.text_frame.text = f"box {k}"
        box.hyperlink_click = p.Hyperlink(f"https://example.org/{k}")
        box.text_frame.paragraphs[0].portions[0].portion_format.latin_font = p.FontData(f"Font {k}")
        boxes.append(box)
    return deck, boxes


def hand_over(boxes):
    for giver, holder in zip(boxes, boxes[1:]):
        holder.hyperlink_click = giver.hyperlink_click
        holder.text_frame.paragraphs[0].portions[0].portion_format.latin_font = \
            giver.text_frame.paragraphs[0].portions[0].portion_format.latin_font


def by_reference(data):
    """The saved document with the link of each box on an odd slide a reference to the link of the box before it."""
    document = json.loads(data)
    links, ids = [], [0]

    def walk(node):
        if isinstance(node, dict):
            ids[0] = max(ids[0], node.get("id", 0))
            if node.get("type") == "AutoShape" and "HyperlinkClick" in node.get("properties", {}):
                links.append(node["properties"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(document["presentation"])
    for giver, holder in zip(links[::2], links[1::2]):
        link = giver["HyperlinkClick"]
        if "id" not in link:
            ids[0] += 1
            link["id"] = ids[0]
        holder["HyperlinkClick"] = {"ref": link["id"]}
    return json.dumps(document).encode()


def best(rounds, step):
    times = []
    for _ in range(rounds):
        gc.collect()
        start = time.perf_counter()
        step()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    base = None
    for count in (first * 8 ** k for k in range(steps)):
        made = [boxes_deck(count) for _ in range(rounds)]
        handing = best(rounds, lambda: hand_over(made.pop()[1])) / count
        deck, boxes = boxes_deck(count)
        stream = io.BytesIO()
        deck.save(stream, p.export.SaveFormat.PPTX)
        document = by_reference(stream.getvalue())
        opening = best(rounds, lambda: p.Presentation(io.BytesIO(document))) / count
        base = base or (handing, opening)
        print(f"{count:>7} boxes: hand-over {handing * 1e6:8.1f} us/box ({handing / base[0]:.2f}x), "
              f"open {opening * 1e6:8.1f} us/box ({opening / base[1]:.2f}x)")
    print(f"goal: both within {GOAL}x of the first count's time per box")


if __name__ == "__main__":
    main()
