"""By-reference parameters in the generator: the C and C# signatures of an
entry point with a "ref <type>" parameter, and the descriptions that misuse
one, which are refused."""

import unittest

from apigen_testing import load_types  # first: it puts the generator on the path
from apigen import entries, model

TEMPLATE = """
module = "ostrel.pagora"

[[enums]]
name = "Shade"
id = "33333331"
wrapper_id = "33333332"
converters = {enum_converters}
members = {{ LIGHT = 0, DARK = 1 }}

[[types]]
name = "Store"
kind = "class"
id = "22222221"
wrapper_id = "22222222"
constructors = [{constructor}]

[[types.methods]]
name = "read"
managed = "Read"
result = "{result}"
overloads = [["key: string", "value: ref {element}"]]

[[types.properties]]
name = "size"
managed = "Size"
type = "{property}"
"""


def load(element="int32", result="none", constructor="[]", property="int32", enum_converters='["arg", "result"]'):
    text = TEMPLATE.format(element=element, result=result, constructor=constructor, property=property,
                           enum_converters=enum_converters)
    return load_types(text)


def read_entry(api):
    store = next(t for t in api.types if t.name == "Store")
    return next(e for e in entries.type_entries(store, api) if e.name == "call_000_Read")


class EntrySignatureTest(unittest.TestCase):
    def test_the_in_value_is_followed_by_the_address_of_the_out_value(self):
        cases = [
            ("bool", ["void*", "const PyStringArg*", "bool", "bool*"], ["IntPtr", "PyStringArg*", "byte", "byte*"]),
            ("int32", ["void*", "const PyStringArg*", "int32_t", "int32_t*"],
             ["IntPtr", "PyStringArg*", "int", "int*"]),
            ("datetime", ["void*", "const PyStringArg*", "int64_t", "int64_t*"],
             ["IntPtr", "PyStringArg*", "long", "long*"]),
            ("string", ["void*", "const PyStringArg*", "const PyStringArg*", "PyObject**"],
             ["IntPtr", "PyStringArg*", "PyStringArg*", "IntPtr*"]),
            ("float32", ["void*", "const PyStringArg*", "float", "float*"],
             ["IntPtr", "PyStringArg*", "float", "float*"]),
            ("Shade", ["void*", "const PyStringArg*", "int32_t", "int32_t*"],
             ["IntPtr", "PyStringArg*", "int", "int*"]),
        ]
        for element, c_params, cs_params in cases:
            with self.subTest(element):
                entry = read_entry(load(element=element))
                self.assertEqual((entry.c_return, entry.c_params, entry.cs_return, entry.cs_params),
                                 ("void", c_params, "void", cs_params))


class RefusalTest(unittest.TestCase):
    def test_descriptions_that_misuse_by_reference_types_are_refused(self):
        cases = [
            ("a method result", dict(result="bool"), "a method with by-reference parameters returns none, not 'bool'"),
            ("a constructor parameter", dict(constructor='["value: ref int32"]'),
             "constructor 0: a constructor has no by-reference parameters"),
            ("a property", dict(property="ref int32"), "a property cannot be of a by-reference type"),
            ("a sibling drawing value", dict(element="color"), "a by-reference parameter cannot be of type 'color'"),
            ("a reference to a reference", dict(element="ref int32"), "'ref int32'"),
            ("an element without a result converter", dict(element="Shade", enum_converters='["arg"]'),
             "uses the result converter of ostrel.pagora.Shade, which does not declare it"),
        ]
        for label, arguments, expected in cases:
            with self.subTest(label):
                with self.assertRaises(model.DescriptionError) as caught:
                    load(**arguments)
                self.assertIn(expected, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
