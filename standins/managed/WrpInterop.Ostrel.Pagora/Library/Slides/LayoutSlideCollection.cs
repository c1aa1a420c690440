using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The layouts of a master or of the whole presentation, in the item list.
    /// Removing a layout takes it out of its master and of the
    /// presentation-wide collection; a layout that slides are on is never
    /// removed (LayoutSlide.Remove refuses it, remove_unused leaves it).
    /// </summary>
    public partial class LayoutSlideCollection
    {
        /// <summary>The first layout of the kind, None when there is none.</summary>
        private ILayoutSlide? GetByType_000(SlideLayoutType type) =>
            Items.OfType<LayoutSlide>().FirstOrDefault(layout => layout.GetProperty<SlideLayoutType>("LayoutType") == type);

        private void Remove_000(ILayoutSlide? value) => Items.Member<LayoutSlide>(value, nameof(value)).Remove();

        private void RemoveUnused_000()
        {
            foreach (LayoutSlide layout in Items.OfType<LayoutSlide>().ToArray())
            {
                if (SlideTree.DependingOn(layout).Length == 0)
                    layout.Remove();
            }
        }
    }
}
