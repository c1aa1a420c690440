"""Benchmarks of the bridge (not tests): each figure of ostrel.pagora beside
its floors, measured in the same run.

  int property read     presentation.first_slide_number
                        floors: a plain Python @property, a C getset calling
                        a no-op managed entry point, ctypes over that entry
                        point and over the property's own entry point
  str property read     document_properties.title (a stored text)
  method, one argument  presentation.get_slide_by_id(7) (no slide: None)
                        floors: a plain Python method, C methods calling a
                        no-op entry point with METH_VARARGS | METH_KEYWORDS
                        and with METH_FASTCALL, ctypes over that entry point
  create an object      ostrel.pagora.LoadOptions(); floor: a plain class
  import                `import ostrel.pagora` against a bare start of the
                        runtime by the runtime-wrapper library alone, each
                        in fresh interpreters, and the memory it adds;
                        the collections the import sets off, and the
                        objects left for every later collection to walk

  load via a stream     a document holding a 96 MiB text, opened through a
                        Python stream that gives at most 64 KiB a read;
                        floor: the same document opened from memory (bytes),
                        and the room the reader offered per byte read

Then the leak harness: 1,000,000 more calls of each operation, with the
growth of live Python objects and of resident memory they leave.
The no-op entry points are the stand-in's BenchFixture; the C floor module is
built into <build>/bench. Run with: scripts/python bench/bench_bridge.py
"""

import ctypes
import gc
import glob
import io
import os
import subprocess
import sys
import time
import timeit

LOOPS = 200_000
LEAK_CALLS = 1_000_000
INTEROP_ASSEMBLY = b"WrpInterop.Ostrel.Pagora"
PRESENTATION_CLASS = b"WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Presenta_041D11ED"
FIXTURE_CLASS = b"Ostrel.StandIn.Testing.BenchFixture"

BUILD_DIR = os.path.dirname(os.environ["NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel"].rstrip("/"))
RUNTIME_DIR = sorted(glob.glob(os.path.join(os.environ["NETCORE_WRAPPER_NETCORE_DIR_ostrel"], "netcore*")))[-1]
WRAPPER_PATH = os.path.join(RUNTIME_DIR, "libostrel.embed.coreclrwrap.so")


def ns_per_call(statement, names):
    """The best of seven runs, after the runtime has compiled the managed
    entry points' code at its final tier: it compiles a method called often
    again in the background, once no new compilation has come for a while."""
    timer = timeit.Timer(statement, globals=names)
    for _ in range(3):
        timer.timeit(number=5 * LOOPS)
        time.sleep(0.25)
    return min(timer.repeat(repeat=7, number=LOOPS)) / LOOPS * 1e9


class EntryPoints:
    """Managed entry points reached by name through the runtime-wrapper library."""

    def __init__(self):
        self._wrapper = ctypes.CDLL(WRAPPER_PATH, mode=ctypes.RTLD_GLOBAL)
        self._wrapper.coreclr_wrap_create_delegate.argtypes = [ctypes.c_char_p] * 3 + [ctypes.POINTER(ctypes.c_void_p)]

    def address(self, cls, name):
        slot = ctypes.c_void_p()
        status = self._wrapper.coreclr_wrap_create_delegate(INTEROP_ASSEMBLY, cls, name, ctypes.byref(slot))
        assert status == 0, (cls, name, status)
        return slot.value


class Plain:
    def __init__(self):
        self._number = 0

    @property
    def first_slide_number(self):
        return self._number

    def get_slide_by_id(self, id):
        return None


def floor_module():
    sys.path.insert(0, os.path.join(BUILD_DIR, "bench"))
    import bench_floor
    return bench_floor


