"""Helpers of the slide suites: a child interpreter run with the call journal
on, a new deck's first slide emptied of its placeholders (and a table on
it), decks with a given number of slides or with a titled text box per slide
(saved into a test's folder too), a SmartArt diagram with named nodes, and a
small PDF document."""

from ostrel_testing import Folder, run_journaled

PRELUDE = ("import datetime, io, os, tempfile\nos.chdir(tempfile.mkdtemp())\n"
           "import ostrel.pagora as p\nimport ostrel.solenx as sx\n")


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers ("WrpCs_...")."""
    return run_journaled(PRELUDE + code, **env)


def empty_slide():
    """A new presentation and its first slide, emptied of the title slide's placeholders."""
    import ostrel.pagora as p
    deck = p.Presentation()
    deck.slides[0].shapes.clear()
    return deck, deck.slides[0]


def new_table(widths=(40, 60, 80), heights=(15, 25, 35)):
    """A new presentation and a table of those column widths and row heights on its empty first slide."""
    deck, slide = empty_slide()
    return deck, slide.shapes.add_table(10, 20, list(widths), list(heights))


def new_diagram(layout=None):
    """A new presentation and a SmartArt diagram (basic block list by default) on its first slide."""
    import ostrel.pagora as p
    deck = p.Presentation()
    layout = p.smartart.SmartArtLayoutType.BASIC_BLOCK_LIST if layout is None else layout
    return deck, deck.slides[0].shapes.add_smart_art(10, 20, 400, 300, layout)


def named_nodes(diagram, names):
    """The diagram's top-level nodes cut down or grown to one per name, each holding its name."""
    nodes = diagram.nodes
    while len(nodes) > len(names):
        nodes.remove_node(0)
    while len(nodes) < len(names):
        nodes.add_node()
    for node, name in zip(nodes, names):
        node.text_frame.text = name
    return nodes


def deck_with_slides(p, count):
    """A new presentation with `count` slides (the first of a new deck and more on the Blank layout)."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for _ in range(count - 1):
        deck.slides.add_empty_slide(blank)
    return deck


def titled_deck(titles):
    """A presentation with one slide per title, each holding a text box with it."""
    import ostrel.pagora as p
    deck, _ = empty_slide()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for k, title in enumerate(titles):
        slide = deck.slides[0] if k == 0 else deck.slides.add_empty_slide(blank)
        box = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 * k, 20, 100, 40)
        box.text_frame.text = title
        box.alternative_text = f"box {title}"
    return deck


def slide_texts(deck):
    """The text of each shape's frame, slide by slide."""
    return [[shape.text_frame.text for shape in slide.shapes] for slide in deck.slides]


class DeckFolder(Folder):
    """A test's temporary folder that also saves titled decks."""

    def deck(self, name, titles):
        """Saves a titled_deck(titles) as PPTX under the name; its path."""
        import ostrel.pagora as p
        path = self / name
        titled_deck(titles).save(path, p.export.SaveFormat.PPTX)
        return path


def ids(slides):
    return [slide.slide_id for slide in slides]


def pdf_document(pages):
    """The bytes of a small PDF document with `pages` pages."""
    kids = " ".join(f"{3 + k} 0 R" for k in range(pages))
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", f"<< /Type /Pages /Kids [{kids}] /Count {pages} >>"]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"] * pages
    body = "".join(f"{k + 1} 0 obj\n{text}\nendobj\n" for k, text in enumerate(objects))
    return f"%PDF-1.4\n{body}trailer\n<< /Root 1 0 R >>\n%%EOF\n".encode("latin-1")
