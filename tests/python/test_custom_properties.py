"""Custom document properties through the module: the typed value
accessors, whose getter takes its value by reference in a list (item 0
selects the overload and receives the value read), the values read back at
their type, and that repeated use leaks neither Python objects nor managed
handles (the store behind them is the stand-in's, in
tests/standin/test_custom_property_store.py)."""

import ctypes
import datetime
import math
import sys
import unittest

from leak_check import LeakCheckMixin
from ostrel_testing import fixture, run_journaled
from presentation_testing import MOMENT, STORED, filled_properties

PROPERTIES = "WrpCs_Document_DCB978DD"
BYREF_REFUSAL = "argument should be empty list or list contains default value, not '{}'"


def scenario(code):
    """Runs code in a child interpreter with the call journal on; returns
    what it printed and the journal lines of the document properties."""
    printed, lines = run_journaled("import datetime\nimport ostrel.pagora as p\n" + code,
                                   prefixes=(PROPERTIES + ".call_",))
    return printed, [line.split(" self=")[0].split(".", 1)[1] + line.split(">", 1)[1] for line in lines]


def live_handle_counter():
    """The managed side's count of live handles, through the test fixture."""
    return fixture("ObjectFixture", "LiveHandleCount", ctypes.CFUNCTYPE(ctypes.c_int))


class OverloadSelectionTest(unittest.TestCase):
    """Which entry point each call reaches and what it passes: the journal of
    the managed side."""

    def test_item_zero_selects_the_getter_and_receives_the_value(self):
        lines, calls = scenario(
            f"d = p.DocumentProperties()\n"
            f"for name, value in {STORED!r}:\n"
            f"    d.set_custom_property_value(name, value)\n"
            f"for name, box in (('flag', []), ('flag', [None]), ('count', [0]), ('when', [datetime.date(2000, 1, 1)]),"
            f" ('label', ['', 7]), ('ratio', [1.5]), ('ratio', [2 ** 40])):\n"
            f"    d.get_custom_property_value(name, box)\n"
            f"    print(repr(box))\n")
        self.assertEqual(lines, ["[True]", "[True]", "[5]", f"[{MOMENT!r}]", "['x', 7]", "[0.5]", "[0.5]"])
        self.assertEqual(calls[5:], [
            "call_000_GetCustomPropertyValue name=flag value=False",
            "call_000_GetCustomPropertyValue name=flag value=False",
            "call_001_GetCustomPropertyValue name=count value=0",
            "call_002_GetCustomPropertyValue name=when value=2000-01-01T00:00:00.0000000",
            "call_003_GetCustomPropertyValue name=label value=",
            "call_004_GetCustomPropertyValue name=ratio value=1.5",
            "call_004_GetCustomPropertyValue name=ratio value=1.0995116E+12",
        ])

    def test_the_setter_follows_the_value_type(self):
        _, calls = scenario(
            "d = p.DocumentProperties()\n"
            "for value in (True, 1, datetime.date(2024, 5, 6), None, 0.1, 2 ** 40, 1e300):\n"
            "    d.set_custom_property_value('v', value)\n")
        self.assertEqual(calls, [
            "call_000_SetCustomPropertyValue name=v value=True",
            "call_001_SetCustomPropertyValue name=v value=1",
            "call_002_SetCustomPropertyValue name=v value=2024-05-06T00:00:00.0000000",
            "call_003_SetCustomPropertyValue name=v value=<null>",
            "call_004_SetCustomPropertyValue name=v value=0.1",
            "call_004_SetCustomPropertyValue name=v value=1.0995116E+12",
            "call_004_SetCustomPropertyValue name=v value=Infinity",
        ])

    def test_a_managed_failure_ends_the_cascade(self):
        lines, calls = scenario(
            "d = p.DocumentProperties()\nd.set_custom_property_value('label', 'x')\nbox = []\n"
            "try:\n    d.get_custom_property_value('label', box)\nexcept RuntimeError:\n    print('failed', box)\n")
        self.assertEqual(lines, ["failed []"])
        self.assertEqual(calls[1:], ["call_000_GetCustomPropertyValue name=label value=False"])


