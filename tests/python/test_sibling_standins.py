"""The stand-ins of the five sibling modules: their versions, their capsules
and what the capsule functions do, their Python types and their test switches.

Capsule functions are called the way the product calls them: the capsule's
table is read with PyCapsule_GetPointer and each entry is called through a
ctypes prototype that keeps the interpreter lock (PYFUNCTYPE)."""

import array
import ctypes
import enum
import io
import json
import os
import signal
import subprocess
import sys
import unittest

import ostrel.dravik
import ostrel.kembro
import ostrel.morvel
import ostrel.solenx
import ostrel.ulvasa
from ostrel_testing import ASSEMBLY_ROOT, CHECKED_STANDIN, INTEROP_ASSEMBLY, RUNTIME_DIR, WRAPPER_PATH, child_env

MODULES = {
    "ulvasa": ostrel.ulvasa,
    "solenx": ostrel.solenx,
    "morvel": ostrel.morvel,
    "dravik": ostrel.dravik,
    "kembro": ostrel.kembro,
}

CAPSULES = {
    "ulvasa": ["_C_APIF"],
    "solenx": ["_C_APITV1_Color", "_C_APITV1_PointF", "_C_APITV1_Size", "_C_APITV1_SizeF", "_C_APITV1_RectangleF"],
    "morvel": ["_C_APIT_Type", "_C_APIT_Object", "_C_APIT_Enum"],
    "dravik": ["_C_APIT_FileMode", "_C_APIT_FileAccess", "_C_APIT_SeekOrigin"],
    "kembro": [],
}

# Set only in the child processes that start the .NET runtime for the
# reflection checks; those checks are skipped anywhere else.
RUNTIME_CHILD = "OSTREL_SIBLING_TESTS_START_RUNTIME"

HEAP_TYPE_FLAG = 1 << 9

_get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
_get_pointer.restype = ctypes.c_void_p
_get_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
_capsule_import = ctypes.pythonapi.PyCapsule_Import
_capsule_import.restype = ctypes.c_void_p
_capsule_import.argtypes = [ctypes.c_char_p, ctypes.c_int]


def capsule_entry(module, capsule, index, prototype):
    """Entry index of the capsule's table, callable through the prototype."""
    full_name = f"{module.__name__}.{capsule}".encode()
    table = _get_pointer(getattr(module, capsule), full_name)
    address = ctypes.c_void_p.from_address(table + index * ctypes.sizeof(ctypes.c_void_p)).value
    return prototype(address)


def tp_name(value):
    """The type name that native error texts show: dotted for the static types of extension modules."""
    value_type = type(value)
    if value_type.__flags__ & HEAP_TYPE_FLAG or value_type.__module__ == "builtins":
        return value_type.__name__
    return f"{value_type.__module__}.{value_type.__name__}"


def sibling_child_env(**overrides):
    """A child's environment without any switch of the sibling stand-ins."""
    cleared = {name: None for name in os.environ if name.startswith("OSTREL_TEST_SIBLING_")}
    cleared[RUNTIME_CHILD] = None
    cleared.update(overrides)
    return child_env(**cleared)


def run_child(code, **env):
    process = subprocess.run([sys.executable, "-c", code], env=sibling_child_env(**env),
                             capture_output=True, timeout=300)
    return process


# Prints, as one JSON object, what a child interpreter sees of the siblings.
SIBLING_REPORT = r"""
import importlib, json
report = {}
for name in ("ulvasa", "solenx", "morvel", "dravik", "kembro"):
    try:
        module = importlib.import_module("ostrel." + name)
    except BaseException as error:
        report[name] = {"error": f"{type(error).__name__}: {error}"}
        continue
    def describe(value):
        if type(value).__name__ == "_ModuleVersionType":
            return [value.major, value.minor, value.patch, value.sub, value.view]
        return f"{type(value).__name__}: {value}"
    report[name] = {
        "VERSION": describe(module.VERSION),
        "THRESHOLD": describe(module._BACKWARD_COMPATIBILITY_THRESHOLD),
        "capsules": sorted(n for n in dir(module) if n.startswith("_C_API")),
    }
print(json.dumps(report))
"""


# Prints, as one JSON object, how each module's version compares with its
# threshold (which the test switches to the same numbers in another text).
EQUAL_VERSIONS = r"""
import importlib, json
report = {}
for name in ("ulvasa", "solenx", "morvel", "dravik", "kembro"):
    module = importlib.import_module("ostrel." + name)
    version, same = module.VERSION, module._BACKWARD_COMPATIBILITY_THRESHOLD
    report[name] = {"views": [version.view, same.view], "==": version == same, "!=": version != same,
                    ">=": version >= same, "<=": version <= same, "<": version < same,
                    "same hash": hash(version) == hash(same), "in a set": len({version, same})}
print(json.dumps(report))
"""


