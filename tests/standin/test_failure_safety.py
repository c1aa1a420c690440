"""Failures that must not destroy data: a save that fails half way (a full
disk) leaves the previous file as it was, devices are written in place and
links keep their target's permissions, text that JSON cannot hold is kept
exactly or refused, and so is a deck holding an object owned outside it,
naming where it holds it."""

import ctypes
import io
import json
import os
import shutil
import stat
import subprocess
import sys
import textwrap
import unittest

import ostrel.pagora as p
from ostrel_testing import Folder, child_env, fixture, saved_bytes

SaveFormat = p.export.SaveFormat
LONE = "\ud800"


def document_title(data):
    return json.loads(data)["presentation"]["properties"]["DocumentProperties"]["properties"]["Title"]


class FullDiskTest(unittest.TestCase):
    # Runs in a private mount namespace over a small tmpfs: saves a small
    # document, fills the file system, then saves a larger one over it.
    CHILD = textwrap.dedent("""
        import json, os, sys
        import ostrel.pagora as p
        folder = sys.argv[1]
        path = os.path.join(folder, "deck.json")
        old = p.Presentation()
        old.document_properties.title = "old"
        old.save(path, p.export.SaveFormat.PPTX)
        with open(path, "rb") as f:
            before = f.read()
        with open(os.path.join(folder, "filler"), "wb", buffering=0) as filler:
            for size in (65536, 4096, 1):
                try:
                    while True:
                        filler.write(b"x" * size)
                except OSError:
                    pass
        new = p.Presentation()
        new.document_properties.title = "new" * 50000
        try:
            new.save(path, p.export.SaveFormat.PPTX)
            error = None
        except RuntimeError as raised:
            error = str(raised)
        with open(path, "rb") as f:
            after = f.read()
        print(json.dumps({"error": error, "kept": after == before, "files": sorted(os.listdir(folder)),
                          "title": p.Presentation(path).document_properties.title}))
        """)

    def namespace_command(self):
        """The command that runs a shell in a private mount namespace, or None."""
        unshare = shutil.which("unshare")
        if unshare is None:
            return None
        for options in (["--mount", "--propagation", "private"], ["--user", "--map-root-user", "--mount"]):
            command = [unshare, *options, "sh", "-c"]
            probe = subprocess.run(command + ['d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs "$d"; r=$?; '
                                              'umount "$d" 2>/dev/null; rmdir "$d"; exit $r'],
                                   capture_output=True, timeout=60)
            if probe.returncode == 0:
                return command
        return None

    def test_a_save_into_a_full_file_system_leaves_the_previous_file(self):
        command = self.namespace_command()
        if command is None:
            self.skipTest("no private mount namespace with a tmpfs can be made here (unshare and mount refused)")
        mount_point = Folder(self).path
        script = 'mount -t tmpfs -o size=256k tmpfs "$1" && exec "$2" -c "$3" "$1"'
        process = subprocess.run(command + [script, "sh", mount_point, sys.executable, self.CHILD],
                                 env=child_env(), capture_output=True, timeout=300)
        self.assertEqual(process.returncode, 0, process.stderr.decode())
        outcome = json.loads(process.stdout.decode().splitlines()[-1])
        self.assertRegex(outcome["error"] or "", r"^Proxy error\(System\.IO\.IOException\): No space left on device")
        self.assertTrue(outcome["kept"])
        self.assertEqual(outcome["files"], ["deck.json", "filler"])
        self.assertEqual(outcome["title"], "old")

    def test_a_device_is_written_in_place_never_replaced(self):
        if not os.path.exists("/dev/full") or not stat.S_ISCHR(os.stat("/dev/full").st_mode):
            self.skipTest("this machine has no /dev/full")
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.IO\.IOException\): No space left on device"):
            p.Presentation().save("/dev/full", SaveFormat.PPTX)
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))
        p.Presentation().save(os.devnull, SaveFormat.PPTX)
        self.assertTrue(stat.S_ISCHR(os.stat(os.devnull).st_mode))

    def test_a_save_replaces_the_file_a_link_names_and_keeps_its_permissions(self):
        where = Folder(self).path
        path, link = os.path.join(where, "deck.json"), os.path.join(where, "link.json")
        p.Presentation().save(path, SaveFormat.PPTX)
        os.chmod(path, 0o640)
        os.symlink("deck.json", link)
        deck = p.Presentation()
        deck.document_properties.title = "through the link"
        deck.save(link, SaveFormat.PPTX)
        self.assertTrue(os.path.islink(link))
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o640)
        self.assertEqual(p.Presentation(path).document_properties.title, "through the link")
        self.assertEqual(sorted(os.listdir(where)), ["deck.json", "link.json"])


