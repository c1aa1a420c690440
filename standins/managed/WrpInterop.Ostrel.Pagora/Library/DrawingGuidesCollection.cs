using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The drawing guides of a view or slide, in its item list.</summary>
    public partial class DrawingGuidesCollection
    {
        private IDrawingGuide Add_000(Orientation orientation, float position)
        {
            var guide = new DrawingGuide();
            guide.SetProperty("Orientation", orientation);
            guide.SetProperty("Position", position);
            ItemList.Add(guide);
            return guide;
        }

        private void RemoveAt_000(int index) => ItemList.RemoveAt(index);

        private void Clear_000() => ItemList.Clear();

        private void CopyTo_000(object? array, int index) => ItemArrays.CopyTo(ItemList, array, index);

        private int Count_Get() => ItemList.Count;
    }
}
