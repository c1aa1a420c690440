"""Pieces of C++ text that the wrapper and the generic emitters both write."""

from __future__ import annotations


def lines(*parts) -> str:
    """The parts as lines (None left out), ending in a newline."""
    return "\n".join(p for p in parts if p is not None) + "\n"


def cstr(text: str) -> str:
    """A C string literal of the text."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def argument_names(parameters: str) -> str:
    """The names of C parameters, as the arguments that pass them on ("self, index" for
    "PyObject* self, Py_ssize_t index")."""
    return ", ".join(parameter.split()[-1].lstrip("*&") for parameter in parameters.split(","))


def host_struct(host: str, managed_class: str, entries: list[tuple[str, str, str, list[str]]]) -> str:
    """The host class of one managed wrapper class: one function-pointer member
    per entry point, bound by name on first use of the single instance.
    `entries` are (member, managed entry name, C return type, C parameter types)."""
    members = [f"    {c_return} (*{member})({', '.join(c_params)}) = nullptr;"
               for member, _, c_return, c_params in entries]
    binds = ",\n".join(f"              entry({cstr(name)}, {member})" for member, name, _, _ in entries)
    return lines(
        f"struct {host} final : PyManagedHost {{",
        f"    static {host}& get_instance() {{",
        f"        static {host} host;",
        "        return host;",
        "    }",
        "",
        *members,
        "",
        "private:",
        f"    {host}() : PyManagedHost({cstr(managed_class)}) {{",
        "        bind({",
        binds,
        "        });",
        "    }",
        "};")
