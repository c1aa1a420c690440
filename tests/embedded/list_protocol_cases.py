"""The arguments that the one list protocol refuses, as one table run over
every list-like adapter and generic kind: each refusal raises its exception
with its text and leaves the items as they were.

Where the text is the interpreter's own (its argument parser's for sort,
index and insert, its index conversion's, its slice unpacking's), it is taken
from the running interpreter by doing the same thing the same way: parsing
the protocol's formats, or the same operation on a Python list. Every other
text is the protocol's own."""

import operator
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


def python_list_refusal(operation):
    """The text with which a Python list refuses the operation."""
    try:
        operation([])
    except Exception as refusal:  # whatever the list raises
        return str(refusal)
    raise AssertionError("a Python list took the operation")


def iadd(sequence, other):
    sequence += other


def imul(sequence, count):
    sequence *= count


BELOW_INT32 = -(2**31) - 1
OUT_OF_INT32 = "the index ({}) is out of the INT32 range"
NOT_ITERABLE = "argument must be iterable or sequence"
NOT_A_SLICE_SOURCE = "must assign iterable to extended slice"
SIZES = "attempt to assign sequence of size {} to extended slice of size {}"
KEY_TYPE = "list indices must be integers or slices, not {}"

# (label, operation on a wrapper s and an element value x it takes, exception, text).
# Reads: every kind with indexed items.
READ = [
    ("read index 2**31", lambda s, x: s[2**31], OverflowError, OUT_OF_INT32.format(2**31)),
    ("read index below -2**31", lambda s, x: s[BELOW_INT32 - len(s)], OverflowError, OUT_OF_INT32.format(BELOW_INT32)),
    ("read index 2**64", lambda s, x: s[2**64], IndexError, python_list_refusal(lambda s: s[2**64])),
    ("read str key", lambda s, x: s["1"], TypeError, KEY_TYPE.format("str")),
    ("read float key", lambda s, x: s[1.5], TypeError, KEY_TYPE.format("float")),
    ("read whole float key", lambda s, x: s[1.0], TypeError, KEY_TYPE.format("float")),
    ("read slice step 0", lambda s, x: s[::0], ValueError, python_list_refusal(lambda s: s[::0])),
    ("index no argument", lambda s, x: s.index(), TypeError, index_refusal()),
    ("index four arguments", lambda s, x: s.index(x, 0, 1, 2), TypeError, index_refusal(1, 0, 1, 2)),
    ("index str start", lambda s, x: s.index(x, "1"), TypeError, index_refusal(1, "1")),
    ("index start 2**31", lambda s, x: s.index(x, 2**31), OverflowError, OUT_OF_INT32.format(2**31)),
    ("index stop below -2**31", lambda s, x: s.index(x, 0, BELOW_INT32), OverflowError,
     OUT_OF_INT32.format(BELOW_INT32)),
    ("concatenate int", lambda s, x: s + 5, ValueError, NOT_ITERABLE),
]

