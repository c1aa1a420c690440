"""Shared by the suites of the list protocol (the list-like adapters and the
generic kinds): the texts with which the interpreter's argument parser refuses
the arguments of sort, index and insert, taken from the running interpreter by
parsing the same formats as the protocol does."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from argument_parser_texts import parser_text  # noqa: E402

# The protocol's formats: sort(key=None, reverse=False), index(value[, start[, stop]]), insert(index, value).
SORT_FORMAT, SORT_KEYWORDS = "|Op", ("key", "reverse")
INDEX_FORMAT = "O&|nn"
INSERT_FORMAT = "nO&"


def sort_refusal(*args, **kwargs):
    """The parser's text for sort(*args, **kwargs)."""
    return parser_text(SORT_FORMAT, args, kwargs or None, SORT_KEYWORDS)


def index_refusal(*args):
    """The parser's text for index(*args)."""
    return parser_text(INDEX_FORMAT, args)


def insert_refusal(*args):
    """The parser's text for insert(*args)."""
    return parser_text(INSERT_FORMAT, args)
