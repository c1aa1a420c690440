"""Merges presentations with the one-call Merger: two presentations are
saved to files, merged into a third file and into an in-memory stream, and
the merged presentation is opened again and shown slide by slide.

Run with: scripts/build && scripts/python examples/merge_presentations.py
"""

import io
import os
import tempfile

import ostrel.pagora as pagora

SaveFormat = pagora.export.SaveFormat


def titled_deck(path, titles):
    """Saves a presentation whose slides each hold a text box with one of the titles."""
    with pagora.Presentation() as deck:
        blank = deck.layout_slides.get_by_type(pagora.SlideLayoutType.BLANK)
        for k, title in enumerate(titles):
            slide = deck.slides[0] if k == 0 else deck.slides.add_empty_slide(blank)
            box = slide.shapes.add_auto_shape(pagora.ShapeType.RECTANGLE, 40, 40, 400, 60)
            box.text_frame.text = title
        deck.save(path, SaveFormat.PPTX)


def texts(deck):
    return [[shape.text_frame.text for shape in slide.shapes] for slide in deck.slides]


def main():
    with tempfile.TemporaryDirectory() as folder:
        first, second = os.path.join(folder, "first.pptx"), os.path.join(folder, "second.pptx")
        titled_deck(first, ["Agenda", "Results"])
        titled_deck(second, ["Outlook"])

        merged = os.path.join(folder, "merged.pptx")
        pagora.lowcode.Merger.process([first, second], merged)
        with pagora.Presentation(merged) as deck:
            print(f"merged into a file:   {len(deck.slides)} slides {texts(deck)}")

        memory = io.BytesIO()
        pagora.lowcode.Merger.process((second, first), memory, pagora.export.PptxOptions())
        memory.seek(0)
        with pagora.Presentation(memory) as deck:
            print(f"merged into a stream: {len(deck.slides)} slides {texts(deck)}")

        try:
            pagora.lowcode.Merger.process([first, second], os.path.join(folder, "merged.pdf"), pagora.export.PdfOptions())
        except RuntimeError as error:
            print(f"merging into PDF:     refused ({str(error).split(': ', 1)[-1]})")


if __name__ == "__main__":
    main()
