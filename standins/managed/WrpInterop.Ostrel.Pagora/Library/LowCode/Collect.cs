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
            LibraryCalls.Get(holder, "Shapes") is ShapeCollection shapes ? WalkShapes(shapes) : Enumerable.Empty<Shape>();

        /// <summary>The shapes of a shape collection, depth first.</summary>
        internal static IEnumerable<Shape> WalkShapes(ShapeCollection shapes)
        {
            foreach (Shape shape in shapes.Items.OfType<Shape>())
            {
                yield return shape;
                if (shape is GroupShape)
                {
                    foreach (Shape inner in Walk(shape))
                        yield return inner;
                }
            }
        }
    }
}
