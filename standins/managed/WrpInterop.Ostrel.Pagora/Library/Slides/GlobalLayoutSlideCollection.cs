using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Every layout of the presentation: the masters' layouts in master
    /// order. New layouts go into the master given, a clone without one
    /// into its source's master when that is one of this presentation's,
    /// else into the first master.
    /// </summary>
    public partial class GlobalLayoutSlideCollection
    {
        private ILayoutSlide AddClone_000(ILayoutSlide? sourceLayout)
        {
            LayoutSlide source = SlideTree.As<LayoutSlide>(sourceLayout, nameof(sourceLayout));
            Presentation presentation = SlideTree.RequirePresentation(this);
            IMasterSlide master = SlideTree.MasterOf(source) is MasterSlide own && ReferenceEquals(SlideTree.PresentationOf(own), presentation)
                ? own
                : FirstMaster(presentation);
            return AddClone_001(source, master);
        }

        private ILayoutSlide AddClone_001(ILayoutSlide? sourceLayout, IMasterSlide? destMaster) =>
            (ILayoutSlide)LibraryCalls.Call(LayoutsOf(destMaster, nameof(destMaster)), "AddClone", 0, sourceLayout)!;

        private ILayoutSlide Add_000(IMasterSlide? master, SlideLayoutType layoutType, string? layoutName) =>
            (ILayoutSlide)LibraryCalls.Call(LayoutsOf(master, nameof(master)), "Add", 0, layoutType, layoutName)!;

        /// <summary>The layout collection of `master`, which must be one of this presentation's.</summary>
        private MasterLayoutSlideCollection LayoutsOf(IMasterSlide? master, string parameter)
        {
            MasterSlide own = SlideTree.As<MasterSlide>(master, parameter);
            if (!ReferenceEquals(SlideTree.PresentationOf(own), SlideTree.RequirePresentation(this)))
                throw new ArgumentException("The master is not one of this presentation's.", parameter);
            return SlideTree.LayoutsOf(own);
        }

        private static MasterSlide FirstMaster(Presentation presentation) =>
            SlideTree.Masters(presentation) is { Length: > 0 } masters
                ? masters[0]
                : throw new InvalidOperationException("The presentation has no master to take the layout.");
    }
}