def in_process_rows():
    import ostrel.pagora as pagora

    entries = EntryPoints()
    no_op_getter = entries.address(FIXTURE_CLASS, b"NoOpGetter")
    no_op_method = entries.address(FIXTURE_CLASS, b"NoOpMethod")
    floor = floor_module().Floor(no_op_getter, no_op_method)
    ctypes_getter = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p)(no_op_getter)
    ctypes_method = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32)(no_op_method)
    make = ctypes.CFUNCTYPE(ctypes.c_void_p)(entries.address(PRESENTATION_CLASS, b"ctor_000_Presentation"))
    read = ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p)(entries.address(PRESENTATION_CLASS,
                                                                             b"get_FirstSlideNumber"))
    handle = make()

    presentation = pagora.Presentation()
    properties = presentation.document_properties
    properties.title = "Quarterly review"
    plain = Plain()
    names = dict(pagora=pagora, presentation=presentation, properties=properties, plain=plain, Plain=Plain,
                 floor=floor, ctypes_getter=ctypes_getter, ctypes_method=ctypes_method, read=read, handle=handle)

    # (operation, statement through the module, [(floor, statement)])
    return names, [
        ("int property read", "presentation.first_slide_number", [
            ("plain @property", "plain.first_slide_number"),
            ("C getset, no-op entry", "floor.value"),
            ("ctypes, no-op entry", "ctypes_getter(None)"),
            ("ctypes, the property's entry", "read(handle)"),
        ]),
        ("str property read", "properties.title", [
            ("plain @property", "plain.first_slide_number"),
            ("C getset, no-op entry", "floor.value"),
        ]),
        ("method, one int argument", "presentation.get_slide_by_id(7)", [
            ("plain method", "plain.get_slide_by_id(7)"),
            ("C VARARGS|KEYWORDS, no-op entry", "floor.call_varargs(7)"),
            ("C FASTCALL, no-op entry", "floor.call_fastcall(7)"),
            ("ctypes, no-op entry", "ctypes_method(None, 7)"),
        ]),
        ("create an object", "pagora.LoadOptions()", [
            ("plain class", "Plain()"),
        ]),
    ]


STREAM_TEXT_MIB = 96
STREAM_READ_SIZE = 64 * 1024


class Chunks(io.RawIOBase):
    """A Python stream over `data` that gives at most STREAM_READ_SIZE bytes a
    read, and counts the room it was offered."""

    def __init__(self, data):
        super().__init__()
        self._data, self._at, self.offered = memoryview(data), 0, 0

    def readable(self):
        return True

    def readinto(self, buffer):
        with memoryview(buffer) as room:
            self.offered += room.nbytes
            count = min(room.nbytes, STREAM_READ_SIZE, len(self._data) - self._at)
            room[:count] = self._data[self._at:self._at + count]
        self._at += count
        return count


def stream_load():
    """Seconds to open the document through Chunks and from memory (the best
    of three each), the room offered per byte read, and the document's size."""
    import ostrel.pagora as pagora

    deck = pagora.Presentation()
    shape = deck.slides[0].shapes.add_auto_shape(pagora.ShapeType.RECTANGLE, 10, 10, 100, 50)
    shape.text_frame.text = "x" * (STREAM_TEXT_MIB << 20)
    saved = io.BytesIO()
    deck.save(saved, pagora.export.SaveFormat.PPTX)
    data = saved.getvalue()
    del deck, shape, saved

    def seconds(open_document):
        best = float("inf")
        for _ in range(3):
            start = time.perf_counter()
            open_document()
            best = min(best, time.perf_counter() - start)
            gc.collect()
        return best

    stream = None

    def through_chunks():
        nonlocal stream
        stream = Chunks(data)
        pagora.Presentation(stream)

    through_stream = seconds(through_chunks)
    from_memory = seconds(lambda: pagora.PresentationFactory.instance.read_presentation(data))
    return through_stream, from_memory, stream.offered / len(data), len(data)


