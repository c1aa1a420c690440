using System;
using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Aligns and distributes shapes of a slide or group shape: all its
    /// shapes, or those at the given indexes of its shape collection. The
    /// reference box is the slide (its size; for a group, the group's frame)
    /// when aligning to the slide, else the bounds of the chosen shapes.
    /// Distributing spreads the chosen shapes evenly between the box's
    /// edges, in the order of their positions.
    /// </summary>
    internal static class ShapeAlignment
    {
        public static void Align(ShapesAlignmentType alignment, bool toSlide, StandInObject holder, int[]? indexes)
        {
            if (!Enum.IsDefined(alignment))
                throw new ArgumentOutOfRangeException(nameof(alignment), alignment, "The alignment is none of ShapesAlignmentType.");
            Shape[] shapes = Chosen(holder, indexes);
            if (shapes.Length == 0)
                return;
            RectangleF box = toSlide ? SlideBox(holder) : Bounds(shapes);
            switch (alignment)
            {
                case ShapesAlignmentType.ALIGN_LEFT:
                    Each(shapes, s => Set(s, "X", box.Left));
                    break;
                case ShapesAlignmentType.ALIGN_RIGHT:
                    Each(shapes, s => Set(s, "X", box.Right - Get(s, "Width")));
                    break;
                case ShapesAlignmentType.ALIGN_CENTER:
                    Each(shapes, s => Set(s, "X", box.Left + (box.Width - Get(s, "Width")) / 2));
                    break;
                case ShapesAlignmentType.ALIGN_TOP:
                    Each(shapes, s => Set(s, "Y", box.Top));
                    break;
                case ShapesAlignmentType.ALIGN_BOTTOM:
                    Each(shapes, s => Set(s, "Y", box.Bottom - Get(s, "Height")));
                    break;
                case ShapesAlignmentType.ALIGN_MIDDLE:
                    Each(shapes, s => Set(s, "Y", box.Top + (box.Height - Get(s, "Height")) / 2));
                    break;
                case ShapesAlignmentType.DISTRIBUTE_HORIZONTALLY:
                    Distribute(shapes, "X", "Width", box.Left, box.Right);
                    break;
                case ShapesAlignmentType.DISTRIBUTE_VERTICALLY:
                    Distribute(shapes, "Y", "Height", box.Top, box.Bottom);
                    break;
            }
        }

        private static Shape[] Chosen(StandInObject holder, int[]? indexes)
        {
            Shape[] all = LibraryCalls.Get(holder, "Shapes") is ShapeCollection shapes ? shapes.Items.OfType<Shape>().ToArray() : Array.Empty<Shape>();
            if (indexes == null)
                return all;
            foreach (int index in indexes)
            {
                if (index < 0 || index >= all.Length)
                    throw new ArgumentOutOfRangeException(nameof(indexes), index, $"A shape index must lie between 0 and {all.Length - 1}.");
            }
            return indexes.Distinct().Select(index => all[index]).ToArray();
        }

        private static RectangleF SlideBox(StandInObject holder)
        {
            if (holder is Shape group)
                return new RectangleF(Get(group, "X"), Get(group, "Y"), Get(group, "Width"), Get(group, "Height"));
            return new RectangleF(PointF.Empty, SlideSizes.Of(holder));
        }

        private static RectangleF Bounds(IEnumerable<Shape> shapes) =>
            shapes.Select(s => new RectangleF(Get(s, "X"), Get(s, "Y"), Get(s, "Width"), Get(s, "Height"))).Aggregate(RectangleF.Union);

        private static void Distribute(Shape[] shapes, string position, string extent, float start, float end)
        {
            Shape[] ordered = shapes.OrderBy(s => Get(s, position)).ToArray();
            float gap = ordered.Length < 2 ? 0 : (end - start - ordered.Sum(s => Get(s, extent))) / (ordered.Length - 1);
            float at = start;
            foreach (Shape shape in ordered)
            {
                Set(shape, position, at);
                at += Get(shape, extent) + gap;
            }
        }

        private static void Each(IEnumerable<Shape> shapes, Action<Shape> move)
        {
            foreach (Shape shape in shapes)
                move(shape);
        }

        private static float Get(StandInObject shape, string property) => LibraryCalls.Get(shape, property) is float value ? value : 0;

        private static void Set(StandInObject shape, string property, float value) => ShapeFrames.Place(shape, property, value);
    }
}
