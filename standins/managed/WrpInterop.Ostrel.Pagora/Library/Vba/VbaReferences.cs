using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Vba
{
    // Its add names the item as `value` (StandIn/ItemCollection.cs, Admitted).
    [ItemArgument("value")]
    public partial interface IVbaReferenceCollection
    {
    }

    /// <summary>
    /// The references of a project, which it owns, taken by the rule of every
    /// list (StandIn/ItemCollection.cs, Admitted): one of its own references
    /// added again comes as a copy, as a new reference to the same library
    /// comes as itself, so a project may name a library twice.
    /// </summary>
    public partial class VbaReferenceCollection
    {
        private void Add_000(IVbaReference? value) => Items.Add(value);
    }

    /// <summary>An OLE type-library reference keeps its name and library identifier.</summary>
    public partial class VbaReferenceOleTypeLib
    {
        private void Ctor_000(string? name, string? libid)
        {
            SetProperty("Name", name);
            SetProperty("Libid", libid);
        }
    }

    /// <summary>The reference factory makes OLE type-library references.</summary>
    public partial class VbaReferenceFactory
    {
        private IVbaReferenceOleTypeLib CreateOleTypeLibReference_000(string? name, string? libid) =>
            Make.New<VbaReferenceOleTypeLib>(null, ("Name", name), ("Libid", libid));
    }
}
