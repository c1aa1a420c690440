"""The refusals of the interpreter's own argument parser, taken from the running
interpreter. Where the bridge parses a method's arguments with
PyArg_ParseTuple or PyArg_ParseTupleAndKeywords, the text of a refusal is the
interpreter's and changes between versions (an unknown keyword: 3.12 says
"'cmp' is an invalid keyword argument for this function", 3.13 "this function
got an unexpected keyword argument 'cmp'"); a test expects what the same
parser says here and now, by parsing the same format the same way."""

import ctypes

# The parser, called with the interpreter lock held; a failure comes back as
# the exception it set.
_PARSE_TUPLE = ctypes.pythonapi.PyArg_ParseTuple
_PARSE_TUPLE_AND_KEYWORDS = ctypes.pythonapi.PyArg_ParseTupleAndKeywords
_CONVERTER = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.c_void_p)
_ACCEPT = _CONVERTER(lambda value, place: 1)

# Per format unit: the targets it writes to (a place of 8 bytes holds any of them).
_TARGETS = {"O": 1, "O&": 2, "p": 1, "i": 1, "n": 1}


def _targets(format):
    units = format.split(":")[0].split(";")[0].replace("|", "").replace("$", "")
    targets, position = [], 0
    while position < len(units):
        unit = units[position:position + 2] if units[position:position + 2] == "O&" else units[position]
        if unit not in _TARGETS:
            raise ValueError(f"format unit {unit!r} is not known here")
        targets += [_ACCEPT, ctypes.byref(ctypes.c_int64())] if unit == "O&" else [ctypes.byref(ctypes.c_int64())]
        position += len(unit)
    return targets


def parser_refusal(format, args, kwargs=None, keywords=None):
    """The exception with which the interpreter's parser refuses `args` (a
    tuple) and `kwargs` (a dict or None) under `format`: PyArg_ParseTuple when
    `keywords` is None, else PyArg_ParseTupleAndKeywords with those keyword
    names. AssertionError when the parser takes them."""
    targets = _targets(format)
    try:
        if keywords is None:
            _PARSE_TUPLE(ctypes.py_object(args), format.encode(), *targets)
        else:
            names = (ctypes.c_char_p * (len(keywords) + 1))(*[name.encode() for name in keywords], None)
            _PARSE_TUPLE_AND_KEYWORDS(ctypes.py_object(args), None if kwargs is None else ctypes.py_object(kwargs),
                                      format.encode(), names, *targets)
    except Exception as refusal:  # the parser's own exception, whatever its type
        return refusal
    raise AssertionError(f"the parser took {args!r} {kwargs!r} under {format!r}")


def parser_text(format, args, kwargs=None, keywords=None):
    """The text of parser_refusal."""
    return str(parser_refusal(format, args, kwargs, keywords))
