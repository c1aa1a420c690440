using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>The drawing guides of a view or slide, in its item list.</summary>
    public partial class DrawingGuidesCollection
    {
        private IDrawingGuide Add_000(Orientation orientation, float position) =>
            Make.Add<DrawingGuide>(this, ("Orientation", orientation), ("Position", position));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        private void CopyTo_000(object? array, int index) => ItemArrays.CopyTo(ItemList, array, index);

    }
}
