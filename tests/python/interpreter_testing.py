"""What a child's main interpreter runs around a sub-interpreter's import of a
module of the package: the import in a new sub-interpreter, destroyed after,
and what the main interpreter's modules then do. It imports nothing of the
package, and nothing beyond what a plain program has at hand (enum, importlib,
types), so that the main interpreter's history before and after the
sub-interpreter is a plain program's: what a sub-interpreter's use of the
main interpreter's types leaves behind (Python 3.13) shows as that program
would meet it, not covered over by what more imports would do first."""

import enum
import importlib
import types

# What a sub-interpreter runs: it imports the module, with enum imported
# before or after it, and, imported, lists the module's enumerations as a
# user lists them; it writes the import's outcome to a file. An enumeration is
# told by its metaclass's name: the enum module that made it may be another
# interpreter's (Python 3.13 runs a sub-interpreter's import of a module in
# the main interpreter first), of which the sub-interpreter's enum.EnumType
# knows nothing.
SUB_CODE = '''
{enum_first}
try:
    import {module} as module
except ImportError as error:
    module, outcome = None, f"ImportError: {{error}}"
else:
    outcome = "imported"
{enum_after}
if module is not None:
    [list(value) for value in vars(module).values() if type(value).__name__ == "EnumType"]
with open({path!r}, "w") as file:
    file.write(outcome)
'''


def sub_import(module, path, isolated=False, enum_first=True):
    """What importing `module` in a new sub-interpreter (destroyed after) gave: "imported", or the ImportError's
    text, which the sub-interpreter writes to the file `path`. The sub-interpreter shares the GIL unless `isolated`,
    and imports enum before the module or after it."""
    try:
        import _interpreters as si
        interp, run = si.create("isolated" if isolated else "legacy"), si.exec
    except ModuleNotFoundError:
        import _xxsubinterpreters as si
        interp, run = si.create(isolated=isolated), si.run_string
    code = SUB_CODE.format(module=module, path=path, enum_first="import enum" if enum_first else "",
                           enum_after="" if enum_first else "import enum")
    try:
        run(interp, code)
    finally:
        si.destroy(interp)
    with open(path) as file:
        return file.read()


def enumerations(module, seen):
    """The enumerations of `module` and, for ostrel.pagora, of its module tree, each once: those not in `seen`, which
    takes what was yielded."""
    for value in vars(module).values():
        if isinstance(value, enum.EnumType) and value not in seen:
            seen.add(value)
            yield value
        elif isinstance(value, types.ModuleType) and value.__name__.startswith("ostrel.pagora.") and value not in seen:
            seen.add(value)
            yield from enumerations(value, seen)


def outcome(action):
    """What action returned, or the text of what it raised."""
    try:
        return action()
    except Exception as error:
        return f"{type(error).__name__}: {error}"


def members(modules):
    """Every enumeration of the `modules` (full names; ostrel.pagora's module tree read whole), with the members its
    names reach (all of them, imported plainly). Each module is imported as it is read: a module's enumerations are
    read before the next import runs code of its own."""
    seen = set()
    return {f"{e.__module__}.{e.__qualname__}": [name for name in e.__members__
                                                 if getattr(e, name, None) is e.__members__[name]]
            for module in modules for e in enumerations(importlib.import_module(module), seen)}


def round_trip():
    """The shape type of a rectangle added, saved and reopened on the runtime."""
    import io
    import ostrel.pagora as p
    deck = p.Presentation()
    shapes = deck.slides[0].shapes
    position = len(shapes)
    shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 20, 100, 40)
    data = io.BytesIO()
    deck.save(data, p.export.SaveFormat.PPTX)
    reopened = p.Presentation(io.BytesIO(data.getvalue()))
    return reopened.slides[0].shapes[position].shape_type.name


def whole(modules):
    """What the main interpreter's modules do: the enumerations of the `modules` read first, then a round trip."""
    return {"members": outcome(lambda: members(modules)), "round trip": outcome(round_trip)}
