using System;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Vba
{
    /// <summary>
    /// The modules of a project. A module is added empty under a name no
    /// other module has; its source code is text the caller reads and
    /// writes, never compiled or run.
    /// </summary>
    public partial class VbaModuleCollection
    {
        private IVbaModule AddEmptyModule_000(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            if (name.Length == 0)
                throw new ArgumentException("A module needs a name.", nameof(name));
            if (Items.OfType<VbaModule>().Any(module => string.Equals(module.GetProperty<string>("Name"), name, StringComparison.OrdinalIgnoreCase)))
                throw new ArgumentException($"The project has a module named '{name}' already.", nameof(name));
            return Make.Add<VbaModule>(this, ("Name", name), ("SourceCode", ""));
        }

        private void Remove_000(IVbaModule? value) => Items.Remove<VbaModule>(value, nameof(value));
    }
}
