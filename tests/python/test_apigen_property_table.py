"""The table of the property entries (ApiProperties.cs), which the stand-in
reads instead of making every wrapper class: the names some get_P reads and
some set_P sets, the getters that name the class of the child an unstored
read makes, the type of the values each getter gives, the type of the
items each collection holds, the static fields with their Python names,
the settable properties that take any value, the types settable
properties hold, the types the API makes new objects of, the types a
method adds to and the types a clone call copies into.
Checked against what the wrapper sources' entries say (which name no value
type, nor a field's Python name), for a description with shared rows,
views, settable and read-only objects, interfaces with and without a class
named after them, a static field, a constructor, and methods that make an
object, add one, clone one or only read one (a type whose only call that puts
an object into it is a clone call is cloned into, never added to)."""

import dataclasses
import pathlib
import re
import unittest

from apigen_testing import declared, description, load_types, table  # first: it puts the generator on the path
from apigen.__main__ import planned_files
from apigen.emit_csharp import CSharpEmitter, PropertyTable

PAGORA = "global::Ostrel.Pagora"
LONE_IMPL = "global::Ostrel.StandIn.Unregistered.ILoneImpl"

PROPERTIES = description(
    declared("IElement", "interface", "10000001", "10000002", converters=["arg", "result"]),
    table("types.properties", name="owner_name", managed="OwnerName", type="string"),
    table("types.properties", name="lock", managed="Lock", type="IElement"),
    declared("ILone", "interface", "20000001", "20000002", converters=["arg", "result"]),
    table("types.properties", name="size", managed="Size", type="int32", set=True),
    declared("Frame", "class", "30000001", "30000002", converters=["result"], constructors=[[]]),
    table("types.properties", name="width", managed="Width", type="double", set=True),
    declared("Element", "class", "40000001", "40000002", interfaces=["IElement"], validity=["IElement"],
             converters=["arg", "result"]),
    table("types.properties", name="name", managed="Name", type="string", set=True),
    table("types.properties", name="frame", managed="Frame", type="Frame"),
    table("types.properties", name="holder", managed="Holder", type="IElement", set=True),
    table("types.properties", name="lone", managed="Lone", type="ILone"),
    table("types.properties", name="tag", managed="Tag", type="object", set=True),
    table("types.properties", name="certificate", managed="Certificate", type="object"),
    table("types.statics", name="empty_", managed="Empty", type="Element"),
    table("types.properties", share="IElement"),
    declared("ElementCollection", "class", "50000001", "50000002", interfaces=["_IColWrapper"],
             validity=["_IColWrapper"], slots={"pattern": "counted", "element": "IElement", "read": True}),
    table("types.properties", name="first", managed="First", type="Element"),
    table("types.properties", name="as_i_collection", managed="AsICollection", type="_IColWrapper",
          view="_IColWrapper"),
    table("types.methods", name="create_lone", managed="CreateLone", result="ILone", overloads=[[]]),
    table("types.methods", name="add_clone", managed="AddClone", result="IElement", overloads=[["source: IElement"]]),
    table("types.methods", name="get_first", managed="GetFirst", result="IElement", overloads=[[]]),
    table("types.methods", name="add_name", managed="AddName", result="int32", overloads=[["name: string"]]),
    declared("Grid", "class", "60000001", "60000002", converters=["result"]),
    table("types.methods", name="insert_clone", managed="InsertClone", result="IElement",
          overloads=[["index: int32", "source: IElement"]]),
)

WRAPPER = re.compile(r'new\("WrpCs_\w+", "\w+", typeof\(([\w.:]+)\)\);')
ENTRY = re.compile(r'Wrapper\.(Getter|Setter)\("(?:get|set)_\w+", "(\w+)", "\w+"(?:, typeof\(([\w.:]+)\))?\);')
ROW = re.compile(r'\(typeof\(([\w.:]+)\), "(\w+)", typeof\(([\w.:]+)\)\),')
FIELD = re.compile(r'Wrapper\.Field\("getsa_\w+", "(\w+)"')


def from_wrappers(sources):
    """The table the wrapper sources' get_P and set_P entries give."""
    read, set_, child_getters, fields = set(), set(), [], []
    for source in sources:
        for body in source.split("public static unsafe class ")[1:]:
            served = WRAPPER.search(body)[1]
            for kind, prop, child in ENTRY.findall(body):
                (read if kind == "Getter" else set_).add(prop)
                if child:
                    child_getters.append((served, prop, child))
            fields += [(served.removeprefix("global::"), field) for field in FIELD.findall(body)]
    return PropertyTable(sorted(read), sorted(set_), sorted(child_getters), [], [], sorted(fields))


