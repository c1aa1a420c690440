using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Test-only hand-written behaviour of the Hyperlink stand-in, showing the
    /// convention of StandIn/HandWritten.cs: ctor_000_Hyperlink runs Ctor_000,
    /// call_000_Equals runs Equals_000 instead of the generated defaults. The
    /// real behaviour of Hyperlink will replace this file.
    /// </summary>
    public partial class Hyperlink
    {
        /// <summary>new Hyperlink(url): the address is the external URL.</summary>
        private void Ctor_000(string? url) => SetProperty("ExternalUrl", url);

        /// <summary>Equals(hlink): whether both hyperlinks open in the same target frame.</summary>
        private bool Equals_000(IHyperlink? hlink) =>
            hlink is StandInObject other &&
            GetProperty<string>("TargetFrame") == other.GetProperty<string>("TargetFrame");
    }
}