def sibling_report(**env):
    process = run_child(SIBLING_REPORT, **env)
    if process.returncode != 0:
        raise AssertionError(process.stderr.decode())
    return json.loads(process.stdout)


class VersionRecord(ctypes.Structure):
    """The record layout every module of the family reads from a sibling's version."""
    _fields_ = [("refcnt", ctypes.c_ssize_t), ("type", ctypes.c_void_p),
                ("major", ctypes.c_int32), ("minor", ctypes.c_int32),
                ("patch", ctypes.c_int32), ("sub", ctypes.c_int32), ("text", ctypes.c_void_p)]


class VersionTest(unittest.TestCase):
    def test_every_module_reports_its_default_versions(self):
        for name, module in MODULES.items():
            with self.subTest(module=name):
                version, threshold = module.VERSION, module._BACKWARD_COMPATIBILITY_THRESHOLD
                self.assertIs(type(version), module._ModuleVersionType)
                self.assertIs(type(threshold), module._ModuleVersionType)
                self.assertEqual(type(version).__name__, "_ModuleVersionType")
                self.assertEqual((version.major, version.minor, version.patch, version.sub), (24, 5, 3, 0))
                self.assertEqual((str(version), version.view), ("24.5.3.0", "24.5.3.0"))
                self.assertEqual(str(threshold), "24.0.0.0")
                self.assertEqual(repr(version), f"<ostrel.{name}._ModuleVersionType: 24.5.3.0>")
                self.assertTrue(threshold < version)
                self.assertTrue(version >= threshold and version != threshold)

    def test_the_record_layout_matches_what_importers_read(self):
        for name, module in MODULES.items():
            with self.subTest(module=name):
                version = module.VERSION
                record = VersionRecord.from_address(id(version))
                self.assertEqual((record.major, record.minor, record.patch, record.sub), (24, 5, 3, 0))
                self.assertEqual(record.text, id(version.view))

    def test_each_module_has_its_own_version_type(self):
        types = {id(module._ModuleVersionType) for module in MODULES.values()}
        self.assertEqual(len(types), len(MODULES))
        self.assertFalse(ostrel.solenx.VERSION == ostrel.morvel.VERSION)
        with self.assertRaises(TypeError):
            ostrel.solenx.VERSION < ostrel.morvel.VERSION
        with self.assertRaises(TypeError):
            ostrel.solenx.VERSION < (24, 5, 3, 0)

    def test_versions_are_read_only_and_cannot_be_made(self):
        with self.assertRaises(AttributeError):
            ostrel.ulvasa.VERSION.major = 1
        with self.assertRaises(TypeError):
            ostrel.ulvasa._ModuleVersionType()

    def test_equal_numbers_make_equal_versions_whatever_their_text(self):
        # Each module's threshold is switched to the numbers of its version, written another way.
        report = json.loads(run_child(EQUAL_VERSIONS, **{f"OSTREL_TEST_SIBLING_THRESHOLD_{name}": "24.05.3.0"
                                                         for name in MODULES}).stdout)
        for name in MODULES:
            with self.subTest(module=name):
                self.assertEqual(report[name], {"views": ["24.5.3.0", "24.05.3.0"], "==": True, "!=": False,
                                                ">=": True, "<=": True, "<": False, "same hash": True, "in a set": 1})

    def test_hash_covers_the_numbers_only(self):
        for name, module in MODULES.items():
            with self.subTest(module=name):
                version, threshold = module.VERSION, module._BACKWARD_COMPATIBILITY_THRESHOLD
                self.assertNotEqual(hash(version), hash(threshold))
                self.assertEqual(len({version, threshold, version}), 2)


class CapsuleTest(unittest.TestCase):
    def test_every_capsule_carries_its_full_name(self):
        for name, capsules in CAPSULES.items():
            for capsule in capsules:
                full_name = f"ostrel.{name}.{capsule}"
                with self.subTest(capsule=full_name):
                    table = _get_pointer(getattr(MODULES[name], capsule), full_name.encode())
                    self.assertTrue(table)
                    self.assertEqual(_capsule_import(full_name.encode(), 0), table)


CAST_FACTORY = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_int32, ctypes.c_void_p)


