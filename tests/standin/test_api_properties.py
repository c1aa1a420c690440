"""The property table the generator writes (ApiProperties), which the rule of
the children an unstored read makes (UnstoredChildren) reads so that a save or
a reopen need not make every wrapper class: it names the same properties as the
entries of every wrapper class do (StandInEntry.All), read and set, and the
same getters that make a child, each with its type served and child's class,
and the same static fields (which a behaviour property named by a field's
name is found by); and a save, a reopen and an effective view, in a fresh
process, make none of those entries."""

import unittest

import ostrel.pagora  # noqa: F401  (starts the runtime)
from ostrel_testing import fixture_report, run_python

# A deck with a table and a chart saved, opened again, a format's effective
# view read; then whether the entries of every wrapper class were made, and
# whether they are after the fixture's report (which makes them).
WITHOUT_ENTRIES = """
import ctypes, io
import ostrel.pagora as p
from ostrel_testing import fixture, fixture_report
made = fixture("ApiPropertiesFixture", "EntriesMade", ctypes.CFUNCTYPE(ctypes.c_int))
deck = p.Presentation()
slide = deck.slides[0]
slide.shapes.add_table(40, 100, [100] * 3, [24] * 3)
slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 360, 240, 320, 240)
shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 400, 25, 25)
stream = io.BytesIO()
deck.save(stream, p.export.SaveFormat.PPTX)
again = p.Presentation(io.BytesIO(stream.getvalue()))
shapes = again.slides[0].shapes
shapes[len(shapes) - 1].fill_format.get_effective()
print(made())
fixture_report("ApiPropertiesFixture", "Report")
print(made())
"""


class ApiPropertiesTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        report = fixture_report("ApiPropertiesFixture", "Report")
        cls.generated, cls.entries = report["generated"], report["entries"]

    def test_the_generated_table_names_what_the_wrapper_entries_name(self):
        for part in ("read", "set", "childGetters", "staticFields"):
            with self.subTest(part):
                self.assertEqual(self.generated[part], self.entries[part])

    def test_the_table_holds_the_rows_the_rule_rests_on(self):
        # A read-only object (a child made on read), a settable one (None while unset).
        self.assertIn(["Ostrel.Pagora.Slide", "NotesSlideManager", "Ostrel.Pagora.NotesSlideManager"],
                      self.entries["childGetters"])
        self.assertIn("Name", self.entries["set"])
        self.assertIn(["Ostrel.Pagora.Animation.BehaviorProperty", "PptX"], self.entries["staticFields"])
        self.assertGreater(len(self.entries["childGetters"]), 500)
        self.assertLess(set(self.entries["set"]), set(self.entries["read"]))


    def test_a_save_a_reopen_and_an_effective_view_make_no_wrapper_entries(self):
        run = run_python(WITHOUT_ENTRIES)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        self.assertEqual(run.stdout.decode().split(), ["0", "1"])


if __name__ == "__main__":
    unittest.main()
