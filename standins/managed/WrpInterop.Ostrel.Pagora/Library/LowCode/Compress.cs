using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.LowCode
{
    /// <summary>
    /// Compression: unused masters and layouts are removed as the slide
    /// structure's own remove_unused removes them (a master or layout that
    /// slides are on stays, and so does the last master). The stand-in
    /// keeps embedded fonts whole, as they were added: compressing them
    /// changes nothing.
    /// </summary>
    public static partial class Compress
    {
        private static void RemoveUnusedMasterSlides_000(Presentation? pres) =>
            LibraryCalls.Call(SlideTree.MastersOf(LowCodeDocuments.Required(pres)), "RemoveUnused", 0, true);

        private static void RemoveUnusedLayoutSlides_000(Presentation? pres)
        {
            foreach (MasterSlide master in SlideTree.Masters(LowCodeDocuments.Required(pres)))
                LibraryCalls.Call(SlideTree.LayoutsOf(master), "RemoveUnused", 0);
        }

        private static void CompressEmbeddedFonts_000(Presentation? pres) => LowCodeDocuments.Required(pres);
    }
}
