"""Every enumeration of the module tree is the class the standard library's
functional form makes from the same (name, value) pairs, module and qualname:
the same members and aliases, the same value lookups (pseudo-members of flags,
ValueError for IntEnum), the same texts and flag masks, no docstring, and the
members of the root's enumerations pickle by reference."""

import enum
import pickle
import unittest

import ostrel.pagora as p
from api_description import found
from interpreter_testing import enumerations

# The methods and the marker the module adds to each enumeration.
ADDED = {"_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as", "_is_assignable",
         "get_type", "_ostrel_clr_castable_obj"}


def functional_twin(enumeration):
    base = enum.IntFlag if issubclass(enumeration, enum.IntFlag) else enum.IntEnum
    pairs = [(name, int(member)) for name, member in enumeration.__members__.items()]
    return base(enumeration.__name__, pairs, module=enumeration.__module__, qualname=enumeration.__qualname__)


def looked_up(enumeration, value):
    """The member of a value with its texts and flag parts, or the failure."""
    try:
        member = enumeration(value)
        flags = [part.name for part in member] if isinstance(member, enum.Flag) else None
        return member.name, repr(member), str(member), format(member), int(member), flags
    except Exception as error:  # ValueError for IntEnum, whatever the flag machinery raises for negative values
        return type(error).__name__, str(error)


def portrait(enumeration):
    """What a caller can see of an enumeration class, its added members aside."""
    members = [(name, repr(member), str(member), format(member), format(member, "d"))
               for name, member in enumeration.__members__.items()]
    values = sorted({int(member) for member in enumeration} | {0, 1, 3, 7, -1, 1 << 40})
    masks = [getattr(enumeration, name, None) for name in ("_flag_mask_", "_all_bits_", "_singles_mask_",
                                                            "_boundary_", "_member_type_", "_use_args_")]
    own = sorted(name for name in vars(enumeration) if not name.startswith("__") and name not in ADDED)
    return {
        "base": enumeration.__mro__[1:],
        "members": members,
        "canonical": [member.name for member in enumeration],
        "value map": sorted((value, member.name) for value, member in enumeration._value2member_map_.items()),
        "lookups": [(value, looked_up(enumeration, value)) for value in values],
        "masks": masks,
        "own names": own,
        "doc": enumeration.__doc__,
        "names": (enumeration.__name__, enumeration.__qualname__, enumeration.__module__),
    }


class EnumerationClassTest(unittest.TestCase):
    ENUMERATIONS = found(enumerations(p, set()), "enumerations in the module tree")

    def test_all_of_them_are_found(self):
        self.assertEqual(len(self.ENUMERATIONS), 199)
        self.assertEqual(sum(issubclass(e, enum.IntFlag) for e in self.ENUMERATIONS), 184)

    def test_each_is_the_class_of_the_functional_form(self):
        for enumeration in self.ENUMERATIONS:
            with self.subTest(enumeration.__qualname__, module=enumeration.__module__):
                self.assertEqual(portrait(enumeration), portrait(functional_twin(enumeration)))
                self.assertTrue(ADDED <= set(vars(enumeration)))

    def test_members_of_the_root_enumerations_pickle_by_reference(self):
        root = found((e for e in self.ENUMERATIONS if e.__module__ == "ostrel.pagora"), "enumerations of the root module")
        for enumeration in root:
            with self.subTest(enumeration.__qualname__):
                self.assertIs(pickle.loads(pickle.dumps(enumeration)), enumeration)
                for member in enumeration:
                    self.assertIs(pickle.loads(pickle.dumps(member)), member)


if __name__ == "__main__":
    unittest.main()
