using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.LowCode
{
    /// <summary>
    /// Every shape of the presentation's slides, slide by slide, each group
    /// followed by its own shapes. The result walks the slides again each
    /// time it is enumerated, so it shows the presentation as it is then.
    /// </summary>
    public static partial class Collect
    {
        private static IEnumerable<Shape> Shapes_000(Presentation? pres) => ShapesOf(LowCodeDocuments.Required(pres));

        private static IEnumerable<Shape> ShapesOf(Presentation presentation)
        {
            foreach (Slide slide in SlideTree.SlidesOf(presentation).Items.OfType<Slide>())
            {
                foreach (Shape shape in Walk(slide))
                    yield return shape;
            }
        }

        /// <summary>The shapes of a slide or group shape, depth first.</summary>
        internal static IEnumerable<Shape> Walk(StandInObject holder) =>
            Walks.DepthFirst(ShapesOf(holder), MembersOf);

        /// <summary>The shapes of a shape collection, depth first, each group followed by its own shapes.</summary>
        internal static IEnumerable<Shape> WalkShapes(ShapeCollection shapes) =>
            Walks.DepthFirst(ShapesIn(shapes), MembersOf);

        /// <summary>The shapes a group shape lists; none for any other shape.</summary>
        private static IEnumerable<Shape> MembersOf(Shape shape) => shape is GroupShape ? ShapesOf(shape) : Enumerable.Empty<Shape>();

        /// <summary>The shapes a shape collection lists, as they are when the walk reaches it.</summary>
        private static IEnumerable<Shape> ShapesIn(ShapeCollection shapes) => shapes.ItemList.ToArray().OfType<Shape>();

        /// <summary>The shapes a slide or group shape lists (not those of its groups).</summary>
        private static IEnumerable<Shape> ShapesOf(StandInObject holder) =>
            LibraryCalls.Get(holder, "Shapes") is ShapeCollection shapes ? ShapesIn(shapes) : Enumerable.Empty<Shape>();
    }
}
