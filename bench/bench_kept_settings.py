"""Settings kept from closed decks (a benchmark, not a test): a batch job
opens decks of a number of slides (a box and a sound of its own on each)
one after another, each closed by its `with` block, and keeps one font and
two links of each (a box's portion format's latin font, its click link to
the deck's last slide, and its mouse-over link to a web page, sounding the
deck's last sound). It prints the managed heap's live bytes
(after a full collection) that each kept trio holds, for decks of a few
slides and of ten times as many: a setting kept from a closed deck keeps
only itself alive, with what it is made of, so both hold the same. Dropping
the settings frees them all.
Run with: scripts/python bench/bench_kept_settings.py [decks] [slide counts...]
"""

import sys

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

WAV = b"RIFF\x24\x00\x00\x00WAVEfmt " + bytes(28)


def deck_of(slides):
    """A deck of `slides` slides, each with a box holding text and a sound of its own, the first slide's box and the
    last sound."""
    deck = p.Presentation()
    layout = deck.layout_slides[0]
    boxes = []
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        boxes.append(slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 40))
        boxes[-1].text_frame.text = f"slide {number + 1}"
        sound = deck.audios.add_audio(WAV + number.to_bytes(4, "little"))
    return deck, boxes[0], sound


def kept_from(slides):
    """One font and two links kept from a deck of `slides` slides, closed by its `with` block."""
    deck, box, sound = deck_of(slides)
    with deck:
        fmt = box.text_frame.paragraphs[0].portions[0].portion_format
        fmt.latin_font = p.FontData("Kept Sans")
        box.hyperlink_click = p.Hyperlink(deck.slides[-1])
        box.hyperlink_mouse_over = p.Hyperlink("https://kept.example/")
        box.hyperlink_mouse_over.sound = sound
        return fmt.latin_font, box.hyperlink_click, box.hyperlink_mouse_over


def held_per_kept(decks, slides, live):
    """The live managed bytes each trio kept from `decks` decks of `slides` slides holds, and what is held once they
    are dropped."""
    kept_from(slides)  # the first deck of a size compiles what it runs
    before = live()
    kept = [kept_from(slides) for _ in range(decks)]
    held = live() - before
    assert all(font.font_name == "Kept Sans" and over.external_url == "https://kept.example/"
               for font, _, over in kept)
    del kept
    return held / decks, live() - before


def main():
    decks = int(sys.argv[1]) if len(sys.argv) > 1 else 500
    sizes = [int(arg) for arg in sys.argv[2:]] or [4, 40]
    live = live_managed_bytes()
    print(f"{'slides':>7} {'decks':>6} {'bytes per kept trio':>20} {'held once dropped':>18}")
    for slides in sizes:
        per_kept, left = held_per_kept(decks, slides, live)
        print(f"{slides:7,} {decks:6,} {per_kept:20,.0f} {left:18,}")


if __name__ == "__main__":
    main()
