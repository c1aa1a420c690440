"""Every class and value type of the API is registered under its managed full
name: a managed object of that type comes back as its Python wrapper type."""

import os
import sys
import unittest

import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from api_description import declarations, modules  # noqa: E402
from generic_support import ModuleTreeCase  # noqa: E402


def registration_name(module_name, type_name):
    namespace = {m["name"]: m.get("namespace", "") for m in modules()}[module_name]
    return "Ostrel.Pagora" + (f".{namespace}" if namespace else "") + f".{type_name}"


class RegistrationTest(ModuleTreeCase):
    def test_every_class_and_value_type_resolves_back_to_its_python_type(self):
        checked = 0
        for module_name, _, entry in declarations("type", where=lambda entry: entry["kind"] in ("class", "struct")):
            with self.subTest(f"{module_name}.{entry['name']}"):
                wrapper = _probe.new_api_object(registration_name(module_name, entry["name"]))
                self.assertEqual(f"{type(wrapper).__module__}.{type(wrapper).__qualname__}",
                                 f"{module_name}.{entry['name']}")
                checked += 1
        self.assertEqual(checked, 449)  # 447 classes and 2 value types


if __name__ == "__main__":
    unittest.main()
