"""The name each entry that is no member of its own gives its call.

An entry call is named as Python calls what the entry serves (UndoLog.Run;
a busy deck's refusal names the call that holds it so): a member names its
call by the member's name, and every other entry by the name the generator
writes beside it: an adapter's entries (api/adapters.toml), the generic
collection wrappers' entries (tools/apigen/generic_forms.py), and the type
operations and indexers of the generated types (tools/apigen/entries.py).
Each such name is one Python finds on the type the entry serves. A read of
an adapter or a generic wrapper (an item read, a length, a search, an
iteration step) holds no deck, and no refusal names it: it is given no name. A deck's
refusal of a write made while an entry of an adapter or a generic wrapper
that changes a list holds the deck names the member Python called: the lists
of DeckWritingListFixture write a deck and run Python code at each change.
"""

import ctypes
import json
import os
import re
import textwrap
import unittest

import ostrel.pagora as pagora
from api_description import module_object
from apigen_testing import ROOT  # first: it puts the generator on the path
from apigen import elements, entries, generic_forms, loader, names
from ostrel_testing import Journal, fixture, run_python

API = loader.load(ROOT / "api")


def python_type(declared):
    """The Python type of a generated type or enumeration."""
    return module_object(pagora, names.python_full_name(declared))


def adapter_entries():
    """Every entry of the adapters: (the adapter's Python type, the entry, the name it is given, "" for none)."""
    interop = pagora._wrpgen._interop
    return [(getattr(interop, a.name), f.entry, f.python) for a in API.adapters.values() for f in a.forwards]


def generic_entries():
    """Every collection entry of each generic wrapper kind that has a type of its own (the kinds taken as mixins have
    none), as adapter_entries gives them; the type operations make no call and are left out."""
    generic, rows = pagora._wrpgen._generic, []
    for e in elements.load(ROOT / "api", API).elements:
        for kind in set(e.hosts()) & set(generic_forms.TYPE_STEMS):
            wrapper = getattr(generic, generic_forms.type_attribute(e.id, kind), None)
            if wrapper is not None:
                rows += [(wrapper, entry.name, entry.python) for entry in generic_forms.host_entries(e, kind)
                         if not entry.name.startswith("btp_")]
    return rows


def adapter_rows():
    return [row for row in adapter_entries() if row[2]]


def generic_rows():
    return [row for row in generic_entries() if row[2]]


def operation_rows():
    rows = []
    for t in API.types:
        for entry in entries.indexer_entries(t) + entries.type_operation_entries(t.kind):
            rows.append((python_type(t), entry.name, entries.OPERATION_NAMES[entry.name]))
    for e in API.enums:
        rows += [(python_type(e), entry.name, entries.OPERATION_NAMES[entry.name])
                 for entry in entries.enum_entries(e)]
    return rows


class EntryCallNamesTest(unittest.TestCase):
    def test_each_name_is_a_member_of_the_python_type_the_entry_serves(self):
        for kind, rows in [("adapter", adapter_rows()), ("generic", generic_rows()), ("operation", operation_rows())]:
            with self.subTest(kind):
                self.assertTrue(rows)
            for served, entry, python in rows:
                with self.subTest(kind, type=served.__name__, entry=entry):
                    self.assertTrue(hasattr(served, python), python)


class Hook:
    """The Python code a deck-writing list runs at each change: a write to the deck, whose refusal it notes."""

    def __init__(self):
        self.deck, self.seen = None, []

    def __len__(self):
        return 1

    def __getitem__(self, k):
        if k != 0:
            raise IndexError(k)
        try:
            self.deck.first_slide_number = 100
            self.seen.append("taken")
        except RuntimeError as refused:
            self.seen.append(str(refused))
        return k


# The generic wrapper of a list of texts: its element id.
TEXTS = "CBE911FC"
TEXT_LIST = generic_forms.type_attribute(TEXTS, "IList")


def deck_writing_lists():
    """A deck and, over the fixture's lists that write it at each change, the list and array-list adapters and the
    generic wrapper of a list of texts."""
    new = fixture("DeckWritingListFixture", "New", ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.py_object))
    hook = Hook()
    hook.deck, listed, array_listed, texts = new(hook)
    interop = pagora._wrpgen._interop
    return hook, {"_IListWrapper": interop._IListWrapper._cast_to(listed).value,
                  "_ArrListWrapper": interop._ArrListWrapper._cast_to(array_listed).value,
                  TEXT_LIST: getattr(pagora._wrpgen._generic, TEXT_LIST)._cast_to(texts).value}


def managed_class(wrapper):
    """The stand-in's class of the entries of an adapter or generic wrapper, as the journal names it."""
    if wrapper in API.adapters:
        return API.adapters[wrapper].managed
    return generic_forms.adapter_type("IList", TEXTS).rsplit(".", 1)[-1]


def set_items(items, at, values):
    items[at] = values


def delete_items(items, at):
    del items[at]


