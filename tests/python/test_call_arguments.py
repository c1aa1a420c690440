"""Methods take their arguments through the vectorcall convention: a call
whose positional arguments fit an overload and that has no keywords runs the
converters straight from the argument vector, every other call goes through
the interpreter's own parser. Either way the texts are the parser's: each case
is compared with what PyArg_ParseTupleAndKeywords itself says about the same
call (asked through ctypes), or with the converter's own text."""

import ctypes
import unittest

import ostrel.pagora as p


def parser_text(keywords, args, kwargs):
    """The parser's text for a call of an overload with these keywords, all
    required, or None when the call fits."""
    names = (ctypes.c_char_p * (len(keywords) + 1))(*[k.encode() for k in keywords], None)
    slots = [ctypes.py_object() for _ in keywords]
    try:
        ctypes.pythonapi.PyArg_ParseTupleAndKeywords(
            ctypes.py_object(tuple(args)), ctypes.py_object(kwargs), ("O" * len(keywords)).encode(), names,
            *[ctypes.byref(slot) for slot in slots])
    except TypeError as error:
        return str(error)
    return None


def error_of(call):
    try:
        call()
    except (TypeError, OverflowError) as error:
        return error.args[0] if isinstance(error.args[0], list) else str(error)
    return None


class ParserTextsTest(unittest.TestCase):
    def test_a_single_overload_reports_the_parsers_texts(self):
        link = p.Hyperlink("https://example.org")
        cases = [((), {}), ((link, link), {}), ((), {"hlink": link, "other": 1}), ((), {"other": link}),
                 ((link,), {"hlink": link})]
        for args, kwargs in cases:
            with self.subTest(args=len(args), kwargs=sorted(kwargs)):
                expected = parser_text(["hlink"], args, kwargs)
                self.assertIsNotNone(expected)
                self.assertEqual(error_of(lambda: link.equals(*args, **kwargs)), expected)

    def test_calls_that_fit_convert_the_same_by_position_and_by_keyword(self):
        link = p.Hyperlink("https://example.org")
        self.assertEqual(link.equals(link), link.equals(hlink=link))
        self.assertEqual(error_of(lambda: link.equals(5)), "can't build IHyperlink value from 'int'")
        self.assertEqual(error_of(lambda: link.equals(hlink=5)), "can't build IHyperlink value from 'int'")

    def test_an_overload_group_lists_each_overloads_text_in_order(self):
        properties = p.Presentation().document_properties
        arity = ["name", "value"]
        cases = [
            # (args, kwargs, the converter's text for a call that reaches the converters)
            (("a",), {}, None),
            (("a", 1.5, 3), {}, None),
            ((), {"name": "a", "value": 1.5, "extra": 1}, None),
            ((5, True), {}, "can't build String from 'int'"),
            ((), {"name": 5, "value": True}, "can't build String from 'int'"),
        ]
        for args, kwargs, converter_text in cases:
            with self.subTest(args=args, kwargs=sorted(kwargs)):
                texts = error_of(lambda: properties.set_custom_property_value(*args, **kwargs))
                self.assertIsInstance(texts, list)
                expected = parser_text(arity, args, kwargs) or converter_text
                self.assertEqual(texts, [expected] * len(texts))

    def test_a_fitting_call_after_failed_overloads_keeps_no_reference(self):
        properties = p.Presentation().document_properties
        name = "ostrel-" + "x" * 40
        before = ctypes.c_ssize_t.from_address(id(name)).value
        for _ in range(1000):
            properties.set_custom_property_value(name, 1.5)
            properties.set_custom_property_value(name=name, value=2)
            error_of(lambda: properties.set_custom_property_value(name, object()))
        self.assertEqual(ctypes.c_ssize_t.from_address(id(name)).value, before)


if __name__ == "__main__":
    unittest.main()
