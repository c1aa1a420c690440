"""The cut of the declared types into C++ sources: each type's source follows
from its id alone, and an edit of one type, or of a member another type
shares, changes the sources of those types alone: no header changes. The
sources of a shared member compile on their own, the member declared where
it is bound and where it is defined, so that a definition that drifts from
the declaration its users see does not compile."""

import os
import pathlib
import subprocess
import sysconfig
import tempfile
import unittest

from apigen_testing import ROOT, compiler, declared, description, load_types, table  # first: it puts the generator on the path
from apigen.__main__ import CPP_TYPE_SOURCES, planned_files, type_shard
from apigen.emit_cpp import HEADER

# Sixty classes whose ids spread them over the sources; Sharer may list members of Owner in its tables.
OWNER, SHARER = 7, 23
NAMES = {OWNER: "Owner", SHARER: "Sharer"}
SPREAD = [declared(NAMES.get(k, f"Class{k:02d}"), "class", f"{0x10000000 + 7919 * k:08X}", f"{0x20000000 + k:08X}",
                   **({"validity": ["Owner"]} if k == SHARER else {}))
          + table("types.properties", name="size", managed="Size", type="int32") for k in range(60)]

DEPTH = table("types.properties", name="depth", managed="Depth", type="int32", set=True)
GROW = table("types.methods", name="grow", managed="Grow", overloads=[["by: int32"]])


def shared(rows):
    """The same rows as listed by another type's table: owned by Owner."""
    return rows.replace("\n", '\nowner = "Owner"\n', 1)


def with_edits(edits):
    """SPREAD with the tables of `edits` (a type's index in SPREAD to the tables added to it)."""
    return [text + edits.get(k, "") for k, text in enumerate(SPREAD)]


def sources(*tables):
    """The model, and the text of every C++ source and header by name."""
    api = load_types(description(*tables))
    files = planned_files(api, pathlib.Path("out"))
    return api, {path.name: make() for path, make in files.items() if path.suffix in (".cpp", ".h")}


def source_of(api, k):
    return f"types_{type_shard(api.types[k]):02d}.cpp"


def compile_sources(texts, *names):
    """Compiles each named source of `texts` (syntax only) against the runtime's headers and the
    generated header of `texts`; the compiler's answer for each."""
    build = pathlib.Path(os.environ.get("OSTREL_TESTS_BUILD_DIR", ROOT / "build"))
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        for file in (HEADER, *names):
            (folder / file).write_text(texts[file])
        includes = [folder, build / "generated" / "cpp", ROOT / "py_modules", ROOT / "host"]
        command = [compiler(), "-std=c++20", "-fsyntax-only", *(f"-I{path}" for path in includes),
                   "-isystem", sysconfig.get_paths()["include"]]
        return {file: subprocess.run([*command, str(folder / file)], capture_output=True, text=True, timeout=300)
                for file in names}


class TypeSourcesTest(unittest.TestCase):
    def changed(self, edits):
        """The C++ files whose text an edit changes."""
        _, before = sources(*SPREAD)
        api, after = sources(*with_edits(edits))
        return api, [name for name in after if before.get(name) != after[name]]

    def test_a_type_lies_in_the_source_its_id_picks(self):
        api, texts = sources(*SPREAD)
        texts = {name: text for name, text in texts.items() if name.startswith("types_")}
        self.assertEqual(len(texts), CPP_TYPE_SOURCES)
        for t in api.types:
            holders = [name for name, text in texts.items() if f"// ----- ostrel.pagora.{t.name} (class)" in text]
            self.assertEqual(holders, [f"types_{type_shard(t):02d}.cpp"], t.name)

    def test_one_added_property_changes_one_source(self):
        api, changed = self.changed({OWNER: table("types.properties", name="depth", managed="Depth", type="int32")})
        self.assertEqual(changed, [source_of(api, OWNER)])

    def test_an_added_shared_member_changes_the_sources_of_its_owner_and_its_sharer(self):
        for kind, rows in (("property", DEPTH), ("method", GROW)):
            with self.subTest(kind):
                api, changed = self.changed({OWNER: rows, SHARER: shared(rows)})
                self.assertNotEqual(source_of(api, OWNER), source_of(api, SHARER))
                self.assertEqual(sorted(changed), sorted([source_of(api, OWNER), source_of(api, SHARER)]))


class SharedMemberCompilesTest(unittest.TestCase):
    def test_the_sources_of_a_shared_member_compile_and_a_drifted_definition_does_not(self):
        api, texts = sources(*with_edits({OWNER: DEPTH + "\n" + GROW, SHARER: shared(DEPTH) + "\n" + shared(GROW)}))
        owner, sharer = source_of(api, OWNER), source_of(api, SHARER)
        # The method's definition with a result its body and its table's row still accept (the row
        # casts the function), other than the one in the declaration its sharer sees.
        method = f"wrpPy_htfn_{api.types[OWNER].id}_Owner_000_grow("
        definition = [line for line in texts[owner].splitlines() if line.startswith(f"PyObject* {method}")
                      and line.endswith("{")]
        self.assertEqual(len(definition), 1)
        drifted = {**texts, "drifted.cpp": texts[owner].replace(definition[0], "void" + definition[0][len("PyObject"):])}
        compiled = compile_sources(drifted, owner, sharer, "drifted.cpp")
        self.assertEqual(compiled[owner].returncode, 0, compiled[owner].stderr)
        self.assertEqual(compiled[sharer].returncode, 0, compiled[sharer].stderr)
        self.assertNotEqual(compiled["drifted.cpp"].returncode, 0)
        self.assertIn(method, compiled["drifted.cpp"].stderr)


if __name__ == "__main__":
    unittest.main()
