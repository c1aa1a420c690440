using System;
using Ostrel.Pagora.Animation;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The shapes of a slide or a group, in its item list, each owned by the
    /// collection (so a shape's slide and parent group are found up the owner
    /// chain). Every builder makes the concrete class of its kind at the
    /// geometry given and appends it, or inserts it at its index; the other
    /// operations are the item helpers'. This part holds the geometric shapes,
    /// groups and clones; ShapeCollection.Frames.cs the frames around media,
    /// OLE objects, zooms, charts and diagrams (the tables' builders are with
    /// the tables).
    /// </summary>
    public partial class ShapeCollection
    {
        // ----- auto shapes and connectors (math shapes: Library/Math/MathShapes.cs) ----
        // Made from the template unless asked otherwise: the shape's style
        // then refers to the theme's styles (FromTemplate).

        private IAutoShape AddAutoShape_000(ShapeType shapeType, float x, float y, float width, float height) =>
            Geometric<AutoShape>(null, shapeType, x, y, width, height, true);

        private IAutoShape AddAutoShape_001(ShapeType shapeType, float x, float y, float width, float height,
                                            bool createFromTemplate) =>
            Geometric<AutoShape>(null, shapeType, x, y, width, height, createFromTemplate);

        private IAutoShape InsertAutoShape_000(int index, ShapeType shapeType, float x, float y, float width, float height) =>
            Geometric<AutoShape>(index, shapeType, x, y, width, height, true);

        private IAutoShape InsertAutoShape_001(int index, ShapeType shapeType, float x, float y, float width, float height,
                                               bool createFromTemplate) =>
            Geometric<AutoShape>(index, shapeType, x, y, width, height, createFromTemplate);

        private IConnector AddConnector_000(ShapeType shapeType, float x, float y, float width, float height) =>
            Geometric<Connector>(null, shapeType, x, y, width, height, true);

        private IConnector AddConnector_001(ShapeType shapeType, float x, float y, float width, float height,
                                            bool createFromTemplate) =>
            Geometric<Connector>(null, shapeType, x, y, width, height, createFromTemplate);

        private IConnector InsertConnector_000(int index, ShapeType shapeType, float x, float y, float width, float height) =>
            Geometric<Connector>(index, shapeType, x, y, width, height, true);

        private IConnector InsertConnector_001(int index, ShapeType shapeType, float x, float y, float width, float height,
                                               bool createFromTemplate) =>
            Geometric<Connector>(index, shapeType, x, y, width, height, createFromTemplate);

        /// <summary>A new auto shape or connector of the shape type given at the geometry given, appended (no index) or inserted at `index`.</summary>
        private T Geometric<T>(int? index, ShapeType shapeType, float x, float y, float width, float height, bool createFromTemplate)
            where T : GeometryShape
        {
            (string, object?)[] values = Placed(x, y, width, height, ("ShapeType", shapeType));
            return FromTemplate(index is int at ? Make.Insert<T>(this, at, values) : Make.Add<T>(this, values), createFromTemplate);
        }

        // ----- groups ----------------------------------------------------------------

        private IGroupShape AddGroupShape_000() => Make.Add<GroupShape>(this);

        /// <summary>A group at the geometry given; the stand-in does not draw the SVG image into shapes.</summary>
        private IGroupShape AddGroupShape_001(ISvgImage? svgImage, float x, float y, float width, float height) =>
            Make.Add<GroupShape>(this, Placed(x, y, width, height));

        private IGroupShape InsertGroupShape_000(int index) => Make.Insert<GroupShape>(this, index);

        // ----- clones ----------------------------------------------------------------
        // A clone is a copy of the source with the objects under it (a group's
        // shapes, its text frame, ...), moved or resized as asked, with
        // identifiers of its own.

        private IShape AddClone_000(IShape? sourceShape, float x, float y, float width, float height) =>
            Items.Add(Resized(Moved(CloneOf(sourceShape), x, y), width, height));

        private IShape AddClone_001(IShape? sourceShape, float x, float y) => Items.Add(Moved(CloneOf(sourceShape), x, y));

        private IShape AddClone_002(IShape? sourceShape) => Items.Add(CloneOf(sourceShape));

        private IShape InsertClone_000(int index, IShape? sourceShape, float x, float y, float width, float height) =>
            Items.Insert(Items.InsertionIndex(index), Resized(Moved(CloneOf(sourceShape), x, y), width, height));

        private IShape InsertClone_001(int index, IShape? sourceShape, float x, float y) =>
            Items.Insert(Items.InsertionIndex(index), Moved(CloneOf(sourceShape), x, y));

        private IShape InsertClone_002(int index, IShape? sourceShape) => Items.Insert(Items.InsertionIndex(index), CloneOf(sourceShape));

        // ----- the collection --------------------------------------------------------

        private IShape[] ToArray_000() => Items.ToArray<IShape>();

        private IShape[] ToArray_001(int startIndex, int count)
        {
            if (startIndex < 0 || count < 0 || startIndex > Items.Count - count)
                throw new ArgumentOutOfRangeException(nameof(count), count,
                    $"{count} shapes from index {startIndex} do not lie within the {Items.Count} shapes.");
            return Items.ToArray<IShape>()[startIndex..(startIndex + count)];
        }

        private void Reorder_000(int index, IShape? shape) => Items.Reorder(index, shape);

        private void Reorder_001(int index, object? shapes) => Items.Reorder<IShape>(index, shapes);

        private int IndexOf_000(IShape? shape) => Items.IndexOf(shape);

        // A shape that leaves takes its animation effects with it (IEffect goes with its TargetShape).

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Remove_000(IShape? shape) => Items.Remove<Shape>(shape, nameof(shape));

        private void Clear_000() => Items.Clear();

        // ----- helpers ---------------------------------------------------------------

        /// <summary>The position and size of a new shape, followed by its other values.</summary>
        internal static (string, object?)[] Placed(float x, float y, float width, float height,
                                                   params (string, object?)[] more) =>
            [("X", x), ("Y", y), ("Width", width), ("Height", height), .. more];

        /// <summary>
        /// A shape made from the template refers to the theme's styles, as a
        /// new shape of the library does: an auto shape to fill style 1, line
        /// style 2, effect style 0 and the minor fonts; a connector to no fill
        /// style, line style 1, effect style 0 and the minor fonts. Without
        /// the template its style refers to none.
        /// </summary>
        private static T FromTemplate<T>(T shape, bool createFromTemplate) where T : GeometryShape
        {
            if (!createFromTemplate)
                return shape;
            var style = LibraryCalls.Child<ShapeStyle>(shape, "ShapeStyle");
            style.SetProperty("FillStyleIndex", shape is Connector ? (short)0 : (short)1);
            style.SetProperty("LineStyleIndex", shape is Connector ? (ushort)1 : (ushort)2);
            style.SetProperty("EffectStyleIndex", 0u);
            style.SetProperty("FontCollectionIndex", FontCollectionIndex.MINOR);
            return shape;
        }

        private static Shape CloneOf(IShape? source) => source switch
        {
            Shape shape => Make.Clone(shape),
            null => throw new ArgumentNullException(nameof(source), "The shape to clone is missing."),
            _ => throw new ArgumentException($"The stand-in clones only shapes it made, not {Nouns.WithArticle(source.GetType())}.",
                                             nameof(source)),
        };

        private static Shape Moved(Shape shape, float x, float y)
        {
            ShapeFrames.Place(shape, "X", x);
            ShapeFrames.Place(shape, "Y", y);
            return shape;
        }

        private static Shape Resized(Shape shape, float width, float height)
        {
            ShapeFrames.Place(shape, "Width", width);
            ShapeFrames.Place(shape, "Height", height);
            return shape;
        }
    }
}