BARE_START = r"""
import ctypes, glob, os, sys, time
start = time.perf_counter()
rt = sorted(glob.glob(os.path.join(os.environ["NETCORE_WRAPPER_NETCORE_DIR_ostrel"], "netcore*")))[-1]
wrapper = ctypes.CDLL(os.path.join(rt, "libostrel.embed.coreclrwrap.so"), mode=ctypes.RTLD_GLOBAL)
assert wrapper.coreclr_wrap_load(os.path.join(rt, "libcoreclr.so").encode())
paths = (os.path.join(os.environ["NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel"], "pagora") + ":" + rt).encode()
Keys = ctypes.c_char_p * 5
keys = Keys(b"TRUSTED_PLATFORM_ASSEMBLIES", b"APP_PATHS", b"APP_NI_PATHS", b"NATIVE_DLL_SEARCH_DIRECTORIES",
            b"AppDomainCompatSwitch")
values = Keys(b"", paths, paths, paths, b"UseLatestBehaviorWhenTFMNotSpecified")
assert wrapper.coreclr_wrap_initialize(sys.executable.encode(), b"Bench", 5, keys, values) == 0
print(time.perf_counter() - start)
"""

IMPORT = r"""
import gc, resource, time
def resident_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * resource.getpagesize() // 1024
marks = []
gc.callbacks.append(lambda phase, info: marks.append(time.perf_counter()))
tracked = len(gc.get_objects())
before = resident_kib()
start = time.perf_counter()
import ostrel.pagora
print(time.perf_counter() - start, resident_kib() - before,
      sum(marks[1::2]) - sum(marks[0::2]), len(gc.get_objects()) - tracked)
"""


def child(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout.split()


def resident_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") // 1024


def leak_growth(statement, names):
    """Live objects and resident memory left by LEAK_CALLS calls, after as many
    calls to settle: the smaller growth of two such runs, as a leak grows in
    each run while the runtime's late compilation and the allocators' pools
    grow in one at most."""
    code = compile(f"for _ in range({LEAK_CALLS}):\n    {statement}", "<leak>", "exec")
    exec(code, names)
    growth = []
    for _ in range(2):
        gc.collect()
        objects, rss = len(gc.get_objects()), resident_kib()
        exec(code, names)
        gc.collect()
        growth.append((len(gc.get_objects()) - objects, resident_kib() - rss))
    return min(g[0] for g in growth), min(g[1] for g in growth)


def main():
    names, rows = in_process_rows()
    print(f"{'operation':32} {'ns/call':>9}")
    for operation, statement, floors in rows:
        figure = ns_per_call(statement, names)
        print(f"{operation:32} {figure:9.1f}   {statement}")
        for floor, floor_statement in floors:
            floor_ns = ns_per_call(floor_statement, names)
            print(f"  {floor:30} {floor_ns:9.1f}   ratio {figure / floor_ns:5.2f}")

    bare = min(float(child(BARE_START)[0]) for _ in range(5))
    imports = [child(IMPORT) for _ in range(5)]
    import_s = min(float(i[0]) for i in imports)
    rss_kib = min(int(i[1]) for i in imports)
    collecting_s = min(float(i[2]) for i in imports)
    tracked = min(int(i[3]) for i in imports)
    print(f"{'import ostrel.pagora':32} {import_s * 1e3:9.1f} ms   adds {rss_kib / 1024:.1f} MiB resident")
    print(f"  {'bare runtime start':30} {bare * 1e3:9.1f} ms   ratio {import_s / bare:5.2f}")
    print(f"  {'collections in the import':30} {collecting_s * 1e3:9.1f} ms   "
          f"leaves {tracked:,} more objects for the collector to walk")

    through_stream, from_memory, offered, size = stream_load()
    print(f"{'load via a stream, 64 KiB reads':32} {through_stream * 1e3:9.1f} ms   "
          f"a {size / (1 << 20):.0f} MiB document, {offered:.1f} bytes offered per byte read")
    print(f"  {'from memory':30} {from_memory * 1e3:9.1f} ms   ratio {through_stream / from_memory:5.2f}")

    print(f"\nleak harness: growth over {LEAK_CALLS:,} calls of each operation")
    for operation, statement, _ in rows:
        objects, rss = leak_growth(statement, names)
        print(f"  {operation:30} {objects:+6d} objects {rss:+8d} KiB resident")


if __name__ == "__main__":
    main()