class CastResultTest(unittest.TestCase):
    def setUp(self):
        self.factory = capsule_entry(ostrel.ulvasa, "_C_APIF", 0, CAST_FACTORY)

    def test_code_and_value(self):
        marker = object()
        cases = [  # code, value passed (None: no value), value shown, truth, repr
            (0, None, None, False, "CastResult(code=0, value=None)"),
            (1, "text", "text", True, "CastResult(code=1, value='text')"),
            (2, marker, marker, True, None),
            (-1, None, None, True, "CastResult(code=-1, value=None)"),
        ]
        for code, value, shown, truth, text in cases:
            with self.subTest(code=code):
                result = self.factory(code, None if value is None else id(value))
                self.assertIs(type(result), ostrel.ulvasa.CastResult)
                self.assertEqual(result.code, code)
                self.assertIs(result.value, shown)
                self.assertIs(bool(result), truth)
                if text is not None:
                    self.assertEqual(repr(result), text)

    def test_none_as_value(self):
        result = self.factory(3, id(None))
        self.assertIsNone(result.value)
        self.assertTrue(result)

    def test_the_result_keeps_its_own_reference(self):
        value = ["borrowed"]
        before = sys.getrefcount(value)
        results = [self.factory(1, id(value)) for _ in range(100)]
        self.assertEqual(sys.getrefcount(value), before + 100)
        del results
        self.assertEqual(sys.getrefcount(value), before)

    def test_cast_results_are_not_made_from_python(self):
        with self.assertRaises(TypeError):
            ostrel.ulvasa.CastResult()


class ColorRecord(ctypes.Structure):
    _fields_ = [("argb", ctypes.c_uint32)]


class PointFRecord(ctypes.Structure):
    _fields_ = [("x", ctypes.c_float), ("y", ctypes.c_float)]


class SizeRecord(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int32), ("height", ctypes.c_int32)]


class SizeFRecord(ctypes.Structure):
    _fields_ = [("width", ctypes.c_float), ("height", ctypes.c_float)]


class RectangleFRecord(ctypes.Structure):
    _fields_ = [("x", ctypes.c_float), ("y", ctypes.c_float), ("width", ctypes.c_float), ("height", ctypes.c_float)]


# value name, record type, a value, its record fields
DRAWING_VALUES = [
    ("Color", ColorRecord, ostrel.solenx.Color.from_argb(0x80, 0x10, 0x20, 0x30), {"argb": 0x80102030}),
    ("PointF", PointFRecord, ostrel.solenx.PointF(1.5, -2.25), {"x": 1.5, "y": -2.25}),
    ("Size", SizeRecord, ostrel.solenx.Size(-3, 2**31 - 1), {"width": -3, "height": 2**31 - 1}),
    ("SizeF", SizeFRecord, ostrel.solenx.SizeF(0.5, 1e6), {"width": 0.5, "height": 1e6}),
    ("RectangleF", RectangleFRecord, ostrel.solenx.RectangleF(1, 2, 3.5, 4.5),
     {"x": 1.0, "y": 2.0, "width": 3.5, "height": 4.5}),
]


def drawing_converters(name, record_type):
    capsule = f"_C_APITV1_{name}"
    to_record = capsule_entry(ostrel.solenx, capsule, 0,
                              ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.POINTER(record_type)))
    to_python = capsule_entry(ostrel.solenx, capsule, 1,
                              ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.POINTER(record_type)))
    return to_record, to_python


class DrawingValueCapsuleTest(unittest.TestCase):
    def test_values_round_trip_through_their_records(self):
        for name, record_type, value, fields in DRAWING_VALUES:
            with self.subTest(value=name):
                to_record, to_python = drawing_converters(name, record_type)
                record = record_type()
                self.assertEqual(to_record(value, ctypes.byref(record)), 1)
                self.assertEqual({field: getattr(record, field) for field in fields}, fields)
                back = to_python(ctypes.byref(record))
                self.assertIs(type(back), type(value))
                self.assertEqual(back, value)
                self.assertIsNot(back, value)

    def test_converters_accept_only_their_own_type(self):
        class Shade(enum.IntEnum):
            DARK = 1

        refused = [0xFF000000, True, Shade.DARK, None, "red", ostrel.solenx.PointF(1, 2)]
        for name, record_type, _, _ in DRAWING_VALUES:
            to_record, _ = drawing_converters(name, record_type)
            for candidate in refused:
                if type(candidate).__name__ == name:
                    continue
                with self.subTest(value=name, candidate=candidate):
                    with self.assertRaises(TypeError) as caught:
                        to_record(candidate, ctypes.byref(record_type()))
                    self.assertEqual(str(caught.exception),
                                     f"can't build {name} value from '{tp_name(candidate)}'")


