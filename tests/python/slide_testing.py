"""Helpers of the slide suites: a child interpreter run with the call journal
on, decks with a given number of slides, and a small PDF document."""

from ostrel_testing import run_journaled

PRELUDE = ("import datetime, io, os, tempfile\nos.chdir(tempfile.mkdtemp())\n"
           "import ostrel.pagora as p\nimport ostrel.solenx as sx\n")


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers ("WrpCs_...")."""
    return run_journaled(PRELUDE + code, **env)


def deck_with_slides(p, count):
    """A new presentation with `count` slides (the first of a new deck and more on the Blank layout)."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for _ in range(count - 1):
        deck.slides.add_empty_slide(blank)
    return deck


def ids(slides):
    return [slide.slide_id for slide in slides]


def pdf_document(pages):
    """The bytes of a small PDF document with `pages` pages."""
    kids = " ".join(f"{3 + k} 0 R" for k in range(pages))
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", f"<< /Type /Pages /Kids [{kids}] /Count {pages} >>"]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"] * pages
    body = "".join(f"{k + 1} 0 obj\n{text}\nendobj\n" for k, text in enumerate(objects))
    return f"%PDF-1.4\n{body}trailer\n<< /Root 1 0 R >>\n%%EOF\n".encode("latin-1")
