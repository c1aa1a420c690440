"""Benchmarks of the bridge, side by side in one run (not tests):

  (a) reading an int property of a wrapped object through the module,
  (b) calling the same managed entry point directly through ctypes,
  (c) reading a property of a plain Python object,
  (d) `import ostrel.pagora` against a bare start of the runtime by the
      runtime-wrapper library alone (each in a fresh interpreter),
and the memory the import adds. Run with: scripts/python bench/bench_bridge.py
"""

import ctypes
import glob
import os
import subprocess
import sys
import time
import timeit

ROUNDS = 200_000


def per_call(statement, setup_globals):
    timer = timeit.Timer(statement, globals=setup_globals)
    best = min(timer.repeat(repeat=5, number=ROUNDS))
    return best / ROUNDS * 1e9


def runtime_dir():
    root = os.environ["NETCORE_WRAPPER_NETCORE_DIR_ostrel"]
    return sorted(glob.glob(os.path.join(root, "netcore*")))[-1]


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
import resource, time
def resident_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * resource.getpagesize() // 1024
before = resident_kib()
start = time.perf_counter()
import ostrel.pagora
print(time.perf_counter() - start, resident_kib() - before)
"""


def child(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout.split()


def main():
    import ostrel.pagora as pagora

    presentation = pagora.Presentation()

    class Plain:
        def __init__(self):
            self.first_slide_number = 1

    plain = Plain()

    # The managed entry point of the property, called through ctypes with a
    # handle of our own made by the managed constructor entry point.
    wrapper = ctypes.CDLL(os.path.join(runtime_dir(), "libostrel.embed.coreclrwrap.so"), mode=ctypes.RTLD_GLOBAL)
    wrapper.coreclr_wrap_create_delegate.argtypes = [ctypes.c_char_p] * 3 + [ctypes.POINTER(ctypes.c_void_p)]
    cls = b"WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Presenta_041D11ED"

    def delegate(name, signature):
        slot = ctypes.c_void_p()
        assert wrapper.coreclr_wrap_create_delegate(b"WrpInterop.Ostrel.Pagora", cls, name, ctypes.byref(slot)) == 0
        return signature(slot.value)

    make = delegate(b"ctor_000_Presentation", ctypes.CFUNCTYPE(ctypes.c_void_p))
    read = delegate(b"get_FirstSlideNumber", ctypes.CFUNCTYPE(ctypes.c_int32, ctypes.c_void_p))
    handle = make()

    module_ns = per_call("presentation.first_slide_number", {"presentation": presentation})
    ctypes_ns = per_call("read(handle)", {"read": read, "handle": handle})
    plain_ns = per_call("plain.first_slide_number", {"plain": plain})
    print(f"(a) property through ostrel.pagora  {module_ns:8.1f} ns/call")
    print(f"(b) same entry point through ctypes {ctypes_ns:8.1f} ns/call   (a)/(b) = {module_ns / ctypes_ns:.2f}")
    print(f"(c) plain Python attribute          {plain_ns:8.1f} ns/call   (a)/(c) = {module_ns / plain_ns:.1f}")

    bare = min(float(child(BARE_START)[0]) for _ in range(3))
    imports = [child(IMPORT) for _ in range(3)]
    import_s = min(float(i[0]) for i in imports)
    rss_kib = min(int(i[1]) for i in imports)
    print(f"(d) import ostrel.pagora            {import_s * 1e3:8.1f} ms        bare runtime start {bare * 1e3:.1f} ms"
          f"   ratio {import_s / bare:.2f}")
    print(f"    memory added by the import      {rss_kib / 1024:8.1f} MiB (resident)")


if __name__ == "__main__":
    main()
