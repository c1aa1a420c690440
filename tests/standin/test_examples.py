"""The examples run to their end against the built package (a new slide's
placeholders once stopped the math example)."""

import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = ["presentation_demo.py", "math_demo.py", "merge_presentations.py"]


class ExamplesTest(unittest.TestCase):
    def test_every_example_runs_to_its_end(self):
        for name in EXAMPLES:
            with self.subTest(name):
                run = subprocess.run([sys.executable, os.path.join(ROOT, "examples", name)],
                                     capture_output=True, text=True, cwd=ROOT, timeout=300)
                self.assertEqual(run.returncode, 0, run.stderr[-2000:])
                self.assertTrue(run.stdout.strip(), "the example printed nothing")


if __name__ == "__main__":
    unittest.main()
