"""The project's scripts pick the interpreter the way a user names it."""

import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMMON = os.path.join(ROOT, "scripts", "common.sh")


def chosen_python(named):
    env = {k: v for k, v in os.environ.items() if k != "OSTREL_PYTHON"}
    if named is not None:
        env["OSTREL_PYTHON"] = named
    return subprocess.run(["bash", "-c", f'source "{COMMON}" && echo "$OSTREL_PYTHON"'],
                          env=env, capture_output=True, text=True)


class InterpreterChoiceTest(unittest.TestCase):
    def version_of(self, path):
        out = subprocess.run([path, "-c", "import sys; print(sys.version_info[:2])"],
                             capture_output=True, text=True, check=True)
        return out.stdout.strip()

    def test_a_bare_version_name_becomes_that_interpreters_path(self):
        name = "python%d.%d" % sys.version_info[:2]
        run = chosen_python(name)
        self.assertEqual(run.returncode, 0, run.stderr)
        path = run.stdout.strip()
        self.assertTrue(os.path.isabs(path), path)
        self.assertEqual(self.version_of(path), str(sys.version_info[:2]))

    def test_unset_means_python_3_12(self):
        run = chosen_python(None)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.version_of(run.stdout.strip()), "(3, 12)")

    def test_an_unknown_name_stops_with_its_name(self):
        run = chosen_python("no-such-python")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("no interpreter 'no-such-python' found", run.stderr)


if __name__ == "__main__":
    unittest.main()