class ColorTest(unittest.TestCase):
    Color = ostrel.solenx.Color

    def test_components(self):
        color = self.Color(0x80FF0A01)
        self.assertEqual((color.a, color.r, color.g, color.b, color.argb), (0x80, 0xFF, 0x0A, 0x01, 0x80FF0A01))
        self.assertEqual(repr(color), "Color(a=128, r=255, g=10, b=1)")

    def test_constructors_agree(self):
        self.assertEqual(self.Color.from_argb(255, 1, 2, 3), self.Color.from_rgb(1, 2, 3))
        self.assertEqual(self.Color.from_argb(a=255, r=1, g=2, b=3), self.Color(0xFF010203))
        self.assertEqual(self.Color(-1), self.Color(0xFFFFFFFF))  # .NET's signed ARGB
        self.assertNotEqual(self.Color(1), self.Color(2))
        self.assertEqual(hash(self.Color(5)), hash(self.Color(5)))

    def test_refused_arguments(self):
        cases = [
            (lambda: self.Color(2**32), OverflowError),
            (lambda: self.Color(-2**31 - 1), OverflowError),
            (lambda: self.Color(True), TypeError),
            (lambda: self.Color(1.0), TypeError),
            (lambda: self.Color.from_argb(256, 0, 0, 0), ValueError),
            (lambda: self.Color.from_rgb(0, -1, 0), ValueError),
        ]
        for make, error in cases:
            with self.subTest(error=error):
                with self.assertRaises(error):
                    make()

    def test_value_types_are_final(self):
        for value_type in (self.Color, ostrel.solenx.PointF, ostrel.solenx.Size, ostrel.solenx.SizeF,
                           ostrel.solenx.RectangleF):
            with self.subTest(type=value_type.__name__):
                with self.assertRaises(TypeError):
                    type("Derived", (value_type,), {})


STREAM_ENUMS = {
    "FileMode": {"CREATE_NEW": 1, "CREATE": 2, "OPEN": 3, "OPEN_OR_CREATE": 4, "TRUNCATE": 5, "APPEND": 6},
    "FileAccess": {"READ": 1, "WRITE": 2, "READ_WRITE": 3},
    "SeekOrigin": {"BEGIN": 0, "CURRENT": 1, "END": 2},
}


def enum_converters(name):
    capsule = f"_C_APIT_{name}"
    to_value = capsule_entry(ostrel.dravik, capsule, 0,
                             ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.POINTER(ctypes.c_int32)))
    to_member = capsule_entry(ostrel.dravik, capsule, 1, ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_int32))
    return to_value, to_member


class StreamEnumTest(unittest.TestCase):
    def test_members_carry_the_dotnet_values(self):
        for name, members in STREAM_ENUMS.items():
            with self.subTest(enumeration=name):
                enumeration = getattr(ostrel.dravik, name)
                self.assertTrue(issubclass(enumeration, enum.IntEnum))
                self.assertEqual(enumeration.__module__, "ostrel.dravik")
                self.assertEqual({member.name: member.value for member in enumeration}, members)

    def test_members_round_trip_through_the_capsules(self):
        for name, members in STREAM_ENUMS.items():
            enumeration = getattr(ostrel.dravik, name)
            to_value, to_member = enum_converters(name)
            for member_name, number in members.items():
                with self.subTest(member=f"{name}.{member_name}"):
                    member = enumeration[member_name]
                    value = ctypes.c_int32(-99)
                    self.assertEqual(to_value(member, ctypes.byref(value)), 1)
                    self.assertEqual(value.value, number)
                    self.assertIs(to_member(number), member)

    def test_only_members_of_the_enumeration_are_accepted(self):
        for name in STREAM_ENUMS:
            to_value, _ = enum_converters(name)
            others = [1, True, None, "OPEN"] + [next(iter(getattr(ostrel.dravik, other)))
                                                for other in STREAM_ENUMS if other != name]
            for candidate in others:
                with self.subTest(enumeration=name, candidate=candidate):
                    with self.assertRaises(TypeError) as caught:
                        to_value(candidate, ctypes.byref(ctypes.c_int32()))
                    self.assertEqual(str(caught.exception),
                                     f"can't build {name} value from '{tp_name(candidate)}'")

    def test_unknown_value_is_refused(self):
        _, to_member = enum_converters("SeekOrigin")
        with self.assertRaises(ValueError):
            to_member(7)

    def test_member_lookup_does_not_leak(self):
        _, to_member = enum_converters("FileMode")
        member = ostrel.dravik.FileMode.APPEND
        before = sys.getrefcount(member)
        for _ in range(200):
            to_member(6)
        self.assertEqual(sys.getrefcount(member), before)


