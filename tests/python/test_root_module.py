"""The root module's own attributes: version objects, the descriptor types and
the PyInstaller hook query, including that repeated use leaks nothing."""

import os
import unittest

import ostrel.pagora as pagora
from leak_check import LeakCheckMixin


class RootModuleTest(LeakCheckMixin, unittest.TestCase):
    def test_hook_folders_follow_the_package_folder(self):
        folder = os.path.dirname(pagora.__file__)
        expected = [os.path.join(folder, "__pyinstaller")] + [
            os.path.join(folder, name, "__pyinstaller")
            for name in ("pagora", "solenx", "morvel", "dravik", "ulvasa", "kembro")]
        self.assertEqual(pagora.get_pyinstaller_hook_dirs(), expected)

    def test_version_objects_compare_field_by_field(self):
        version = pagora.VERSION
        threshold = pagora._BACKWARD_COMPATIBILITY_THRESHOLD
        self.assertEqual((version.major, version.minor, version.patch, version.sub), (26, 7, 0, 0))
        self.assertTrue(threshold < version)
        self.assertEqual(str(threshold), "22.6.0.0")
        with self.assertRaises(AttributeError):
            version.major = 1

    def test_wrapper_support_types_cannot_be_made_from_python(self):
        for type_ in (pagora._FieldDescrType, pagora._MixMethodDescrType):
            with self.subTest(type_.__name__), self.assertRaises(TypeError):
                type_()

    def test_repeated_use_leaks_nothing(self):
        def operation():
            pagora.get_pyinstaller_hook_dirs()
            str(pagora.VERSION)
            pagora.VERSION == pagora._BACKWARD_COMPATIBILITY_THRESHOLD
        self.assertNoLeak(operation)


if __name__ == "__main__":
    unittest.main()