def listed(source, method):
    """The names one method of ApiProperties.cs gives: its text, split at the spaces."""
    body = source.split(f" {method}() =>")[1].split(".Split(' ');")[0]
    return "".join(re.findall(r'"([^"]*)"', body)).split(" ")


class PropertyTableTest(unittest.TestCase):
    def setUp(self):
        self.api = load_types(PROPERTIES)
        files = {path.name: make for path, make in planned_files(self.api, pathlib.Path("out")).items()}
        self.wrappers = [make() for name, make in files.items() if name.startswith("Wrappers_")]
        self.source = files["ApiProperties.cs"]()
        self.table = CSharpEmitter(self.api).property_table()

    def test_the_table_holds_what_the_property_entries_name(self):
        self.assertEqual(self.table, PropertyTable(
            read=["Certificate", "First", "Frame", "Holder", "Lock", "Lone", "Name", "OwnerName", "Size", "Tag",
                  "Width"],
            set=["Holder", "Name", "Size", "Tag", "Width"],
            child_getters=[(f"{PAGORA}.Element", "Frame", f"{PAGORA}.Frame"),
                           (f"{PAGORA}.Element", "Lone", LONE_IMPL),
                           (f"{PAGORA}.ElementCollection", "First", f"{PAGORA}.Element"),
                           (f"{PAGORA}.IElement", "Lock", f"{PAGORA}.Element")],
            held_types=[("Ostrel.Pagora.Element", "Frame", "Ostrel.Pagora.Frame"),
                        ("Ostrel.Pagora.Element", "Holder", "Ostrel.Pagora.IElement"),
                        ("Ostrel.Pagora.Element", "Lone", "Ostrel.Pagora.ILone"),
                        ("Ostrel.Pagora.Element", "Name", "System.String"),
                        ("Ostrel.Pagora.ElementCollection", "First", "Ostrel.Pagora.Element"),
                        ("Ostrel.Pagora.Frame", "Width", "System.Double"),
                        ("Ostrel.Pagora.IElement", "Lock", "Ostrel.Pagora.IElement"),
                        ("Ostrel.Pagora.IElement", "OwnerName", "System.String"),
                        ("Ostrel.Pagora.ILone", "Size", "System.Int32")],
            item_types=[("Ostrel.Pagora.ElementCollection", "Ostrel.Pagora.IElement")],
            static_fields=[("Ostrel.Pagora.Element", "Empty", "empty_")],
            any_values=[("Ostrel.Pagora.Element", "Tag")],
            set_kinds=["Ostrel.Pagora.IElement", "System.Double", "System.Int32", "System.String"],
            made=["Ostrel.Pagora.Frame", "Ostrel.Pagora.ILone"], added_to=["Ostrel.Pagora.ElementCollection"],
            cloned_into=["Ostrel.Pagora.ElementCollection", "Ostrel.Pagora.Grid"],
            constructed=["Ostrel.Pagora.Frame"]))

    def test_the_table_equals_what_the_wrapper_sources_entries_give(self):
        # The entries name a static field by its managed name only.
        fields = [(served, field) for served, field, _ in self.table.static_fields]
        self.assertEqual(dataclasses.replace(self.table, held_types=[], item_types=[], static_fields=fields,
                                             any_values=[], set_kinds=[], made=[], added_to=[], cloned_into=[],
                                             constructed=[]),
                         from_wrappers(self.wrappers))

    def test_the_source_lists_the_table_in_order(self):
        self.assertEqual(listed(self.source, "Read"), self.table.read)
        self.assertEqual(listed(self.source, "Set"), self.table.set)
        self.assertEqual(ROW.findall(self.source), self.table.child_getters)
        fields = self.source.split(" StaticFields() =>")[1].split(".Split(';');")[0]
        self.assertEqual("".join(re.findall(r'"([^"]*)"', fields)).split(";"),
                         [" ".join(row) for row in self.table.static_fields])
        anything = self.source.split(" AnyValues() =>")[1].split(".Split(';');")[0]
        self.assertEqual("".join(re.findall(r'"([^"]*)"', anything)).split(";"),
                         [" ".join(row) for row in self.table.any_values])
        self.assertEqual(listed(self.source, "SetKinds"), self.table.set_kinds)
        self.assertEqual(listed(self.source, "Made"), self.table.made)
        self.assertEqual(listed(self.source, "AddedTo"), self.table.added_to)
        self.assertEqual(listed(self.source, "ClonedInto"), self.table.cloned_into)
        self.assertEqual(listed(self.source, "Constructed"), self.table.constructed)


if __name__ == "__main__":
    unittest.main()
