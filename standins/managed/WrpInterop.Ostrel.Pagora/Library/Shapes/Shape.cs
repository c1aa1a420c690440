using System;
using System.Drawing;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Export;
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
    /// it owns, which sets the shape's own hyperlinks. A shape made into a
    /// shape collection is named after its kind and a number one above the
    /// highest that ends a name there ("Rectangle 1", "Picture 2"). Its
    /// pictures are the slides' placeholders (SlideImages) at its size; its
    /// connection sites are the midpoints of its four sides (top, left,
    /// bottom, right), and its visual bounds the box around its frame as
    /// rotated.
    /// </summary>
    public partial class Shape
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            if (Owner is ShapeCollection shapes)
                ShapeNames.Give(this, shapes);
        }

        private IShapeFrame Frame_Get() => ShapeFrames.Of(this);

        private void Frame_Set(IShapeFrame? value) => ShapeFrames.Apply(this, value);

        private IShapeFrame RawFrame_Get() => ShapeFrames.Of(this);

        private void RawFrame_Set(IShapeFrame? value) => ShapeFrames.Apply(this, value);

        private int ZOrderPosition_Get() => Owner is ShapeCollection shapes ? shapes.Items.IndexOf(this) : 0;

        private int ConnectionSiteCount_Get() => 4;

        // ----- pictures ------------------------------------------------------------------

        private IImage GetImage_000() => SlideImages.Image(Size(), 1f, 1f);

        private IImage GetImage_001(ShapeThumbnailBounds bounds, float scaleX, float scaleY) =>
            SlideImages.Image(bounds == ShapeThumbnailBounds.SLIDE ? SlideSizes.Of(this) : Size(), scaleX, scaleY);

        private void WriteAsSvg_000(Stream? stream) => SlideImages.WriteSvg(Size(), "", stream);

        /// <summary>With a shape formatting controller in the options, a group's SVG holds its shapes' elements (SvgFormatting).</summary>
        private void WriteAsSvg_001(Stream? stream, ISVGOptions? svgOptions) =>
            SlideImages.WriteSvg(Size(), SvgFormatting.Elements(this, svgOptions), stream);

        private RectangleF GetVisualBounds_000()
        {
            float x = GetProperty<float>("X"), y = GetProperty<float>("Y"), width = GetProperty<float>("Width"),
                  height = GetProperty<float>("Height");
            double turn = GetProperty<float>("Rotation") * Math.PI / 180;
            float boxWidth = (float)(Math.Abs(width * Math.Cos(turn)) + Math.Abs(height * Math.Sin(turn)));
            float boxHeight = (float)(Math.Abs(width * Math.Sin(turn)) + Math.Abs(height * Math.Cos(turn)));
            return new RectangleF(x + (width - boxWidth) / 2, y + (height - boxHeight) / 2, boxWidth, boxHeight);
        }

        // ----- placeholders (Placeholders) -----------------------------------------------

        /// <summary>Makes the shape a placeholder: it keeps a copy of the one given, and hands it back.</summary>
        private IPlaceholder AddPlaceholder_000(IPlaceholder? placeholderToCopyFrom)
        {
            Placeholder copy = Make.Clone(SlideTree.As<Placeholder>(placeholderToCopyFrom, nameof(placeholderToCopyFrom)));
            SetProperty("Placeholder", copy);
            return copy;
        }

        private void RemovePlaceholder_000() => Owners.Drop(this, "Placeholder");

        private IShape? GetBasePlaceholder_000() => Placeholders.BaseOf(this);

        private SizeF Size() => new(GetProperty<float>("Width"), GetProperty<float>("Height"));
    }

    /// <summary>A shape collection's parent group is the group that owns it; a slide's collection has none.</summary>
    [BackReference("ParentGroup", typeof(IGroupShape))]
    public partial interface IShapeCollection
    {
    }
}

namespace Ostrel.StandIn.Library
{
    using System.Text.RegularExpressions;
    using Ostrel.Pagora;
    using Ostrel.WrpGen.Interop.StandIn;

    /// <summary>The names the stand-in gives new shapes.</summary>
    internal static class ShapeNames
    {
        private static readonly Regex s_number = SafeContent.Regex(@" ([0-9]+)$");

        /// <summary>Names `shape`, made for `shapes`, after its kind when it has no name yet; gives it back.</summary>
        public static T Give<T>(T shape, ShapeCollection shapes) where T : Shape
        {
            if (!shape.PropertyStore.TryGetValue("Name", out _))
                shape.SetProperty("Name", $"{KindOf(shape)} {NextNumber(shapes)}");
            return shape;
        }

        /// <summary>
        /// An auto shape's or connector's shape type in words without its
        /// variant number ("Rectangle", "Bent Connector"), else its class in
        /// words without a last "Frame" or "Shape" ("Picture", "Group").
        /// </summary>
        private static string KindOf(Shape shape)
        {
            string name = shape is AutoShape or Connector
                ? string.Join(' ', shape.GetProperty<ShapeType>("ShapeType").ToString().Split('_')
                                        .Select(word => word.TrimEnd("0123456789".ToCharArray()))
                                        .Where(word => word.Length > 0)
                                        .Select(word => word[0] + word[1..].ToLowerInvariant()))
                : string.Concat(shape.GetType().Name.Select((c, k) => k > 0 && char.IsUpper(c) ? " " + c : c.ToString()));
            string[] words = name.Split(' ');
            return words.Length > 1 && words[^1] is "Frame" or "Shape" ? string.Join(' ', words[..^1]) : name;
        }

        /// <summary>One above the highest number that ends the name of a shape of the collection; 1 for none.</summary>
        private static long NextNumber(ShapeCollection shapes) =>
            shapes.Items.OfType<Shape>()
                  .Select(shape => s_number.Match(shape.GetProperty<string>("Name") ?? ""))
                  .Select(match => match.Success && long.TryParse(match.Groups[1].Value, out long number) ? number : 0)
                  .DefaultIfEmpty(0).Max() + 1;
    }
}
