"""The generator's own checks: broken descriptions are refused with a text
that names the problem, before anything is generated."""

import dataclasses
import unittest

from apigen_testing import ROOT, check_refused, declared, description, load_types, table  # first: it puts the generator on the path
from apigen import elements, loader, model

VALID = description(
    declared("IThing", "interface", "11111111", "11111112", converters=["arg", "result"]),
    table("types.properties", name="label", managed="Label", type="string"),
    declared("Thing", "class", "22222221", "22222222", interfaces=["IThing"], validity=["IThing"]),
    table("types.methods", name="compare", managed="Compare", result="bool", overloads=[["other: IThing"]]),
    table("types.properties", name="label", owner="IThing"),
)


class ChecksTest(unittest.TestCase):
    def test_a_consistent_description_loads(self):
        api = load_types(VALID)
        self.assertEqual([t.name for t in api.types], ["IThing", "Thing"])

    def test_broken_descriptions_are_refused_with_the_problem_named(self):
        cases = [
            ("an unknown parameter type", VALID.replace("other: IThing", "other: IMissing"),
             "unknown type 'IMissing'"),
            ("a type id used twice", VALID.replace('id = "22222221"', 'id = "11111111"'),
             "type id 11111111 is already used by ostrel.pagora.IThing"),
            ("an owner that lacks the member", VALID.replace('name = "label"\nowner', 'name = "title"\nowner'),
             "ostrel.pagora.IThing does not declare 'title'"),
            ("an owner missing from the validity list", VALID.replace('validity = ["IThing"]', "validity = []"),
             "validity does not list IThing, owner of 'label'"),
            ("a converter that is not declared", VALID.replace('converters = ["arg", "result"]', 'converters = []'),
             "uses the arg converter of ostrel.pagora.IThing, which does not declare it"),
            ("a malformed id", VALID.replace('"22222222"', '"2222"'), "is not 8 upper-case hexadecimal digits"),
            ("an unknown kind", VALID.replace('kind = "class"', 'kind = "record"'), "kind 'record' is not one of"),
            ("a parameter without a type", VALID.replace("other: IThing", "other"), "is not 'name: type'"),
            ("an own member beside the same one shared",
             VALID + table("types.properties", name="label", managed="Label", type="string"),
             "ostrel.pagora.Thing: 'label' names 2 members: a property of ostrel.pagora.IThing, its own property"),
            ("a method and a property of one name", VALID.replace('name = "compare"', 'name = "label"'),
             "ostrel.pagora.Thing: 'label' names 2 members: its own method, a property of ostrel.pagora.IThing"),
            ("a member shared twice", VALID + table("types.properties", share="IThing"),
             "ostrel.pagora.Thing: 'label' names 2 members: a property of ostrel.pagora.IThing, a property of ostrel.pagora.IThing"),
            ("a static field named as a method",
             VALID + table("types.statics", name="compare", managed="Compare", type="int32"),
             "ostrel.pagora.Thing: 'compare' names 2 members: its own method, its own static field"),
            ("a method named as a member the generator adds", VALID.replace('name = "compare"', 'name = "get_type"'),
             "ostrel.pagora.Thing: 'get_type' names 2 members: a member the generator adds to every type, its own method"),
            ("a shared property named as a cast the generator adds", VALID.replace('name = "label"', 'name = "_cast_as"'),
             "ostrel.pagora.Thing: '_cast_as' names 2 members: a member the generator adds to every type, "
             "a property of ostrel.pagora.IThing"),
            ("a method named as a member its protocol adds",
             VALID.replace('validity = ["IThing"]', 'validity = ["IThing"]\nprotocols = ["disposable"]')
             .replace('name = "compare"', 'name = "__exit__"'),
             "ostrel.pagora.Thing: '__exit__' names 2 members: a member its protocols or slot pattern add, its own method"),
        ]
        check_refused(self, cases)

    def test_a_type_without_an_id_gets_a_stable_one(self):
        first = load_types(VALID.replace('id = "22222221"\n', ""))
        second = load_types(VALID.replace('id = "22222221"\n', ""))
        ids = [t.id for t in first.types if t.name == "Thing"]
        self.assertEqual(ids, [t.id for t in second.types if t.name == "Thing"])
        self.assertRegex(ids[0], "^[0-9A-F]{8}$")


class ElementOrderTest(unittest.TestCase):
    """The element table's module and callback orders each name every declared
    entry once and nothing else."""

    def test_order_faults_are_named(self):
        api = loader.load(ROOT / "api")
        table = elements.load(ROOT / "api", api)
        cases = []
        for name, noun in (("module_order", "type"), ("callback_order", "callback")):
            order = getattr(table, name)
            kind, element_id = order[0]
            cases += [
                (name, order + [(kind, "00000000")], f"{name}: {kind} 00000000 is no {noun} of the table"),
                (name, order + [order[0]], f"{name} lists a {noun} twice"),
                (name, order[1:], f"{name} does not list {kind} {element_id}"),
            ]
        cases.append(("module_order", [("Bogus", "00000000")] + table.module_order,
                      "module_order: unknown kind 'Bogus'"))
        for name, order, expected in cases:
            with self.subTest(expected):
                with self.assertRaises(model.DescriptionError) as caught:
                    elements.check(dataclasses.replace(table, **{name: order}))
                self.assertIn(expected, str(caught.exception))
        elements.check(table)


if __name__ == "__main__":
    unittest.main()
