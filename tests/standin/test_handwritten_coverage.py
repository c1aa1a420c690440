"""No silent fallback: every method of the stand-in named like a hand-written
member is reached by a generated entry point, by the rule a call resolves it
with, and the method entries still answering the default are exactly those the
list in the stand-in names, each with its reason."""

import os
import re
import unittest

import ostrel.pagora  # noqa: F401  (starts the runtime)
from ostrel_testing import fixture_report

LEFT_AT_DEFAULT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins", "managed",
                               "WrpInterop.Ostrel.Pagora", "Library", "left_at_default.txt")
LINE = re.compile(r"^(?P<entry>[\w.]+_\d{3}): (?P<reason>\S.*)$")


def coverage():
    """The stand-in's own account of what the hand-written methods cover."""
    return fixture_report("HandWrittenCoverageFixture", "Report")


def listed():
    """The list's lines, comments and blank lines left out: (line number, text)."""
    with open(LEFT_AT_DEFAULT, encoding="utf-8") as f:
        return [(number, line.rstrip("\n")) for number, line in enumerate(f, 1)
                if line.strip() and not line.startswith("#")]


class HandWrittenCoverageTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.report = coverage()

    def test_every_hand_written_method_is_reached_by_an_entry_point(self):
        self.assertEqual(self.report["unreached"], [])

    def test_the_list_names_exactly_the_methods_left_at_the_default(self):
        entries = []
        for number, line in listed():
            match = LINE.match(line)
            with self.subTest(line=number):
                self.assertIsNotNone(match, f"expected '<Type>.<Method>_NNN: <reason>', got {line!r}")
            if match:
                entries.append(match["entry"])
        self.assertEqual(entries, sorted(set(entries)), "the list is sorted and names each entry once")
        at_default = set(self.report["atDefault"])
        self.assertEqual(sorted(set(entries) - at_default), [], "listed, but these have behaviour now")
        self.assertEqual(sorted(at_default - set(entries)), [], "left at the default, but not listed")


if __name__ == "__main__":
    unittest.main()
