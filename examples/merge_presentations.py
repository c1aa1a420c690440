"""Merges presentations with the one-call Merger: two presentations of
titled slides are saved to files, merged into a third file and into an
in-memory stream, and the merged presentation is opened again and shown by
the titles of its slides.

Run with: scripts/build && scripts/python examples/merge_presentations.py
"""

import io
import os
import tempfile

import ostrel.pagora as pagora

SaveFormat = pagora.export.SaveFormat


TITLES = (pagora.PlaceholderType.TITLE, pagora.PlaceholderType.CENTERED_TITLE)


def titled_deck(path, titles):
    """Saves a presentation of one Title Only slide per title, the title in the slide's title placeholder."""
    with pagora.Presentation() as deck:
        title_only = deck.layout_slides.get_by_type(pagora.SlideLayoutType.TITLE_ONLY)
        for title in titles:
            title_of(deck.slides.add_empty_slide(title_only)).text_frame.text = title
        deck.slides.remove_at(0)  # the Title Slide a new presentation starts with
        deck.save(path, SaveFormat.PPTX)


def title_of(slide):
    """The slide's title placeholder."""
    return next(shape for shape in slide.shapes if shape.placeholder is not None and shape.placeholder.type in TITLES)


def titles(deck):
    return [title_of(slide).text_frame.text for slide in deck.slides]


def main():
    with tempfile.TemporaryDirectory() as folder:
        first, second = os.path.join(folder, "first.pptx"), os.path.join(folder, "second.pptx")
        titled_deck(first, ["Agenda", "Results"])
        titled_deck(second, ["Outlook"])

        merged = os.path.join(folder, "merged.pptx")
        pagora.lowcode.Merger.process([first, second], merged)
        with pagora.Presentation(merged) as deck:
            print(f"merged into a file:   {len(deck.slides)} slides {titles(deck)}")

        memory = io.BytesIO()
        pagora.lowcode.Merger.process((second, first), memory, pagora.export.PptxOptions())
        memory.seek(0)
        with pagora.Presentation(memory) as deck:
            print(f"merged into a stream: {len(deck.slides)} slides {titles(deck)}")

        try:
            pagora.lowcode.Merger.process([first, second], os.path.join(folder, "merged.pdf"), pagora.export.PdfOptions())
        except RuntimeError as error:
            print(f"merging into PDF:     refused ({str(error).split(': ', 1)[-1]})")


if __name__ == "__main__":
    main()