# Writes that keep the length: every kind whose items can be replaced.
WRITE = [
    ("write index 2**31", lambda s, x: operator.setitem(s, 2**31, x), OverflowError, OUT_OF_INT32.format(2**31)),
    ("write str key", lambda s, x: operator.setitem(s, "1", x), TypeError, KEY_TYPE.format("str")),
    ("delete str key", lambda s, x: operator.delitem(s, "1"), TypeError, KEY_TYPE.format("str")),
    ("delete slice step 0", lambda s, x: operator.delitem(s, slice(None, None, 0)), ValueError,
     python_list_refusal(lambda s: operator.delitem(s, slice(None, None, 0)))),
    ("grow a slice", lambda s, x: operator.setitem(s, slice(1, 3), [x, x, x]), ValueError, SIZES.format(3, 2)),
    ("shrink a slice", lambda s, x: operator.setitem(s, slice(1, 3), [x]), ValueError, SIZES.format(1, 2)),
    ("fill an empty slice", lambda s, x: operator.setitem(s, slice(1, 1), [x]), ValueError, SIZES.format(1, 0)),
    ("empty a slice", lambda s, x: operator.setitem(s, slice(0, 3), []), ValueError, SIZES.format(0, 3)),
    ("overfill a slice", lambda s, x: operator.setitem(s, slice(0, 3), [x] * 4), ValueError, SIZES.format(4, 3)),
    ("a tuple too long for a stepped slice", lambda s, x: operator.setitem(s, slice(0, 3, 2), (x, x, x)), ValueError,
     SIZES.format(3, 2)),
    ("a tuple too short for a stepped slice", lambda s, x: operator.setitem(s, slice(0, 3, 2), (x,)), ValueError,
     SIZES.format(1, 2)),
    ("a range too long for a slice", lambda s, x: operator.setitem(s, slice(0, 2), range(3)), ValueError,
     SIZES.format(3, 2)),
    ("assign an int to a slice", lambda s, x: operator.setitem(s, slice(0, 2), 5), TypeError, NOT_A_SLICE_SOURCE),
    ("assign a generator to a slice", lambda s, x: operator.setitem(s, slice(0, 2), (v for v in [x, x])), TypeError,
     NOT_A_SLICE_SOURCE),
    ("assign an iterator to a slice", lambda s, x: operator.setitem(s, slice(0, 2), iter([x, x])), TypeError,
     NOT_A_SLICE_SOURCE),
    ("assign a set to a slice", lambda s, x: operator.setitem(s, slice(0, 2), {1, 2}), TypeError, NOT_A_SLICE_SOURCE),
    ("assign a dict to a slice", lambda s, x: operator.setitem(s, slice(0, 2), {1: 2, 3: 4}), TypeError,
     NOT_A_SLICE_SOURCE),
    ("sort with a key", lambda s, x: s.sort(key=len), ValueError, "custom sorting key is not supported"),
    ("sort three arguments", lambda s, x: s.sort(1, 2, 3), TypeError, sort_refusal(1, 2, 3)),
    ("sort unknown keyword", lambda s, x: s.sort(cmp=None), TypeError, sort_refusal(cmp=None)),
]

# Changes of the length: every kind that can grow and shrink.
GROW = [
    ("delete index 2**40", lambda s, x: operator.delitem(s, 2**40), OverflowError, OUT_OF_INT32.format(2**40)),
    ("insert one argument", lambda s, x: s.insert(0), TypeError, insert_refusal(0)),
    ("insert str index", lambda s, x: s.insert("1", x), TypeError, insert_refusal("1", 0)),
    ("insert 2**31", lambda s, x: s.insert(2**31, x), OverflowError, OUT_OF_INT32.format(2**31)),
    ("pop two arguments", lambda s, x: s.pop(1, 2), TypeError, "pop() takes at most 1 argument (2 given)"),
    ("pop str", lambda s, x: s.pop("1"), TypeError, "argument should be integer or None, not 'str'"),
    ("pop 2**31", lambda s, x: s.pop(2**31), OverflowError, OUT_OF_INT32.format(2**31)),
    ("extend int", lambda s, x: s.extend(5), ValueError, NOT_ITERABLE),
    ("extend float", lambda s, x: s.extend(2.5), ValueError, NOT_ITERABLE),
    ("in-place concatenate int", lambda s, x: iadd(s, 5), ValueError, NOT_ITERABLE),
    ("in-place repeat 2**31", lambda s, x: imul(s, 2**31), OverflowError,
     "the value of 'count' (2147483648) is out of the INT32 range"),
    ("in-place repeat 2**40", lambda s, x: imul(s, 2**40), OverflowError,
     "the value of 'count' (1099511627776) is out of the INT32 range"),
]

# The tables each kind runs.
READ_ONLY = (READ,)
FIXED_LENGTH = (READ, WRITE)
GROWING = (READ, WRITE, GROW)


def check_refused_arguments(test, new, item, tables):
    """For a unittest.TestCase: on a fresh wrapper from new() (at least three
    items), each case of the tables raises its exception with its text, and
    the items stay as they were; `item` is an element value the wrapper takes."""
    for table in tables:
        for label, operation, error, text in table:
            with test.subTest(label):
                wrapper = new()
                before = wrapper[:]
                with test.assertRaises(error) as raised:
                    operation(wrapper, item)
                test.assertEqual(str(raised.exception), text)
                test.assertEqual(wrapper[:], before)