class BytesAsStreamTest(unittest.TestCase):
    Stream = ostrel.kembro.BytesAsStream

    def test_reads_and_writes_a_bytearray_in_place(self):
        data = bytearray(b"hello")
        stream = self.Stream(data)
        self.assertEqual(stream.read(2), b"he")
        self.assertEqual(stream.write(b"LLO world"), 9)
        self.assertEqual(data, bytearray(b"heLLO world"))
        self.assertEqual(stream.seek(-5, 2), 6)
        buffer = bytearray(3)
        self.assertEqual(stream.readinto(buffer), 3)
        self.assertEqual(buffer, bytearray(b"wor"))
        self.assertEqual(stream.tell(), 9)
        self.assertEqual(stream.truncate(), 9)
        self.assertEqual(data, bytearray(b"heLLO wor"))
        self.assertEqual(stream.getvalue(), b"heLLO wor")

    def test_writing_past_the_end_fills_the_gap_with_zeros(self):
        stream = self.Stream()
        stream.seek(3)
        stream.write(b"x")
        self.assertEqual(stream.getvalue(), b"\0\0\0x")

    def test_other_bytes_like_objects_are_read_only(self):
        for source in (b"abc", memoryview(b"abc"), array.array("b", b"abc")):
            with self.subTest(source=type(source).__name__):
                stream = self.Stream(source)
                self.assertIs(stream.writable(), False)
                self.assertEqual(stream.read(), b"abc")
                self.assertEqual(stream.read(), b"")
                with self.assertRaises(io.UnsupportedOperation):
                    stream.write(b"x")
                with self.assertRaises(io.UnsupportedOperation):
                    stream.truncate(0)

    def test_seek_origins(self):
        stream = self.Stream(b"0123456789")
        cases = [((4,), 4), ((2, 1), 6), ((-3, 1), 3), ((-2, 2), 8), ((5, 2), 15), ((-50, 1), 0)]
        for args, position in cases:
            with self.subTest(args=args):
                self.assertEqual(stream.seek(*args), position)
                self.assertEqual(stream.tell(), position)
        for args in ((-1,), (0, 3)):
            with self.subTest(args=args):
                with self.assertRaises(ValueError):
                    stream.seek(*args)

    def test_what_the_raw_stream_callbacks_rely_on(self):
        stream = self.Stream()
        for method in ("readable", "writable", "seekable"):
            self.assertIs(getattr(stream, method)(), True)
        self.assertIs(stream.closed, False)
        stream.write(b"abc")
        self.assertEqual((stream.seek(0, 1), stream.seek(0, 2), stream.seek(1)), (3, 3, 1))
        self.assertIsNone(stream.flush())
        self.assertEqual(stream.readinto(memoryview(bytearray(8))), 2)

    def test_closed_stream(self):
        stream = self.Stream(bytearray(b"abc"))
        stream.close()
        stream.close()
        self.assertIs(stream.closed, True)
        for call in (stream.read, stream.tell, stream.getvalue, stream.flush, stream.readable,
                     lambda: stream.write(b"x"), lambda: stream.seek(0), lambda: stream.readinto(bytearray(1))):
            with self.assertRaises(ValueError):
                call()

    def test_context_manager_closes(self):
        with self.Stream() as stream:
            stream.write(b"x")
        self.assertTrue(stream.closed)

    def test_close_and_deallocation_let_go_of_the_data(self):
        data = bytearray(b"abc")
        before = sys.getrefcount(data)
        streams = [self.Stream(data) for _ in range(50)]
        self.assertEqual(sys.getrefcount(data), before + 50)
        streams[0].close()
        del streams
        self.assertEqual(sys.getrefcount(data), before)
        exported = array.array("b", b"abc")
        stream = self.Stream(exported)
        with self.assertRaises(BufferError):
            exported.append(1)
        stream.close()
        exported.append(1)

    def test_a_type_of_its_own(self):
        self.assertFalse(issubclass(self.Stream, io.IOBase))
        with self.assertRaises(TypeError):
            type("Derived", (self.Stream,), {})
        with self.assertRaises(TypeError):
            self.Stream("text")


HANDLE_TO_CLR = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.POINTER(ctypes.c_void_p))
HANDLE_TO_PY = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)
REFLECTION_KINDS = ("Type", "Object", "Enum")


def reflection_entries(kind):
    capsule = f"_C_APIT_{kind}"
    return (capsule_entry(ostrel.morvel, capsule, 0, HANDLE_TO_CLR),
            capsule_entry(ostrel.morvel, capsule, 1, HANDLE_TO_PY),
            capsule_entry(ostrel.morvel, capsule, 2, HANDLE_TO_CLR))