class UnicodeTextTest(unittest.TestCase):
    def test_string_values_with_lone_surrogates_round_trip(self):
        deck = p.Presentation()
        deck.document_properties.title = "a" + LONE + "b"
        deck.document_properties.set_custom_property_value("note", "\udc00")
        data = saved_bytes(deck, SaveFormat.PPTX)
        self.assertEqual(document_title(data), {"utf16": [ord("a"), 0xD800, ord("b")]})
        again = saved_bytes(p.Presentation(io.BytesIO(data)), SaveFormat.PPTX)
        self.assertEqual(document_title(again), document_title(data))
        custom = json.loads(again)["presentation"]["properties"]["DocumentProperties"]["state"]
        self.assertEqual(custom, [{"name": "note", "value": {"utf16": [0xDC00]}}])

    def test_every_text_the_api_takes_saves_and_reopens_whatever_surrogates_it_holds(self):
        # A text the document keeps in an object's own state (a tag, a custom property's name, a signature's comments)
        # is kept as its units as a value is, and a password is hashed over its generalized UTF-8: the deck saves, and
        # the deck reopened finds the text, and saved again keeps the same units. The module hands no such text back to
        # Python, so a row finds it by asking with it, or in the document.
        for member, give, finds in TEXT_MEMBERS:
            for text in ODD_TEXTS:
                with self.subTest(member, text=ascii(text)):
                    deck = p.Presentation()
                    give(deck, text)
                    data = saved_bytes(deck, SaveFormat.PPTX)
                    options = p.LoadOptions()
                    options.password = text
                    again = p.Presentation(io.BytesIO(data), options)
                    self.assertTrue(finds(again, text, data), "the text is found in the deck reopened")
                    self.assertEqual(units_kept(saved_bytes(again, SaveFormat.PPTX)), units_kept(data), "saved again")


# Texts a Python str may hand over that JSON text cannot hold: lone surrogates, alone, between other characters, and
# beside a pair.
ODD_TEXTS = [LONE, "\udc00", "a" + LONE + "b", "\U0001F600\ud83d", "\udc00\U0001F600"]


