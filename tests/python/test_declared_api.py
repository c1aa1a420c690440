"""The built module tree against the API description: every module with its
package attributes, every wrapper type with its markers and interface sets,
every enumeration with its base, members and values."""

import enum
import sys
import unittest

import ostrel.pagora as pagora
from api_description import ADAPTERS, declarations, found, module_object, modules

INTEROP = pagora._wrpgen._interop


def adapter_or_type(root_module, module_name, name):
    if name in ADAPTERS:
        return getattr(INTEROP, name)
    if "." in name:  # qualified: ostrel.pagora.module.Name
        module_path, _, short = name.rpartition(".")
        return getattr(module_object(pagora, module_path), short)
    for candidate in (module_object(pagora, module_name), *all_modules()):
        if name in vars(candidate):
            return getattr(candidate, name)
    raise AssertionError(f"{name} is not in any module")


def all_modules():
    return [module_object(pagora, m["name"]) for m in modules()]


class ModuleTreeTest(unittest.TestCase):
    def test_every_module_has_its_package_attributes_and_stays_out_of_sys_modules(self):
        for entry in modules():
            with self.subTest(entry["name"]):
                module = module_object(pagora, entry["name"])
                self.assertEqual(module.__name__, entry["name"])
                self.assertEqual(module.__package__, entry["package"])
                if entry.get("is_package"):
                    self.assertEqual(module.__path__, [])
                else:
                    self.assertFalse(hasattr(module, "__path__"))
                if entry["name"] != "ostrel.pagora":
                    self.assertNotIn(entry["name"], sys.modules)

    def test_internal_modules_have_no_package_attributes(self):
        for module in (pagora._wrpgen, INTEROP, pagora._wrpgen._generic):
            with self.subTest(module.__name__):
                self.assertIsNone(module.__package__ if "__package__" in vars(module) else None)
                self.assertFalse(hasattr(module, "__path__"))
                self.assertNotIn(module.__name__, sys.modules)

    def test_a_type_readied_for_interface_sets_is_not_an_attribute_of_that_module(self):
        own = {(module_name, entry["name"]) for module_name, _, entry in declarations()}
        readied = found(((entry["name"], name) for entry in modules() for name in entry.get("ready_first", [])
                         if name not in ADAPTERS and (entry["name"], name) not in own),
                        "types readied for another module's interface sets")
        for module_name, name in readied:
            with self.subTest(module=module_name, type=name):
                self.assertNotIn(name, vars(module_object(pagora, module_name)))


class WrapperTypesTest(unittest.TestCase):
    def test_every_type_is_declared_with_its_markers_and_interface_sets(self):
        for module_name, _, entry in declarations("type"):
            with self.subTest(f"{module_name}.{entry['name']}"):
                module = module_object(pagora, module_name)
                wrapper = vars(module)[entry["name"]]
                self.assertIsInstance(wrapper, type)
                self.assertEqual(wrapper.__module__ + "." + wrapper.__qualname__, f"{module_name}.{entry['name']}")
                own = vars(wrapper)
                self.assertIs(own["_ostrel_clr_host"], ... if entry["kind"] == "struct" else None)
                self.assertIsNone(own["_ostrel_clr_castable_obj"])
                interfaces = entry.get("interfaces", [])
                if interfaces:
                    expected = {adapter_or_type(pagora, module_name, name) for name in interfaces}
                    self.assertEqual(own["_additional_interfaces"], expected)
                    self.assertEqual(own["_implicit_interfaces"], expected)
                else:
                    self.assertNotIn("_additional_interfaces", own)
                    self.assertNotIn("_implicit_interfaces", own)
                with self.assertRaises(TypeError):
                    type("Derived", (wrapper,), {})

    def test_interfaces_and_types_without_constructors_refuse_construction(self):
        for module_name, _, entry in declarations("type", where=lambda entry: not entry.get("constructors")):
            with self.subTest(f"{module_name}.{entry['name']}"):
                wrapper = vars(module_object(pagora, module_name))[entry["name"]]
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    wrapper()


class EnumerationsTest(unittest.TestCase):
    def test_every_enumeration_has_its_base_members_and_values(self):
        for module_name, _, entry in declarations("enum"):
            with self.subTest(f"{module_name}.{entry['name']}"):
                enumeration = vars(module_object(pagora, module_name))[entry["name"]]
                base = enum.IntEnum if entry.get("base") == "IntEnum" else enum.IntFlag
                self.assertTrue(issubclass(enumeration, base))
                self.assertEqual(enumeration.__module__, module_name)
                self.assertEqual(enumeration.__qualname__, entry["name"])
                members = [(name, member.value) for name, member in enumeration.__members__.items()]
                self.assertEqual(members, list(entry["members"].items()))
                self.assertIs(vars(enumeration)["_ostrel_clr_castable_obj"], ...)
                for method in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                               "_is_assignable", "get_type"):
                    self.assertIn(method, vars(enumeration))


if __name__ == "__main__":
    unittest.main()
