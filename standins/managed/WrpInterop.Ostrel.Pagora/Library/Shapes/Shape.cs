using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Every shape keeps its x, y, width, height and rotation (and flips) in
    /// its store; its frame (and raw frame) is a ShapeFrame made of them, and
    /// assigning one writes them back. Its z-order position is its place in
    /// the shape collection that holds it. Its slide, parent group,
    /// placeholder and identifiers follow the marks of IShape
    /// (Library/Shared/ObjectRelations.cs); its hyperlink manager is a child
    /// it owns, which sets the shape's own hyperlinks.
    /// </summary>
    public partial class Shape
    {
        private IShapeFrame Frame_Get() => ShapeFrames.Of(this);

        private void Frame_Set(IShapeFrame? value) => ShapeFrames.Apply(this, value);

        private IShapeFrame RawFrame_Get() => ShapeFrames.Of(this);

        private void RawFrame_Set(IShapeFrame? value) => ShapeFrames.Apply(this, value);

        private int ZOrderPosition_Get() => Owner is ShapeCollection shapes ? shapes.Items.IndexOf(this) : 0;
    }

    /// <summary>A shape collection's parent group is the group that owns it; a slide's collection has none.</summary>
    [BackReference("ParentGroup", typeof(IGroupShape))]
    public partial interface IShapeCollection
    {
    }
}
