"""How the stand-in opens files by path: a path that no file name is
exactly (a lone surrogate, as os.listdir gives for a byte that is not
UTF-8) is refused, naming it, by every member that reads or writes a file;
every name the file system takes can be saved to, and a failure names the
caller's path, never the file a save writes first; links are followed as
Python's open follows them, a dangling one creating the file it names."""

import os
import re
import unittest

import ostrel.dravik
import ostrel.pagora as p
from ostrel_testing import Folder, saved_bytes

SaveFormat = p.export.SaveFormat


def title_of(path):
    return p.Presentation(path).document_properties.title


def save_titled(path, title):
    deck = p.Presentation()
    deck.document_properties.title = title
    deck.save(path, SaveFormat.PPTX)


class LoneSurrogatePathTest(unittest.TestCase):
    def test_every_member_refuses_a_path_no_file_name_is_exactly(self):
        folder = Folder(self)
        document = saved_bytes(p.Presentation(), SaveFormat.PPTX)
        with open(os.path.join(os.fsencode(folder.path), b"deck\xff.json"), "wb") as f:
            f.write(document)
        with open(os.path.join(folder.path, "deck\ufffd.json"), "wb") as f:  # what U+FFFD in its place would open
            f.write(b"other")
        listed = sorted(os.listdir(folder.path))
        existing = folder / next(name for name in listed if "\udcff" in name)
        missing = folder / "new\udcfe.json"
        files = p.StreamWrapperFactory()
        cases = [
            ("open", existing, lambda: p.Presentation(existing)),
            ("open with options", existing, lambda: p.Presentation(existing, p.LoadOptions())),
            ("information", existing, lambda: p.PresentationFactory().get_presentation_info(existing)),
            ("workbook", existing, lambda: p.excel.ExcelDataWorkbook(existing)),
            ("stream over a file", existing, lambda: files.create_file_stream_wrapper(existing, ostrel.dravik.FileMode.OPEN)),
            ("save over", existing, lambda: p.Presentation().save(existing, SaveFormat.PPTX)),
            ("save new", missing, lambda: p.Presentation().save(missing, SaveFormat.PPTX)),
            ("save as HTML", missing, lambda: p.Presentation().save(missing, SaveFormat.HTML)),
            ("stream creating a file", missing, lambda: files.create_file_stream_wrapper(missing, ostrel.dravik.FileMode.CREATE)),
        ]
        for name, path, call in cases:
            with self.subTest(name):
                shown = re.escape(path.encode("utf-8", "backslashreplace").decode())  # as the message writes it
                with self.assertRaisesRegex(RuntimeError, rf"^Proxy error\(System\.ArgumentException\): The path '{shown}' "
                                                          r"holds a surrogate that is not half of a pair"):
                    call()
                self.assertEqual(sorted(os.listdir(folder.path)), listed)
        with open(os.path.join(folder.path, "deck\ufffd.json"), "rb") as f:
            self.assertEqual(f.read(), b"other")
        with open(existing, "rb") as f:
            self.assertEqual(f.read(), document)


class LongNameTest(unittest.TestCase):
    def test_every_name_the_file_system_takes_is_saved_to(self):
        folder = Folder(self)
        longest = os.pathconf(folder.path, "PC_NAME_MAX")
        names = ["d" * (length - 5) + ".json" for length in (longest - 18, longest - 17, longest - 1, longest)]
        names.append("\u00e9" * ((longest - 1) // 2) + "x" * (2 - longest % 2))  # two bytes a letter, to the limit
        for name in names:
            with self.subTest(len(name.encode())):
                path = folder / name
                save_titled(path, "first")
                save_titled(path, "second")  # over the file now there
                self.assertEqual(title_of(path), "second")
                self.assertEqual(os.listdir(folder.path), [name])
                os.remove(path)

    def test_a_failure_names_the_callers_path(self):
        folder = Folder(self)
        longest = os.pathconf(folder.path, "PC_NAME_MAX")
        cases = [
            ("name too long", folder / ("n" * (longest + 1)), "PathTooLongException", "The path '"),
            ("no such folder", os.path.join(folder.path, "missing", "m" * longest), "DirectoryNotFoundException", "Could not find a part of the path"),
        ]
        for name, path, kind, text in cases:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    save_titled(path, "never")
                message = str(raised.exception)
                self.assertRegex(message, rf"^Proxy error\(System\.IO\.{kind}\): {text}")
                self.assertIn(path, message)
                self.assertNotIn(".tmp", message)
                self.assertEqual(os.listdir(folder.path), [])


class LinkTest(unittest.TestCase):
    def test_a_link_is_followed_and_a_dangling_one_makes_its_target(self):
        where = Folder(self).path
        os.mkdir(os.path.join(where, "sub"))
        cases = [
            # link name, what it names, the file the save writes (relative to the folder)
            ("relative.json", "made.json", "made.json"),
            ("absolute.json", os.path.join(where, "sub", "abs.json"), "sub/abs.json"),
            ("into_folder.json", "sub/inner.json", "sub/inner.json"),
            ("chain.json", "relative2.json", "sub/end.json"),
            ("sub/up.json", "../up_target.json", "up_target.json"),
        ]
        os.symlink("sub/end.json", os.path.join(where, "relative2.json"))
        for link, target, written in cases:
            with self.subTest(link):
                path = os.path.join(where, link)
                os.symlink(target, path)
                self.assertFalse(os.path.exists(path))
                save_titled(path, link)
                self.assertTrue(os.path.islink(path))
                self.assertEqual(title_of(os.path.join(where, written)), link)
                save_titled(path, "again")  # the file now there is replaced, the link kept
                self.assertTrue(os.path.islink(path))
                self.assertEqual(title_of(os.path.join(where, written)), "again")
        self.assertFalse([name for folder, _, files in os.walk(where) for name in files if name.endswith(".tmp")])

    def test_a_link_python_cannot_open_is_refused_as_open_refuses_it(self):
        where = Folder(self).path
        os.mkdir(os.path.join(where, "folder"))
        os.symlink("folder", os.path.join(where, "to_folder.json"))
        os.symlink("nowhere/deck.json", os.path.join(where, "lost.json"))
        os.symlink("loop_b.json", os.path.join(where, "loop_a.json"))
        os.symlink("loop_a.json", os.path.join(where, "loop_b.json"))
        cases = [("to_folder.json", IsADirectoryError, "UnauthorizedAccessException"),
                 ("lost.json", FileNotFoundError, "IO.DirectoryNotFoundException"),
                 ("loop_a.json", OSError, "IO.IOException")]
        for link, python_error, kind in cases:
            with self.subTest(link):
                path = os.path.join(where, link)
                with self.assertRaises(python_error):
                    open(path, "wb").close()
                with self.assertRaises(RuntimeError) as raised:
                    save_titled(path, "never")
                message = str(raised.exception)
                self.assertRegex(message, rf"^Proxy error\(System\.{kind}\): ")
                self.assertIn(f"'{path}'", message)  # the path given, not where the link leads nor the file written first
                self.assertNotIn(".tmp", message)
        self.assertEqual(sorted(os.listdir(where)), ["folder", "loop_a.json", "loop_b.json", "lost.json", "to_folder.json"])
        self.assertEqual(os.listdir(os.path.join(where, "folder")), [])


if __name__ == "__main__":
    unittest.main()
