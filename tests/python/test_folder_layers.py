"""The folders of py_modules/ form one order, bottom to top, written in
py_modules/README.md: a file may include headers of its own folder and of the
folders below it, never of a folder above it. The files at the top of
py_modules/ (the entry point, the precompiled header of the generated sources
and what it gathers) lie above every folder. The test reads every quoted
#include between the folders and fails on any that runs against the order."""

import pathlib
import re
import tempfile
import unittest

PY_MODULES = pathlib.Path(__file__).resolve().parents[2] / "py_modules"

# A line of the README that is only folder names joined by "<".
ORDER_LINE = re.compile(r"^\s*`?(\w+)`?(?:\s*<\s*`?\w+`?)+\s*$")
FOLDER_INCLUDE = re.compile(r'^\s*#\s*include\s+"(\w+)/[^"]+"', re.M)
PLAIN_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)"', re.M)

def read_order(readme):
    """The folder order of the README, bottom first."""
    for line in readme.read_text(encoding="utf-8").splitlines():
        if ORDER_LINE.match(line):
            return [name.strip(" `") for name in line.split("<")]
    raise AssertionError(f"{readme} writes no folder order")


def folder_includes(root):
    """(including file, included folder) for every include of another folder."""
    folders = {path.name for path in root.iterdir() if path.is_dir()}
    found = []
    for source in sorted(root.glob("*/*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        own = source.parent.name
        for included in FOLDER_INCLUDE.findall(source.read_text(encoding="utf-8")):
            if included in folders and included != own:
                found.append((f"{own}/{source.name}", included))
    return found


def top_includes(root):
    """(including file, included file) for every include, from a folder, of a file at the top of `root`."""
    top = {path.name for path in root.iterdir() if path.is_file()}
    return sorted((f"{source.parent.name}/{source.name}", included) for source in sorted(root.glob("*/*"))
                  if source.suffix in (".h", ".cpp")
                  for included in PLAIN_INCLUDE.findall(source.read_text(encoding="utf-8")) if included in top)


def crossings(root, order):
    """The includes of `root` that reach a folder not below the including one."""
    rank = {name: position for position, name in enumerate(order)}
    return sorted({(source, included) for source, included in folder_includes(root)
                   if rank[included] > rank[source.split("/")[0]]})


class FolderOrderTest(unittest.TestCase):
    def setUp(self):
        self.order = read_order(PY_MODULES / "README.md")

    def test_the_order_names_every_folder_once(self):
        folders = sorted(path.name for path in PY_MODULES.iterdir() if path.is_dir())
        self.assertEqual(sorted(self.order), folders)

    def test_no_include_runs_against_the_order(self):
        self.assertEqual(crossings(PY_MODULES, self.order), [], "includes of a folder above the including one")

    def test_no_folder_includes_a_file_at_the_top(self):
        self.assertEqual(top_includes(PY_MODULES), [], "includes of a file above every folder")

    def test_no_two_folders_include_each_other(self):
        pairs = {(source.split("/")[0], included) for source, included in folder_includes(PY_MODULES)}
        self.assertEqual(sorted((a, b) for a, b in pairs if a < b and (b, a) in pairs), [])

    def test_the_reader_sees_backward_and_mutual_includes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            files = {
                "low/a.h": '#include "high/b.h"\n',
                "high/b.h": '#include "low/a.h"\n#include "high/c.h"\n',
                "high/c.cpp": '  #  include "low/a.h"  // a comment\n#include <low/ignored.h>\n',
                "low/d.h": '#include "top.h"\n#include "d_own.h"\n',
                "top.h": '#include "low/a.h"\n',
            }
            for name, text in files.items():
                (root / name).parent.mkdir(exist_ok=True)
                (root / name).write_text(text)
            (root / "README.md").write_text("Bottom to top:\n\n    `low` < `high`\n")
            order = read_order(root / "README.md")
            self.assertEqual(order, ["low", "high"])
            self.assertEqual(sorted(folder_includes(root)),
                             [("high/b.h", "low"), ("high/c.cpp", "low"), ("low/a.h", "high")])
            self.assertEqual(crossings(root, order), [("low/a.h", "high")])
            self.assertEqual(top_includes(root), [("low/d.h", "top.h")])


if __name__ == "__main__":
    unittest.main()