# Each change of a list of three items (3, 1, 2 or "c", "a", "b") through a wrapper, given `new`, a managed list of
# three items of its kind that the change reads or puts in; the members the refusals it meets name; and the wrappers
# it is made through. `+=` of a managed list is one entry; an array list's `+=` of a Python list reserves room (an
# entry Python calls `+=` by) and appends each item, each an entry call of its own.
ALL = ("_IListWrapper", "_ArrListWrapper", TEXT_LIST)
CHANGES = [
    ("append", lambda items, new: items.append(new[0]), {"append"}, ALL),
    ("insert", lambda items, new: items.insert(0, new[0]), {"insert"}, ALL),
    ("remove", lambda items, new: items.remove(items[1]), {"remove"}, ALL),
    ("pop", lambda items, new: items.pop(), {"pop"}, ALL),
    ("clear", lambda items, new: items.clear(), {"clear"}, ALL),
    ("del an item", lambda items, new: delete_items(items, 0), {"__delitem__"}, ALL),
    ("del a slice", lambda items, new: delete_items(items, slice(0, 2)), {"__delitem__"}, ALL),
    ("set an item", lambda items, new: set_items(items, 0, new[0]), {"__setitem__"}, ALL),
    ("set a slice from a Python list", lambda items, new: set_items(items, slice(0, 2), new[:2]), {"__setitem__"}, ALL),
    ("set a slice from a managed list", lambda items, new: set_items(items, slice(0, 3), new), {"__setitem__"}, ALL),
    ("+= a managed list", lambda items, new: items.__iadd__(new), {"__iadd__"}, ALL),
    ("+= a Python list", lambda items, new: items.__iadd__(new[:2]), {"__iadd__", "append"}, ("_ArrListWrapper",)),
    ("*=", lambda items, new: items.__imul__(2), {"__imul__"}, ALL),
    ("reverse", lambda items, new: items.reverse(), {"reverse"}, ALL),
    ("sort", lambda items, new: items.sort(), {"sort"}, ALL),
]
# Each read of a list of three items through a wrapper, as Python reads a list.
READINGS = [
    ("len", len),
    ("in", lambda items: items[1] in items),
    ("an item", lambda items: items[0]),
    ("an item from the end", lambda items: items[-1]),
    ("a slice", lambda items: items[0:2]),
    ("index", lambda items: items.index(items[1])),
    ("count", lambda items: items.count(items[1])),
    ("iteration", list),
]


def entries_since(journal, start):
    """The entries of the wrappers the journal names past `start`."""
    with open(journal, encoding="utf-8") as lines:
        lines.seek(start)
        return sorted({line.split()[0] for line in lines.read().splitlines() if line.startswith("SiApi")})


def run_changes():
    """Run in a child process with the call journal on: for each change and wrapper, the members the refusals the
    hook met named, and the entries the change called; and for each wrapper, the entries its reads called and what
    the hook met during them."""
    journal, results, reads = os.environ["OSTREL_TEST_JOURNAL"], [], {}
    for change, make, _, wrappers in CHANGES:
        for wrapper in wrappers:
            hook, lists = deck_writing_lists()
            new = deck_writing_lists()[1][wrapper]  # read only: its own hook never runs
            start = os.path.getsize(journal)
            make(lists[wrapper], new)
            named = {match.group(1) if (match := re.search(r"is busy: `([^`]*)` on this thread", text)) else text
                     for text in hook.seen}
            results.append({"change": change, "wrapper": wrapper, "named": sorted(named),
                            "entries": entries_since(journal, start)})
    for wrapper in ALL:
        hook, lists = deck_writing_lists()
        start = os.path.getsize(journal)
        for _, read in READINGS:
            read(lists[wrapper])
        reads[wrapper] = {"entries": entries_since(journal, start), "seen": hook.seen}
    return {"changes": results, "reads": reads}


class BusyRefusalNamesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        code = textwrap.dedent(f"""
            import json, sys
            sys.path.insert(0, {os.path.dirname(os.path.abspath(__file__))!r})
            import test_entry_call_names as suite
            print(json.dumps(suite.run_changes()))
            """)
        journal = Journal()
        cls.addClassCleanup(journal.close)
        child = run_python(code, OSTREL_TEST_JOURNAL=journal.path)
        if child.returncode != 0:
            raise AssertionError(child.stderr.decode(errors="replace"))
        ran = json.loads(child.stdout)
        cls.results, cls.reads = ran["changes"], ran["reads"]

    def test_a_refusal_names_the_member_python_called_of_a_wrapper_that_changes_a_list(self):
        named = {(result["change"], result["wrapper"]): set(result["named"]) for result in self.results}
        for change, _, expected, wrappers in CHANGES:
            for wrapper in wrappers:
                with self.subTest(change, wrapper=wrapper):
                    self.assertEqual(named[change, wrapper], expected)

    def test_every_entry_of_the_wrappers_that_is_no_read_is_called_by_a_change_above(self):
        generic = {}
        for wrapper, entry, python in generic_rows():
            generic.setdefault(wrapper.__name__, []).append((entry, python))
        for wrapper in ALL:
            with self.subTest(wrapper):
                forwards = ([(f.entry, f.python) for f in API.adapters[wrapper].forwards] if wrapper in API.adapters
                            else generic[wrapper])
                prefix = managed_class(wrapper) + "."
                called = {entry for result in self.results if result["wrapper"] == wrapper
                          for entry in result["entries"]}
                self.assertEqual({prefix + entry for entry, python in forwards if python} - called, set())

    def test_every_name_of_an_entry_that_is_no_read_is_named_by_a_refusal_above(self):
        named = {member for _, _, members, _ in CHANGES for member in members}
        self.assertEqual({python for _, _, python in adapter_rows() + generic_rows()} - named, set())

    def test_the_entries_given_no_name_are_those_python_reads_call_and_a_read_runs_no_change(self):
        # Every read of a list through the adapters' wrappers, and through the generic one: the entries the reads call
        # (of the list, its collection and its enumerator) are those of their kind given no name, and the list's hook,
        # which runs at each change, runs at none of them.
        for kind, rows, wrappers in [("adapter", adapter_entries(), ALL[:2]), ("generic", generic_entries(), ALL[2:])]:
            with self.subTest(kind):
                called = {entry.rsplit(".", 1)[1] for wrapper in wrappers for entry in self.reads[wrapper]["entries"]}
                seen = [text for wrapper in wrappers for text in self.reads[wrapper]["seen"]]
                self.assertEqual((called, seen), ({entry for _, entry, python in rows if not python}, []))


if __name__ == "__main__":
    unittest.main()
