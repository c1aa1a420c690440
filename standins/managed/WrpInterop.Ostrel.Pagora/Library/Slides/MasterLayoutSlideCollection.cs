using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The layouts of one master (its `layout_slides`), which owns them;
    /// every change shows in the presentation-wide collection too.
    /// </summary>
    public partial class MasterLayoutSlideCollection
    {
        private ILayoutSlide AddClone_000(ILayoutSlide? sourceLayout) => Changed(Items.Add(CopyOf(sourceLayout)));

        private ILayoutSlide InsertClone_000(int index, ILayoutSlide? sourceLayout) =>
            Changed(Items.Insert(Items.InsertionIndex(index), CopyOf(sourceLayout)));

        /// <summary>A copy of `sourceLayout` for this master, naming this master for its own (SlideClones.LayoutFor).</summary>
        private LayoutSlide CopyOf(ILayoutSlide? sourceLayout) =>
            SlideClones.LayoutFor(Owner as MasterSlide, SlideTree.As<LayoutSlide>(sourceLayout, nameof(sourceLayout)));

        private ILayoutSlide Add_000(SlideLayoutType layoutType, string? layoutName) =>
            Changed(Make.Add<LayoutSlide>(this, ("Name", layoutName), ("LayoutType", layoutType)));

        private ILayoutSlide Insert_000(int index, SlideLayoutType layoutType, string? layoutName) =>
            Changed(Make.Insert<LayoutSlide>(this, index, ("Name", layoutName), ("LayoutType", layoutType)));

        private void RemoveAt_000(int index) => ((LayoutSlide)Items[index]!).Remove();

        private void Reorder_000(int index, ILayoutSlide? layoutSlide)
        {
            Items.Reorder(index, layoutSlide);
            Changed(layoutSlide);
        }

        /// <summary>Lists the master's layouts anew in the presentation-wide collection; gives `layout` back.</summary>
        private T Changed<T>(T layout)
        {
            if (SlideTree.PresentationOf(this) is Presentation presentation)
                SlideTree.RefreshLayouts(presentation);
            return layout;
        }
    }
}
