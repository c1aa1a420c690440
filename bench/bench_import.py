"""What an import costs (a benchmark, not a test), beside other builds of
the project measured in the same run.

  ostrel.pagora      `import ostrel.pagora` in a new interpreter: the
                     admission of the interpreter, the sibling modules, the
                     runtime's start, the module tree
  the five siblings  `import` of ostrel.dravik, kembro, morvel, solenx and
                     ulvasa, one after another, in a new interpreter without
                     ostrel.pagora
  floor: json        `import json` in a new interpreter, for scale

Each sample is one new interpreter of the build's scripts/python, timing its
imports with time.perf_counter around them (the interpreter's own start is
not in the figure); the builds take turns sample by sample, all on the one CPU
found fastest at the start, so that every build meets the same moments of a
machine whose speed drifts. Each figure is the median of its samples, with the
best beside it. Give each other build's tree (built, with its scripts/python)
as --against; without one, only this build is measured.
Run with: scripts/python bench/bench_import.py [--against TREE ...] [--samples N]
"""

import argparse
import os
import statistics
import subprocess
import sys

from bench_write_cost import commit_of, fastest_cpu

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.dirname(HERE)
SIBLINGS = ("dravik", "kembro", "morvel", "solenx", "ulvasa")

OPERATIONS = [
    ("ostrel.pagora", "import ostrel.pagora"),
    ("the five siblings", "; ".join(f"import ostrel.{name}" for name in SIBLINGS)),
    ("floor: json", "import json"),
]


def sample(tree, cpu, statement):
    """The ms the statement takes in a new interpreter of the tree's build, on the CPU."""
    code = f"import time\nstart = time.perf_counter()\n{statement}\nprint((time.perf_counter() - start) * 1e3)\n"
    run = subprocess.run([os.path.join(tree, "scripts", "python"), "-c", code], capture_output=True, text=True,
                         preexec_fn=lambda: os.sched_setaffinity(0, {cpu}), check=True)
    return float(run.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--against", action="append", default=[],
                        help="the tree of another built checkout, measured beside this one (may be given again)")
    parser.add_argument("--samples", type=int, default=40, help="samples of each operation in each build")
    arguments = parser.parse_args()
    trees = [TREE] + arguments.against
    cpu = fastest_cpu()
    taken = [[[] for _ in OPERATIONS] for _ in trees]
    for round_ in range(arguments.samples):
        for operation, (_, statement) in enumerate(OPERATIONS):
            order = range(len(trees)) if round_ % 2 == 0 else reversed(range(len(trees)))
            for k in order:
                taken[k][operation].append(sample(trees[k], cpu, statement))
    heads = [commit_of(tree) for tree in trees]
    print(f"ms per import, median (best) of {arguments.samples} interleaved samples on CPU {cpu}; "
          f"this build is {heads[0]}")
    print(f"{'import':20}" + "".join(f"{head:>18}" for head in heads)
          + "".join(f"{'/' + head:>12}" for head in heads[1:]))
    for k, (name, _) in enumerate(OPERATIONS):
        medians = [statistics.median(each[k]) for each in taken]
        print(f"{name:20}" + "".join(f"{median:10.2f} ({min(each[k]):5.2f})" for median, each in zip(medians, taken))
              + "".join(f"{medians[0] / median:11.2f}x" for median in medians[1:]))


if __name__ == "__main__":
    sys.exit(main())