def units_kept(data):
    """Each text the document keeps as its UTF-16 units, as the units, in the document's order."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            if list(node) == ["utf16"]:
                found.append(node["utf16"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(json.loads(data))
    return found


def units(text):
    raw = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(raw[k:k + 2], "little") for k in range(0, len(raw), 2)]


def int_property(deck, name):
    box = [0]
    deck.document_properties.get_custom_property_value(name, box)
    return box[0]


def signed(deck, text):
    signature = p.DigitalSignature(b"certificate")
    signature.comments = text
    deck.digital_signatures.add(signature)


def other_lone(text):
    """`text` with each lone surrogate swapped for another (a high one for a low one and back): a text that differs
    from it in its lone surrogates alone."""
    raw = units(text)
    alone = [k for k, unit in enumerate(raw) if 0xD800 <= unit < 0xE000 and not (
        unit < 0xDC00 and k + 1 < len(raw) and 0xDC00 <= raw[k + 1] < 0xE000 or
        unit >= 0xDC00 and k > 0 and 0xD800 <= raw[k - 1] < 0xDC00)]
    for k in alone:
        raw[k] ^= 0x0400
    return b"".join(unit.to_bytes(2, "little") for unit in raw).decode("utf-16-le", "surrogatepass")


def encrypted_with(text):
    def finds(deck, given, data):
        wrong = p.LoadOptions()
        wrong.password = other_lone(given)
        try:
            p.Presentation(io.BytesIO(data), wrong)
        except RuntimeError:
            return deck.protection_manager.is_encrypted
        return False
    return finds


# Each member that takes a text the document keeps: (member, give(deck, text), finds(reopened deck, text, its bytes)).
TEXT_MEMBERS = [
    ("a tag's name", lambda deck, text: deck.custom_data.tags.add(text, "v"),
     lambda deck, text, data: deck.custom_data.tags.index_of_name(text) == 0
     and deck.custom_data.tags.get_value_by_index(0) == "v"),
    ("a tag's value", lambda deck, text: deck.custom_data.tags.add("name", text),
     lambda deck, text, data: units(text) in units_kept(data) and deck.custom_data.tags.index_of_name("name") == 0),
    ("a custom property's name", lambda deck, text: deck.document_properties.set_custom_property_value(text, 1),
     lambda deck, text, data: deck.document_properties.contains_custom_property(text)
     and int_property(deck, text) == 1),
    ("a custom property's value", lambda deck, text: deck.document_properties.set_custom_property_value("note", text),
     lambda deck, text, data: units(text) in units_kept(data)),
    ("a signature's comments", signed, lambda deck, text, data: units(text) in units_kept(data)),
    ("encrypt's password", lambda deck, text: deck.protection_manager.encrypt(text), encrypted_with(LONE)),
    ("the write protection's password", lambda deck, text: deck.protection_manager.set_write_protection(text),
     lambda deck, text, data: deck.protection_manager.check_write_protection(text)
     and not deck.protection_manager.check_write_protection(other_lone(text))),
]


class OwnedOutsideTest(unittest.TestCase):
    def test_an_object_held_as_its_own_and_owned_outside_the_deck_is_refused_naming_where_and_nothing_is_written(self):
        # No member builds such a deck (a store takes over what an owner in no deck hands it): the stand-in's fixture
        # stores a link that a shape in no deck owns as the click link of the first slide's title.
        deck = fixture("UnbuiltDecksFixture", "OwnedOutside", ctypes.PYFUNCTYPE(ctypes.py_object))()
        self.assertIs(type(deck), p.Presentation)
        refused_writing_nothing(self, deck, Folder(self) / "deck.json",
                                r"the Hyperlink at 'presentation\.Slides\.items\[0\]\.Shapes\.items\[0\]\.HyperlinkClick' is "
                                r"owned by an AutoShape outside the presentation\.$")


class ListedAgainTest(unittest.TestCase):
    # No member builds such a deck (a list that owns its items takes a copy of one held elsewhere): the stand-in's
    # fixture writes the item into a list past every way in. The save refuses what its reader would refuse or mend.
    ROWS = [
        (0, "a colour operation listed by another shape's fill too",
         r"the ColorOperation at 'presentation\.Slides\.items\[0\]\.Shapes\.items\[1\]\.FillFormat\.SolidFillColor\."
         r"ColorTransform\.items\[1\]' is listed in two ColorOperationCollections\.$"),
        (1, "a colour operation listed twice by its own list",
         r"the ColorOperation at 'presentation\.Slides\.items\[0\]\.Shapes\.items\[0\]\.FillFormat\.SolidFillColor\."
         r"ColorTransform\.items\[1\]' is listed twice\.$"),
        (2, "a slide's shape listed among the master's shapes too",
         r"the AutoShape at 'presentation\.Masters\.items\[0\]\.Shapes\.items\[\d+\]' is listed in two ShapeCollections\.$"),
        (3, "a colour operation listed twice by its own list of 72",
         r"the ColorOperation at 'presentation\.Slides\.items\[0\]\.Shapes\.items\[0\]\.FillFormat\.SolidFillColor\."
         r"ColorTransform\.items\[71\]' is listed twice\.$"),
    ]

    def test_an_item_listed_where_the_reader_refuses_or_copies_it_is_refused_naming_where_and_nothing_is_written(self):
        listed_again = fixture("UnbuiltDecksFixture", "ListedAgain", ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_int))
        for which, case, refusal in self.ROWS:
            with self.subTest(case):
                refused_writing_nothing(self, listed_again(which), Folder(self) / f"deck-{which}.json", refusal)


def refused_writing_nothing(test, deck, path, refusal):
    """Checks that a save of `deck` into a stream and one into the file at `path` are each refused, as the regular
    expression `refusal` says after "The presentation cannot be saved: ", and write nothing."""
    stream = io.BytesIO()
    for save in (lambda: deck.save(stream, SaveFormat.PPTX), lambda: deck.save(path, SaveFormat.PPTX)):
        with test.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.InvalidOperationException\): The presentation "
                                                  r"cannot be saved: " + refusal):
            save()
    test.assertEqual(stream.getvalue(), b"")
    test.assertFalse(os.path.exists(path))


if __name__ == "__main__":
    unittest.main()