class ReflectionWithoutRuntimeTest(unittest.TestCase):
    """This process never starts the runtime: handles are opaque and are leaked,
    not released, and texts cannot be read."""

    def test_handles_pass_both_ways(self):
        for kind in REFLECTION_KINDS:
            with self.subTest(kind=kind):
                convert, to_python, translate = reflection_entries(kind)
                wrapped = to_python(0x1230)
                self.assertIs(type(wrapped), getattr(ostrel.morvel, kind))
                for entry in (convert, translate):
                    handle = ctypes.c_void_p()
                    self.assertEqual(entry(wrapped, ctypes.byref(handle)), 1)
                    self.assertEqual(handle.value, 0x1230)
                del wrapped  # leaked, since there is no runtime to release it into

    def test_null_handle_gives_none(self):
        for kind in REFLECTION_KINDS:
            with self.subTest(kind=kind):
                self.assertIsNone(reflection_entries(kind)[1](None))

    def test_other_objects_are_refused(self):
        type_object = reflection_entries("Type")[1](0x10)
        for kind in REFLECTION_KINDS:
            convert, _, translate = reflection_entries(kind)
            for candidate in (5, None, type_object if kind != "Type" else reflection_entries("Enum")[1](0x20)):
                with self.subTest(kind=kind, candidate=type(candidate).__name__):
                    handle = ctypes.c_void_p()
                    self.assertEqual(translate(candidate, ctypes.byref(handle)), 0)
                    self.assertIsNone(handle.value)
                    with self.assertRaises(TypeError) as caught:
                        convert(candidate, ctypes.byref(handle))
                    self.assertEqual(str(caught.exception),
                                     f"can't build {kind} value from '{tp_name(candidate)}'")

    def test_texts_need_the_runtime(self):
        type_object = reflection_entries("Type")[1](0x10)
        with self.assertRaises(RuntimeError) as caught:
            type_object.full_name
        self.assertEqual(str(caught.exception), "the .NET runtime is not available to read the type name")
        with self.assertRaises(RuntimeError):
            str(reflection_entries("Enum")[1](0x10))

    def test_reflection_objects_are_not_made_from_python(self):
        for kind in REFLECTION_KINDS:
            with self.subTest(kind=kind):
                with self.assertRaises(TypeError):
                    getattr(ostrel.morvel, kind)()


class ManagedFixture:
    """Starts the .NET runtime in this process the way the product's host does
    and binds the managed test entry points."""

    def __init__(self):
        wrapper = ctypes.CDLL(WRAPPER_PATH, mode=os.RTLD_GLOBAL | os.RTLD_NOW)
        wrapper.coreclr_wrap_load.argtypes = [ctypes.c_char_p]
        if not wrapper.coreclr_wrap_load(os.path.join(RUNTIME_DIR, "libcoreclr.so").encode()):
            raise RuntimeError("libcoreclr.so not loaded")
        search_path = f"{ASSEMBLY_ROOT}/pagora:{RUNTIME_DIR}".encode()
        properties = {b"TRUSTED_PLATFORM_ASSEMBLIES": b"", b"APP_PATHS": search_path, b"APP_NI_PATHS": search_path,
                      b"NATIVE_DLL_SEARCH_DIRECTORIES": search_path,
                      b"AppDomainCompatSwitch": b"UseLatestBehaviorWhenTFMNotSpecified"}
        strings = ctypes.c_char_p * len(properties)
        wrapper.coreclr_wrap_initialize.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, strings, strings]
        result = wrapper.coreclr_wrap_initialize(os.path.realpath(sys.executable).encode(), b"SiblingTestDomain",
                                                 len(properties), strings(*properties), strings(*properties.values()))
        if result != 0:
            raise RuntimeError(f"coreclr_wrap_initialize failed ({result})")
        wrapper.coreclr_wrap_create_delegate.argtypes = [ctypes.c_char_p] * 3 + [ctypes.POINTER(ctypes.c_void_p)]
        self.wrapper = wrapper
        fixture = "Ostrel.StandIn.Testing."
        # The entries that give out a handle are called holding the GIL, as
        # the bridge calls every entry (PYFUNCTYPE keeps it; CFUNCTYPE lets it go).
        self.new_type = self.bind(fixture + "ReflectionFixture", "NewTypeHandle",
                                  ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p))
        self.new_enum = self.bind(fixture + "ReflectionFixture", "NewEnumHandle",
                                  ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int64))
        self.new_sample = self.bind(fixture + "ObjectFixture", "NewSample",
                                    ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p))
        self.live_handles = self.bind(fixture + "ObjectFixture", "LiveHandleCount", ctypes.CFUNCTYPE(ctypes.c_int))

    def bind(self, type_name, method, prototype):
        delegate = ctypes.c_void_p()
        result = self.wrapper.coreclr_wrap_create_delegate(INTEROP_ASSEMBLY.encode(), type_name.encode(),
                                                           method.encode(), ctypes.byref(delegate))
        if result != 0:
            raise RuntimeError(f"{type_name}.{method} not bound ({result})")
        return prototype(delegate.value)

    def type_of(self, name):
        handle = self.new_type(name.encode())
        assert handle, name
        return reflection_entries("Type")[1](handle)


