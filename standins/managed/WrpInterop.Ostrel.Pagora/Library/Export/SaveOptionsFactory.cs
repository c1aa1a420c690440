using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export
{
    /// <summary>Makes new PPTX options.</summary>
    public partial class SaveOptionsFactory
    {
        private IPptxOptions CreatePptxOptions_000() => Make.New<PptxOptions>(null);
    }
}
