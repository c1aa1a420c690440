"""The cut of the declared types into C++ sources: each type's source follows
from its id alone, and a source declares the other types' member functions
that it binds, so that an edit of one type, or of a member another type
shares, rebuilds the sources of those types alone: no header changes."""

import pathlib
import unittest

from apigen_testing import declared, description, load_types, table  # first: it puts the generator on the path
from apigen.__main__ import CPP_TYPE_SOURCES, planned_files, type_shard

# Part23 may list Part7's members in its tables.
SHARDED = [declared(f"Part{k}", "class", f"{0x10000000 + 7919 * k:08X}", f"{0x20000000 + k:08X}",
                    **({"validity": ["Part7"]} if k == 23 else {}))
           + table("types.properties", name="size", managed="Size", type="int32") for k in range(60)]
OWNER, SHARER = 7, 23


class TypeSourcesTest(unittest.TestCase):
    def sources(self, *tables):
        """The model, and the text of every C++ source and header by name."""
        api = load_types(description(*tables))
        files = planned_files(api, pathlib.Path("out"))
        return api, {path.name: make() for path, make in files.items() if path.suffix in (".cpp", ".h")}

    def changed(self, edits):
        """The C++ files whose text an edit changes: edits maps a type's index in SHARDED to the tables added
        to it."""
        _, before = self.sources(*SHARDED)
        api, after = self.sources(*[text + edits.get(k, "") for k, text in enumerate(SHARDED)])
        return api, [name for name in after if before.get(name) != after[name]]

    def test_a_type_lies_in_the_source_its_id_picks(self):
        api, sources = self.sources(*SHARDED)
        sources = {name: text for name, text in sources.items() if name.startswith("types_")}
        self.assertEqual(len(sources), CPP_TYPE_SOURCES)
        for t in api.types:
            holders = [name for name, text in sources.items() if f"// ----- ostrel.pagora.{t.name} (class)" in text]
            self.assertEqual(holders, [f"types_{type_shard(t):02d}.cpp"], t.name)

    def test_one_added_property_changes_one_source(self):
        api, changed = self.changed({OWNER: table("types.properties", name="depth", managed="Depth", type="int32")})
        self.assertEqual(changed, [f"types_{type_shard(api.types[OWNER]):02d}.cpp"])

    def test_an_added_shared_member_changes_the_sources_of_its_owner_and_its_sharer(self):
        own = {"property": table("types.properties", name="depth", managed="Depth", type="int32", set=True),
               "method": table("types.methods", name="grow", managed="Grow",
                               overloads=[["by: int32"]])}
        for kind, rows in own.items():
            with self.subTest(kind):
                shared = rows.replace("\n", '\nowner = "Part7"\n', 1)
                api, changed = self.changed({OWNER: rows, SHARER: shared})
                owner, sharer = (f"types_{type_shard(api.types[k]):02d}.cpp" for k in (OWNER, SHARER))
                self.assertNotEqual(owner, sharer)
                self.assertEqual(sorted(changed), sorted([owner, sharer]))

    def test_a_source_declares_the_shared_functions_it_binds(self):
        rows = table("types.properties", name="depth", managed="Depth", type="int32", set=True)
        api, sources = self.sources(*[text + {OWNER: rows, SHARER: rows.replace("\n", '\nowner = "Part7"\n', 1)}
                                      .get(k, "") for k, text in enumerate(SHARDED)])
        getter, setter = (f"wrpPy_phfn_{api.types[OWNER].id}_Part7_000_{kind}_depth" for kind in ("get", "set"))
        declaring = sorted(name for name, text in sources.items() if f" {getter}(" in text and ";" in
                           text.split(f" {getter}(")[1].split("\n")[0])
        self.assertEqual(declaring, [f"types_{type_shard(api.types[SHARER]):02d}.cpp"])
        sharer = sources[f"types_{type_shard(api.types[SHARER]):02d}.cpp"]
        self.assertIn(f"int {setter}(PyObject* self, PyObject* value, void*);", sharer)
        self.assertLess(sharer.index(f"{getter}(PyObject* self, void*);"), sharer.index(f'{{"depth", {getter}'))


if __name__ == "__main__":
    unittest.main()