@unittest.skipUnless(os.environ.get(RUNTIME_CHILD) == "released", "runs in a child process with the runtime")
class ManagedReflectionChecks(unittest.TestCase):
    """Reflection objects over real managed handles (run by ManagedReflectionTest)."""

    @classmethod
    def setUpClass(cls):
        cls.managed = ManagedFixture()

    def test_type_names(self):
        string_type = self.managed.type_of("System.String")
        self.assertEqual(string_type.full_name, "System.String")
        self.assertEqual(repr(string_type), "<Type 'System.String'>")
        self.assertEqual(str(string_type), "System.String")

    def test_long_type_names_are_read_whole(self):
        name = ("System.Collections.Generic.Dictionary`2[System.String,System.Collections.Generic.List`1["
                "System.Collections.Generic.KeyValuePair`2[System.Int32,System.Guid]]]")
        full_name = self.managed.type_of(name).full_name
        self.assertGreater(len(full_name.encode()), 256)
        self.assertTrue(full_name.startswith("System.Collections.Generic.Dictionary`2[[System.String, "))
        self.assertTrue(full_name.endswith("]]"))

    def test_types_compare_by_full_name(self):
        first, second = self.managed.type_of("System.String"), self.managed.type_of("System.String")
        other = self.managed.type_of("System.Int32")
        self.assertEqual(first, second)
        self.assertEqual(hash(first), hash(second))
        self.assertNotEqual(first, other)
        self.assertNotEqual(first, "System.String")

    def test_object_and_enum_texts(self):
        sample = reflection_entries("Object")[1](self.managed.new_sample(b"abc"))
        self.assertEqual((str(sample), repr(sample)), ("Sample(abc)", "<Object 'Sample(abc)'>"))
        member = reflection_entries("Enum")[1](self.managed.new_enum(b"System.IO.FileMode", 6))
        self.assertEqual((str(member), repr(member)), ("Append", "<Enum 'Append'>"))

    def test_every_handle_is_released_once(self):
        to_type, to_object, to_enum = (reflection_entries(kind)[1] for kind in REFLECTION_KINDS)
        baseline = self.managed.live_handles()
        for _ in range(100):
            to_type(self.managed.new_type(b"System.Guid")).full_name
            str(to_object(self.managed.new_sample(b"x")))
            str(to_enum(self.managed.new_enum(b"System.IO.SeekOrigin", 2)))
        self.assertEqual(self.managed.live_handles(), baseline)

    def test_handed_out_handles_stay_owned(self):
        baseline = self.managed.live_handles()
        wrapped = reflection_entries("Object")[1](self.managed.new_sample(b"kept"))
        handle = ctypes.c_void_p()
        for _ in range(10):
            self.assertEqual(reflection_entries("Object")[2](wrapped, ctypes.byref(handle)), 1)
        self.assertEqual(self.managed.live_handles(), baseline + 1)
        del wrapped
        self.assertEqual(self.managed.live_handles(), baseline)


@unittest.skipUnless(os.environ.get(RUNTIME_CHILD) == "refused", "runs in a child process with the runtime")
class RefusedReleaseChecks(unittest.TestCase):
    """With the release entry point refused by the runtime wrapper, handles are leaked, not a crash."""

    def test_handles_are_leaked(self):
        managed = ManagedFixture()
        baseline = managed.live_handles()
        for _ in range(20):
            self.assertEqual(managed.type_of("System.String").full_name, "System.String")
        self.assertEqual(managed.live_handles(), baseline + 20)


class ManagedReflectionTest(unittest.TestCase):
    """Runs the checks above in child processes, where the runtime may be started."""

    def run_checks(self, mode, checks, **env):
        process = subprocess.run([sys.executable, "-m", "unittest", "-v", f"{__name__}.{checks}"],
                                 env=sibling_child_env(**{RUNTIME_CHILD: mode}, **env),
                                 capture_output=True, timeout=300, cwd=os.path.dirname(os.path.abspath(__file__)))
        output = process.stderr.decode()
        self.assertEqual(process.returncode, 0, output)
        self.assertNotIn("skipped", output)
        self.assertRegex(output, r"\nRan [1-9][0-9]* tests? in ")

    def test_reflection_objects_over_managed_handles(self):
        self.run_checks("released", "ManagedReflectionChecks")

    def test_refused_release_leaks(self):
        self.run_checks("refused", "RefusedReleaseChecks",
                        OSTREL_TEST_COREWRAP_REFUSE_DELEGATES="Ostrel.WrpGen.Interop.ExchangeHost:FreeInstance")


# Gives out a handle through an entry bound with CFUNCTYPE, which lets the GIL
# go around the call, and prints whether one came back; leaves no core file.
HANDLE_OFF_THE_GIL = r"""
import ctypes, resource
from test_sibling_standins import ManagedFixture
resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
managed = ManagedFixture()
new_sample = managed.bind("Ostrel.StandIn.Testing.ObjectFixture", "NewSample",
                          ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p))
print("given" if new_sample(b"off the GIL") else "none")
"""

