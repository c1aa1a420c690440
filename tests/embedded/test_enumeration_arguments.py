"""Every enumeration of the API accepts its own members as arguments and
refuses plain integers and members of other enumerations, with its name in
the text."""

import enum
import os
import sys
import unittest

import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from api_description import declarations  # noqa: E402
from generic_support import ModuleTreeCase  # noqa: E402


def enumerations():
    """Every enumeration type of the built module tree, found from its members' module."""
    import gc
    found = {f"{module_name}.{entry['name']}": entry for module_name, _, entry in declarations("enum")}
    types = [o for o in gc.get_objects() if isinstance(o, enum.EnumType)
             and f"{o.__module__}.{o.__qualname__}" in found]
    return types, found


class EnumerationArgumentTest(ModuleTreeCase):
    def test_members_pass_and_everything_else_is_refused(self):
        types, declared = enumerations()
        self.assertEqual(len(types), len(declared))
        self.assertEqual(len(types), 199)
        for position, enumeration in enumerate(types):
            other = types[(position + 1) % len(types)]
            with self.subTest(enumeration.__qualname__):
                member = next(iter(enumeration.__members__.values()))
                self.assertEqual(_probe.enum_arg(member, enumeration), int(member))
                foreign = next(iter(other.__members__.values()))
                for refused, type_name in ((int(member), "int"), (foreign, other.__name__), (None, "NoneType")):
                    with self.assertRaises(TypeError) as caught:
                        _probe.enum_arg(refused, enumeration)
                    self.assertEqual(str(caught.exception),
                                     f"can't build {enumeration.__name__} value from '{type_name}'")


if __name__ == "__main__":
    unittest.main()
