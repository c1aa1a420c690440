"""Helpers of the VBA suites: a project with the modules and references given."""


def project_with(modules=(), references=()):
    """A new VBA project with a module per (name, source) and an OLE type
    library reference per (name, libid)."""
    import ostrel.pagora as p
    project = p.vba.VbaProject()
    for name, source in modules:
        project.modules.add_empty_module(name).source_code = source
    for name, libid in references:
        project.references.add(p.vba.VbaReferenceOleTypeLib(name, libid))
    return project
