"""Benchmark of the edit loop (not a test): the wall time of an incremental
`cmake --build` after one edit, and what it rebuilt. The edits, each made,
built, undone and built again (that build untimed):

  own       a string property added to Hyperlink (api/pagora/hyperlink.toml)
  shared    a string property added to PVIObject (api/pagora/presentation.toml)
            and listed by Hyperlink through `owner = "PVIObject"`
  shared39  a string property added to ISlideComponent (api/pagora/slides.toml),
            whose table 39 types share (`share = "ISlideComponent"`), and
            listed by Hyperlink through `owner = "ISlideComponent"`
  header    py_modules/convert/py_string_conv.h touched (the generated
            sources include it through their precompiled header)

For each build it prints the wall time, the CPU time of the build's processes
(user and system), the load average when it began, the C++ objects compiled
(generated sources by name, the precompiled header, the runtime's and the
tests' sources) and whether the C# assembly was built. Start from a finished
build of the tree.
Run with: python3 bench/bench_edit_loop.py [--build build] [--jobs 3] [--rounds 2] [edit ...]
(every edit when none is named).
"""

import argparse
import os
import pathlib
import re
import resource
import signal
import subprocess
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
HYPERLINKS = ROOT / "api" / "pagora" / "hyperlink.toml"
SLIDES = ROOT / "api" / "pagora" / "slides.toml"
PRESENTATION = ROOT / "api" / "pagora" / "presentation.toml"
HEADER = ROOT / "py_modules" / "convert" / "py_string_conv.h"
COMPILED = re.compile(r"Building CXX object (\S+)")


def added_property(text, type_name, owner=None):
    """The description with a string property `edit_loop_note` added at the end of the type's block (and
    counted in its `entries`, when it gives them, if it binds the getter itself)."""
    start = text.index(f'\nname = "{type_name}"\n')
    end = text.find("\n[[types]]", start)
    end = len(text) if end < 0 else end
    if not owner:
        block = re.sub(r"\nentries = (\d+)\n", lambda m: f"\nentries = {int(m.group(1)) + 1}\n", text[start:end],
                       count=1)
        text, end = text[:start] + block + text[end:], start + len(block)
    row = '\n[[types.properties]]\nname = "edit_loop_note"\nmanaged = "EditLoopNote"\ntype = "string"\n'
    if owner:
        row += f'owner = "{owner}"\n'
    return text[:end].rstrip("\n") + "\n" + row + text[end:]


def edited(edits):
    """Writes each file's edited text; the undoing function."""
    originals = {path: path.read_text(encoding="utf-8") for path in edits}
    for path, edit in edits.items():
        path.write_text(edit(originals[path]), encoding="utf-8")

    def undo():
        for path, text in originals.items():
            path.write_text(text, encoding="utf-8")
    return undo


def own_member():
    return edited({HYPERLINKS: lambda text: added_property(text, "Hyperlink")})


def shared_member(path, owner):
    def edit():
        return edited({path: lambda text: added_property(text, owner),
                       HYPERLINKS: lambda text: added_property(text, "Hyperlink", owner=owner)})
    return edit


def touched_header():
    os.utime(HEADER)
    return lambda: None


def cpu_seconds():
    """User and system time of the finished child processes so far."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def build(build_dir, jobs):
    """Wall seconds, CPU seconds, load average at the start, and the build's output."""
    load = os.getloadavg()[0]
    start, cpu = time.monotonic(), cpu_seconds()
    # In a session of its own, so that an interrupted run ends the build's compilers with it.
    with subprocess.Popen(["cmake", "--build", str(build_dir), "-j", str(jobs)], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, start_new_session=True) as running:
        try:
            output = running.communicate()[0]
        except BaseException:
            os.killpg(running.pid, signal.SIGTERM)
            raise
    seconds, cpu = time.monotonic() - start, cpu_seconds() - cpu
    if running.returncode != 0:
        raise SystemExit(output)
    return seconds, cpu, load, output


def summary(output):
    """What a build compiled, by kind."""
    objects = COMPILED.findall(output)
    generated = sorted(pathlib.Path(o).stem.removesuffix(".cpp") for o in objects if "/generated/cpp/" in o)
    pch = sum("cmake_pch" in o for o in objects)
    tests = sum(o.startswith("tests/") for o in objects)
    runtime = len(objects) - len(generated) - pch - tests
    assembly = "C# assembly" if "Building managed assembly" in output else "no C# assembly"
    return (f"{len(objects)} objects: precompiled header {pch}, generated {len(generated)} "
            f"({' '.join(generated)}), runtime {runtime}, tests {tests}; {assembly}")


EDITS = {"own": own_member, "shared": shared_member(PRESENTATION, "PVIObject"),
         "shared39": shared_member(SLIDES, "ISlideComponent"), "header": touched_header}


def measure(name, edit, build_dir, jobs):
    undo = edit()
    try:
        seconds, cpu, load, output = build(build_dir, jobs)
    finally:
        undo()
    print(f"{name:9} {seconds:6.1f} s wall, {cpu:6.1f} s CPU (load {load:4.1f})  {summary(output)}", flush=True)
    build(build_dir, jobs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("edits", nargs="*", metavar="edit", help=f"one of {', '.join(EDITS)} (default: all)")
    args = parser.parse_args()
    if unknown := [name for name in args.edits if name not in EDITS]:
        parser.error(f"no edit {', '.join(unknown)}")
    signal.signal(signal.SIGTERM, signal.default_int_handler)  # a stopped run undoes its edit
    build(args.build, args.jobs)  # the starting point: everything built
    for _ in range(args.rounds):
        for name in args.edits or EDITS:
            measure(name, EDITS[name], args.build, args.jobs)


if __name__ == "__main__":
    main()