class ValueTest(unittest.TestCase):
    def test_values_read_back_at_their_type(self):
        properties = filled_properties()
        properties.set_custom_property_value("tenth", 0.1)
        properties.set_custom_property_value("huge", 1e300)
        properties.set_custom_property_value("big", 2 ** 40)
        properties.set_custom_property_value("nothing", None)
        properties.set_custom_property_value("day", datetime.date(2024, 5, 6))
        cases = [
            ("flag", [False], True),
            ("count", [0], 5),
            ("when", [MOMENT], MOMENT),
            ("label", [""], "x"),
            ("ratio", [0.0], 0.5),
            ("tenth", [0.0], 0.10000000149011612),  # the single-precision value nearest to 0.1
            ("huge", [0.0], math.inf),  # single precision, no range check
            ("big", [0.0], float(2 ** 40)),
            ("nothing", [""], None),  # a null string
            ("day", [MOMENT], datetime.datetime(2024, 5, 6)),
        ]
        for name, box, expected in cases:
            with self.subTest(name):
                properties.get_custom_property_value(name, box)
                self.assertEqual(box, [expected])
                self.assertIs(type(box[0]), type(expected))

    def test_the_caller_list_is_updated_in_place(self):
        properties = filled_properties()
        empty, filled_list, longer = [], [False], [None, "kept", 3]
        for box in (empty, filled_list, longer):
            self.assertIsNone(properties.get_custom_property_value(name="flag", value=box))
        self.assertEqual((empty, filled_list, longer), ([True], [True], [True, "kept", 3]))

    def test_failures_leave_the_list_unchanged(self):
        properties = filled_properties()
        cases = [
            ("label", [0]),  # stored as a string, read as an integer
            ("missing", [0]),
            (None, [0]),
        ]
        for name, box in cases:
            with self.subTest(name=name):
                with self.assertRaises(RuntimeError) as raised:
                    properties.get_custom_property_value(name, box)
                self.assertTrue(str(raised.exception).startswith("Proxy error("), raised.exception)
                self.assertEqual(box, [0])

    def test_the_by_reference_value_must_be_exactly_a_list(self):
        class ListSub(list):
            pass

        properties = filled_properties()
        for value, type_name in (((True,), "tuple"), (ListSub([True]), "ListSub"), (None, "NoneType")):
            with self.subTest(type_name):
                with self.assertRaises(TypeError) as raised:
                    properties.get_custom_property_value("flag", value)
                self.assertEqual(raised.exception.args[0], [BYREF_REFUSAL.format(type_name)] * 6)

    def test_an_item_no_overload_takes_lists_every_failure(self):
        properties = filled_properties()
        with self.assertRaises(TypeError) as raised:
            properties.get_custom_property_value("flag", [b"raw"])
        self.assertEqual(raised.exception.args[0], [
            "can't build bool from 'bytes'", "integer argument expected, got 'bytes'",
            "can't build DateTime from 'bytes'", "can't build String from 'bytes'",
            "numeric argument expected, got 'bytes'", "numeric argument expected, got 'bytes'"])
        with self.assertRaises(TypeError) as raised:
            properties.set_custom_property_value("v", [1])
        self.assertEqual(len(raised.exception.args[0]), 6)
        self.assertEqual(raised.exception.args[0][-1], "numeric argument expected, got 'list'")


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_repeated_reads_and_writes_leak_nothing(self):
        properties = filled_properties()
        text = "payload " * 8
        live_handles = live_handle_counter()
        references = sys.getrefcount(text)
        handles = live_handles()

        def operation():
            properties.set_custom_property_value("label", text)
            for box in ([], [0], [MOMENT], [text], [0.0]):
                try:
                    properties.get_custom_property_value("label", box)
                except RuntimeError:  # every kind but the string fails
                    pass
            box = [None, text]
            properties.get_custom_property_value("count", [0])
            try:
                properties.get_custom_property_value("label", (text,))
            except TypeError:
                pass
            return box

        self.assertNoLeak(operation, rounds=1000, warmup=100)
        self.assertEqual(sys.getrefcount(text), references)
        self.assertEqual(live_handles(), handles)


if __name__ == "__main__":
    unittest.main()
