"""The demo's steps beyond the document services, one module per subject.

Each module, named with a two-digit order and its subject (`08_slides.py`),
defines `build(deck)`, which adds its content to a new presentation, and
`show(deck)`, which prints that content from a presentation read back after
the round trip through a file. The demo runs them in name order.
"""

import importlib
import pathlib


def steps():
    """The step modules, in name order."""
    folder = pathlib.Path(__file__).parent
    return [importlib.import_module(f"{__name__}.{path.stem}")
            for path in sorted(folder.glob("[0-9][0-9]_*.py"))]