OFF_THE_GIL_TEXT = "A handle was given out or given back on a thread that does not hold Python's GIL."


class HandleOffTheGilTest(unittest.TestCase):
    """A handle given out on a thread that does not hold the GIL, which the
    live-handle count takes for granted: the checked stand-in ends the process."""

    @unittest.skipUnless(CHECKED_STANDIN, "the checked stand-in's assertion")
    def test_the_checked_standin_ends_the_process(self):
        process = run_child(HANDLE_OFF_THE_GIL)
        self.assertEqual((process.returncode, OFF_THE_GIL_TEXT in process.stderr.decode()), (-signal.SIGABRT, True),
                         process.stderr.decode())

    @unittest.skipIf(CHECKED_STANDIN, "an ordinary stand-in's answer")
    def test_an_ordinary_standin_gives_the_handle(self):
        process = run_child(HANDLE_OFF_THE_GIL)
        self.assertEqual((process.returncode, process.stdout), (0, b"given\n"), process.stderr.decode())


class SwitchTest(unittest.TestCase):
    def test_version_switches(self):
        report = sibling_report(OSTREL_TEST_SIBLING_VERSION_solenx="24.5.2.9",
                                OSTREL_TEST_SIBLING_THRESHOLD_solenx="24.6.0.0",
                                OSTREL_TEST_SIBLING_THRESHOLD_morvel="-1.0.0.7")
        self.assertEqual(report["solenx"]["VERSION"], [24, 5, 2, 9, "24.5.2.9"])
        self.assertEqual(report["solenx"]["THRESHOLD"], [24, 6, 0, 0, "24.6.0.0"])
        self.assertEqual(report["morvel"]["VERSION"], [24, 5, 3, 0, "24.5.3.0"])
        self.assertEqual(report["morvel"]["THRESHOLD"], [-1, 0, 0, 7, "-1.0.0.7"])
        self.assertEqual(report["dravik"]["THRESHOLD"], [24, 0, 0, 0, "24.0.0.0"])

    def test_malformed_version_switch_fails_the_import(self):
        for text in ("24.5.3", "24.5.3.0.1", "a.b.c.d", "24.5.3.0 ", "24..3.0", "99999999999.0.0.0"):
            with self.subTest(text=text):
                report = sibling_report(OSTREL_TEST_SIBLING_VERSION_ulvasa=text)
                self.assertEqual(report["ulvasa"]["error"], (
                    f"ValueError: OSTREL_TEST_SIBLING_VERSION_ulvasa: '{text}' is not a version of the form a.b.c.d"))
                self.assertNotIn("error", report["kembro"])

    def test_missing_capsules(self):
        report = sibling_report(OSTREL_TEST_SIBLING_MISSING_CAPSULES=(
            "ostrel.solenx._C_APITV1_RectangleF,ostrel.ulvasa._C_APIF,ostrel.morvel._C_APIT_Enum,"
            "ostrel.dravik._C_APIT_Nothing"))
        self.assertEqual(report["solenx"]["capsules"], sorted(CAPSULES["solenx"][:4]))
        self.assertEqual(report["ulvasa"]["capsules"], [])
        self.assertEqual(report["morvel"]["capsules"], ["_C_APIT_Object", "_C_APIT_Type"])
        self.assertEqual(report["dravik"]["capsules"], sorted(CAPSULES["dravik"]))

    def test_import_failure(self):
        report = sibling_report(OSTREL_TEST_SIBLING_FAIL_IMPORT="morvel,kembro")
        for name in ("morvel", "kembro"):
            self.assertEqual(report[name], {"error": "ImportError: stand-in import failure (test switch)"})
        for name in ("ulvasa", "solenx", "dravik"):
            self.assertNotIn("error", report[name])

    def test_version_of_the_wrong_type(self):
        report = sibling_report(OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_dravik="1")
        self.assertEqual(report["dravik"]["VERSION"], "str: 24.5.3.0")
        self.assertEqual(report["dravik"]["THRESHOLD"], [24, 0, 0, 0, "24.0.0.0"])
        self.assertEqual(report["solenx"]["VERSION"], [24, 5, 3, 0, "24.5.3.0"])

    def test_no_switch_no_change(self):
        report = sibling_report(OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_dravik="0",
                                OSTREL_TEST_SIBLING_VERSION_kembro="")
        for name, capsules in CAPSULES.items():
            with self.subTest(module=name):
                self.assertEqual(report[name]["VERSION"], [24, 5, 3, 0, "24.5.3.0"])
                self.assertEqual(report[name]["capsules"], sorted(capsules))


if __name__ == "__main__":
    unittest.main()
