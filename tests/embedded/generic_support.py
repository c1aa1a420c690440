"""Shared by the suites of the generated wrappers: the module _wrpgen._generic
(built once, after the API modules, as the import does), managed collections
from the stand-in's GenericFixture, and the base of the suites that make
objects of the API's types. The suites skip when this program does not link
the generated wrappers."""

import unittest

import _probe

LINKED = hasattr(_probe, "generic_setup")
_module = None


def generic_module():
    global _module
    if not LINKED:
        raise unittest.SkipTest("the generated generic wrappers are not linked into this program")
    if _module is None:
        _probe.link_cast_siblings()
        _module = _probe.generic_setup()
    return _module


class GenericCase(unittest.TestCase):
    """A test that needs the generated wrappers: skipped without them."""

    def setUp(self):
        generic_module()


class ModuleTreeCase(unittest.TestCase):
    """Tests of the types of the built module tree: skipped without the
    generated wrappers; new(name) makes a managed object of a type of the API."""

    @classmethod
    def setUpClass(cls):
        if not LINKED:
            raise unittest.SkipTest("the generated wrappers are not linked into this program")
        _probe.generic_setup()  # builds the module tree once, registering every type and enumeration

    @staticmethod
    def new(name):
        return _probe.new_api_object("Ostrel.Pagora." + name)  # a qualified name names a sub-namespace


def new(kind, items, type_name):
    """A managed collection of GenericFixture.Make wrapped in a type of _generic."""
    module = generic_module()
    return _probe.generic_new(kind, list(items), getattr(module, type_name))


def managed(wrapper):
    """The managed contents, "<type>|element|...", split."""
    return _probe.generic_describe(wrapper).split("|")


def names(elements):
    """The Name of each stand-in element, None for a null element."""
    return [None if e is None else e.name for e in elements]
