"""Imports ostrel.pagora with host tracing switched on, which starts the .NET
runtime inside this Python process, and shows where it came from.

Run with: scripts/build && scripts/python examples/start_runtime.py
"""

import os
import sys

os.environ.setdefault("COREHOST_TRACE", "1")  # read by the host when the import starts it

import ostrel.pagora  # noqa: E402  (the import is what starts the runtime)

sys.stdout.flush()
print()
print(f"ostrel.pagora loaded from {ostrel.pagora.__file__}")
print(f"runtime folders under     {os.environ['NETCORE_WRAPPER_NETCORE_DIR_ostrel']}")
print(f"assembly folders under    {os.environ['NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel']}")
print("The .NET runtime is running in this process; it shuts down when Python exits.")
