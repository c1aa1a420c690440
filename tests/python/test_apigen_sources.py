"""The cut of the declared types into C++ sources: each type's source follows
from its id alone, so that an edit of one type rebuilds one source."""

import pathlib
import unittest

from apigen_testing import declared, description, load_types, table  # first: it puts the generator on the path
from apigen.__main__ import CPP_TYPE_SOURCES, planned_files, type_shard

SHARDED = [declared(f"Part{k}", "class", f"{0x10000000 + 7919 * k:08X}", f"{0x20000000 + k:08X}")
           + table("types.properties", name="size", managed="Size", type="int32") for k in range(60)]


class TypeSourcesTest(unittest.TestCase):
    def sources(self, *tables):
        api = load_types(description(*tables))
        files = planned_files(api, pathlib.Path("out"))
        return api, {path.name: make() for path, make in files.items() if path.name.startswith("types_")}

    def test_a_type_lies_in_the_source_its_id_picks(self):
        api, sources = self.sources(*SHARDED)
        self.assertEqual(len(sources), CPP_TYPE_SOURCES)
        for t in api.types:
            holders = [name for name, text in sources.items() if f"// ----- ostrel.pagora.{t.name} (class)" in text]
            self.assertEqual(holders, [f"types_{type_shard(t):02d}.cpp"], t.name)

    def test_one_added_property_changes_one_source(self):
        _, before = self.sources(*SHARDED)
        edited = list(SHARDED)
        edited[7] += table("types.properties", name="depth", managed="Depth", type="int32")
        api, after = self.sources(*edited)
        changed = [name for name in before if before[name] != after[name]]
        self.assertEqual(changed, [f"types_{type_shard(api.types[7]):02d}.cpp"])


if __name__ == "__main__":
    unittest.main()
