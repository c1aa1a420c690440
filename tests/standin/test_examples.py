"""The examples run to their end against the built package (a new slide's
placeholders once stopped the math example) and show what a user wants to
see: titles in title placeholders, not the empty placeholders a new slide
carries."""

import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Each example with lines its output must hold.
EXAMPLES = {
    "presentation_demo.py": [
        "  slide 1                 id 256, '(no name)' titled 'Quarterly review' on 'Title Slide' of 'Office Theme', "
        "section 'Opening'",
        "  notes                   'Speaker notes' of slide 1: 'Welcome the board'",
        "  slide 2 shapes          title placeholder, object placeholder",
    ],
    "math_demo.py": ["The formula has 1 block of 3 elements: MathematicalText, MathematicalText, MathFraction"],
    "merge_presentations.py": [
        "merged into a file:   3 slides ['Agenda', 'Results', 'Outlook']",
        "merged into a stream: 3 slides ['Outlook', 'Agenda', 'Results']",
    ],
}


class ExamplesTest(unittest.TestCase):
    def test_every_example_runs_to_its_end(self):
        for name, lines in EXAMPLES.items():
            with self.subTest(name):
                run = subprocess.run([sys.executable, os.path.join(ROOT, "examples", name)],
                                     capture_output=True, text=True, cwd=ROOT, timeout=300)
                self.assertEqual(run.returncode, 0, run.stderr[-2000:])
                self.assertTrue(run.stdout.strip(), "the example printed nothing")
                printed = run.stdout.splitlines()
                for line in lines:
                    self.assertIn(line, printed)


if __name__ == "__main__":
    unittest.main()
